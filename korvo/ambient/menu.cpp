#include "korvo/ambient/menu.hpp"

#include "korvo/ambient/input_mapping_scheme.hpp"
#include "korvo/ambient/input_state.hpp"
#include "korvo/ambient/interpreter.hpp"
#include "korvo/korvo.hpp"

#include <algorithm>

namespace korvo::ui {
namespace {

using ambient::Interpreter;
using ambient::raiseError;
using ambient::toObject;
using rudik::win32::ui::MenuItemInfo;
using tessaline::String;

/// The caption of an item with this identifier never shows a key sequence.
constexpr Menu::Identifier STATIC_ITEM = -1;

Menu::Owned<MenuBar> currentMenuBar;

HWND mainWindow() {
    return Korvo::instance().getMainWindow().peek();
}

void require(BOOL succeeded) {
    if (!succeeded)
        ambient::raiseWindowsError();
}

void checkCaption(const String& caption) {
    if (caption.empty())
        throw std::invalid_argument("the caption string is empty.");
}

void checkCommand(const ScriptObject& command) {
    if (command && !PyCallable_Check(command.get()))
        raiseError(PyExc_TypeError, "the command argument is not callable.");
}

template <typename M>
Menu::Owned<M> extractMenu(const ScriptObject& object) {
    return {&py::extract<M&>(toObject(object))(), object};
}

UINT withFlags(UINT value, UINT flags, bool set) {
    return set ? value | flags : value & ~flags;
}

} // namespace

Menu::Menu(HMENU handle) : handle_(handle) {
    if (!IsMenu(handle))
        throw std::invalid_argument("handle");
    MENUINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = MIM_STYLE;
    info.dwStyle = MNS_NOTIFYBYPOS;
    SetMenuInfo(handle, &info);
}

// The system would destroy the children's menus along with this one.
Menu::~Menu() {
    for (int position = numberOfItems() - 1; position >= 0; --position)
        RemoveMenu(handle(), position, MF_BYPOSITION);
}

int Menu::find(Identifier identifier) const noexcept {
    const auto item = std::ranges::find(items_, identifier, &Item::identifier);
    return item != items_.end() ? static_cast<int>(item - items_.begin()) : -1;
}

Menu::Identifier Menu::identifier(int position) const {
    if (position < 0 || position >= numberOfItems())
        throw std::out_of_range("the specified position is out of range.");
    return items_[position].identifier;
}

Menu::Identifier Menu::defaultItem() const {
    const UINT position = GetMenuDefaultItem(handle(), TRUE, GMDI_USEDISABLED);
    return position < items_.size() ? items_[position].identifier : NO_ITEM;
}

void Menu::setDefault(Identifier identifier) {
    SetMenuDefaultItem(handle(), find(identifier), TRUE);
    redraw();
}

void Menu::append(Identifier identifier, const String& caption, const ScriptObject& command, bool alternative) {
    insertCommandAt(numberOfItems(), identifier, caption, command, alternative);
}

void Menu::insert(Identifier at, Identifier identifier, const String& caption, const ScriptObject& command,
                  bool alternative) {
    const int position = find(at);
    if (at == NO_ITEM || position < 0)
        throw std::out_of_range("the given position is invalid.");
    insertCommandAt(position, identifier, caption, command, alternative);
}

void Menu::appendSeparator() {
    MenuItemInfo info(MIIM_FTYPE);
    info.fType = MFT_SEPARATOR;
    insertAt(numberOfItems(), info, {});
}

void Menu::erase(Identifier identifier) {
    const auto [menu, position] = locate(identifier);
    menu->removeAt(position);
}

void Menu::clear() {
    while (!items_.empty())
        removeAt(numberOfItems() - 1);
}

String Menu::caption(Identifier identifier) {
    const auto [menu, position] = locate(identifier);
    return menu->captionAt(position);
}

void Menu::setCaption(Identifier identifier, const String& caption) {
    checkCaption(caption);
    const auto [menu, position] = locate(identifier);
    menu->setCaptionAt(position, caption);
}

bool Menu::hasState(Identifier identifier, UINT flags) {
    const auto [menu, position] = locate(identifier);
    return (menu->read(position, MIIM_STATE).fState & flags) != 0;
}

void Menu::setState(Identifier identifier, UINT flags, bool set) {
    const auto [menu, position] = locate(identifier);
    MENUITEMINFOW info = menu->read(position, MIIM_STATE);
    info.fState = withFlags(info.fState, flags, set);
    menu->write(position, info);
}

bool Menu::hasType(Identifier identifier, UINT flags) {
    const auto [menu, position] = locate(identifier);
    return (menu->read(position, MIIM_FTYPE).fType & flags) != 0;
}

void Menu::setType(Identifier identifier, UINT flags, bool set) {
    const auto [menu, position] = locate(identifier);
    MENUITEMINFOW info = menu->read(position, MIIM_FTYPE);
    info.fType = withFlags(info.fType, flags, set);
    menu->write(position, info);
}

void Menu::setCommand(Identifier identifier, const ScriptObject& command) {
    checkCommand(command);
    Item& item = locate(identifier).item();
    if (item.child.menu != nullptr)
        raiseError(PyExc_TypeError, "the menu item opens a sub menu can't have a command.");
    item.command = command;
}

ScriptObject Menu::child(Identifier identifier) {
    return locate(identifier).item().child.object;
}

void Menu::setChild(Identifier identifier, const ScriptObject& object) {
    const Owned<PopupMenu> child = extractMenu<PopupMenu>(object);
    if (std::ranges::any_of(items_, [&](const Item& item) { return item.child.menu == child.menu; }))
        ambient::raiseBadArgument();
    const Place place = locate(identifier);
    const auto [menu, position] = place;
    if (place.item().command)
        raiseError(PyExc_TypeError, "the menu item has a command can't open a sub menu.");
    if (child.menu->contains(*menu))
        raiseError(PyExc_TypeError, "a menu can't be its own sub menu.");

    // Changing an item's sub-menu makes the system destroy the old one, so a new item takes the place of the old.
    String caption = menu->captionAt(position);
    MENUITEMINFOW info = menu->read(position, MIIM_FTYPE | MIIM_STATE);
    info.fMask |= MIIM_STRING | MIIM_SUBMENU;
    info.dwTypeData = caption.data();
    info.hSubMenu = child.menu->handle();
    menu->insertAt(position, info, {identifier, {}, child});
    menu->removeAt(position + 1);
}

std::optional<Menu::Item> Menu::itemIn(HMENU menu, UINT position) const {
    if (menu == handle() && position < items_.size())
        return items_[position];
    for (const Item& item : items_) {
        if (auto found = item.child.menu != nullptr ? item.child.menu->itemIn(menu, position) : std::nullopt)
            return found;
    }
    return std::nullopt;
}

std::optional<Menu::Item> Menu::fromHandle(HMENU popup, UINT position) const {
    if (position < items_.size() && items_[position].identifier >= 0 && GetSubMenu(handle(), position) == popup)
        return items_[position];
    for (const Item& item : items_) {
        if (auto found = item.child.menu != nullptr ? item.child.menu->fromHandle(popup, position) : std::nullopt)
            return found;
    }
    return std::nullopt;
}

// Comparing commands and updating children run scripts, which may change this menu at any point.
void Menu::showKeySequences(const InputMappingScheme& scheme) {
    for (int position = 0, count = numberOfItems(); position < std::min(count, numberOfItems()); ++position) {
        const Item item = items_[position];
        if (item.identifier == STATIC_ITEM)
            continue;
        if (item.child.menu != nullptr)
            PopupMenu::update(item);
        if (!item.command)
            continue;
        const std::vector<KeySequence> sequences = scheme.inputSequencesOf(item.command);
        const String old = captionAt(position);
        const String caption =
            old.substr(0, old.find(L'\t')) + (sequences.empty() ? L"" : L'\t' + formatKeySequence(sequences.front()));
        if (caption != old)
            setCaptionAt(position, caption);
    }
}

std::optional<Menu::Place> Menu::tryToLocate(Identifier identifier) {
    if (const int position = find(identifier); position >= 0)
        return Place{this, position};
    for (const Item& item : items_) {
        if (const auto place = item.child.menu != nullptr ? item.child.menu->tryToLocate(identifier) : std::nullopt)
            return place;
    }
    return std::nullopt;
}

Menu::Place Menu::locate(Identifier identifier) {
    if (const std::optional<Place> place = tryToLocate(identifier))
        return *place;
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    ambient::raiseWindowsError();
}

bool Menu::contains(const Menu& menu) const noexcept {
    return &menu == this || std::ranges::any_of(items_, [&](const Item& item) {
        return item.child.menu != nullptr && item.child.menu->contains(menu);
    });
}

MENUITEMINFOW Menu::read(int position, UINT mask) const {
    MenuItemInfo info(mask);
    require(GetMenuItemInfoW(handle(), position, TRUE, &info));
    return info;
}

void Menu::write(int position, const MENUITEMINFOW& info) {
    require(SetMenuItemInfoW(handle(), position, TRUE, &info));
    redraw();
}

String Menu::captionAt(int position) const {
    String caption(read(position, MIIM_STRING).cch, L'\0');
    GetMenuStringW(handle(), position, caption.data(), static_cast<int>(caption.size()) + 1, MF_BYPOSITION);
    return caption;
}

void Menu::setCaptionAt(int position, String caption) {
    MenuItemInfo info(MIIM_STRING);
    info.dwTypeData = caption.data();
    write(position, info);
}

void Menu::insertCommandAt(int position, Identifier identifier, String caption, const ScriptObject& command,
                           bool alternative) {
    checkCaption(caption);
    checkCommand(command);
    MenuItemInfo info(MIIM_FTYPE | MIIM_STRING);
    info.fType = alternative ? MFT_RADIOCHECK : MFT_STRING;
    info.dwTypeData = caption.data();
    insertAt(position, info, {identifier, command, {}});
}

void Menu::insertAt(int position, MENUITEMINFOW info, Item item) {
    info.fMask |= MIIM_ID;
    info.wID = item.identifier;
    require(InsertMenuItemW(handle(), position, TRUE, &info));
    items_.insert(items_.begin() + position, std::move(item));
    redraw();
}

Menu::Item Menu::removeAt(int position) {
    require(RemoveMenu(handle(), position, MF_BYPOSITION));
    Item item = std::move(items_[position]);
    items_.erase(items_.begin() + position);
    redraw();
    return item;
}

void Menu::redraw() const {
    if (this == currentMenuBar.menu)
        DrawMenuBar(mainWindow());
}

PopupMenu::PopupMenu(const ScriptObject& popupHandler) : Menu(CreatePopupMenu()), popupHandler_(popupHandler) {
    if (popupHandler && !PyCallable_Check(popupHandler.get()))
        ambient::raiseBadArgument();
}

void PopupMenu::update(const Item& opener) {
    PopupMenu& popup = *opener.child.menu;
    try {
        if (popup.popupHandler_)
            toObject(popup.popupHandler_)(opener.identifier, toObject(opener.child.object));
    } catch (const py::error_already_set&) {
        Interpreter::instance().handleException();
    }
    if (const ScriptObject scheme = InputState::instance().mappingScheme())
        popup.showKeySequences(py::extract<InputMappingScheme&>(toObject(scheme)));
}

ScriptObject MenuBar::setAsMenuBar(const ScriptObject& object) {
    const Owned<MenuBar> menuBar = extractMenu<MenuBar>(object);
    require(SetMenu(mainWindow(), menuBar.menu->handle()));
    return std::exchange(currentMenuBar, menuBar).object;
}

void handleMenuPopup(HMENU popup, LPARAM lParam) {
    const bool isWindowMenu = HIWORD(lParam) != 0;
    if (isWindowMenu || currentMenuBar.menu == nullptr)
        return;
    try {
        const auto opener = currentMenuBar.menu->fromHandle(popup, LOWORD(lParam));
        if (opener && opener->child.menu != nullptr)
            PopupMenu::update(*opener);
    } catch (const py::error_already_set&) {
        Interpreter::instance().handleException();
    }
}

void handleMenuCommand(UINT position, HMENU menu) {
    const auto item = currentMenuBar.menu != nullptr ? currentMenuBar.menu->itemIn(menu, position) : std::nullopt;
    if (item && item->command)
        Interpreter::instance().executeCommand(toObject(item->command));
}

} // namespace korvo::ui
