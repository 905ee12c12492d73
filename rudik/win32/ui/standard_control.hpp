// The bases of the wrappers of the system's controls, which can be created, attached to a dialog item or subclassed.
#pragma once

#include "rudik/win32/ui/window.hpp"

namespace rudik::win32::ui {

/// An existing window that can be made to report its messages to `processMessage`.
class SubclassableWindow : public Window {
public:
    using Window::Window;
    ~SubclassableWindow() override;

    /// Answers false when the window is subclassed already.
    bool subclass();

protected:
    LRESULT callDefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) override;
    /// Hands every message to the window's former procedure; an override calls it for whatever it leaves alone.
    LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    void unsubclass() noexcept;

    WNDPROC formerProcedure_ = nullptr;
};

/// Styles that apply when the caller gives none.
template <DWORD defaultStyle, DWORD defaultExStyle>
struct DefaultWindowStyles {
    static constexpr DWORD style(DWORD given) { return given != 0 ? given : defaultStyle; }
    static constexpr DWORD exStyle(DWORD given) { return given != 0 ? given : defaultExStyle; }
};

/// Styles that are added to whatever `Base` makes of the caller's.
template <DWORD addedStyle, DWORD addedExStyle, typename Base = DefaultWindowStyles<0, 0>>
struct AdditiveWindowStyles {
    static constexpr DWORD style(DWORD given) { return Base::style(given) | addedStyle; }
    static constexpr DWORD exStyle(DWORD given) { return Base::exStyle(given) | addedExStyle; }
};

/// `Control` names its window class in `CLASS_NAME`.
template <typename Control,
          typename Styles = DefaultWindowStyles<WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0>>
class StandardControl : public SubclassableWindow {
public:
    using SubclassableWindow::SubclassableWindow;

    virtual bool create(HWND parent, const RECT& rect = DEFAULT_RECT, const wchar_t* windowName = nullptr,
                        INT_PTR id = 0, DWORD style = 0, DWORD exStyle = 0) {
        return Window::create(Control::CLASS_NAME, parent, rect, windowName, Styles::style(style),
                              Styles::exStyle(exStyle), reinterpret_cast<HMENU>(id));
    }
};

} // namespace rudik::win32::ui
