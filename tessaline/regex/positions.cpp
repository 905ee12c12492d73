/*
 * Steps through and measures a document in UTF-16 units, counting a line end as one, with `align`
 * keeping returned positions out of surrogate pairs.
 */
#include "tessaline/regex/positions.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/utf16.hpp"

namespace tessaline::regex::internal {

using kernel::Position;

Position align(const kernel::Document& document, Position at, Direction direction) {
    at = kernel::clampToDocument(document, std::min(at, document.region().end()));
    const StringView line = document.line(at.line);
    // With a pair in columns 3 and 4, column 4 lies inside it and becomes 5 forward or 3 backward.
    if (at.column != 0 && text::utf16::startsWithPair(line.data() + at.column - 1, line.data() + line.size()))
        at.column += direction == Direction::FORWARD ? 1 : -1;
    return at;
}

Position following(const kernel::Document& document, Position at) {
    if (at.column < document.lineLength(at.line))
        return align(document, {at.line, at.column + 1}, Direction::FORWARD);
    return at.line + 1 < document.numberOfLines() ? Position(at.line + 1, 0) : Position::NONE;
}

std::size_t distance(const kernel::Document& document, const kernel::Region& region) {
    const Position first = kernel::clampToDocument(document, region.beginning());
    const Position last = kernel::clampToDocument(document, region.end());
    std::size_t units = last.column;
    for (Index line = first.line; line < last.line; ++line)
        units += document.lineLength(line) + 1;
    return units - first.column;
}

Position retreat(const kernel::Document& document, Position at, std::size_t units) {
    while (units > at.column) {
        if (at.line == 0)
            return Position::ORIGIN;
        // Takes off the column and the line end before it: 5 units back from column 2 leave 2,
        // which gives column 8 on a previous line of 10.
        units -= at.column + 1;
        at = {at.line - 1, document.lineLength(at.line - 1)};
    }
    return align(document, {at.line, at.column - static_cast<Index>(units)}, Direction::BACKWARD);
}

} // namespace tessaline::regex::internal
