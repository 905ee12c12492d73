#include "tessaline/viewers/viewport.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/redrawer.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <climits>
#include <cstdlib>

namespace tessaline::viewers {

namespace {

using layout::Alignment;

/// The side, or the middle, that stays put when the lines or the window grow.
Alignment anchorOf(const layout::LayoutSettings& settings) {
    return settings.justifiesLines ? Alignment::ALIGN_LEFT : settings.alignment;
}

/// As much of a move as the axis has room for.
int clampMove(const ScrollAxis& axis, std::int64_t move) {
    return static_cast<int>(std::clamp<std::int64_t>(axis.position + move, 0, axis.limit())) - axis.position;
}

} // namespace

ScrollInfo Viewport::scrollInfo() const {
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    // In the middle of an edit the document may have lost the top line before the renderer has said so.
    const Index line = std::min(top_.line, viewer_.document().numberOfLines() - 1);
    const ScrollAxis vertical{static_cast<int>(renderer.mapLogicalLineToVisualLine(line) + top_.subline),
                              static_cast<int>(renderer.numberOfVisualLines() - 1), verticalPageSize_};
    return {horizontal_, vertical, line, top_.subline};
}

void Viewport::scroll(int dx, int dy, bool redraw) {
    if (lockCount_ > 0)
        return;
    if (dy < 0 && dy >= -verticalPageSize_)
        layOutLinesAbove(top_, -dy);
    moveBy(dx, dy, redraw);
}

void Viewport::scrollTo(int x, int y, bool redraw) {
    if (lockCount_ > 0)
        return;
    // Laying the last page out moves the end further down.
    const bool toEnd = y > 0 && y >= scrollInfo().vertical.limit();
    if (toEnd) {
        layOutLinesAbove({viewer_.document().numberOfLines(), 0}, verticalPageSize_);
        y = scrollInfo().vertical.limit();
    }
    const ScrollInfo info = scrollInfo();
    moveBy(x == -1 ? 0 : std::int64_t{x} - info.horizontal.position,
           y == -1 ? 0 : std::int64_t{y} - info.vertical.position, redraw);
    // So does a horizontal scroll bar that the last page brings up.
    if (toEnd)
        moveBy(0, INT_MAX, redraw);
}

void Viewport::onScroll(int bar, UINT code) {
    const bool vertical = bar == SB_VERT;
    const ScrollAxis axis = vertical ? scrollInfo().vertical : horizontal_;
    const auto by = [&](int distance) { scroll(vertical ? 0 : distance, vertical ? distance : 0, true); };
    const auto to = [&](int place, bool redraw) { scrollTo(vertical ? -1 : place, vertical ? place : -1, redraw); };
    // The codes of the horizontal bar have the same values.
    switch (code) {
    case SB_LINEUP:
        return by(-1);
    case SB_LINEDOWN:
        return by(1);
    case SB_PAGEUP:
        return by(-axis.pageSize);
    case SB_PAGEDOWN:
        return by(axis.pageSize);
    case SB_TOP:
        return to(0, true);
    case SB_BOTTOM:
        return to(axis.maximum, true);
    case SB_THUMBTRACK:
        // The message itself carries only 16 bits of the position.
        SCROLLINFO track{sizeof(track), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        if (GetScrollInfo(viewer_.peek(), bar, &track))
            to(track.nTrackPos, vertical);
    }
}

void Viewport::copyPosition(const Viewport& other) {
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    // The horizontal range reaches only as far as the lines that are laid out.
    if (const Index longest = other.viewer_.textRenderer().longestLine(); longest != INVALID_INDEX)
        renderer.lineLayout(longest);
    const Index sublines = renderer.lineLayout(other.top_.line).numberOfSublines();
    top_ = {other.top_.line, std::min(other.top_.subline, sublines - 1)};
    horizontal_ = other.horizontal_;
    redrawer_.redrawAll();
}

void Viewport::mirror() {
    horizontal_.position = std::max(horizontal_.limit() - horizontal_.position, 0);
}

void Viewport::updateScrollRanges() {
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    const ScrollAxis old = horizontal_;
    longestLineWidth_ = renderer.longestLineWidth();
    verticalPageSize_ = static_cast<int>(viewer_.numberOfVisibleLines());
    horizontal_.pageSize = static_cast<int>(viewer_.numberOfVisibleColumns());
    const int columns =
        viewer_.configuration().wrapsAtWindowEdge() ? 0 : longestLineWidth_ / renderer.averageCharacterWidth();
    horizontal_.maximum = std::max(columns, horizontal_.pageSize - 1);

    const Alignment anchor = anchorOf(viewer_.configuration());
    if (anchor != Alignment::ALIGN_LEFT) {
        const int share = anchor == Alignment::ALIGN_CENTER ? 2 : 1;
        horizontal_.position = std::max(old.position + horizontal_.limit() / share - old.limit() / share, 0);
        redrawer_.redrawAll();
    }
    scrollBarsAreStale_ = true;
}

void Viewport::updateScrollBars() {
    if (!scrollBarsAreStale_ || redrawer_.isFrozen())
        return;
    scrollBarsAreStale_ = false;
    const ScrollInfo info = scrollInfo();
    moveBy(clampMove(info.horizontal, 0), clampMove(info.vertical, 0), false);
    showScrollBars();
}

void Viewport::layOutVisibleLines() {
    // A horizontal bar that comes or goes, or a range that shrinks, brings other lines into view; hence the repetition.
    constexpr int MAXIMUM_PASSES = 4;
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    for (int pass = 0; pass < MAXIMUM_PASSES; ++pass) {
        const Index lines = viewer_.document().numberOfLines();
        for (Index line = top_.line, shown = 0; line < lines && shown <= top_.subline + verticalPageSize_; ++line) {
            const layout::LineLayout& layout = renderer.lineLayout(line);
            // The subline that holds the rest of a line laid out as far as its beginning must not come into view.
            if (!layout.isComplete() && viewer_.configuration().wrapsLines() &&
                shown + layout.numberOfSublines() - 1 <= top_.subline + verticalPageSize_)
                layout.complete();
            shown += layout.numberOfSublines();
        }
        if (!scrollBarsAreStale_)
            break;
        updateScrollBars();
        viewer_.updateCaretPosition();
    }
}

void Viewport::visualLinesDeleted(Index first, Index last, Index, bool) {
    if (last <= top_.line) {
        top_.line -= last - first;
        viewer_.redrawVerticalRuler();
    } else {
        // When the last lines have gone, the one before them starts the redraw.
        const Index survivor = std::min(first, viewer_.document().numberOfLines() - 1);
        if (first <= top_.line)
            top_ = {survivor, 0};
        viewer_.redrawLine(survivor, true);
    }
    markScrollBarsStale();
    followLongestLine();
}

void Viewport::visualLinesInserted(Index first, Index last) {
    if (layout::VisualLine{first, 0} < top_) {
        top_.line += last - first;
        viewer_.redrawVerticalRuler();
    } else {
        viewer_.redrawLine(first, true);
    }
    markScrollBarsStale();
}

void Viewport::visualLinesModified(Index first, Index last, int sublinesDifference, bool documentChanged, bool) {
    // Among several lines, some may have gained the sublines that others lost.
    const bool movesLines = sublinesDifference != 0 || (last - first > 1 && viewer_.configuration().wrapsLines());
    if (first <= top_.line && top_.line < last)
        top_.subline = std::min(top_.subline, viewer_.textRenderer().numberOfSublinesOfLine(top_.line) - 1);
    // A line laid out again after an edit may say which of its sublines the edit changed.
    const layout::LineLayout* const edited =
        documentChanged && last - first == 1 ? viewer_.textRenderer().lineLayoutIfCached(first) : nullptr;
    if (edited && top_.line < last) {
        const auto [firstChanged, endChanged] = edited->changedSublines();
        redrawer_.redrawSublines(first, firstChanged, movesLines ? INVALID_INDEX : endChanged);
    } else if (top_.line < last)
        redrawer_.redrawLines(first, movesLines ? INVALID_INDEX : last - 1);
    if (movesLines)
        markScrollBarsStale();
    followLongestLine();
}

void Viewport::followLongestLine() {
    if (viewer_.textRenderer().longestLineWidth() != longestLineWidth_) {
        markScrollBarsStale();
        updateScrollRanges();
    }
}

void Viewport::markScrollBarsStale() {
    if (!std::exchange(scrollBarsAreStale_, true))
        redrawer_.requestPaint();
}

// A line that has not been laid out counts as one visual line, so scrolling would miss its other sublines.
void Viewport::layOutLinesAbove(layout::VisualLine from, int visualLines) const {
    if (!viewer_.configuration().wrapsLines())
        return;
    for (Index line = from.line, found = from.subline; line > 0 && found < static_cast<Index>(visualLines);)
        found += viewer_.textRenderer().lineLayout(--line).numberOfSublines();
}

void Viewport::moveBy(std::int64_t columns, std::int64_t lines, bool redraw) {
    const ScrollInfo info = scrollInfo();
    const int dx = columns == 0 ? 0 : clampMove(info.horizontal, columns);
    const int dy = lines == 0 ? 0 : clampMove(info.vertical, lines);
    if (dx == 0 && dy == 0)
        return;
    horizontal_.position += dx;
    viewer_.textRenderer().offsetVisualLine(top_, dy);
    if (redrawer_.isFrozen() || !viewer_.isWindow()) {
        scrollBarsAreStale_ = true;
        redrawer_.redrawAll();
        return;
    }

    viewer_.hideToolTip();
    movePicture(dx, dy);
    showScrollBars();
    viewer_.updateCaretPosition();
    if (redraw)
        redrawer_.update();
    listeners_.notify(&IViewportListener::viewportChanged, dx != 0, dy != 0);
}

void Viewport::movePicture(int dx, int dy) {
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    const RECT area = viewer_.textArea();
    if (std::abs(dx) < horizontal_.pageSize && std::abs(dy) < verticalPageSize_)
        ScrollWindowEx(viewer_.get(), -dx * renderer.averageCharacterWidth(), -dy * renderer.linePitch(), nullptr,
                       &area, nullptr, nullptr, SW_INVALIDATE);
    else
        redrawer_.redrawRect(area);
    // Moving the ruler's picture too would leave a seam in its dotted border.
    if (dy != 0)
        viewer_.redrawVerticalRuler();
}

void Viewport::showScrollBars() {
    if (!viewer_.isWindow())
        return;
    showScrollBar(SB_HORZ, horizontal_, shownHorizontal_);
    showScrollBar(SB_VERT, scrollInfo().vertical, shownVertical_);
}

void Viewport::showScrollBar(int bar, const ScrollAxis& axis, std::optional<ScrollAxis>& shown) {
    if (std::exchange(shown, axis) == axis)
        return;
    const UINT mask = SIF_POS | SIF_PAGE | SIF_RANGE | (bar == SB_VERT ? SIF_DISABLENOSCROLL : 0);
    const SCROLLINFO info{sizeof(info), mask, 0, axis.maximum, static_cast<UINT>(axis.pageSize), axis.position, 0};
    SetScrollInfo(viewer_.get(), bar, &info, TRUE);
}

} // namespace tessaline::viewers
