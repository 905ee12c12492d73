#include "rudik/win32/ui/controls.hpp"

#include "rudik/win32/ui/common_controls.hpp"
#include "rudik/win32/ui/link_label.hpp"
#include "tests/support/windows.hpp"

namespace rudik::win32::ui {
namespace {

class Controls : public test::WindowTest {
protected:
    Controls() {
        const INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES | ICC_COOL_CLASSES};
        InitCommonControlsEx(&classes);
    }

    template <typename List>
    void expectItemsAreKept(DWORD style) {
        List list;
        ASSERT_TRUE(list.create(parent.get(), {0, 0, 100, 100}, nullptr, 1, WS_CHILD | style));
        list.addString(L"first");
        const int index = list.addString(L"二番目");
        const LPARAM pointerSized = 0x123456789A;
        list.setItemData(index, pointerSized);
        list.setCurSel(index);
        EXPECT_EQ(list.getCount(), 2);
        EXPECT_EQ(list.getItemData(list.getCurSel()), pointerSized);
        EXPECT_EQ(list.getItemText(index), L"二番目");
        list.resetContent();
        EXPECT_EQ(list.getCurSel(), -1);
        EXPECT_EQ(list.getItemText(0), L"");
    }
};

TEST_F(Controls, ListsKeepTheirItems) {
    expectItemsAreKept<ComboBox>(CBS_DROPDOWNLIST);
    expectItemsAreKept<ListBox>(LBS_HASSTRINGS);
}

TEST_F(Controls, AToolBarInARebarTakesButtonsAndTexts) {
    Rebar rebar;
    Toolbar bar;
    ASSERT_TRUE(rebar.create(parent.get()));
    ASSERT_TRUE(bar.create(rebar.get()));
    REBARBANDINFOW band = Rebar::bandInfo(RBBIM_ID | RBBIM_CHILD);
    band.wID = 7;
    band.hwndChild = bar.get();
    EXPECT_TRUE(rebar.appendBand(band));
    EXPECT_EQ(rebar.idToIndex(7), 0);

    TBBUTTON button{};
    for (int command : {30, 40}) {
        button.idCommand = command;
        bar.insertButton(bar.getButtonCount(), button);
    }
    EXPECT_EQ(bar.commandToIndex(40), 1);
    EXPECT_TRUE(bar.setButtonText(40, L"名前"));
    wchar_t text[8]{};
    bar.sendMessage(TB_GETBUTTONTEXTW, 40, text);
    EXPECT_STREQ(text, L"名前");
}

TEST_F(Controls, AToolTipFloatsAndTakesOnlyWindowsAsTools) {
    ToolTipCtrl tip;
    Button button;
    ASSERT_TRUE(tip.create(parent.get()));
    button.create(parent.get());
    EXPECT_TRUE(tip.getExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(tip.getStyle() & TTS_NOPREFIX);
    EXPECT_THROW(tip.addTool(nullptr, 0, L"none"), InvalidHandleException);
    EXPECT_TRUE(tip.addTool(button.get(), TTF_SUBCLASS, L"Home page"));

    wchar_t text[80]{};
    TOOLINFOW tool = ToolTipCtrl::toolInfo(parent.get(), reinterpret_cast<UINT_PTR>(button.get()));
    tool.lpszText = text;
    tip.sendMessage(TTM_GETTEXTW, std::size(text), &tool);
    EXPECT_STREQ(text, L"Home page");
}

/// Stands between the parent window and its procedure, to hear commands and to give it a font.
struct Host : SubclassableWindow {
    explicit Host(HWND window) : SubclassableWindow(window) { subclass(); }

    LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        if (message == WM_COMMAND)
            commands.push_back(wParam);
        handled = message == WM_GETFONT;
        return handled ? reinterpret_cast<LRESULT>(font.peek())
                       : SubclassableWindow::processMessage(message, wParam, lParam, handled);
    }

    std::vector<WPARAM> commands;
    gdi::Font font;
};

class Link : public test::WindowTest {
protected:
    Link() { label.create(parent.get(), 14, {20, 30}, L"Home page"); }

    int countPixels(COLORREF color) {
        const gdi::ClientDC dc = label.getDC();
        const RECT rect = label.getClientRect();
        int count = 0;
        for (int i = 0; i < rect.right * rect.bottom; ++i)
            count += GetPixel(dc.get(), i % rect.right, i / rect.right) == color;
        return count;
    }

    Host host{parent.get()};
    LinkLabel label;
};

TEST_F(Link, FollowsItsParentsFontUnderlinedAndFitsItsText) {
    EXPECT_TRUE(gdi::Font::describe(label.getFont()).lfUnderline);
    LOGFONTW large{};
    large.lfHeight = -40;
    host.font = gdi::Font::create(large);
    label.sendMessage(WM_SETTINGCHANGE);
    EXPECT_EQ(gdi::Font::describe(label.getFont()).lfHeight, -40);

    label.setText(L"Project page");
    gdi::ClientDC dc = label.getDC();
    const gdi::ScopedSelection font(dc, label.getFont());
    const SIZE extent = dc.getTextExtent(L"Project page", 12);
    EXPECT_EQ(label.getWindowRect(), (RECT{20, 30, 22 + extent.cx, 32 + extent.cy}));
    EXPECT_EQ(label.getText(), L"Project page");
}

TEST_F(Link, IsColouredAndFollowedOnlyWhileEnabled) {
    for (const bool enabled : {true, false}) {
        EnableWindow(label.get(), enabled);
        RedrawWindow(parent.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_GT(countPixels(GetSysColor(enabled ? COLOR_HOTLIGHT : COLOR_GRAYTEXT)), 0);
        label.sendMessage(WM_LBUTTONUP);
        label.sendMessage(WM_KEYDOWN, VK_RETURN);
        label.sendMessage(WM_KEYDOWN, 'A');
        EXPECT_EQ(host.commands, (std::vector<WPARAM>{14, 14}));
    }
}

TEST_F(Link, KeepsEnterFromADialogsDefaultButton) {
    label.setFocus();
    MSG enter{label.get(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    IsDialogMessageW(parent.get(), &enter);
    EXPECT_EQ(host.commands, std::vector<WPARAM>{14});
}

TEST_F(Link, ShowsAFocusRectangleWhileItHasTheFocus) {
    test::pumpMessages();
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    const int blank = countPixels(background);
    label.sendMessage(WM_LBUTTONDOWN);
    test::pumpMessages();
    const int focused = countPixels(background);
    EXPECT_LT(focused, blank);
    RedrawWindow(parent.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(countPixels(background), focused);
    parent.setFocus();
    test::pumpMessages();
    EXPECT_EQ(countPixels(background), blank);
}

} // namespace
} // namespace rudik::win32::ui
