/*
 * Turns edits at a caret into replacements of document regions. Erasing and line breaking go
 * through replaceSelection, which makes one replacement for a linear selection and one per row for
 * a rectangle, then collapses the selection behind the text. The transpositions instead look for
 * two neighbouring regions and swap them, with the text between, in a single replacement, so a
 * swap happens whole or not at all. Overwriting works on a bare point and leaves selections alone.
 */
#include "tessaline/viewers/caret_edits.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/locations.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tessaline/viewers/line_coordinates.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_viewer.hpp"
#include "tessaline/viewers/word_breaks.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace tessaline::viewers {

using kernel::Document;
using kernel::Position;
using kernel::Region;
using kernel::locations::CharacterUnit;

namespace {

/// Answers the end of the new text.
Position replaceRegion(Document& document, const Region& region, StringView text) {
    // The region may run backwards, as a selection does when its caret precedes its anchor, so the
    // starting value is the normalised beginning and not the first position.
    Position end = region.beginning();
    document.replace(region, text, &end);
    return end;
}

StringView inputNewline(const Document& document) {
    return kernel::newlineString(document.resolveNewline(kernel::Newline::DOCUMENT_INPUT));
}

/// A newline ends a row, so none follows the last one.
std::vector<String> splitIntoRows(StringView text) {
    // An empty text gives no rows at all, which is how an erasure clears each piece. Two newlines
    // in a row give an empty row between them, and a CR LF pair is taken off as one newline.
    std::vector<String> rows;
    while (!text.empty()) {
        rows.emplace_back(text.substr(0, kernel::findNewline(text)));
        text.remove_prefix(rows.back().size());
        if (!text.empty())
            text.remove_prefix(kernel::newlineString(kernel::leadingNewline(text)).size());
    }
    return rows;
}

/// The spaces that carry a row from the end of a short line to `x`. Only lines that grow to the right can be filled.
String filling(const TextViewer& viewer, const Position& at, int x) {
    const auto& settings = viewer.configuration();
    // Spaces are added only at the very end of a line; anywhere else they would push existing text
    // aside.
    if (at.column != viewer.document().lineLength(at.line) || settings.isRightToLeft() ||
        settings.alignment != layout::Alignment::ALIGN_LEFT)
        return {};
    const int width = viewer.textRenderer().averageCharacterWidth();
    const layout::LineLayout& layout = viewer.textRenderer().lineLayout(at.line);
    const int gap = x - layout.sublineWidth(layout.subline(at.column));
    // The gap is rounded to the nearest whole space: with a width of 8, a gap of 20 gives (20 + 4)
    // / 8 = 3 spaces and a gap of 3 gives none. A line that already reaches past the column has a
    // negative gap, which counts as 0.
    return String(std::max(gap + width / 2, 0) / width, L' ');
}

/// Where a row goes that the selection has no piece for. The line is added when the accessible text ends before it.
Position makePlaceForRow(TextViewer& viewer, Index line, int x) {
    Document& document = viewer.document();
    const Position end = document.accessibleRegion().second;
    // Rows are placed from top to bottom, so the wanted line is at most one past the end and a
    // single newline is enough. The answer is the start of the new line.
    if (line > end.line)
        return replaceRegion(document, Region(end), inputNewline(document));
    // On the last accessible line the column could fall behind the accessible end, so the earlier
    // of the two is taken.
    return std::min(Position(line, columnAt(viewer.textRenderer(), {line, 0}, x, Edge::LEADING)), end);
}

/// Answers the end of the last row inserted, or the top of the selection when there is none.
Position replaceRowByRow(Caret& caret, StringView text) {
    TextViewer& viewer = caret.textViewer();
    Document& document = caret.document();
    const std::vector<String> rows = splitIntoRows(text);
    // The pieces and the left edge are taken before the first edit. No row contains a newline, so
    // filling one line does not renumber the pieces below it.
    const std::vector<Region> pieces = selectedRegions(caret);
    const Position top = pieces.front().first;
    const int left = caret.isSelectionRectangle() ? caret.rectangle().left() : xOfPosition(viewer.textRenderer(), top);

    // A refusal must come before the first edit, not between two.
    if (document.isReadOnly())
        throw kernel::ReadOnlyDocumentException();
    // The check spans from the top to the end of the last piece, so one inaccessible piece stops
    // the whole edit.
    if (!document.accessibleRegion().encompasses({top, pieces.back().second}))
        throw kernel::DocumentAccessViolationException();

    Position end = top;
    // The loop runs to the longer list. With 2 pieces and 3 rows, the third row gets a place made
    // for it; with 3 pieces and 1 row, the last two pieces are erased and `end` stays behind the
    // first row.
    for (Index i = 0; i < std::max(pieces.size(), rows.size()); ++i) {
        const Region region = i < pieces.size() ? pieces[i] : Region(makePlaceForRow(viewer, top.line + i, left));
        // An empty row clears its piece without filling, so that it leaves no trailing spaces on a
        // short line.
        if (i >= rows.size())
            kernel::erase(document, region);
        else if (rows[i].empty())
            end = replaceRegion(document, region, {});
        else
            end = replaceRegion(document, region, filling(viewer, region.first, left) + rows[i]);
    }
    return end;
}

void collapseTo(Caret& caret, const Position& position) {
    caret.endRectangleSelection();
    caret.moveTo(position);
}

/// The next boundary between grapheme clusters, when it is on the same line and accessible.
std::optional<Position> nextClusterInLine(const Document& document, const std::optional<Position>& from,
                                          Direction direction) {
    // Accepting an absent position lets a caller chain two steps and test only the final results.
    if (!from)
        return std::nullopt;
    const Position to =
        kernel::locations::moveByCharacters(document, *from, direction, CharacterUnit::GRAPHEME_CLUSTER);
    // At the document's ends the move gets nowhere, and at a line's ends it leaves the line; both
    // count as no cluster.
    return to.line == from->line && to != *from ? std::optional(to) : std::nullopt;
}

/// Swaps two regions round the text between them, and answers the end of it all; nothing when that is not accessible.
std::optional<Position> exchange(Document& document, const Region& former, const Region& latter) {
    // The former region must end no later than the latter starts. "one, two" becomes "two, one":
    // latter, separator, former. The length stays the same, so the end answered is where the
    // latter region ended.
    const Region whole(former.first, latter.second);
    const String text = kernel::regionText(document, latter) +
                        kernel::regionText(document, {former.second, latter.first}) +
                        kernel::regionText(document, former);
    try {
        return replaceRegion(document, whole, text);
    } catch (const kernel::DocumentAccessViolationException&) {
        return std::nullopt;
    }
}

bool exchangeAndMovePast(Caret& caret, const Region& former, const Region& latter) {
    const std::optional<Position> end = exchange(caret.document(), former, latter);
    if (end)
        collapseTo(caret, *end);
    return end.has_value();
}

} // namespace

void replaceSelection(Caret& caret, StringView text, bool rectangleInsertion) {
    // Closed first, so that the replacement does not join the undo unit of the characters typed
    // before it.
    caret.closeTypingUnit();
    // An empty rectangle has nothing to replace by rows and takes the linear path, unless the
    // caller asks for a rectangle.
    if (rectangleInsertion || (caret.isSelectionRectangle() && !caret.isSelectionEmpty())) {
        const AutoFreeze freeze(&caret.textViewer(), true);
        collapseTo(caret, replaceRowByRow(caret, text));
    } else {
        collapseTo(caret, replaceRegion(caret.document(), caret.selectedRegion(), text));
    }
}

void eraseSelection(Caret& caret) {
    replaceSelection(caret, {});
}

void breakLine(Caret& caret, bool inheritIndent, Index count) {
    // Answers before the selection is touched, so a count of 0 does not erase it either.
    if (count == 0)
        return;
    const Document& document = caret.document();
    String unit(inputNewline(document));
    if (inheritIndent) {
        // The indent is read before any erasure and stops at the caret: with four leading blanks
        // and the caret at column 2, two are copied. With a count of 2 each of the two newlines
        // carries the indent.
        const auto& classifier = kernel::identifierClassifierAt(document, caret.position());
        const StringView head = document.line(caret.line()).substr(0, caret.column());
        unit.append(head.begin(), std::ranges::find_if(head, [&](Char c) { return !classifier.isBlank(c, true); }));
    }
    // A rectangle would take the newlines for the ends of its rows.
    if (caret.isSelectionRectangle())
        eraseSelection(caret);
    replaceSelection(caret, repeated(unit, count));
}

void overwrite(kernel::Point& p, StringView text, bool keepNewline) {
    if (text.data() == nullptr)
        throw NullPointerException("first");
    // At a protected line end the region is empty, so the text is inserted. Without protection the
    // newline itself is what gets replaced, and the next line joins this one.
    const bool keepsNext = keepNewline && kernel::locations::isEndOfLine(p);
    const Position end =
        keepsNext ? p.position() : kernel::locations::forwardCharacter(p, CharacterUnit::GRAPHEME_CLUSTER);
    p.moveTo(replaceRegion(p.document(), {p.position(), end}, text));
}

bool transposeCharacters(Caret& caret) {
    const Document& document = caret.document();
    const Position at = caret.position();
    // An extending character after the caret means that the caret stands inside a cluster, which
    // must not be torn apart.
    if (!document.accessibleRegion().includes(at) ||
        text::BinaryProperty::test(kernel::locations::characterAt(caret), text::BinaryProperty::GRAPHEME_EXTEND))
        return false;
    // The swap needs a cluster on both sides, so at a line's edge the middle moves inwards. In
    // "abc", a caret at 0 or 1 gives "bac" and lands at 2; at 3 it gives "acb". A line of one
    // cluster finds no second one and answers false.
    std::optional<Position> middle = at;
    if (kernel::locations::isBeginningOfLine(caret))
        middle = nextClusterInLine(document, at, Direction::FORWARD);
    else if (kernel::locations::isEndOfLine(caret))
        middle = nextClusterInLine(document, at, Direction::BACKWARD);
    const std::optional<Position> first = nextClusterInLine(document, middle, Direction::BACKWARD);
    const std::optional<Position> last = nextClusterInLine(document, middle, Direction::FORWARD);
    return first && last && exchangeAndMovePast(caret, {*first, *middle}, {*middle, *last});
}

bool transposeWords(Caret& caret) {
    WordBreaks breaks = wordBreaksAt(caret.document(), caret.position(), WordBreaks::START_OF_IDENTIFIER);
    const auto step = [&breaks](unsigned component, int distance) {
        breaks.setComponent(component);
        return (breaks += distance)->position();
    };
    const auto nextWord = [&step](int distance) {
        const Position first = step(WordBreaks::START_OF_IDENTIFIER, distance);
        return Region(first, step(WordBreaks::END_OF_IDENTIFIER, 1));
    };
    // With no word before the caret, the first step ends at the document's beginning, where none need start.
    nextWord(-1);
    // The first call may have stopped at the document's beginning and found the end of a later
    // word; stepping back again from that end gives a real word start.
    const Region former = nextWord(-1);
    // The latter may start just where the former ends.
    step(WordBreaks::START_OF_IDENTIFIER, -1);
    // In "one two three" with the caret inside "two", the former is "two" and the latter "three",
    // giving "one three two".
    const Region latter = nextWord(1);
    // When no word starts at or before the caret, the former turns out to be one that lies after
    // it, and the first test refuses that.
    return former.first <= caret.position() && !former.isEmpty() && !latter.isEmpty() &&
           former.second <= latter.first && exchangeAndMovePast(caret, former, latter);
}

bool transposeLines(Caret& caret) {
    Document& document = caret.document();
    if (document.numberOfLines() == 1)
        return false;
    const Position at = caret.position();
    // The last line has none below it and is exchanged with the one above. The early return for a
    // single line keeps this subtraction from going below 0.
    const Index upper = std::min(at.line, document.numberOfLines() - 2);
    // Newlines are left out of both regions and stay where they are, so a last line without one
    // can be exchanged too.
    const auto wholeLine = [&document](Index line) { return Region({line, 0}, {line, document.lineLength(line)}); };
    if (!exchange(document, wholeLine(upper), wholeLine(upper + 1)))
        return false;
    collapseTo(caret, kernel::clampToDocument(document, {at.line == upper ? upper + 1 : upper, at.column}));
    return true;
}

String repeated(StringView text, Index count) {
    String result;
    result.reserve(text.size() * count);
    for (Index i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace tessaline::viewers
