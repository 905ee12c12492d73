// Menus. A sub-menu that another `Menu` owns outlives the menu it hangs in.
#pragma once

#include "rudik/win32/object.hpp"

#include <vector>

namespace rudik::win32::ui {

/// A blank item description with the `MIIM_` bits `mask`.
struct MenuItemInfo : MENUITEMINFOW {
    explicit MenuItemInfo(UINT mask = 0) noexcept : MENUITEMINFOW{} {
        cbSize = sizeof(MENUITEMINFOW);
        fMask = mask;
    }
};

class Menu : public Object<HMENU, DestroyMenu> {
public:
    using Object::Object;
    Menu(Menu&&) noexcept = default;
    ~Menu() override;

    int getItemCount() const { return GetMenuItemCount(get()); }

    bool appendItem(const MENUITEMINFOW& item) { return InsertMenuItemW(get(), getItemCount(), TRUE, &item); }
    /// `state` takes the `MFS_` bits.
    bool appendItem(UINT id, const wchar_t* text, UINT state = MFS_ENABLED);
    bool appendSeparator();
    /// The sub-menu stays its holder's.
    bool appendSubMenu(const wchar_t* text, const Menu& subMenu);
    /// The sub-menu becomes part of this menu, and goes with it.
    bool appendSubMenu(const wchar_t* text, Menu&& subMenu);

    void enableItem(UINT id, bool enabled) { EnableMenuItem(get(), id, enabled ? MF_ENABLED : MF_GRAYED); }

    /// Shows the menu at a screen point. With `TPM_RETURNCMD` the answer is the chosen identifier, or 0.
    int trackPopup(UINT flags, POINT point, HWND owner) const {
        return TrackPopupMenu(get(), flags, point.x, point.y, 0, owner, nullptr);
    }

protected:
    bool check(HMENU handle) const noexcept override { return IsMenu(handle); }

private:
    bool appendPopup(const wchar_t* text, HMENU subMenu);

    std::vector<HMENU> foreignSubMenus_;
};

class PopupMenu : public Menu {
public:
    PopupMenu() noexcept : Menu(CreatePopupMenu()) {}
};

} // namespace rudik::win32::ui
