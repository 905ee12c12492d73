#include "rudik/win32/ui/standard_control.hpp"

#include "rudik/win32/guard.hpp"

#include <utility>

namespace rudik::win32::ui {

SubclassableWindow::~SubclassableWindow() {
    unsubclass();
}

bool SubclassableWindow::subclass() {
    if (formerProcedure_)
        return false;
    formerProcedure_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(get(), GWLP_WNDPROC));
    if (!formerProcedure_)
        return false;
    SetWindowLongPtrW(get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProcedure));
    return true;
}

void SubclassableWindow::unsubclass() noexcept {
    if (const WNDPROC former = std::exchange(formerProcedure_, nullptr); former && isWindow()) {
        SetWindowLongPtrW(peek(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(former));
        SetWindowLongPtrW(peek(), GWLP_USERDATA, 0);
    }
}

LRESULT SubclassableWindow::callDefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    return formerProcedure_ ? CallWindowProcW(formerProcedure_, get(), message, wParam, lParam)
                            : Window::callDefaultProcedure(message, wParam, lParam);
}

LRESULT SubclassableWindow::processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    const WNDPROC former = formerProcedure_;
    if (message != WM_NCDESTROY || !former)
        return callDefaultProcedure(message, wParam, lParam);
    unsubclass();
    disown();
    return CallWindowProcW(former, get(), message, wParam, lParam);
}

LRESULT CALLBACK SubclassableWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* const self = reinterpret_cast<SubclassableWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? guardMessage(window, message, [&] { return self->dispatchMessage(message, wParam, lParam); }) : 0;
}

} // namespace rudik::win32::ui
