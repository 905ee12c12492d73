#include "rudik/win32/ui/common_controls.hpp"

namespace rudik::win32::ui {

bool ToolTipCtrl::create(HWND parent, const RECT& rect, const wchar_t* windowName, INT_PTR id, DWORD style,
                         DWORD exStyle) {
    if (!StandardControl::create(parent, rect, windowName, id, style, exStyle))
        return false;
    setPosition(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return true;
}

TOOLINFOW ToolTipCtrl::toolInfo(HWND window, UINT_PTR id) noexcept {
    TOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = window;
    info.uId = id;
    return info;
}

bool ToolTipCtrl::addTool(HWND tool, UINT flags, const wchar_t* text, LPARAM data) {
    if (!IsWindow(tool))
        throw InvalidHandleException("tool");
    TOOLINFOW info = toolInfo(GetParent(tool), reinterpret_cast<UINT_PTR>(tool));
    info.uFlags = flags | TTF_IDISHWND;
    info.hinst = GetModuleHandleW(nullptr);
    info.lpszText = const_cast<wchar_t*>(text);
    info.lParam = data;
    return sendMessage(TTM_ADDTOOLW, 0, &info);
}

REBARBANDINFOW Rebar::bandInfo(UINT mask) noexcept {
    REBARBANDINFOW band{};
    band.cbSize = REBARBANDINFOW_V6_SIZE;
    band.fMask = mask;
    return band;
}

bool Toolbar::create(HWND parent, const RECT& rect, const wchar_t* windowName, INT_PTR id, DWORD style, DWORD exStyle) {
    if (!StandardControl::create(parent, rect, windowName, id, style, exStyle))
        return false;
    sendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return true;
}

bool Toolbar::setButtonText(int commandId, const wchar_t* text) {
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT;
    info.pszText = const_cast<wchar_t*>(text);
    return sendMessage(TB_SETBUTTONINFOW, commandId, &info);
}

RECT Toolbar::getItemRect(int index) const {
    RECT rect{};
    sendMessage(TB_GETITEMRECT, index, &rect);
    return rect;
}

} // namespace rudik::win32::ui
