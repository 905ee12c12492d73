// Decides which parts of a text viewer's window to paint again, and saves them up while the viewer is frozen.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/raised_flag.hpp"
#include "tessaline/viewers/caret_listeners.hpp"

namespace tessaline::viewers {

class TextViewer;

/// Nothing is invalidated without a window, nor by the painting itself.
class Redrawer {
public:
    explicit Redrawer(TextViewer& viewer) noexcept : viewer_(viewer) {}

    /// Marks the time in which the window is being painted.
    [[nodiscard]] RaisedFlag beginPainting() noexcept { return RaisedFlag(painting_); }
    bool isPainting() const noexcept { return painting_; }
    bool isFrozen() const noexcept { return freezeCount_ > 0; }
    void freeze() noexcept { ++freezeCount_; }
    /// Answers whether this ended the freeze.
    bool unfreeze() noexcept { return isFrozen() && --freezeCount_ == 0; }
    /// Invalidates what was saved up.
    void catchUp();

    void redrawAll() { invalidate(nullptr); }
    void redrawRect(const RECT& rect) { invalidate(&rect); }
    /// Both lines are included; `INVALID_INDEX` reaches the bottom of the window.
    void redrawLines(Index first, Index last);
    void redrawLines(const kernel::Region& region) { redrawLines(region.beginning().line, region.end().line); }
    /// The sublines `first` to `last - 1` of a line; `INVALID_INDEX` reaches the bottom of the window.
    void redrawSublines(Index line, Index first, Index last);
    /// Redraws the lines on which the two selections differ.
    void redrawSelectionChange(const kernel::Region& before, const kernel::Region& after, bool rectangle);
    void redrawBrackets(const BracketPair& brackets);

    /// Asks for a `WM_PAINT` even though nothing is invalid.
    void requestPaint();
    /// Paints what is invalid at once, unless the viewer is frozen.
    void update();

private:
    struct Pending {
        bool everything = false;
        Index first = INVALID_INDEX, last = 0;
    };

    bool canDraw() const noexcept;
    void invalidate(const RECT* rect);

    TextViewer& viewer_;
    unsigned freezeCount_ = 0;
    bool painting_ = false;
    /// Edits need not renumber the range: one that adds or removes lines redraws everything below itself.
    Pending pending_;
};

} // namespace tessaline::viewers
