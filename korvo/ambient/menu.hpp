// The menus that scripts build. The system's menu holds what an item shows; these hold its command or its child.
#pragma once

#include "korvo/script_object.hpp"
#include "rudik/win32/ui/menu.hpp"
#include "tessaline/common/types.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace korvo::ui {

class InputMappingScheme;
class PopupMenu;

/// Failures are raised as Python errors. An identifier names the first item of this menu that has it, or else the first
/// in its children, depth first; WindowsError when there is none.
class Menu {
public:
    using Identifier = std::int16_t;
    static constexpr Identifier NO_ITEM = INT16_MIN;

    /// A child, or the menu bar, with the script object that owns it.
    template <typename M>
    struct Owned {
        M* menu = nullptr;
        ScriptObject object;
    };

    struct Item {
        Identifier identifier = 0;
        ScriptObject command;
        Owned<PopupMenu> child;
    };

    virtual ~Menu();

    HMENU handle() const noexcept { return handle_.peek(); }
    int numberOfItems() const noexcept { return static_cast<int>(items_.size()); }
    /// The position of an item of this very menu, or -1.
    int find(Identifier identifier) const noexcept;
    Identifier identifier(int position) const;
    Identifier defaultItem() const;
    void setDefault(Identifier identifier);

    void append(Identifier identifier, const tessaline::String& caption, const ScriptObject& command, bool alternative);
    void insert(Identifier at, Identifier identifier, const tessaline::String& caption, const ScriptObject& command,
                bool alternative);
    void appendSeparator();
    void erase(Identifier identifier);
    void clear();

    tessaline::String caption(Identifier identifier);
    void setCaption(Identifier identifier, const tessaline::String& caption);
    // The flags are the system's `MFS_` and `MFT_` bits.
    bool hasState(Identifier identifier, UINT flags);
    void setState(Identifier identifier, UINT flags, bool set);
    bool hasType(Identifier identifier, UINT flags);
    void setType(Identifier identifier, UINT flags, bool set);
    void setCommand(Identifier identifier, const ScriptObject& command);
    ScriptObject child(Identifier identifier);
    void setChild(Identifier identifier, const ScriptObject& child);

    /// The item at `position` of the menu with this handle, among this menu and its descendants.
    std::optional<Item> itemIn(HMENU menu, UINT position) const;
    /// The item that opens `popup` and stands at `position` of its own menu, among this menu and its descendants.
    std::optional<Item> fromHandle(HMENU popup, UINT position) const;

protected:
    explicit Menu(HMENU handle);
    /// Writes each command's key sequence after the tab of its caption, and updates the children.
    void showKeySequences(const InputMappingScheme& scheme);

private:
    struct Place {
        Menu* menu;
        int position;
        Item& item() const { return menu->items_[position]; }
    };

    std::optional<Place> tryToLocate(Identifier identifier);
    Place locate(Identifier identifier);
    bool contains(const Menu& menu) const noexcept;

    MENUITEMINFOW read(int position, UINT mask) const;
    void write(int position, const MENUITEMINFOW& info);
    tessaline::String captionAt(int position) const;
    void setCaptionAt(int position, tessaline::String caption);
    void insertCommandAt(int position, Identifier identifier, tessaline::String caption, const ScriptObject& command,
                         bool alternative);
    void insertAt(int position, MENUITEMINFOW info, Item item);
    /// Hands the item to the caller: releasing it can run a script, which must find the menu whole.
    Item removeAt(int position);
    void redraw() const;

    /// In step with the items of the system's menu.
    std::vector<Item> items_;
    rudik::win32::ui::Menu handle_;
};

class PopupMenu final : public Menu {
public:
    explicit PopupMenu(const ScriptObject& popupHandler);

    /// Gets the child that `opener` opens ready to be shown: calls its handler, then shows its key sequences.
    static void update(const Item& opener);

private:
    ScriptObject popupHandler_;
};

class MenuBar final : public Menu {
public:
    MenuBar() : Menu(CreateMenu()) {}

    /// Gives the main window a menu bar, and answers the one that it had.
    static ScriptObject setAsMenuBar(const ScriptObject& menuBar);
};

/// For the main window's `WM_INITMENUPOPUP`.
void handleMenuPopup(HMENU popup, LPARAM lParam);
/// For the main window's `WM_MENUCOMMAND`.
void handleMenuCommand(UINT position, HMENU menu);

} // namespace korvo::ui
