// Spelling, comparing and looking up path names.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::kernel::fileio {

/// The full path name, with the components that exist spelled as the file system spells them.
String canonicalizePathName(const Char* pathName);

/// The name of the file that a symbolic link leads to. Any other name, and a link to nothing, is answered as it is.
String followLink(const String& name);

/// Whether both names lead to one existing file.
bool comparePathNames(const Char* s1, const Char* s2);

/// Throws IOException when the system cannot tell.
bool pathExists(const Char* name);

} // namespace tessaline::kernel::fileio
