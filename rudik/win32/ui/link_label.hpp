// An underlined label that sends its parent `WM_COMMAND` when it is clicked, or when Enter is pressed on it.
#pragma once

#include "rudik/win32/gdi/objects.hpp"
#include "rudik/win32/ui/custom_control.hpp"

namespace rudik::win32::ui {

/// Setting its text sizes the label to fit.
class LinkLabel : public CustomControl<LinkLabel> {
public:
    static WindowClass windowClass() noexcept;

    /// Creates the window and gives it its font.
    bool create(HWND parent, const RECT& rect, const wchar_t* text, DWORD style, DWORD exStyle = 0);
    /// Creates a visible tab stop with the control identifier `id`, its top left corner at `position`.
    bool create(HWND parent, int id, POINT position, const wchar_t* text);

    /// Takes the parent's font, or else the system's message font, underlined.
    void resetFont();

    const std::wstring& getTipText() const noexcept { return tipText_; }
    void setTipText(std::wstring text) { tipText_ = std::move(text); }

private:
    LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void paint(gdi::PaintDC& dc) override;
    void fitTo(const wchar_t* text);
    void follow();

    std::wstring tipText_;
    gdi::Font font_;
};

} // namespace rudik::win32::ui
