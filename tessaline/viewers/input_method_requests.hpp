// Answers an input method's questions about the text round a viewer's caret.
#pragma once

#include "rudik/win32/windows.hpp"

#include <imm.h>

#include <optional>

namespace tessaline::viewers {

class TextViewer;

/// The result of `WM_IME_REQUEST`, or nothing when it needs default handling. A null `record` asks for the size that
/// the answer needs; one that is too small is left as it is, and answered with 0.
std::optional<LRESULT> answerInputMethodRequest(TextViewer& viewer, WPARAM request, RECONVERTSTRING* record);

} // namespace tessaline::viewers
