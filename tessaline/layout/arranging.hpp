// Sets the runs of each subline side by side.
#pragma once

namespace tessaline::layout {

struct LayoutSettings;
struct ShapedLine;

/// Puts the runs into visual order, expands the tabs of an unwrapped line or justifies a wrapped one, and gives every
/// run its place and every subline its width and indent.
void arrange(ShapedLine& line, const LayoutSettings& settings, int tabInterval);

} // namespace tessaline::layout
