/*
 * Implements region arithmetic, the adjustment of positions to edits, and output. An adjustment
 * first removes the erased text and then makes room for the inserted text, both by way of `shift`.
 */
#include "tessaline/kernel/position.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace tessaline::kernel {

namespace {

/// Formats the pieces as one string, so that a field width on `out` applies to the whole.
template <typename... Pieces>
std::ostream& writeAsOne(std::ostream& out, const Pieces&... pieces) {
    std::ostringstream text;
    text.flags(out.flags());
    text.precision(out.precision());
    text.imbue(out.getloc());
    (text << ... << pieces);
    return out << text.str();
}

/// Moves a position at or after `from` along with the text, when `from` goes to `to`.
Position shift(Position position, Position from, Position to) noexcept {
    // Only positions on the line of `from` change column. When (3,4) goes to (1,2), (3,7) becomes
    // (1,5), but (5,1) becomes (3,1).
    if (position.line == from.line)
        return {to.line, to.column + (position.column - from.column)};
    return {to.line + (position.line - from.line), position.column};
}

} // namespace

Region Region::intersection(const Region& other) const noexcept {
    if (!intersectsWith(other))
        return {};
    // Regions that merely touch give an empty region at the shared position.
    return {std::max(beginning(), other.beginning()), std::min(end(), other.end())};
}

Region Region::unionWith(const Region& other) const {
    if (!intersectsWith(other))
        throw std::invalid_argument("can't make a union.");
    return {std::min(beginning(), other.beginning()), std::max(end(), other.end())};
}

Position adjustPositionForEdit(Position position, const DocumentEdit& edit, Direction gravity) noexcept {
    const auto& [erased, inserted] = edit;
    if (!erased.isEmpty()) {
        // A position at the start of erased text stays there whatever its gravity; gravity decides
        // only for positions that the erasure moves there, or when nothing is erased.
        if (position <= erased.first)
            return position;
        // If (0,2)-(0,5) is replaced by 4 units, (0,7) becomes (0,4) and then (0,8). From inside,
        // (0,3) falls to (0,2), and forward gravity takes it on to (0,6).
        position = position < erased.second ? erased.first : shift(position, erased.second, erased.first);
    }
    if (position < inserted.first || (position == inserted.first && gravity == Direction::BACKWARD))
        return position;
    return shift(position, inserted.first, inserted.second);
}

std::ostream& operator<<(std::ostream& out, const Position& position) {
    return writeAsOne(out, '(', position.line, ',', position.column, ')');
}

std::ostream& operator<<(std::ostream& out, const Region& region) {
    return writeAsOne(out, region.first, '-', region.second);
}

} // namespace tessaline::kernel
