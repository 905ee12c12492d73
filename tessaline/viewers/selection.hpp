// What a caret has selected: its text, its part of each line and its place on the screen.
#pragma once

#include "tessaline/kernel/newline.hpp"
#include "tessaline/viewers/caret.hpp"

#include <iosfwd>
#include <vector>

namespace tessaline::viewers {

/// A rectangle gives each line's piece followed by that line's own newline, whatever `newline` says.
String selectedString(const Caret& caret, kernel::Newline newline = kernel::Newline::RAW_VALUE);
/// The selection as other programs read it from the clipboard: CR+LF for each newline, and after each row of a
/// rectangle.
String clipboardString(const Caret& caret);
void writeSelectedString(const Caret& caret, std::wostream& out, kernel::Newline newline = kernel::Newline::RAW_VALUE);
/// The normalised regions that erasing the selection removes, from the top down: one, or a rectangle's pieces.
/// There is always one at least, though it may be empty.
std::vector<kernel::Region> selectedRegions(const Caret& caret);

/// The selected columns [first, last) of a line, its newline counting as one; false outside the selection's lines.
bool selectedRangeOnLine(const Caret& caret, Index line, Index& first, Index& last);
/// The same for one subline and either shape of selection; false when nothing of it is selected.
bool selectedRangeOnVisualLine(const Caret& caret, Index line, Index subline, Index& first, Index& last);
/// `p` is in the viewer's client coordinates.
bool isPointOverSelection(const Caret& caret, const POINT& p);

void selectWord(Caret& caret);

} // namespace tessaline::viewers
