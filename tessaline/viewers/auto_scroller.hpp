// Scrolls a text viewer after a press of the middle button: the further the mouse is from that place, the faster.
#pragma once

#include "rudik/win32/thread_timer.hpp"
#include "tessaline/viewers/auto_scroll_origin_mark.hpp"

namespace tessaline::viewers {

class TextViewer;

class AutoScroller {
public:
    explicit AutoScroller(TextViewer& viewer);

    /// Answers false when the whole document is in sight, and there is nothing to scroll.
    bool buttonPressed(POINT p);
    void buttonReleased();
    void mouseMoved(POINT p);
    /// Answers whether it was scrolling.
    bool endAutoScroll();
    /// Stops in any state, and leaves the mouse capture alone.
    void cancel();

private:
    enum class State {
        NONE,
        APPROACHING_AUTO_SCROLL, ///< The button is down and the mouse has not moved yet.
        AUTO_SCROLL_DRAGGING,    ///< Scrolls until the button is released.
        AUTO_SCROLL              ///< The button was clicked; scrolls until the next click.
    };

    void startScrolling(State state);
    void tick();

    TextViewer& viewer_;
    State state_ = State::NONE;
    POINT origin_{};
    AutoScrollOriginMark originMark_;
    rudik::win32::ThreadTimer timer_;
};

} // namespace tessaline::viewers
