/*
 * Builds the viewer's context menu afresh whenever it wants to look at it, and reads captions,
 * states and submenus back through the Win32 menu functions. Commands go the other way: they are
 * sent as WM_COMMAND, and their effect is read from the text, the selection or a newly built menu.
 * The steps of a test share one viewer, caret and document, so their order matters. The last two
 * tests run the real popup, whose modal loop blocks the caller, so whatever is to happen inside it
 * has to be queued or timed before it opens.
 */
#include "tessaline/viewers/context_menu.hpp"

#include "tessaline/viewers/menu_commands.hpp"
#include "tests/support/viewer_fixture.hpp"

#include <algorithm>
#include <ostream>
#include <vector>

namespace tessaline::viewers {
namespace {

using rudik::win32::ui::Menu;

class ContextMenuTest : public test::ViewerTest {
protected:
    static constexpr LANGID ENGLISH = 0x0409, JAPANESE = 0x0411;

    /// Empty when the menu has no such item.
    String caption(UINT id, LANGID language) const {
        // The buffer starts zeroed, so when GetMenuStringW finds no item the result is an empty
        // string. The temporary menu lives until the end of the full expression, which covers the
        // call that reads it.
        Char buffer[200] = {};
        GetMenuStringW(makeContextMenu(viewer, language).get(), id, buffer, std::size(buffer), MF_BYCOMMAND);
        return buffer;
    }

    /// The initials of those of undo, redo, cut (x), copy, delete and select all that can be chosen.
    std::string enabledItems() const {
        const Menu menu = makeContextMenu(viewer, ENGLISH);
        std::string enabled;
        // The comparison serves as the repeat count of append, 1 or 0. For a missing item
        // GetMenuState returns -1, whose bits include MF_GRAYED, so such an item counts as one
        // that can't be chosen. The letters keep the order of this table.
        for (const auto& [id, letter] : {std::pair{COMMAND_UNDO, 'u'},
                                         {COMMAND_REDO, 'r'},
                                         {COMMAND_CUT, 'x'},
                                         {COMMAND_COPY, 'c'},
                                         {COMMAND_DELETE, 'd'},
                                         {COMMAND_SELECT_ALL, 'a'}})
            enabled.append((GetMenuState(menu.get(), id, MF_BYCOMMAND) & MF_GRAYED) == 0, letter);
        return enabled;
    }

    // The high word of WPARAM stays 0, which is how Windows reports a choice from a menu.
    void choose(UINT id) { viewer.sendMessage(WM_COMMAND, id); }
};

// A default-constructed Item equals what itemsOf records for a separator, so the expected tables
// write separators as {}.
struct Item {
    UINT id = 0; ///< 0 for a separator or a submenu.
    String caption;
    int subItems = -1; ///< -1 unless it opens a submenu.
    int separatorAt = -1;

    bool operator==(const Item&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Item& item) {
        return out << std::hex << item.id << ' ' << testing::PrintToString(item.caption) << ' ' << std::dec
                   << item.subItems << ' ' << item.separatorAt;
    }
};

// Flattens a menu into comparable values. It calls itself for a submenu, but keeps only the number
// of entries and the place of the first separator, so captions inside submenus are not compared.
std::vector<Item> itemsOf(HMENU menu) {
    std::vector<Item> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        Char caption[200] = {};
        // The record is made anew for each position because GetMenuItemInfoW overwrites cch with
        // the length of the caption it copied. Reused as it stood, it would cut the next caption
        // to that length.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = caption;
        info.cch = std::size(caption);
        EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
        Item& item = items.emplace_back();
        // The separator stays a default Item; its id and caption are left unread so that it
        // compares equal to {}.
        if ((info.fType & MFT_SEPARATOR) != 0)
            continue;
        item.caption = caption;
        if (info.hSubMenu == nullptr) {
            item.id = info.wID;
            continue;
        }
        const std::vector<Item> inner = itemsOf(info.hSubMenu);
        item.subItems = static_cast<int>(inner.size());
        // With 18 entries before the first separator this gives 18. Without a separator, find
        // returns the end and the value equals subItems.
        item.separatorAt = static_cast<int>(std::ranges::find(inner, Item{}) - inner.begin());
    }
    return items;
}

// Follows one editing history. The empty document offers nothing, not even select all; after
// typing and undoing it is empty again and only redo remains; redoing and selecting all enables
// everything but redo. Read-only leaves copy and select all, the two that change no text.
TEST_F(ContextMenuTest, ItemsFollowTheDocumentAndTheSelection) {
    EXPECT_EQ(enabledItems(), "");
    type(L"ab");
    choose(COMMAND_UNDO);
    EXPECT_EQ(enabledItems(), "r");
    choose(COMMAND_REDO);
    choose(COMMAND_SELECT_ALL);
    EXPECT_EQ(enabledItems(), "uxcda");
    document.setReadOnly();
    EXPECT_EQ(enabledItems(), "ca");

    for (const UINT id : {COMMAND_SHOW_SHAPING_CONTROLS, COMMAND_TOGGLE_READING_DIRECTION}) {
        // Both options must start switched off, since the first choice has to check the item and
        // the second to clear it. The whole state is compared: MF_UNCHECKED is 0, so a grayed
        // item, or a missing one with its -1, fails as well.
        for (const UINT expected : {MF_CHECKED, MF_UNCHECKED}) {
            choose(id);
            EXPECT_EQ(GetMenuState(makeContextMenu(viewer, ENGLISH).get(), id, MF_BYCOMMAND), expected);
        }
    }
}

// Compares the fixed part of the menu entry by entry in both languages. The tables differ in
// captions only, so ids, separators and submenu sizes have to agree between the languages.
TEST_F(ContextMenuTest, TheFixedItemsSpeakEnglishOrJapanese) {
    const std::vector<Item> english = {{COMMAND_UNDO, L"&Undo"},
                                       {COMMAND_REDO, L"&Redo"},
                                       {},
                                       {COMMAND_CUT, L"Cu&t"},
                                       {COMMAND_COPY, L"&Copy"},
                                       {COMMAND_PASTE, L"&Paste"},
                                       {COMMAND_DELETE, L"&Delete"},
                                       {},
                                       {COMMAND_SELECT_ALL, L"Select &All"},
                                       {},
                                       {COMMAND_TOGGLE_READING_DIRECTION, L"&Right to left Reading order"},
                                       {COMMAND_SHOW_SHAPING_CONTROLS, L"&Show Unicode control characters"},
                                       {0, L"&Insert Unicode control character", 22, 18},
                                       {0, L"Insert Unicode &white space character", 23, 19}};
    const std::vector<Item> japanese = {{COMMAND_UNDO, L"元に戻す(&U)"},
                                        {COMMAND_REDO, L"やり直し(&R)"},
                                        {},
                                        {COMMAND_CUT, L"切り取り(&T)"},
                                        {COMMAND_COPY, L"コピー(&C)"},
                                        {COMMAND_PASTE, L"貼り付け(&P)"},
                                        {COMMAND_DELETE, L"削除(&D)"},
                                        {},
                                        {COMMAND_SELECT_ALL, L"すべて選択(&A)"},
                                        {},
                                        {COMMAND_TOGGLE_READING_DIRECTION, L"右から左に読む(&R)"},
                                        {COMMAND_SHOW_SHAPING_CONTROLS, L"Unicode 制御文字の表示(&S)"},
                                        {0, L"Unicode 制御文字の挿入(&I)", 22, 18},
                                        {0, L"Unicode 空白文字の挿入(&W)", 23, 19}};
    setText(L"/** http://a.example/ */");
    for (const Index column : {0u, 4u, 0u}) {
        caret.moveTo({0, column});
        for (const auto& [language, fixed] : {std::pair{ENGLISH, &english}, {JAPANESE, &japanese}}) {
            std::vector<Item> items = itemsOf(makeContextMenu(viewer, language).get());
            // The size is asserted before resize below, which would otherwise pad a short menu
            // with default items, and those look like separators.
            ASSERT_GE(items.size(), fixed->size());
            // The link's items come last; those of an input method, when the keyboard has one, before them.
            const bool onLink = column == 4;
            EXPECT_EQ(items.back().id == COMMAND_OPEN_HYPERLINK, onLink);
            if (onLink) {
                EXPECT_EQ(items.end()[-2], Item{});
            }
            items.resize(fixed->size());
            EXPECT_EQ(items, *fixed) << language;
        }
    }
}

// Checks that an item's caption and the character it inserts belong together, at several places in
// the id range. The tab belongs to the expected prefix, so a longer name that merely starts with
// the same letters doesn't match.
TEST_F(ContextMenuTest, ItemsInsertTheCharactersTheyName) {
    const std::tuple<UINT, const Char*, const Char*> cases[] = {{0x8008, L"LRM\t", L"\x200E"},
                                                                {0x8019, L"US\t", L"\x1F"},
                                                                {0x801A, L"IAA\t", L"\xFFF9"},
                                                                {0x802F, L"U+3000\t", L"\x3000"},
                                                                {0x8032, L"PS\t", L"\x2029"}};
    for (const auto& [id, name, character] : cases) {
        setText(L"");
        choose(id);
        EXPECT_TRUE(caption(id, JAPANESE).starts_with(name)) << id;
        EXPECT_EQ(text(), character);
    }
}

// A single & in a menu caption marks a mnemonic, so "?b&c" must appear as "?b&&c" to be shown
// unchanged. The embedding characters U+202A and U+202C around the address keep it left to right
// whatever text surrounds it.
TEST_F(ContextMenuTest, OffersTheHyperlinkAtTheCaretInEitherLanguage) {
    setText(L"/** http://a.example/?b&c%20d */");
    EXPECT_EQ(caption(COMMAND_OPEN_HYPERLINK, ENGLISH), L"");
    caret.moveTo({0, 4});
    EXPECT_EQ(caption(COMMAND_OPEN_HYPERLINK, ENGLISH), L"Open \x202Ahttp://a.example/?b&&c%20d\x202C");
    EXPECT_EQ(caption(COMMAND_OPEN_HYPERLINK, JAPANESE), L"\x202Ahttp://a.example/?b&&c%20d\x202C を開く");
}

TEST_F(ContextMenuTest, DeleteOutsideTheNarrowingBeeps) {
    setText(L"abc");
    document.narrowToRegion({{0, 1}, {0, 2}});
    // The selection takes in "a" and "c", which lie outside the narrowing to "b". The command must
    // be refused as a whole, not cut down to the accessible part.
    caret.select(document.region());
    choose(COMMAND_DELETE);
    EXPECT_EQ(text(), L"abc");
    EXPECT_EQ(viewer.beeps, 1);
}

TEST_F(ContextMenuTest, OpensAndClosesTheInputMethod) {
    // The state found at the start may be open or closed, so the test expects the opposite caption
    // after one toggle and the same caption after two. The second toggle also puts the input
    // method back as it was.
    const String before = caption(COMMAND_TOGGLE_INPUT_METHOD, ENGLISH);
    if (before.empty())
        GTEST_SKIP() << "The keyboard layout has no input method.";
    choose(COMMAND_TOGGLE_INPUT_METHOD);
    EXPECT_EQ(caption(COMMAND_TOGGLE_INPUT_METHOD, ENGLISH), before == L"&Open IME" ? L"C&lose IME" : L"&Open IME");
    choose(COMMAND_TOGGLE_INPUT_METHOD);
    EXPECT_EQ(caption(COMMAND_TOGGLE_INPUT_METHOD, ENGLISH), before);
}

TEST_F(ContextMenuTest, MenuKeyOpensTheMenuAndItsChoiceIsPerformed) {
    setText(L"abc");
    // Two pixels right of the client area is not a place for this menu, so the function declines
    // and returns false.
    EXPECT_FALSE(showContextMenu(viewer, viewer.clientToScreen({viewer.clientRect().right + 2, 10})));
    // The key has to be in the queue before the menu opens, because the next call returns only
    // once the menu has closed. The menu's own loop takes the WM_CHAR, and the unchanged "abc" at
    // the end shows that it was not typed into the text.
    PostMessageW(viewer.get(), WM_CHAR, L'a', 0); // The mnemonic of "Select All".
    // Coordinates of -1, -1 are how WM_CONTEXTMENU says that it came from the keyboard.
    viewer.sendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    test::pumpMessages();
    EXPECT_EQ(caret.selectedRegion(), document.region());
    EXPECT_EQ(text(), L"abc");
}

TEST_F(ContextMenuTest, MenuKeyOpensTheMenuBelowTheCaretOrAtTheCornerWhenItIsOutOfSight) {
    // The menu runs a loop of its own, in which this looks at it and closes it.
    static POINT shownAt;
    const auto watch = [](HWND, UINT, UINT_PTR timer, DWORD) {
        RECT bounds;
        // #32768 is the window class of menus. A tick that finds no visible menu does nothing and
        // leaves the timer running, so the next one tries again.
        if (const HWND menu = FindWindowW(L"#32768", nullptr); menu != nullptr && IsWindowVisible(menu)) {
            GetWindowRect(menu, &bounds);
            shownAt = {bounds.left, bounds.top};
            KillTimer(nullptr, timer);
            EndMenu();
        }
    };
    const auto openByKey = [&] {
        // No menu opens at this value, so a run in which the timer never saw one can't pass with
        // the position of the run before.
        shownAt = {-1, -1};
        SetTimer(nullptr, 0, 10, watch);
        EXPECT_TRUE(showContextMenu(viewer, {-1, -1}));
        test::pumpMessages();
        return std::pair(shownAt.x, shownAt.y);
    };
    const auto onScreen = [&](POINT client) {
        const POINT p = viewer.clientToScreen(client);
        return std::pair(p.x, p.y);
    };
    setText(test::numberedLines(200));
    caret.moveTo({1, 2});
    // The expected corner is one pixel below the caret's line, so the menu doesn't cover the text
    // at the caret.
    POINT below = viewer.clientXYForCharacter(caret.position(), false);
    below.y += viewer.textRenderer().textHeight() + 1;
    EXPECT_EQ(openByKey(), onScreen(below));
    viewer.scrollTo(0, 100, true);
    EXPECT_EQ(openByKey(), onScreen({1, 1}));
}

} // namespace
} // namespace tessaline::viewers
