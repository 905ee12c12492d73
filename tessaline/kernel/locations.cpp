/*
 * Works out where a motion from a point would land and returns that position. Stored positions are
 * first brought inside the document, because a point may have missed edits. Character and word
 * motions then start from an iterator bounded by the accessible region, while line motions do
 * plain arithmetic on positions and bookmark motions ask the document's bookmarker. Except for
 * bookmarks, a count too large for the text stops at the limit instead of failing.
 */
#include "tessaline/kernel/locations.hpp"

#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/kernel/document_character_iterator.hpp"
#include "tessaline/kernel/point.hpp"
#include "tessaline/text/break_iterator.hpp"

namespace tessaline::kernel::locations {

namespace {

using WordIterator = text::WordBreakIterator<DocumentCharacterIterator>;

Position clampedPosition(const Point& point) {
    return clampToDocument(point.document(), point.position());
}

/// Over the accessible region, at its nearest position.
DocumentCharacterIterator accessibleIterator(const Document& document, const Position& at) {
    return {document, document.accessibleRegion(), clampToAccessible(document, at)};
}

// Converts before negating, so the sign comes out right even if `Index` is unsigned. The braces
// reject a narrowing conversion at compile time.
std::ptrdiff_t signedAmount(Direction direction, Index n) noexcept {
    return direction == Direction::FORWARD ? std::ptrdiff_t{n} : -std::ptrdiff_t{n};
}

// Skips whole lines by their lengths instead of stepping through the text. Each line costs its
// remaining units plus one for the newline, even a CR+LF. With n = 4 from (0,3) in a line of 5
// units, 2 units and the newline use up 3, and the last one leads to (1,1). `at` must already lie
// in the accessible region, or the subtractions go wrong.
Position forwardByUnits(const Document& document, Position at, Index n) {
    const Position end = document.accessibleRegion().second;
    for (; at.line < end.line; at = {at.line + 1, 0}) {
        const Index rest = document.lineLength(at.line) - at.column;
        if (n <= rest)
            return {at.line, at.column + n};
        n -= rest + 1;
    }
    // The last line has no newline to cross, so what is left of `n` is cut at the region's end.
    return {at.line, at.column + std::min(n, end.column - at.column)};
}

Position backwardByUnits(const Document& document, Position at, Index n) {
    const Position beginning = document.accessibleRegion().first;
    for (; at.line > beginning.line; at = {at.line - 1, document.lineLength(at.line - 1)}) {
        if (n <= at.column)
            return {at.line, at.column - n};
        n -= at.column + 1;
    }
    return {at.line, at.column - std::min(n, at.column - beginning.column)};
}

Position moveByWords(const Point& point, unsigned component, Direction direction, Index n) {
    const Document& document = point.document();
    const Position at = clampedPosition(point);
    // The classifier is looked up once, at the starting position, and serves the whole motion even
    // if it crosses into another partition.
    WordIterator words(accessibleIterator(document, at), component, identifierClassifierAt(document, at));
    words.advance(signedAmount(direction, n));
    return words->position();
}

Position moveByBookmarks(const Point& point, Direction direction, Index n) {
    const Index line = point.document().bookmarker().next(clampedPosition(point).line, direction, true, n);
    return line != INVALID_INDEX ? Position(line, 0) : Position::NONE;
}

} // namespace

Position beginningOfDocument(const Point& point) {
    return point.document().accessibleRegion().first;
}

Position endOfDocument(const Point& point) {
    return point.document().accessibleRegion().second;
}

// Column 0 may lie before the accessible region: if that begins at (2,4), a point at (2,7) gets
// (2,4), not (2,0).
Position beginningOfLine(const Point& point) {
    return clampToAccessible(point.document(), {clampedPosition(point).line, 0});
}

Position endOfLine(const Point& point) {
    const Document& document = point.document();
    // `INVALID_INDEX` serves as a column beyond the line's end, which `clampToDocument` cuts back
    // to the line's length. The second clamp applies the accessible region.
    return clampToAccessible(document, clampToDocument(document, {point.line(), INVALID_INDEX}));
}

bool isBeginningOfLine(const Point& point) {
    return point.position() == beginningOfDocument(point) || point.column() == 0;
}

bool isEndOfLine(const Point& point) {
    const Position at = clampedPosition(point);
    return at.column == point.document().lineLength(at.line) || at == endOfDocument(point);
}

Position moveByCharacters(const Document& document, const Position& position, Direction direction, CharacterUnit unit,
                          Index n) {
    // Returns before the unit is looked at, so a zero count neither clamps the position nor
    // throws, even for `GLYPH_CLUSTER`.
    if (n == 0)
        return position;
    const bool forward = direction == Direction::FORWARD;
    DocumentCharacterIterator i = accessibleIterator(document, position);
    switch (unit) {
    case CharacterUnit::UTF16_CODE_UNIT:
        // Counts columns only, so a surrogate pair takes two steps and the result may fall between
        // its halves. The other units step over the pair as a whole.
        return forward ? forwardByUnits(document, i.position(), n) : backwardByUnits(document, i.position(), n);
    case CharacterUnit::UTF32_CODE_UNIT:
        for (; n > 0 && (forward ? i.hasNext() : i.hasPrevious()); --n)
            forward ? ++i : --i;
        return i.position();
    case CharacterUnit::GRAPHEME_CLUSTER: {
        text::GraphemeBreakIterator clusters(i);
        clusters.advance(signedAmount(direction, n));
        return clusters->position();
    }
    default:
        throw UnknownValueException("characterUnit");
    }
}

Position forwardCharacter(const Point& point, CharacterUnit unit, Index n) {
    return moveByCharacters(point.document(), point.position(), Direction::FORWARD, unit, n);
}

Position backwardCharacter(const Point& point, CharacterUnit unit, Index n) {
    return moveByCharacters(point.document(), point.position(), Direction::BACKWARD, unit, n);
}

Position forwardWord(const Point& point, Index n) {
    return moveByWords(point, WordIterator::START_OF_WORD, Direction::FORWARD, n);
}

Position backwardWord(const Point& point, Index n) {
    return moveByWords(point, WordIterator::START_OF_WORD, Direction::BACKWARD, n);
}

Position forwardWordEnd(const Point& point, Index n) {
    return moveByWords(point, WordIterator::END_OF_WORD, Direction::FORWARD, n);
}

Position backwardWordEnd(const Point& point, Index n) {
    return moveByWords(point, WordIterator::END_OF_WORD, Direction::BACKWARD, n);
}

// Keeps the column, so on the last line the result may lie past the region's end; it then stops
// one line earlier. With the end at (9,2), going 5 lines from (7,5) gives (9,5) and then (8,5).
// Clamping first guarantees that this step back never leads above the starting line.
Position forwardLine(const Point& point, Index n) {
    Position at = clampToAccessible(point.document(), clampedPosition(point));
    const Position end = endOfDocument(point);
    at.line += std::min(n, end.line - at.line);
    if (at > end)
        --at.line;
    return at;
}

// The same at the other end: if the region begins at (2,4), one line back from (3,1) would be
// (2,1), so the result stays at (3,1).
Position backwardLine(const Point& point, Index n) {
    Position at = clampToAccessible(point.document(), clampedPosition(point));
    const Position beginning = beginningOfDocument(point);
    at.line -= std::min(n, at.line - beginning.line);
    if (at < beginning)
        ++at.line;
    return at;
}

Position forwardBookmark(const Point& point, Index n) {
    return moveByBookmarks(point, Direction::FORWARD, n);
}

Position backwardBookmark(const Point& point, Index n) {
    return moveByBookmarks(point, Direction::BACKWARD, n);
}

CodePoint characterAt(const Point& point, bool useLineFeed) {
    const Document& document = point.document();
    // Iterates over the whole document, not just the accessible region, so a character outside
    // that region can be read too.
    const CodePoint c = DocumentCharacterIterator(document, document.region()).seek(point.position()).current();
    return c == text::LINE_SEPARATOR && useLineFeed ? L'\n' : c;
}

} // namespace tessaline::kernel::locations
