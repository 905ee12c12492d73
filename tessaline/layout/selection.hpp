// The part of the text to draw highlighted.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"

#include <functional>

namespace tessaline::layout {

struct Selection {
    COLORREF foreground;
    COLORREF background;
    /// Gives the selected columns [first, last) of a visual line, or answers false when there are none. `last` is past
    /// the end of the line when the newline is selected.
    std::function<bool(Index line, Index subline, Index& first, Index& last)> rangeOnVisualLine;
};

} // namespace tessaline::layout
