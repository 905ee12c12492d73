// Places and stretches in a document, and how an edit moves them.
#pragma once

#include "tessaline/common/types.hpp"

#include <compare>
#include <iosfwd>

namespace tessaline::kernel {

/// A line and a column in UTF-16 units, both counted from zero.
struct Position {
    static const Position ORIGIN;
    /// Stands where no position exists.
    static const Position NONE;

    constexpr Position() noexcept = default;
    constexpr Position(Index line, Index column) noexcept : line(line), column(column) {}

    friend constexpr auto operator<=>(const Position&, const Position&) = default;

    Index line = 0;
    Index column = 0;
};

inline constexpr Position Position::ORIGIN{0, 0};
inline constexpr Position Position::NONE{INVALID_INDEX, INVALID_INDEX};

/// Two positions in either order. Both ends belong to the region.
struct Region {
    constexpr Region() noexcept = default;
    constexpr explicit Region(Position at) noexcept : first(at), second(at) {}
    constexpr Region(Position first, Position second) noexcept : first(first), second(second) {}

    /// Compares end for end: a region differs from its reverse.
    friend constexpr bool operator==(const Region&, const Region&) = default;

    constexpr Position beginning() const noexcept { return first < second ? first : second; }
    constexpr Position end() const noexcept { return first > second ? first : second; }
    constexpr bool isEmpty() const noexcept { return first == second; }
    constexpr bool isNormalized() const noexcept { return first <= second; }
    constexpr Region normalized() const noexcept { return {beginning(), end()}; }
    constexpr Region& normalize() noexcept { return *this = normalized(); }

    constexpr bool includes(Position at) const noexcept { return beginning() <= at && at <= end(); }
    constexpr bool encompasses(const Region& other) const noexcept {
        return beginning() <= other.beginning() && other.end() <= end();
    }
    /// Regions that merely touch intersect too.
    constexpr bool intersectsWith(const Region& other) const noexcept {
        return beginning() <= other.end() && other.beginning() <= end();
    }
    /// The empty region at the origin when the two do not intersect.
    Region intersection(const Region& other) const noexcept;
    /// Throws `std::invalid_argument` when the two do not intersect.
    Region unionWith(const Region& other) const;

    Position first;
    Position second;
};

/// What one edit did. Both regions are normalised and begin at the same position.
struct DocumentEdit {
    /// In the coordinates before the edit.
    Region erasedRegion;
    /// In the coordinates after the edit.
    Region insertedRegion;
};

/// Where `position` lies after `edit`. With backward gravity it stays before text inserted exactly at it.
Position adjustPositionForEdit(Position position, const DocumentEdit& edit, Direction gravity) noexcept;

std::ostream& operator<<(std::ostream& out, const Position& position);
std::ostream& operator<<(std::ostream& out, const Region& region);

} // namespace tessaline::kernel
