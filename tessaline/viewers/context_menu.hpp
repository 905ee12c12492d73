// A text viewer's context menu, in English or Japanese. The chosen item reaches the viewer as `WM_COMMAND`.
#pragma once

#include "rudik/win32/ui/menu.hpp"

namespace tessaline::viewers {

class TextViewer;

/// The menu for the present state of the viewer, its document and the input method.
rudik::win32::ui::Menu makeContextMenu(const TextViewer& viewer, LANGID language);

/// Shows the menu at a screen point, or below the caret for (-1, -1). Answers false for a point outside the client
/// area.
bool showContextMenu(TextViewer& viewer, POINT screenPoint);

} // namespace tessaline::viewers
