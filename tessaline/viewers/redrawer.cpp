/*
 * Translates changes of lines, sublines, selections and brackets into rectangles of the client
 * area to invalidate. While the viewer is frozen, requests are merged into one pending line range
 * or a flag for the whole window, which catchUp replays. Without a freeze, requests made during
 * painting or without a window are dropped, not saved.
 */
#include "tessaline/viewers/redrawer.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <utility>

namespace tessaline::viewers {

void Redrawer::catchUp() {
    // The pending state is emptied before it is replayed, so a call made while still frozen saves
    // the same work again instead of losing it. Its initial range has first above last, which
    // means that no lines wait.
    const Pending pending = std::exchange(pending_, {});
    if (pending.everything)
        redrawAll();
    else if (pending.first <= pending.last)
        redrawLines(pending.first, pending.last);
}

void Redrawer::redrawLines(Index first, Index last) {
    if (first > last)
        throw std::invalid_argument("first is greater than last.");
    if (isFrozen()) {
        pending_.first = std::min(pending_.first, first);
        pending_.last = std::max(pending_.last, last);
        return;
    }
    if (!canDraw())
        return;
    const Index lines = viewer_.document().numberOfLines();
    if (first >= lines || last < viewer_.scrollInfo().firstVisibleLine)
        return;

    RECT rect = viewer_.clientRect();
    rect.top = std::max(viewer_.mapLineToClientY(first, true), viewer_.configuration().topMargin);
    // Skipped when last is INVALID_INDEX, which leaves the bottom of the window in place and keeps
    // last + 1 from overflowing.
    if (last < lines)
        rect.bottom = std::min<LONG>(rect.bottom, viewer_.mapLineToClientY(last + 1, true));
    if (!IsRectEmpty(&rect))
        invalidate(&rect);
}

void Redrawer::redrawSublines(Index line, Index first, Index last) {
    if (first > last)
        throw std::invalid_argument("first is greater than last.");
    // Saved up, a part of a line counts as the line.
    if (isFrozen())
        return redrawLines(line, last == INVALID_INDEX ? INVALID_INDEX : line);
    if (!canDraw() || line >= viewer_.document().numberOfLines())
        return;
    // Computed in 64 bits and clamped before narrowing to LONG. With the line at y 100 and a pitch
    // of 20, sublines 1 to 3 cover y 120 to 160.
    const std::int64_t top = viewer_.mapLineToClientY(line, true), pitch = viewer_.textRenderer().linePitch();
    RECT rect = viewer_.clientRect();
    const auto within = [&](std::int64_t y) {
        return static_cast<LONG>(std::clamp<std::int64_t>(y, viewer_.configuration().topMargin, rect.bottom));
    };
    rect.top = within(top + first * pitch);
    if (last != INVALID_INDEX)
        rect.bottom = within(top + last * pitch);
    if (!IsRectEmpty(&rect))
        invalidate(&rect);
}

void Redrawer::redrawSelectionChange(const kernel::Region& before, const kernel::Region& after, bool rectangle) {
    const bool reshaped = rectangle || before.isEmpty() || after.isEmpty();
    // A rectangle goes on even when the regions are equal, since its shape can change without
    // them.
    if (!rectangle && before == after)
        return;
    if (!reshaped && before.beginning() == after.beginning())
        return redrawLines({before.end(), after.end()});
    if (!reshaped && before.end() == after.end())
        return redrawLines({before.beginning(), after.beginning()});
    for (const kernel::Region& selection : {before, after}) {
        if (!selection.isEmpty())
            redrawLines(selection);
    }
}

void Redrawer::redrawBrackets(const BracketPair& brackets) {
    const kernel::Document& document = viewer_.document();
    for (const kernel::Position& bracket : {brackets.first, brackets.second}) {
        if (bracket == kernel::Position::NONE)
            continue;
        // A bracket is drawn as the text around it, and so needs no more than its subline drawn again.
        const layout::LineLayout* const layout =
            bracket.line < document.numberOfLines() ? viewer_.textRenderer().lineLayoutIfCached(bracket.line) : nullptr;
        // Without a cached layout the whole line is redrawn, which avoids laying it out just for
        // this. A bracket beyond the last line also ends there, and redrawLines ignores it unless
        // frozen.
        if (layout) {
            const Index subline = layout->subline(std::min(bracket.column, document.lineLength(bracket.line)));
            redrawSublines(bracket.line, subline, subline + 1);
        } else
            redrawLines(bracket.line, bracket.line);
    }
}

void Redrawer::requestPaint() {
    if (!isFrozen() && canDraw())
        RedrawWindow(viewer_.get(), nullptr, nullptr, RDW_INTERNALPAINT);
}

void Redrawer::update() {
    if (!isFrozen() && canDraw())
        viewer_.update();
}

bool Redrawer::canDraw() const noexcept {
    return !painting_ && viewer_.isWindow();
}

void Redrawer::invalidate(const RECT* rect) {
    // The freeze is tested before the window, so requests made without a window are kept too. A
    // single rectangle is not remembered as such but turns into a redraw of everything.
    if (isFrozen())
        pending_.everything = true;
    else if (canDraw())
        viewer_.invalidateRect(rect, false);
}

} // namespace tessaline::viewers
