// The binary tree that arranges a splitter's panes, and its geometry. It moves no windows.
#pragma once

#include "rudik/win32/windows.hpp"

#include <memory>
#include <vector>

namespace rudik::win32::ui {

class AbstractPane;

namespace internal {

/// Either one pane, or two nodes with a bar between them. `bar` is always the width of an upright bar and the height
/// of a level one.
struct SplitNode {
    AbstractPane* pane = nullptr;
    std::unique_ptr<SplitNode> first, second;
    bool stacked = false; ///< The first child is above the second, not on its left.
    double ratio = 0.5;   ///< The first child's share.
    RECT rect{};

    bool isSplit() const noexcept { return first != nullptr; }

    /// Turns a pane's node into a split between that pane and `clone`.
    void split(AbstractPane& clone, bool below);
    /// Turns a split into what is left of it without its child `removed`.
    void collapse(const AbstractPane& removed);

    /// The nodes that hold panes, first children before second children.
    std::vector<SplitNode*> leaves();
    /// The split that has `child` as one of its two sides, or null.
    SplitNode* parentOf(const AbstractPane& child) noexcept;
    /// The deepest split whose rectangle holds the point, or null.
    SplitNode* splitAt(POINT point) noexcept;

    void layOut(const RECT& area, SIZE bar) noexcept;
    /// Of two measures, the one along which the split divides.
    LONG along(LONG x, LONG y) const noexcept { return stacked ? y : x; }
    LONG length() const noexcept { return along(rect.right - rect.left, rect.bottom - rect.top); }
    /// Where the bar lies at the ratio `share`.
    RECT barRect(double share, SIZE bar) const noexcept;
    /// The ratio for a bar dragged to `point`, which leaves each side its minimum size.
    double ratioAt(POINT point, SIZE bar, SIZE minimum) const noexcept;
};

} // namespace internal
} // namespace rudik::win32::ui
