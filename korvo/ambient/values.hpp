// What the script interface copies in and out of Python: enumerations, positions and regions.
#pragma once

namespace korvo::ambient {

/// Adds them to the current scope.
void defineValueTypes();

} // namespace korvo::ambient
