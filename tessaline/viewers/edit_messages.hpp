// Lets a text viewer answer the text and clipboard messages of an edit control.
#pragma once

#include "rudik/win32/windows.hpp"

#include <optional>

namespace tessaline::viewers {

class TextViewer;

/// Answers the result of a message that is one of them.
std::optional<LRESULT> processEditMessage(TextViewer& viewer, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace tessaline::viewers
