/*
 * Computes where a motion would take a point, without moving it. The line motions cut a span of
 * columns out of the logical line or out of the subline that holds the point, trim the blanks from
 * it if need be, and return one of its ends. The left and right motions choose between the forward
 * and backward ones of the kernel by the viewer's reading direction. Motions across visual lines
 * and pages are handed to the point itself, which knows the x to keep.
 */
#include "tessaline/viewers/visual_locations.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/viewers/line_coordinates.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <cstdint>

namespace tessaline::viewers::locations {

using kernel::Position;
using kernel::locations::CharacterUnit;

namespace {

/// The columns [first, last) of a line.
struct Span {
    layout::VisualLine row;
    Index first;
    Index last;
};

// The functions below index the document's text by this result, so it is brought inside the
// document first. A point that has lost its viewer throws here, before any of them can use that
// viewer.
Position clamped(const VisualPoint& p) {
    if (p.isTextViewerDisposed())
        throw TextViewerDisposedException();
    return kernel::clampToDocument(p.document(), p.position());
}

Span lineOf(const VisualPoint& p) {
    const Index line = clamped(p).line;
    return {{line, 0}, 0, p.document().lineLength(line)};
}

Span accessibleLineOf(const VisualPoint& p) {
    Span span = lineOf(p);
    const kernel::Region accessible = p.document().accessibleRegion();
    if (span.row.line == accessible.first.line)
        span.first = accessible.first.column;
    if (span.row.line == accessible.second.line)
        span.last = accessible.second.column;
    return span;
}

// The columns count from the beginning of the logical line: a subline at offset 10 with 8
// characters gives [10, 18).
Span sublineOf(const VisualPoint& p) {
    const Position at = clamped(p);
    const layout::LineLayout& layout = p.textViewer().textRenderer().lineLayout(at.line);
    const Index subline = layout.subline(at.column);
    const Index first = layout.sublineOffset(subline);
    return {{at.line, subline}, first, first + layout.sublineLength(subline)};
}

/// The span without the blanks at its ends; empty at the span's end when it holds nothing else.
Span trimmed(const VisualPoint& p, Span span) {
    const auto& classifier = kernel::identifierClassifierAt(p.document(), clamped(p));
    const StringView text = p.document().line(span.row.line);
    // Two blanks, "ab" and one blank give [2, 4). Three blanks alone give [3, 3): the first loop
    // uses the span up, and the second then has nothing to do.
    while (span.first < span.last && classifier.isBlank(text[span.first], true))
        ++span.first;
    while (span.first < span.last && classifier.isBlank(text[span.last - 1], true))
        --span.last;
    return span;
}

Index linesOfPages(const VisualPoint& p, Index pages) {
    // The product is taken in 64 bits and capped, so that a huge number of pages does not wrap
    // round to a short motion.
    const std::uint64_t lines = std::uint64_t{pages} * p.textViewer().numberOfVisibleLines();
    return static_cast<Index>(std::min<std::uint64_t>(lines, INVALID_INDEX));
}

} // namespace

Position beginningOfVisualLine(const VisualPoint& p) {
    const Span span = sublineOf(p);
    return {span.row.line, span.first};
}

Position endOfVisualLine(const VisualPoint& p) {
    const Span span = sublineOf(p);
    // The end of a wrapped subline is also the first column of the next. With sublines [0, 10) and
    // [10, 18), column 10 would put the caret on the second row, so it is held back in the first.
    return keepInSubline(p.textViewer().textRenderer(), span.row, span.last);
}

Position firstPrintableCharacterOfLine(const VisualPoint& p) {
    const Span span = trimmed(p, lineOf(p));
    return {span.row.line, span.first};
}

Position firstPrintableCharacterOfVisualLine(const VisualPoint& p) {
    const Span span = trimmed(p, sublineOf(p));
    return {span.row.line, span.first};
}

Position lastPrintableCharacterOfLine(const VisualPoint& p) {
    const Span span = trimmed(p, lineOf(p));
    return {span.row.line, span.last};
}

Position lastPrintableCharacterOfVisualLine(const VisualPoint& p) {
    const Span span = trimmed(p, sublineOf(p));
    return keepInSubline(p.textViewer().textRenderer(), span.row, span.last);
}

// Holds at a single column of the line. When the line is blank throughout, that column is its
// accessible end.
bool isFirstPrintableCharacterOfLine(const VisualPoint& p) {
    return trimmed(p, accessibleLineOf(p)).first == clamped(p).column;
}

bool isLastPrintableCharacterOfLine(const VisualPoint& p) {
    Span rest = accessibleLineOf(p);
    rest.first = clamped(p).column;
    // Holds wherever nothing but blanks follows: in "ab" with two blanks after it, at columns 2, 3
    // and 4 but not at 1. The comparison is not a plain equality because a point beyond the
    // accessible end starts the span after its last column.
    return trimmed(p, rest).first >= rest.last;
}

// In a fully accessible line of two blanks and "ab", column 4 leads to 2, column 2 to 0, and
// column 0 back to 2.
Position contextualBeginningOfLine(const VisualPoint& p) {
    return isFirstPrintableCharacterOfLine(p) ? kernel::locations::beginningOfLine(p)
                                              : firstPrintableCharacterOfLine(p);
}

Position contextualBeginningOfVisualLine(const VisualPoint& p) {
    return isFirstPrintableCharacterOfLine(p) ? beginningOfVisualLine(p) : firstPrintableCharacterOfVisualLine(p);
}

Position contextualEndOfLine(const VisualPoint& p) {
    return isLastPrintableCharacterOfLine(p) ? kernel::locations::endOfLine(p) : lastPrintableCharacterOfLine(p);
}

Position contextualEndOfVisualLine(const VisualPoint& p) {
    return isLastPrintableCharacterOfLine(p) ? endOfVisualLine(p) : lastPrintableCharacterOfVisualLine(p);
}

// The configuration decides, not the characters at the point: in a left-to-right viewer, left is
// backward even within right-to-left text.
bool readsLeftToRight(const VisualPoint& p) {
    return !p.textViewer().configuration().isRightToLeft();
}

Position leftCharacter(const VisualPoint& p, CharacterUnit unit, Index characters) {
    using namespace kernel::locations;
    return (readsLeftToRight(p) ? backwardCharacter : forwardCharacter)(p, unit, characters);
}

Position rightCharacter(const VisualPoint& p, CharacterUnit unit, Index characters) {
    using namespace kernel::locations;
    return (readsLeftToRight(p) ? forwardCharacter : backwardCharacter)(p, unit, characters);
}

Position leftWord(const VisualPoint& p, Index words) {
    return (readsLeftToRight(p) ? kernel::locations::backwardWord : kernel::locations::forwardWord)(p, words);
}

Position rightWord(const VisualPoint& p, Index words) {
    return (readsLeftToRight(p) ? kernel::locations::forwardWord : kernel::locations::backwardWord)(p, words);
}

Position leftWordEnd(const VisualPoint& p, Index words) {
    return (readsLeftToRight(p) ? kernel::locations::backwardWordEnd : kernel::locations::forwardWordEnd)(p, words);
}

Position rightWordEnd(const VisualPoint& p, Index words) {
    return (readsLeftToRight(p) ? kernel::locations::forwardWordEnd : kernel::locations::backwardWordEnd)(p, words);
}

// The result is a proxy rather than a plain position, so that `VisualPoint::moveTo` can tell a
// vertical motion and keep the x.
VerticalDestinationProxy backwardVisualLine(const VisualPoint& p, Index lines) {
    return p.verticalDestination(Direction::BACKWARD, lines);
}

VerticalDestinationProxy forwardVisualLine(const VisualPoint& p, Index lines) {
    return p.verticalDestination(Direction::FORWARD, lines);
}

// With 40 lines wholly visible, 3 pages are 120 visual lines, however few logical lines those
// make.
VerticalDestinationProxy backwardPage(const VisualPoint& p, Index pages) {
    return backwardVisualLine(p, linesOfPages(p, pages));
}

VerticalDestinationProxy forwardPage(const VisualPoint& p, Index pages) {
    return forwardVisualLine(p, linesOfPages(p, pages));
}

} // namespace tessaline::viewers::locations
