// The interface of the object that decides what the mouse does in a text viewer.
#pragma once

#include "rudik/win32/windows.hpp"

namespace tessaline::viewers {

class TextViewer;

/// Points are in the viewer's client coordinates; a key state is the message's MK_ flags.
class IMouseInputStrategy {
public:
    enum class Button { LEFT, MIDDLE, RIGHT, X1, X2 };
    enum class Action { PRESSED, RELEASED, DOUBLE_CLICKED };

    virtual ~IMouseInputStrategy() = default;

    /// The viewer's window exists from this call until after `uninstall`.
    virtual void install(TextViewer& viewer) = 0;
    virtual void uninstall() = 0;

    virtual void captureChanged() = 0;
    /// A key was pressed (`forKeyboardInput`), or the viewer lost the focus or is going away.
    virtual void interruptMouseReaction(bool forKeyboardInput) = 0;
    /// Answers whether the message needs no default handling.
    virtual bool mouseButtonInput(Button button, Action action, POINT position, UINT keyState) = 0;
    virtual void mouseMoved(POINT position, UINT keyState) = 0;
    virtual void mouseWheelRotated(int delta, POINT position, UINT keyState) = 0;
    /// Answers whether it has set the mouse cursor.
    virtual bool showCursor(POINT position) = 0;
};

} // namespace tessaline::viewers
