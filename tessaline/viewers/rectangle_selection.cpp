/*
 * Keeps a rectangle as two corners measured in pixels and works out from them which columns of a
 * visual line it covers. Corners store layout positions without the indent, and xOf adds the
 * current indent whenever an edge is needed. Queries first check that the row lies between the
 * corners and then compare or convert x values.
 */
#include "tessaline/viewers/rectangle_selection.hpp"

#include "tessaline/viewers/line_coordinates.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <utility>

namespace tessaline::viewers {

// The corners are computed through viewer_, so it must stay declared before them.
RectangleSelection::RectangleSelection(TextViewer& viewer, const kernel::Region& region)
    : viewer_(viewer), first_(cornerAt(region.first)), second_(cornerAt(region.second)) {}

bool RectangleSelection::update(const kernel::Region& region) {
    const Corner first = std::exchange(first_, cornerAt(region.first));
    const Corner second = std::exchange(second_, cornerAt(region.second));
    // Corners are measured anew, so an unchanged region also counts as moved when its lines have
    // been laid out differently.
    return first != first_ || second != second_;
}

bool RectangleSelection::characterRangeInVisualLine(Index line, Index subline, Index& first, Index& last) const {
    const std::optional<kernel::Region> region = piece(line, subline);
    if (!region)
        return false;
    // Both columns are written even when the piece is empty and the answer is false; outside the
    // rectangle's rows they stay untouched.
    first = region->first.column;
    last = region->second.column;
    return first != last;
}

std::optional<kernel::Region> RectangleSelection::piece(Index line, Index subline) const {
    if (!spans({line, subline}))
        return std::nullopt;
    const auto positionAt = [&](int x) {
        return kernel::Position(line, columnAt(viewer_.textRenderer(), {line, subline}, x, Edge::LEADING));
    };
    // The corners may come in either horizontal order, hence the normalizing. Both sides use the
    // leading edge, so in left-to-right text a cluster under the left side is taken and one under
    // the right side is not.
    return kernel::Region(positionAt(xOf(first_)), positionAt(xOf(second_))).normalized();
}

bool RectangleSelection::includes(const POINT& p) const {
    if (viewer_.hitTest(p) != TextViewer::HitTestResult::TEXT_AREA)
        return false;
    Row row{};
    viewer_.mapClientYToLine(p.y, &row.line, &row.subline);
    if (!spans(row))
        return false;
    const int x = p.x - viewer_.lineStartEdge(row.line) + viewer_.textRenderer().lineIndent(row.line);
    // The right side is excluded: corners at x 120 and 40 include 40 but not 120, and a rectangle
    // without width includes no point.
    return x >= left() && x < right();
}

int RectangleSelection::left() const {
    return std::min(xOf(first_), xOf(second_));
}

int RectangleSelection::right() const {
    return std::max(xOf(first_), xOf(second_));
}

RectangleSelection::Corner RectangleSelection::cornerAt(const kernel::Position& position) const {
    const layout::LineLayout& layout = viewer_.textRenderer().lineLayout(position.line);
    return {
        {position.line, layout.subline(position.column)}, layout.location(position.column).x, layout.sublineWidth(0)};
}

int RectangleSelection::xOf(const Corner& corner) const {
    // The width that lines are aligned in follows the longest line laid out and the window, so it is read anew: a
    // scroll that lays out a longer line moves every line, and the rectangle has to move with them.
    const auto& renderer = viewer_.textRenderer();
    return corner.layoutX + renderer.layoutSettings().indentFor(renderer.width() - corner.firstSublineWidth);
}

bool RectangleSelection::spans(const Row& row) const noexcept {
    // Rows compare by line and then by subline. From (2, 1) to (4, 0), row (3, 5) is inside, while
    // (2, 0) and (4, 1) are outside.
    return std::min(first_.row, second_.row) <= row && row <= std::max(first_.row, second_.row);
}

} // namespace tessaline::viewers
