/*
 * Turns a caret's selection, plain or rectangular, into text, regions and column ranges, and tells
 * whether a point lies on it. Wherever lines are walked the selected region is normalised first,
 * so a selection made upwards gives the same answers as one made downwards. Both kinds of text
 * come from one helper, and the range on a subline is cut from the range on its whole line. Only
 * the word selection changes the caret.
 */
#include "tessaline/viewers/selection.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/locations.hpp"
#include "tessaline/viewers/text_viewer.hpp"
#include "tessaline/viewers/word_breaks.hpp"

#include <algorithm>
#include <ostream>

namespace tessaline::viewers {

using kernel::Position;
using kernel::Region;

namespace {

/// `rowEnd` ends each row of a rectangle; `RAW_VALUE` gives each row its line's own newline.
String selectedText(const Caret& caret, kernel::Newline newline, kernel::Newline rowEnd) {
    // Without this an empty rectangle would still give the newline of its row.
    if (caret.isSelectionEmpty())
        return {};
    const kernel::Document& document = caret.document();
    const Region selection = caret.selectedRegion().normalized();
    if (!caret.isSelectionRectangle())
        return kernel::regionText(document, selection, newline);
    String text;
    for (Index line = selection.first.line; line <= selection.second.line; ++line) {
        if (Index first, last; caret.rectangle().characterRangeInVisualLine(line, 0, first, last))
            text += document.line(line).substr(first, last - first);
        text += kernel::newlineString(rowEnd == kernel::Newline::RAW_VALUE ? document.lineNewline(line) : rowEnd);
    }
    return text;
}

} // namespace

String selectedString(const Caret& caret, kernel::Newline newline) {
    return selectedText(caret, newline, kernel::Newline::RAW_VALUE);
}

String clipboardString(const Caret& caret) {
    return selectedText(caret, kernel::Newline::CR_LF, kernel::Newline::CR_LF);
}

void writeSelectedString(const Caret& caret, std::wostream& out, kernel::Newline newline) {
    out << selectedString(caret, newline);
}

std::vector<Region> selectedRegions(const Caret& caret) {
    const Region selection = caret.selectedRegion().normalized();
    if (!caret.isSelectionRectangle())
        return {selection};
    std::vector<Region> pieces;
    // A line without a piece gives an empty region at the top of the selection, so there is one
    // region for each line.
    for (Index line = selection.first.line; line <= selection.second.line; ++line)
        pieces.push_back(caret.rectangle().piece(line).value_or(Region(selection.first)));
    return pieces;
}

bool selectedRangeOnLine(const Caret& caret, Index line, Index& first, Index& last) {
    const Region selection = caret.selectedRegion().normalized();
    if (line < selection.first.line || line > selection.second.line)
        return false;
    first = line == selection.first.line ? selection.first.column : 0;
    last = line == selection.second.line ? selection.second.column : caret.document().lineLength(line) + 1;
    return true;
}

bool selectedRangeOnVisualLine(const Caret& caret, Index line, Index subline, Index& first, Index& last) {
    if (caret.isSelectionRectangle())
        return caret.rectangle().characterRangeInVisualLine(line, subline, first, last);
    if (!selectedRangeOnLine(caret, line, first, last))
        return false;
    const layout::LineLayout& layout = caret.textViewer().textRenderer().lineLayout(line);
    const Index offset = layout.sublineOffset(subline);
    // Only the last subline owns the newline. If a line of 10 characters wraps after 6 and is
    // selected from column 3 into the next line, its range [3, 11) becomes [3, 6) and [6, 11).
    const Index newline = subline + 1 == layout.numberOfSublines() ? 1 : 0;
    first = std::max(first, offset);
    last = std::min(last, offset + layout.sublineLength(subline) + newline);
    return first < last;
}

bool isPointOverSelection(const Caret& caret, const POINT& p) {
    if (caret.isSelectionEmpty())
        return false;
    if (caret.isSelectionRectangle())
        return caret.rectangle().includes(p);
    const TextViewer& viewer = caret.textViewer();
    return viewer.hitTest(p) == TextViewer::HitTestResult::TEXT_AREA &&
           caret.selectedRegion().includes(viewer.characterForClientXY(
               p, Edge::TRAILING, false, kernel::locations::CharacterUnit::GRAPHEME_CLUSTER));
}

void selectWord(Caret& caret) {
    const Position at = caret.position();
    const bool atBeginning = kernel::locations::isBeginningOfLine(caret);
    const bool atEnd = kernel::locations::isEndOfLine(caret);
    WordBreaks breaks = wordBreaksAt(caret.document(), at, WordBreaks::BOUNDARY_OF_WORD);
    // The end must be found first, because stepping back from it gives the start of the same word:
    // in "foo bar" with the caret at column 5, the steps go to 7 and then to 4. At the end of a
    // line the step forwards is left out, so the step back starts from the caret. On an empty line
    // both ends are the caret.
    const Position last = atEnd ? at : (++breaks)->position();
    const Position first = atBeginning ? at : (--breaks)->position();
    caret.endRectangleSelection();
    caret.select(first, last);
}

} // namespace tessaline::viewers
