// Sets the runs of each subline side by side.
#pragma once

#include "tessaline/common/types.hpp"

namespace tessaline::layout {

struct LayoutSettings;
struct ShapedLine;

/// Puts the runs into visual order, expands the tabs of an unwrapped line or justifies a wrapped one, and gives every
/// run its place and every subline its width and indent.
void arrange(ShapedLine& line, const LayoutSettings& settings, int tabInterval);
/// Arranges again the sublines `first` to `end - 1` of a wrapped line that is not justified, whose other sublines hold
/// the runs they held when it was arranged and whose runs of those sublines stand in logical order; every subline
/// gets its indent again.
void arrangeSublines(ShapedLine& line, const LayoutSettings& settings, Index first, Index end);
/// Arranges again a line whose runs before `firstRun` have stayed as they were since it was arranged. Only a line that
/// does not wrap, whose runs all go left to right from the left, is not arranged whole again.
void arrangeFrom(ShapedLine& line, const LayoutSettings& settings, int tabInterval, Index firstRun);

} // namespace tessaline::layout
