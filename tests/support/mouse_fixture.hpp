// A fixture for tests that work a text viewer with the mouse.
#pragma once

#include "tests/support/viewer_fixture.hpp"

namespace tessaline::test {

class MouseTest : public ViewerTest {
protected:
    /// Takes the real cursor to a client point, and sends a mouse message from there.
    void mouse(UINT message, POINT p, WPARAM keys = 0) {
        moveCursor(p);
        viewer.sendMessage(message, keys, MAKELPARAM(p.x, p.y));
    }
    void moveCursor(POINT p) {
        const POINT onScreen = viewer.clientToScreen(p);
        SetCursorPos(onScreen.x, onScreen.y);
    }
    void click(POINT p, WPARAM keys = 0) {
        mouse(WM_LBUTTONDOWN, p, MK_LBUTTON | keys);
        mouse(WM_LBUTTONUP, p, keys);
    }

    /// A client point inside the character after `position`, nearer to its leading side.
    POINT over(kernel::Position position) const {
        const POINT p = pointAt(position);
        return {p.x + 1, p.y};
    }
    int pitch() const { return viewer.textRenderer().linePitch(); }
    int topLine() const { return viewer.scrollInfo().vertical.position; }
};

} // namespace tessaline::test
