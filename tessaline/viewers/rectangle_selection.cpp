#include "tessaline/viewers/rectangle_selection.hpp"

#include "tessaline/viewers/line_coordinates.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>

namespace tessaline::viewers {

RectangleSelection::RectangleSelection(TextViewer& viewer, const kernel::Region& region)
    : viewer_(viewer), first_(cornerAt(region.first)), second_(cornerAt(region.second)) {}

void RectangleSelection::update(const kernel::Region& region) {
    first_ = cornerAt(region.first);
    second_ = cornerAt(region.second);
}

bool RectangleSelection::characterRangeInVisualLine(Index line, Index subline, Index& first, Index& last) const {
    const std::optional<kernel::Region> region = piece(line, subline);
    if (!region)
        return false;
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
    return kernel::Region(positionAt(first_.x), positionAt(second_.x)).normalized();
}

bool RectangleSelection::includes(const POINT& p) const {
    if (viewer_.hitTest(p) != TextViewer::HitTestResult::TEXT_AREA)
        return false;
    Row row{};
    viewer_.mapClientYToLine(p.y, &row.line, &row.subline);
    if (!spans(row))
        return false;
    const int x = p.x - viewer_.lineStartEdge(row.line) + viewer_.textRenderer().lineIndent(row.line);
    return x >= left() && x < std::max(first_.x, second_.x);
}

int RectangleSelection::left() const noexcept {
    return std::min(first_.x, second_.x);
}

RectangleSelection::Corner RectangleSelection::cornerAt(const kernel::Position& position) const {
    const auto& renderer = viewer_.textRenderer();
    const Index subline = renderer.lineLayout(position.line).subline(position.column);
    return {{position.line, subline}, xOfPosition(renderer, position)};
}

bool RectangleSelection::spans(const Row& row) const noexcept {
    return std::min(first_.row, second_.row) <= row && row <= std::max(first_.row, second_.row);
}

} // namespace tessaline::viewers
