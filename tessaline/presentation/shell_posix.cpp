#include "tessaline/presentation/shell.hpp"

namespace tessaline::presentation::internal {

// The native build serves only the tests of the core, and has no desktop to open anything on.
void openUri(const String&) {}

} // namespace tessaline::presentation::internal
