/*
 * Checks who owns the handles of menus and submenus, the order of appended items, and the refusal
 * of dead or invalid handles, with real menu handles throughout.
 */
#include "rudik/win32/ui/menu.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace rudik::win32::ui {
namespace {

// DestroyMenu() takes attached submenus with it, so foreign ones survive only if they are detached
// first. A submenu passed as a temporary belongs to the menu, and that ownership moves along with
// the handle to `heir`.
TEST(Menu, DestroysItsOwnSubMenusAndSparesForeignOnes) {
    const PopupMenu first, second;
    std::optional<PopupMenu> menu(std::in_place);
    menu->appendSubMenu(L"first", first);
    menu->appendSubMenu(L"second", second);
    menu->appendSubMenu(L"own", PopupMenu());
    const HMENU own = GetSubMenu(menu->get(), 2);
    {
        const Menu heir(std::move(*menu));
        menu.reset();
        EXPECT_EQ(heir.getItemCount(), 3);
        EXPECT_TRUE(IsMenu(own));
    }
    EXPECT_FALSE(IsMenu(own));
    EXPECT_TRUE(IsMenu(first.peek()));
    EXPECT_TRUE(IsMenu(second.peek()));
}

TEST(Menu, AppendsInOrder) {
    PopupMenu menu, foreign;
    menu.appendItem(10, L"first", MFS_GRAYED);
    menu.appendSeparator();
    menu.appendSubMenu(L"foreign", foreign);
    menu.appendItem(11, L"last");
    // Positions count from zero and include the separator and the submenu, so "last" is at 3.
    EXPECT_EQ(GetMenuItemID(menu.get(), 3), 11u);
    EXPECT_EQ(GetMenuState(menu.get(), 10, MF_BYCOMMAND), UINT{MFS_GRAYED});
    menu.enableItem(10, true);
    EXPECT_EQ(GetMenuState(menu.get(), 10, MF_BYCOMMAND), UINT{MFS_ENABLED});
}

TEST(Menu, RefusesWhatIsNotAMenu) {
    PopupMenu menu;
    const HMENU handle = menu.get();
    EXPECT_THROW(menu.reset(reinterpret_cast<HMENU>(0x7FF0)), InvalidHandleException);
    EXPECT_EQ(menu.get(), handle);
    // Destroyed behind the object's back, which get() has to notice at the next call.
    DestroyMenu(handle);
    EXPECT_THROW(menu.get(), InvalidHandleException);
}

} // namespace
} // namespace rudik::win32::ui
