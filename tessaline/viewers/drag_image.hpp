// Draws a viewer's selection as the picture that follows the mouse during a drag.
#pragma once

#include "rudik/win32/windows.hpp"

struct SHDRAGIMAGE;

namespace tessaline::viewers {

class TextViewer;

/// `cursor` is where the picture is held, in client coordinates. With `S_OK` the caller owns the image's bitmap;
/// `S_FALSE` tells that the picture would be empty, or larger than the client area.
HRESULT createSelectionImage(const TextViewer& viewer, POINT cursor, bool highlightSelection, SHDRAGIMAGE& image);

} // namespace tessaline::viewers
