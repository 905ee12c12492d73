#include "rudik/win32/ui/dialog.hpp"

#include "rudik/win32/guard.hpp"

namespace rudik::win32::ui {

Dialog::~Dialog() {
    if (manages() && isWindow())
        SetWindowLongPtrW(peek(), DWLP_USER, 0);
}

INT_PTR Dialog::doModal(const Window& parent) {
    if (isWindow())
        return -1;
    modeless_ = false;
    return DialogBoxParamW(module_, template_, parent.get(), dialogProcedure, reinterpret_cast<LPARAM>(this));
}

bool Dialog::doModeless(const Window& parent, bool show) {
    if (!isWindow()) {
        modeless_ = true;
        CreateDialogParamW(module_, template_, parent.get(), dialogProcedure, reinterpret_cast<LPARAM>(this));
        if (!isWindow())
            return false;
    }
    if (show)
        Window::show();
    return true;
}

void Dialog::end(int result) {
    EndDialog(get(), result);
    if (modeless_)
        destroy();
}

POINT Dialog::mapDialogPoint(POINT units) const {
    RECT rect{units.x, units.y, 0, 0};
    MapDialogRect(get(), &rect);
    return {rect.left, rect.top};
}

INT_PTR CALLBACK Dialog::dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // A command that failed still counts as handled, or the system would turn a failed close into a cancel.
    INT_PTR result = message == WM_CLOSE || message == WM_COMMAND;
    guardMessage(window, message, [&] {
        if (message == WM_INITDIALOG)
            return result = reinterpret_cast<Dialog*>(lParam)->initialize(window, reinterpret_cast<HWND>(wParam));
        auto* const dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
        return result = dialog ? dialog->receive(message, wParam, lParam) : FALSE;
    });
    return result;
}

bool Dialog::initialize(HWND window, HWND focusWindow) {
    reset(window, Ownership::MANAGED);
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    try {
        bindControls();
        if (toolTip_.create(window))
            toolTip_.activate();
        bool focusDefault = true;
        onInitDialog(focusWindow, focusDefault);
        return focusDefault;
    } catch (...) {
        // The user must not be asked to confirm a dialog that is half filled in.
        end(-1);
        throw;
    }
}

INT_PTR Dialog::receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        return endUnlessContinued(&Dialog::onClose, IDCANCEL);
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            return endUnlessContinued(&Dialog::onOK, IDOK);
        if (LOWORD(wParam) == IDCANCEL)
            return endUnlessContinued(&Dialog::onCancel, IDCANCEL);
        return onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NCDESTROY:
        toolTip_.reset();
        disown();
        break;
    }
    return processWindowMessage(message, wParam, lParam);
}

bool Dialog::endUnlessContinued(void (Dialog::*handler)(bool&), int result) {
    bool continueDialog = false;
    (this->*handler)(continueDialog);
    if (!continueDialog && isWindow())
        end(result);
    return true;
}

} // namespace rudik::win32::ui
