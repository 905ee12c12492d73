#include "rudik/win32/ui/split_node.hpp"

#include <algorithm>
#include <utility>

namespace rudik::win32::ui::internal {
namespace {

void collectLeaves(SplitNode& node, std::vector<SplitNode*>& leaves) {
    if (node.isSplit()) {
        collectLeaves(*node.first, leaves);
        collectLeaves(*node.second, leaves);
    } else if (node.pane) {
        leaves.push_back(&node);
    }
}

} // namespace

void SplitNode::split(AbstractPane& clone, bool below) {
    auto kept = std::make_unique<SplitNode>(), added = std::make_unique<SplitNode>();
    kept->pane = std::exchange(pane, nullptr);
    added->pane = &clone;
    first = std::move(kept);
    second = std::move(added);
    stacked = below;
    ratio = 0.5;
}

void SplitNode::collapse(const AbstractPane& removed) {
    const std::unique_ptr<SplitNode> remaining = std::move(first->pane == &removed ? second : first);
    *this = std::move(*remaining);
}

std::vector<SplitNode*> SplitNode::leaves() {
    std::vector<SplitNode*> result;
    collectLeaves(*this, result);
    return result;
}

SplitNode* SplitNode::parentOf(const AbstractPane& child) noexcept {
    if (!isSplit())
        return nullptr;
    if (first->pane == &child || second->pane == &child)
        return this;
    SplitNode* const found = first->parentOf(child);
    return found ? found : second->parentOf(child);
}

SplitNode* SplitNode::splitAt(POINT point) noexcept {
    if (!isSplit() || !PtInRect(&rect, point))
        return nullptr;
    for (SplitNode* child : {first.get(), second.get()}) {
        if (SplitNode* const found = child->splitAt(point))
            return found;
    }
    return this;
}

void SplitNode::layOut(const RECT& area, SIZE bar) noexcept {
    rect = area;
    if (!isSplit())
        return;
    const RECT band = barRect(ratio, bar);
    RECT before = area, after = area;
    if (stacked) {
        before.bottom = band.top;
        after.top = band.bottom;
    } else {
        before.right = band.left;
        after.left = band.right;
    }
    first->layOut(before, bar);
    second->layOut(after, bar);
}

RECT SplitNode::barRect(double share, SIZE bar) const noexcept {
    const LONG thickness = along(bar.cx, bar.cy);
    const LONG start = along(rect.left, rect.top) + static_cast<LONG>(share * length()) - thickness / 2;
    return stacked ? RECT{rect.left, start, rect.right, start + thickness}
                   : RECT{start, rect.top, start + thickness, rect.bottom};
}

double SplitNode::ratioAt(POINT point, SIZE bar, SIZE minimum) const noexcept {
    const LONG lowest = along(minimum.cx, minimum.cy), highest = length() - along(bar.cx, bar.cy) - lowest;
    if (highest <= lowest)
        return 0.5;
    return static_cast<double>(std::clamp(along(point.x - rect.left, point.y - rect.top), lowest, highest)) / length();
}

} // namespace rudik::win32::ui::internal
