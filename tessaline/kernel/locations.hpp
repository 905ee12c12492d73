// The destinations of motions from a point, within the accessible region. Nothing here moves the point.
#pragma once

#include "tessaline/kernel/position.hpp"

namespace tessaline::kernel {
class Document;
class Point;
} // namespace tessaline::kernel

namespace tessaline::kernel::locations {

enum class CharacterUnit {
    UTF16_CODE_UNIT,
    UTF32_CODE_UNIT,
    GRAPHEME_CLUSTER,
    /// Needs a layout, so the motions here refuse it.
    GLYPH_CLUSTER
};

Position beginningOfDocument(const Point& point);
Position endOfDocument(const Point& point);
Position beginningOfLine(const Point& point);
Position endOfLine(const Point& point);
bool isBeginningOfLine(const Point& point);
bool isEndOfLine(const Point& point);

/// A newline counts as one character in every unit.
Position moveByCharacters(const Document& document, const Position& position, Direction direction, CharacterUnit unit,
                          Index n = 1);
Position forwardCharacter(const Point& point, CharacterUnit unit, Index n = 1);
Position backwardCharacter(const Point& point, CharacterUnit unit, Index n = 1);

Position forwardWord(const Point& point, Index n = 1);
Position backwardWord(const Point& point, Index n = 1);
Position forwardWordEnd(const Point& point, Index n = 1);
Position backwardWordEnd(const Point& point, Index n = 1);

/// The line motions keep the column, even past the end of the line they reach.
Position forwardLine(const Point& point, Index n = 1);
Position backwardLine(const Point& point, Index n = 1);

/// The bookmark motions wrap around, and answer `Position::NONE` when nothing is marked.
Position forwardBookmark(const Point& point, Index n = 1);
Position backwardBookmark(const Point& point, Index n = 1);

/// At the end of a line U+000A or U+2028, as chosen; at the end of the last, `text::CharacterIterator::DONE`.
CodePoint characterAt(const Point& point, bool useLineFeed = false);

} // namespace tessaline::kernel::locations
