/*
 * Passes mouse messages on to the installed strategy and keeps track of whether typing has hidden
 * the cursor. A message first brings a hidden cursor back if it is a move, a wheel turn or a
 * cursor request, and then goes to the strategy; button messages take a table lookup on the way.
 * An empty result leaves the message to default handling. Hiding the cursor also captures the
 * mouse, and showing it again releases the capture, so the two must stay paired.
 */
#include "tessaline/viewers/mouse_input.hpp"

#include "tessaline/viewers/text_viewer.hpp"

#include <utility>

namespace tessaline::viewers {

namespace {

using rudik::win32::ui::pointFromLParam;
using Action = IMouseInputStrategy::Action;
using Button = IMouseInputStrategy::Button;

/// The message of a press; those of the release and the double click follow it, in the order of the actions.
constexpr std::pair<UINT, Button> BUTTON_MESSAGES[] = {{WM_LBUTTONDOWN, Button::LEFT},
                                                       {WM_MBUTTONDOWN, Button::MIDDLE},
                                                       {WM_RBUTTONDOWN, Button::RIGHT},
                                                       {WM_XBUTTONDOWN, Button::X1}};

} // namespace

void MouseInput::setStrategy(IMouseInputStrategy* strategy, bool delegateOwnership) {
    // Holds the old owned strategy until the function returns, so that it is still alive when it
    // is interrupted and uninstalled below.
    std::unique_ptr<IMouseInputStrategy> retired =
        std::exchange(ownedStrategy_, std::unique_ptr<IMouseInputStrategy>(delegateOwnership ? strategy : nullptr));
    // When the owned strategy is set again, it must not be destroyed here: it now belongs to the
    // new owner, either ownedStrategy_ or the caller.
    if (retired.get() == strategy)
        static_cast<void>(retired.release());
    // The pointer stays null until the new strategy is installed, so messages that arrive during
    // the exchange reach neither of the two.
    if (IMouseInputStrategy* const old = std::exchange(strategy_, nullptr)) {
        old->interruptMouseReaction(false);
        old->uninstall();
    }
    if (strategy != nullptr)
        strategy->install(viewer_);
    strategy_ = strategy;
}

void MouseInput::interruptMouseReaction(bool forKeyboardInput) {
    if (strategy_ != nullptr)
        strategy_->interruptMouseReaction(forKeyboardInput);
}

std::optional<LRESULT> MouseInput::processMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Runs before the test for a strategy, so the cursor comes back even in a viewer that has
    // none.
    if (message == WM_MOUSEMOVE || message == WM_MOUSEWHEEL || message == WM_SETCURSOR)
        restoreHiddenCursor();
    if (strategy_ == nullptr)
        return std::nullopt;
    switch (message) {
    case WM_MOUSEMOVE:
        strategy_->mouseMoved(pointFromLParam(lParam), GET_KEYSTATE_WPARAM(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // Wheel messages carry screen coordinates, unlike moves and buttons, and so need
        // converting.
        strategy_->mouseWheelRotated(GET_WHEEL_DELTA_WPARAM(wParam), viewer_.screenToClient(pointFromLParam(lParam)),
                                     GET_KEYSTATE_WPARAM(wParam));
        return 0;
    case WM_CAPTURECHANGED:
        strategy_->captureChanged();
        return 0;
    case WM_SETCURSOR:
        return strategy_->showCursor(viewer_.getCursorPosition()) ? std::optional<LRESULT>(TRUE) : std::nullopt;
    default:
        return processButtonMessage(message, wParam, lParam);
    }
}

void MouseInput::vanishCursor() {
    if (cursorVanished_ || !viewer_.configuration().vanishesCursor || !viewer_.hasFocus())
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const HWND pointed = WindowFromPoint(cursor);
    // ShowCursor keeps a counter, and the flag makes sure it is lowered once per hiding. The
    // capture lets moves outside the window arrive here too, and these show the cursor again.
    if (pointed != nullptr && GetWindowThreadProcessId(pointed, nullptr) == GetCurrentThreadId()) {
        cursorVanished_ = true;
        ShowCursor(FALSE);
        viewer_.setCapture();
    }
}

void MouseInput::restoreHiddenCursor() noexcept {
    if (std::exchange(cursorVanished_, false)) {
        ShowCursor(TRUE);
        ReleaseCapture();
    }
}

std::optional<LRESULT> MouseInput::processButtonMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    for (const auto& [pressed, button] : BUTTON_MESSAGES) {
        if (message < pressed || message > pressed + 2)
            continue;
        // The three messages of a button have consecutive numbers, so WM_RBUTTONUP, one above
        // WM_RBUTTONDOWN, becomes RELEASED.
        const auto action = static_cast<Action>(message - pressed);
        if (action != Action::DOUBLE_CLICKED)
            restoreHiddenCursor();
        const bool extra = button == Button::X1;
        if (strategy_->mouseButtonInput(extra && GET_XBUTTON_WPARAM(wParam) != XBUTTON1 ? Button::X2 : button, action,
                                        pointFromLParam(lParam), GET_KEYSTATE_WPARAM(wParam)))
            return extra ? TRUE : 0;
    }
    return std::nullopt;
}

} // namespace tessaline::viewers
