// Starts Python on the library that is shipped with the program.
#pragma once

namespace korvo::ambient {

/// Python looks for modules in Lib beside the executable and then in the executable's folder, whatever the current
/// directory, the environment and the registry say. Throws `std::runtime_error` when it cannot start.
void startPython();

} // namespace korvo::ambient
