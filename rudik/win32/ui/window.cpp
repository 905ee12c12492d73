#include "rudik/win32/ui/window.hpp"

#include "rudik/win32/ui/menu.hpp"

namespace rudik::win32::ui {

bool Window::create(const wchar_t* className, HWND parent, const RECT& rect, const wchar_t* windowName, DWORD style,
                    DWORD exStyle, HMENU menuOrId, void* param) {
    if (isWindow())
        return false;
    release();
    if (!IsWindow(parent))
        parent = nullptr;
    const auto instance = parent ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)) : nullptr;
    const HWND window =
        CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, parent, menuOrId, instance, param);
    reset(window, window ? Ownership::MANAGED : Ownership::ATTACHED);
    return window != nullptr;
}

bool Window::destroy() noexcept {
    if (!DestroyWindow(peek()))
        return false;
    release();
    return true;
}

LRESULT Window::dispatchMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The handler may destroy the window, and this object with it.
    const HWND window = get();
    bool handled = false;
    const LRESULT result = processMessage(message, wParam, lParam, handled);
    return handled ? result : DefWindowProcW(window, message, wParam, lParam);
}

Menu Window::getMenu() const {
    return Menu(GetMenu(get()), Ownership::ATTACHED);
}

std::wstring Window::getText() const {
    const int capacity = GetWindowTextLengthW(get()) + 1;
    std::wstring text(capacity, L'\0');
    text.resize(GetWindowTextW(get(), text.data(), capacity));
    return text;
}

RECT Window::getClientRect() const {
    RECT rect{};
    GetClientRect(get(), &rect);
    return rect;
}

RECT Window::getWindowRect() const {
    RECT rect{};
    GetWindowRect(get(), &rect);
    return rect;
}

POINT Window::clientToScreen(POINT point) const {
    ClientToScreen(get(), &point);
    return point;
}

POINT Window::screenToClient(POINT point) const {
    ScreenToClient(get(), &point);
    return point;
}

POINT Window::getCursorPosition() const {
    POINT point{};
    GetCursorPos(&point);
    return screenToClient(point);
}

void Window::move(const RECT& rect, bool repaint) {
    MoveWindow(get(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void Window::center(HWND reference) {
    const Window parent = getParent();
    if (!reference)
        reference = parent ? parent.get() : GetDesktopWindow();
    const RECT outer = Window(reference).getWindowRect(), own = getWindowRect();
    POINT position{outer.left + (outer.right - outer.left) / 2 - (own.right - own.left) / 2,
                   outer.top + (outer.bottom - outer.top) / 2 - (own.bottom - own.top) / 2};
    if (getStyle() & WS_CHILD)
        position = parent.screenToClient(position);
    setPosition(nullptr, position.x, position.y, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
}

LRESULT Window::callDefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(get(), message, wParam, lParam);
}

LRESULT Window::processMessage(UINT, WPARAM, LPARAM, bool&) {
    return 1;
}

LRESULT Window::preProcessMessage(UINT, WPARAM, LPARAM, bool&) {
    return 1;
}

} // namespace rudik::win32::ui
