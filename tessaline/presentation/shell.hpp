// The presentation's one call to the operating system.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::presentation::internal {

/// Hands a URI to the program that is registered for it. A failure is not reported.
void openUri(const String& uri);

} // namespace tessaline::presentation::internal
