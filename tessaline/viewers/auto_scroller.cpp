#include "tessaline/viewers/auto_scroller.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/drag_threshold.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>

namespace tessaline::viewers {

namespace {

using CursorType = AutoScrollOriginMark::CursorType;

/// Halves with every second line of distance from the origin.
UINT millisecondsPerLine(int distance) {
    constexpr UINT AT_REST = 300, SLOWEST = 500;
    return distance == 0 ? AT_REST : SLOWEST >> std::min(std::abs(distance) / 2, 31);
}

} // namespace

AutoScroller::AutoScroller(TextViewer& viewer)
    : viewer_(viewer), originMark_(viewer.get()), timer_([this] { tick(); }) {}

bool AutoScroller::buttonPressed(POINT p) {
    if (viewer_.numberOfVisibleLines() >= viewer_.document().numberOfLines())
        return false;
    viewer_.setFocus();
    viewer_.setCapture(); // Before the state is set, because a change of capture cancels.
    state_ = State::APPROACHING_AUTO_SCROLL;
    origin_ = p;
    originMark_.showAt(viewer_.clientToScreen(p));
    return true;
}

void AutoScroller::buttonReleased() {
    if (state_ == State::APPROACHING_AUTO_SCROLL)
        startScrolling(State::AUTO_SCROLL);
    else if (state_ == State::AUTO_SCROLL_DRAGGING)
        endAutoScroll();
}

void AutoScroller::mouseMoved(POINT p) {
    if (state_ == State::APPROACHING_AUTO_SCROLL && isBeyondDragThreshold(origin_, p))
        startScrolling(State::AUTO_SCROLL_DRAGGING);
}

bool AutoScroller::endAutoScroll() {
    if (state_ != State::AUTO_SCROLL_DRAGGING && state_ != State::AUTO_SCROLL)
        return false;
    cancel();
    ReleaseCapture();
    return true;
}

void AutoScroller::cancel() {
    timer_.stop();
    if (std::exchange(state_, State::NONE) != State::NONE && originMark_.isWindow())
        originMark_.hide();
}

void AutoScroller::startScrolling(State state) {
    state_ = state;
    timer_.start(0);
}

void AutoScroller::tick() {
    const int distance = (viewer_.getCursorPosition().y - origin_.y) / viewer_.textRenderer().linePitch();
    timer_.start(millisecondsPerLine(distance));
    if (distance == 0) {
        SetCursor(AutoScrollOriginMark::cursor(CursorType::NEUTRAL));
        return;
    }
    SetCursor(AutoScrollOriginMark::cursor(distance > 0 ? CursorType::DOWNWARD : CursorType::UPWARD));
    viewer_.scroll(0, distance > 0 ? 1 : -1, true);
}

} // namespace tessaline::viewers
