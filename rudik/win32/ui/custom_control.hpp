// The base of every window class that the program registers itself.
#pragma once

#include "rudik/win32/ui/window.hpp"

namespace rudik::win32::ui {

struct WindowClass {
    const wchar_t* name;
    UINT style = 0;
    const wchar_t* cursor = nullptr; ///< An `IDC_` value, or null for none.
    int backgroundColor = -1;        ///< A `COLOR_` index, or -1 for no background brush.
};

namespace internal {

/// What all custom controls share: one guarded window procedure that finds the object and hands it the message.
class CustomControlBase : public Window {
public:
    ~CustomControlBase() override;

protected:
    bool createOfClass(const WindowClass& windowClass, HWND parent, const RECT& rect, const wchar_t* windowName,
                       DWORD style, DWORD exStyle);
    virtual void paint(gdi::PaintDC& dc) = 0;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT receive(UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace internal

/// `Derived` overrides `paint` and describes its class with a public `static WindowClass windowClass()`. A window that
/// is destroyed by its object's destructor sends that object no more messages, not even `WM_DESTROY`.
template <typename Derived>
class CustomControl : public internal::CustomControlBase {
public:
    bool create(HWND parent, const RECT& rect, const wchar_t* windowName, DWORD style, DWORD exStyle = 0) {
        return createOfClass(Derived::windowClass(), parent, rect, windowName, style, exStyle);
    }
};

} // namespace rudik::win32::ui
