// The scroll state of a text viewer: keeps the same text in view while lines change, and drives the scroll bars.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/listeners.hpp"
#include "tessaline/layout/line_layout_buffer.hpp"
#include "tessaline/viewers/scroll_info.hpp"
#include "tessaline/viewers/viewport_listener.hpp"

#include <optional>

namespace tessaline::viewers {

class Redrawer;
class TextViewer;

/// Remembers only the visual line at the top. The vertical position and range follow from it and from the renderer, so
/// they cannot fall out of step with the document.
///
/// Setting a scroll bar can resize the window, and so discard layouts. That must not happen under whoever has just
/// asked for one, so the renderer's notifications only mark the bars stale, until the end of the edit or the next
/// paint.
class Viewport final : public layout::IVisualLinesListener {
public:
    Viewport(TextViewer& viewer, Redrawer& redrawer) noexcept : viewer_(viewer), redrawer_(redrawer) {}

    ScrollInfo scrollInfo() const;
    void scroll(int dx, int dy, bool redraw);
    void scrollTo(int x, int y, bool redraw);
    /// Does what a `WM_HSCROLL` or `WM_VSCROLL` asks for; `bar` is `SB_HORZ` or `SB_VERT`.
    void onScroll(int bar, UINT code);
    /// Takes the place of another viewport on the same document. `updateScrollRanges` must follow.
    void copyPosition(const Viewport& other);
    /// Keeps the same part of the lines in view when they are about to be aligned to the other side.
    void mirror();
    void lock() noexcept { ++lockCount_; }
    void unlock() noexcept { lockCount_ -= lockCount_ > 0; }

    /// Measures the ranges and the pages again, after a change of size, font or configuration.
    void updateScrollRanges();
    /// Brings the position back into range and the bars up to date, unless the viewer is frozen.
    void updateScrollBars();
    /// Whether the bars wait for `updateScrollBars`.
    bool hasStaleScrollBars() const noexcept { return scrollBarsAreStale_; }
    /// Lays the visible lines out, and settles whatever that changes, so that painting them changes nothing.
    void layOutVisibleLines();

    Listeners<IViewportListener>& listeners() noexcept { return listeners_; }

private:
    void visualLinesDeleted(Index first, Index last, Index sublines, bool longestLineChanged) override;
    void visualLinesInserted(Index first, Index last) override;
    void visualLinesModified(Index first, Index last, int sublinesDifference, bool documentChanged,
                             bool longestLineChanged) override;

    void followLongestLine();
    void markScrollBarsStale();
    void layOutLinesAbove(layout::VisualLine from, int visualLines) const;
    void moveBy(std::int64_t dx, std::int64_t dy, bool redraw);
    void movePicture(int dx, int dy);
    void showScrollBars();
    void showScrollBar(int bar, const ScrollAxis& axis, std::optional<ScrollAxis>& shown);

    TextViewer& viewer_;
    Redrawer& redrawer_;
    layout::VisualLine top_;
    ScrollAxis horizontal_;
    int verticalPageSize_ = 0;
    int longestLineWidth_ = 0; ///< As the horizontal range was measured.
    std::optional<ScrollAxis> shownHorizontal_, shownVertical_;
    bool scrollBarsAreStale_ = true;
    unsigned lockCount_ = 0;
    Listeners<IViewportListener> listeners_;
};

} // namespace tessaline::viewers
