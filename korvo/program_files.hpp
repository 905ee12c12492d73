// Where the files that come with the program are.
#pragma once

#include "tessaline/common/types.hpp"

namespace korvo {

/// The folder of the executable.
tessaline::String programFolder();
/// The path of a file in that folder.
tessaline::String programFile(tessaline::StringView name);

} // namespace korvo
