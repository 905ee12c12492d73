#include "rudik/win32/ui/link_label.hpp"

namespace rudik::win32::ui {
namespace {

/// The room round the text, which the focus rectangle takes.
constexpr int MARGIN = 1;

LOGFONTW messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    return metrics.lfMessageFont;
}

} // namespace

WindowClass LinkLabel::windowClass() noexcept {
    return {L"RudikLinkLabel", CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW | CS_DBLCLKS, IDC_HAND};
}

bool LinkLabel::create(HWND parent, const RECT& rect, const wchar_t* text, DWORD style, DWORD exStyle) {
    if (!CustomControl::create(parent, rect, text, style, exStyle))
        return false;
    resetFont();
    return true;
}

bool LinkLabel::create(HWND parent, int id, POINT position, const wchar_t* text) {
    const RECT rect{position.x, position.y, position.x, position.y};
    if (!create(parent, rect, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP))
        return false;
    SetWindowLongPtrW(get(), GWLP_ID, id);
    setText(text);
    return true;
}

void LinkLabel::resetFont() {
    const Window parent = getParent();
    const HFONT parentFont = parent ? parent.getFont() : nullptr;
    LOGFONTW description = parentFont ? gdi::Font::describe(parentFont) : messageFont();
    description.lfUnderline = TRUE;
    font_ = gdi::Font::create(description);
}

LRESULT LinkLabel::processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        invalidateRect();
        break;
    case WM_SETTEXT:
        fitTo(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
        break;
    case WM_SETTINGCHANGE:
        resetFont();
        break;
    case WM_SETCURSOR:
        if (isEnabled())
            break;
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        handled = true;
        return TRUE;
    case WM_GETFONT:
        handled = true;
        return reinterpret_cast<LRESULT>(font_.peek());
    case WM_GETDLGCODE: {
        // Unless the label asks for Enter, the dialog keeps the key for its default button.
        const auto* const pending = reinterpret_cast<const MSG*>(lParam);
        const bool enter = pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN;
        handled = true;
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON | (enter ? DLGC_WANTMESSAGE : 0);
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN)
            follow();
        break;
    case WM_LBUTTONDOWN:
        setFocus();
        break;
    case WM_LBUTTONUP:
    case BM_CLICK: // from the dialog, for the label's mnemonic
        follow();
        break;
    }
    return 0;
}

void LinkLabel::paint(gdi::PaintDC& dc) {
    const std::wstring text = getText();
    if (text.empty())
        return;
    // The focus rectangle inverts what is under it, so it needs a fresh background.
    RECT rect = getClientRect();
    const LRESULT brush = getParent().sendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), get());
    FillRect(dc.get(), &rect, reinterpret_cast<HBRUSH>(brush));
    if (hasFocus())
        DrawFocusRect(dc.get(), &rect);
    const gdi::ScopedSelection font(dc, font_.peek());
    dc.setTextColor(GetSysColor(isEnabled() ? COLOR_HOTLIGHT : COLOR_GRAYTEXT));
    dc.setBkMode(TRANSPARENT);
    InflateRect(&rect, -MARGIN, -MARGIN);
    dc.drawText(text.c_str(), -1, rect, DT_SINGLELINE);
}

void LinkLabel::fitTo(const wchar_t* text) {
    gdi::ClientDC dc = getDC();
    const gdi::ScopedSelection font(dc, font_.peek());
    RECT extent{};
    dc.drawText(text, -1, extent, DT_CALCRECT);
    setPosition(nullptr, 0, 0, extent.right + 2 * MARGIN, extent.bottom + 2 * MARGIN,
                SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
}

void LinkLabel::follow() {
    if (const Window parent = getParent(); parent && isEnabled())
        parent.sendMessage(WM_COMMAND, GetDlgCtrlID(get()), get());
}

} // namespace rudik::win32::ui
