// Breaks a shaped line into sublines.
#pragma once

namespace tessaline::layout {

struct ShapedLine;

/// Breaks `line` at its wrap width, splitting the runs that cross a break, and gives the tabs their widths.
void wrap(ShapedLine& line, int tabInterval);

} // namespace tessaline::layout
