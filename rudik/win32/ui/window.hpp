// The holder of one window, with the operations that the rest of the program calls on windows.
#pragma once

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/object.hpp"

#include <string>

namespace rudik::win32::ui {

class Menu;

/// Asks `create` for the system's default position, with no width or height.
inline constexpr RECT DEFAULT_RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};

/// Manages a window that it created, and is only attached to any other. Its address is known to the system's window,
/// so it is neither copied nor moved.
class Window : public Object<HWND, DestroyWindow> {
public:
    Window() noexcept : Window(nullptr) {}
    explicit Window(HWND handle) noexcept : Object(handle, Ownership::ATTACHED) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Answers false when the system refuses, or when this object holds a live window already.
    bool create(const wchar_t* className, HWND parent, const RECT& rect, const wchar_t* windowName, DWORD style,
                DWORD exStyle = 0, HMENU menuOrId = nullptr, void* param = nullptr);
    bool destroy() noexcept;
    /// Whether a live window is held.
    bool isWindow() const noexcept { return IsWindow(peek()); }

    LRESULT sendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageW(get(), message, wParam, lParam);
    }
    template <typename T>
    LRESULT sendMessage(UINT message, WPARAM wParam, T* data) const {
        return sendMessage(message, wParam, reinterpret_cast<LPARAM>(data));
    }
    /// Offers a message to `processMessage`, and gives it default processing unless that handles it.
    LRESULT dispatchMessage(UINT message, WPARAM wParam, LPARAM lParam);

    static Window fromPoint(POINT screenPoint) noexcept { return Window(WindowFromPoint(screenPoint)); }
    Window getParent() const { return Window(GetParent(get())); }
    /// The child at the top of the Z order.
    Window getTopWindow() const { return Window(GetTopWindow(get())); }
    Menu getMenu() const;

    bool hasFocus() const { return get() == GetFocus(); }
    /// Answers the window that had the focus.
    Window setFocus() { return Window(SetFocus(get())); }
    /// Answers the window that had the capture.
    Window setCapture() { return Window(SetCapture(get())); }

    bool isVisible() const { return IsWindowVisible(get()); }
    void show(int command = SW_SHOW) { ShowWindow(get(), command); }
    void hide() { show(SW_HIDE); }
    bool isEnabled() const { return IsWindowEnabled(get()); }
    DWORD getStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(get(), GWL_STYLE)); }
    DWORD getExStyle() const { return static_cast<DWORD>(GetWindowLongPtrW(get(), GWL_EXSTYLE)); }
    void setExStyle(DWORD exStyle) { SetWindowLongPtrW(get(), GWL_EXSTYLE, exStyle); }

    std::wstring getText() const;
    void setText(const wchar_t* text) { SetWindowTextW(get(), text); }
    HFONT getFont() const { return reinterpret_cast<HFONT>(sendMessage(WM_GETFONT)); }
    void setFont(HFONT font, bool redraw = true) { sendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }

    RECT getClientRect() const;
    /// In screen coordinates.
    RECT getWindowRect() const;
    POINT clientToScreen(POINT point) const;
    POINT screenToClient(POINT point) const;
    /// Where the mouse is, in client coordinates.
    POINT getCursorPosition() const;
    void move(const RECT& rect, bool repaint = true);
    bool setPosition(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
        return SetWindowPos(get(), insertAfter, x, y, cx, cy, flags);
    }
    /// Centres the window over `reference`; without one, over its parent or else the desktop.
    void center(HWND reference = nullptr);

    gdi::ClientDC getDC() const { return gdi::ClientDC(get()); }
    gdi::WindowDC getWindowDC() const { return gdi::WindowDC(get()); }
    /// Null stands for the whole client area.
    void invalidateRect(const RECT* rect = nullptr, bool erase = true) { InvalidateRect(get(), rect, erase); }
    void update() { UpdateWindow(get()); }

protected:
    virtual LRESULT callDefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam);
    /// The answer counts only when `handled` is set.
    virtual LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    /// Sees a custom control's messages before `processMessage` and before painting.
    virtual LRESULT preProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    /// Called as the system's window dies, so that a handle that may be reused is not destroyed later.
    void disown() { reset(peek(), Ownership::ATTACHED); }
};

/// The point that a mouse message carries; its coordinates may be negative.
inline POINT pointFromLParam(LPARAM lParam) noexcept {
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace rudik::win32::ui
