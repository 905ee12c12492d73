#include "rudik/win32/ui/custom_control.hpp"

#include "rudik/win32/guard.hpp"

namespace rudik::win32::ui::internal {
namespace {

CustomControlBase* controlOf(HWND window) noexcept {
    return reinterpret_cast<CustomControlBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

CustomControlBase::~CustomControlBase() {
    if (isWindow() && controlOf(peek()) == this)
        SetWindowLongPtrW(peek(), GWLP_USERDATA, 0);
}

bool CustomControlBase::createOfClass(const WindowClass& windowClass, HWND parent, const RECT& rect,
                                      const wchar_t* windowName, DWORD style, DWORD exStyle) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW description{};
    description.cbSize = sizeof(description);
    if (WNDCLASSEXW known = description; !GetClassInfoExW(module, windowClass.name, &known)) {
        description.style = windowClass.style;
        description.lpfnWndProc = windowProcedure;
        description.hInstance = module;
        description.hCursor = windowClass.cursor ? LoadCursorW(nullptr, windowClass.cursor) : nullptr;
        description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(windowClass.backgroundColor + 1));
        description.lpszClassName = windowClass.name;
        RegisterClassExW(&description);
    }
    return Window::create(windowClass.name, parent, rect, windowName, style, exStyle, nullptr, this);
}

LRESULT CALLBACK CustomControlBase::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    return guardMessage(window, message, [&]() -> LRESULT {
        if (message == WM_NCCREATE) {
            auto* const control =
                static_cast<CustomControlBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            if (!control)
                return FALSE;
            control->reset(window, Ownership::ATTACHED);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
            return control->dispatchMessage(message, wParam, lParam);
        }
        if (CustomControlBase* const control = controlOf(window))
            return control->receive(message, wParam, lParam);
        // Default processing of the last message frees the window's text and scroll state.
        if (message == WM_NCDESTROY)
            DefWindowProcW(window, message, wParam, lParam);
        return 1;
    });
}

LRESULT CustomControlBase::receive(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY)
        disown();
    bool handled = false;
    const LRESULT result = preProcessMessage(message, wParam, lParam, handled);
    if (handled)
        return result;
    if (message != WM_PAINT)
        return dispatchMessage(message, wParam, lParam);
    gdi::PaintDC dc(get());
    paint(dc);
    return 0;
}

} // namespace rudik::win32::ui::internal
