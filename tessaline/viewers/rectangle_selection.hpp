// The shape of a rectangular selection: two corners in pixels, and the characters that lie between them.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/kernel/position.hpp"

#include <compare>
#include <optional>

namespace tessaline::viewers {

class TextViewer;

class RectangleSelection {
public:
    RectangleSelection(TextViewer& viewer, const kernel::Region& region);

    /// Puts the corners at the ends of the region, and answers whether that moved them.
    bool update(const kernel::Region& region);

    /// The columns [first, last) of a visual line that lie in the rectangle; false when there are none.
    bool characterRangeInVisualLine(Index line, Index subline, Index& first, Index& last) const;
    /// The part of a visual line that lies in the rectangle, perhaps empty; nothing above and below the rectangle.
    /// The piece of a line's first subline is what copying takes from the line and what erasing removes.
    std::optional<kernel::Region> piece(Index line, Index subline = 0) const;
    /// Whether a point in the viewer's client coordinates lies in the rectangle.
    bool includes(const POINT& p) const;
    /// The left edge, as the x of a line's layout plus the line's indent.
    int left() const;

private:
    struct Row {
        Index line;
        Index subline;
        auto operator<=>(const Row&) const = default;
    };
    /// Kept apart from the line's indent, which follows the width that lines are aligned in.
    struct Corner {
        Row row;
        int layoutX;
        int firstSublineWidth;
        bool operator==(const Corner&) const = default;
    };

    Corner cornerAt(const kernel::Position& position) const;
    int xOf(const Corner& corner) const;
    int right() const;
    bool spans(const Row& row) const noexcept;

    TextViewer& viewer_;
    Corner first_;
    Corner second_;
};

} // namespace tessaline::viewers
