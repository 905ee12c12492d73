/*
 * Turns columns into horizontal pixels, and pixels back into columns, for lines whose alignment
 * indents their layout. The indent is added on the way out and subtracted on the way in, so both
 * directions must take it from the same renderer. A hit passes from columnAt through the layout's
 * own hit test to snapColumn, which moves it out of a surrogate pair or grapheme cluster.
 */
#include "tessaline/viewers/line_coordinates.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/presentation/presentation.hpp"
#include "tessaline/text/break_iterator.hpp"
#include "tessaline/text/utf16.hpp"

#include <cstdlib>
#include <utility>

namespace tessaline::viewers {

using kernel::Position;
using kernel::locations::CharacterUnit;

namespace {

/// The boundaries of `unit` on either side of a column; both are the column when it is a boundary itself.
std::pair<Index, Index> boundariesAround(StringView line, Index column, CharacterUnit unit) {
    // The column must be above 0, because the pair test reads the code unit before it; snapColumn
    // returns early for 0.
    switch (unit) {
    case CharacterUnit::UTF16_CODE_UNIT:
        return {column, column};
    case CharacterUnit::UTF32_CODE_UNIT:
        if (text::utf16::startsWithPair(line.data() + column - 1, line.data() + line.size()))
            return {column - 1, column + 1};
        return {column, column};
    case CharacterUnit::GRAPHEME_CLUSTER: {
        const text::GraphemeBreakIterator clusters{text::StringCharacterIterator(line)};
        // The pair test comes first, so the break iterator is not asked about the middle of a
        // surrogate pair.
        const auto isBoundary = [&](Index at) {
            return boundariesAround(line, at, CharacterUnit::UTF32_CODE_UNIT).first == at &&
                   clusters.atBoundary(text::StringCharacterIterator(line, at));
        };
        Index before = column, after = column;
        while (before > 0 && !isBoundary(before))
            --before;
        while (after < line.size() && !isBoundary(after))
            ++after;
        return {before, after};
    }
    default:
        throw UnknownValueException("snapPolicy");
    }
}

} // namespace

int xOfPosition(const layout::TextRenderer& renderer, const Position& at) {
    const int indent = renderer.lineIndent(at.line);
    return renderer.lineLayout(at.line).location(at.column).x + indent;
}

Index columnAt(const layout::TextRenderer& renderer, const layout::VisualLine& row, int x, Edge edge) {
    const int layoutX = x - renderer.lineIndent(row.line);
    // The row is chosen by y: subline 2 with a pitch of 20 is tested at y 40.
    const int y = static_cast<int>(row.subline) * renderer.linePitch();
    const auto [leading, trailing] = renderer.lineLayout(row.line).offset(layoutX, y);
    const Position hit(row.line, edge == Edge::LEADING ? leading : trailing);
    return snapColumn(renderer, hit, layoutX, edge, CharacterUnit::GRAPHEME_CLUSTER);
}

Index snapColumn(const layout::TextRenderer& renderer, const Position& hit, int layoutX, Edge edge,
                 CharacterUnit unit) {
    if (hit.column == 0)
        return 0;
    const auto [before, after] = boundariesAround(renderer.presentation().document().line(hit.line), hit.column, unit);
    const auto distanceTo = [&](Index boundary) {
        return std::abs(layoutX - renderer.lineLayout(hit.line).location(boundary).x);
    };
    // A tie goes to the earlier boundary. For a cluster from column 3 at x 30 to column 5 at x 50,
    // a trailing hit at x 41 gives 5 and one at x 40 gives 3, while a leading hit gives 3 for
    // both.
    return before != after && edge == Edge::TRAILING && distanceTo(after) < distanceTo(before) ? after : before;
}

Position keepInSubline(const layout::TextRenderer& renderer, const layout::VisualLine& row, Index column) {
    if (renderer.lineLayout(row.line).subline(column) == row.subline)
        return {row.line, column};
    return kernel::locations::moveByCharacters(renderer.presentation().document(), {row.line, column},
                                               Direction::BACKWARD, CharacterUnit::GRAPHEME_CLUSTER);
}

} // namespace tessaline::viewers
