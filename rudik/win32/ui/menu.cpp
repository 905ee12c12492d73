#include "rudik/win32/ui/menu.hpp"

#include <algorithm>

namespace rudik::win32::ui {

Menu::~Menu() {
    if (foreignSubMenus_.empty() || !IsMenu(peek()))
        return;
    for (int position = GetMenuItemCount(peek()) - 1; position >= 0; --position) {
        if (std::ranges::count(foreignSubMenus_, GetSubMenu(peek(), position)) != 0)
            RemoveMenu(peek(), position, MF_BYPOSITION);
    }
}

bool Menu::appendItem(UINT id, const wchar_t* text, UINT state) {
    MenuItemInfo item(MIIM_ID | MIIM_STATE | MIIM_STRING);
    item.wID = id;
    item.fState = state;
    item.dwTypeData = const_cast<wchar_t*>(text);
    return appendItem(item);
}

bool Menu::appendSeparator() {
    MenuItemInfo item(MIIM_FTYPE);
    item.fType = MFT_SEPARATOR;
    return appendItem(item);
}

bool Menu::appendSubMenu(const wchar_t* text, const Menu& subMenu) {
    foreignSubMenus_.push_back(subMenu.get());
    return appendPopup(text, subMenu.get());
}

bool Menu::appendSubMenu(const wchar_t* text, Menu&& subMenu) {
    if (!subMenu.manages())
        return appendSubMenu(text, std::as_const(subMenu));
    if (!appendPopup(text, subMenu.get()))
        return false;
    subMenu.release();
    return true;
}

bool Menu::appendPopup(const wchar_t* text, HMENU subMenu) {
    MenuItemInfo item(MIIM_STRING | MIIM_SUBMENU);
    item.dwTypeData = const_cast<wchar_t*>(text);
    item.hSubMenu = subMenu;
    return appendItem(item);
}

} // namespace rudik::win32::ui
