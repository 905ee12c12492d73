// Keeps to one editor at a time: a second start brings the first to the front.
#pragma once

#include "rudik/win32/handles.hpp"

#include <optional>

namespace korvo {

/// Answers the mutex that marks this process as the running editor, or nothing once it has handed over to another.
/// While Ctrl is held it never hands over.
std::optional<rudik::win32::KernelHandle> claimInstanceOrHandOver();

} // namespace korvo
