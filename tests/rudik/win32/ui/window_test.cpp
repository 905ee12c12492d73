/*
 * Tests windows as objects: creation and destruction, custom controls, subclassing and the wait
 * cursor. The probe records each message at two stages, preview and handler, and answers with a
 * different number at each, so a result shows which stage gave it. The spy hooks into an existing
 * window and passes on what it does not handle. Both can throw on a chosen message, and the tests
 * then expect the fault to be recorded instead of leaving the window procedure.
 */
#include "rudik/win32/ui/window.hpp"

#include "rudik/win32/ui/controls.hpp"
#include "rudik/win32/ui/custom_control.hpp"
#include "rudik/win32/ui/wait_cursor.hpp"
#include "tests/support/windows.hpp"

#include <algorithm>
#include <optional>

namespace rudik::win32::ui {
namespace {

using Windows = test::WindowTest;
using Messages = std::vector<UINT>;

// 101 wide and 50 high; the odd width makes centring round, as half of 101 counts as 50.
constexpr RECT AREA{10, 10, 111, 60};
constexpr DWORD VISIBLE_CHILD = WS_CHILD | WS_VISIBLE;

struct Probe : CustomControl<Probe> {
    static WindowClass windowClass() { return {L"test:probe"}; }

    LRESULT preProcessMessage(UINT message, WPARAM, LPARAM, bool& handled) override {
        previewed.push_back(message);
        if (message == failsOn)
            throw std::runtime_error("failed");
        // A message handled here returns 5 and never gets to processMessage(), which would answer
        // 6 for WM_USER.
        handled = message == swallows;
        return 5;
    }
    LRESULT processMessage(UINT message, WPARAM, LPARAM, bool& handled) override {
        processed.push_back(message);
        handled = message == WM_USER;
        return 6;
    }
    void paint(gdi::PaintDC&) override { ++paints; }

    Messages previewed, processed;
    UINT swallows = WM_APP, failsOn = WM_APP + 1;
    int paints = 0;
};

TEST_F(Windows, AWindowGoesWithTheObjectThatCreatedIt) {
    std::optional<Static> label(std::in_place);
    ASSERT_TRUE(label->create(parent.get(), AREA, L"日本語"));
    const HWND handle = label->get();
    // The object already has a window, so creation is refused and the first window stays.
    EXPECT_FALSE(label->create(parent.get(), AREA));
    EXPECT_EQ(parent.getTopWindow().getText(), L"日本語");
    EXPECT_TRUE(IsWindow(handle));
    label.reset();
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(Windows, DefaultStylesApplyOnlyWhenNoneIsGiven) {
    Static plain, styled;
    plain.create(parent.get(), AREA);
    // A given style replaces the defaults altogether instead of being added to them.
    styled.create(parent.get(), AREA, nullptr, 12, WS_CHILD);
    EXPECT_EQ(plain.getStyle(), 0x56000000u);
    EXPECT_EQ(styled.getStyle(), DWORD{WS_CHILD});
    EXPECT_EQ(GetDlgItem(parent.get(), 12), styled.get());
}

TEST_F(Windows, CentresOverItsParentOrTheDesktop) {
    Static child;
    child.create(parent.get(), AREA);
    parent.center();
    // Read after the parent has moved, since the child is centred over its new place.
    const RECT outer = parent.getWindowRect();
    EXPECT_EQ(outer.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 320);
    child.center();
    EXPECT_EQ(child.getWindowRect().left - outer.left, 320 - 50);
    EXPECT_EQ(child.getWindowRect().top - outer.top, 240 - 25);
}

TEST_F(Windows, ACustomControlsMessagesPassPreviewThenHandlerThenDefault) {
    Probe probe;
    ASSERT_TRUE(probe.create(parent.get(), AREA, L"name", VISIBLE_CHILD));
    // The handler hears messages from the very first one, whereas the preview is not offered
    // WM_NCCREATE.
    EXPECT_EQ(probe.processed.front(), UINT{WM_NCCREATE});
    EXPECT_EQ(std::ranges::count(probe.previewed, WM_NCCREATE), 0);
    EXPECT_EQ(probe.sendMessage(WM_APP), 5);
    EXPECT_EQ(probe.sendMessage(WM_USER), 6);
    // The default procedure stores the title during WM_NCCREATE, so this also shows that unhandled
    // messages are passed on to it.
    EXPECT_EQ(probe.getText(), L"name");

    probe.update();
    EXPECT_EQ(probe.paints, 1);
    // Swallowed in the preview, the message no longer leads to paint().
    probe.swallows = WM_PAINT;
    probe.sendMessage(WM_PAINT);
    EXPECT_EQ(probe.paints, 1);
}

TEST_F(Windows, ACustomControlOutlivesItsWindowAndCanBeCreatedAgain) {
    Probe probe;
    probe.create(parent.get(), AREA, nullptr, VISIBLE_CHILD);
    // Destroys the window without the object's help. The object must let go after WM_NCDESTROY, or
    // it could not create another.
    DestroyWindow(probe.get());
    EXPECT_EQ(probe.processed.back(), UINT{WM_NCDESTROY});
    EXPECT_FALSE(probe.manages());
    EXPECT_TRUE(probe.create(parent.get(), AREA, nullptr, VISIBLE_CHILD));
    EXPECT_TRUE(probe.manages());
}

TEST_F(Windows, AFaultInCreationLeavesNoWindow) {
    Probe probe;
    probe.failsOn = WM_CREATE;
    EXPECT_FALSE(probe.create(parent.get(), AREA, nullptr, VISIBLE_CHILD));
    EXPECT_FALSE(probe);
    EXPECT_EQ(faults.take().size(), 1u);
}

TEST_F(Windows, AFaultInPaintingIsReportedOnceAndDoesNotSpin) {
    Probe probe;
    probe.failsOn = WM_PAINT;
    probe.create(parent.get(), AREA, nullptr, VISIBLE_CHILD);
    for (int round = 0; round < 3; ++round) {
        probe.invalidateRect();
        probe.update();
        // Windows keeps producing WM_PAINT while an update region is left, so the region must be
        // validated even when painting throws. Three failing rounds are expected to record one
        // fault.
        ASSERT_FALSE(GetUpdateRect(probe.get(), nullptr, FALSE));
    }
    EXPECT_EQ(faults.take().size(), 1u);
}

struct Spy : SubclassableWindow {
    using SubclassableWindow::SubclassableWindow;

    // WM_APP is answered here with 9; the rest goes through the base class to the former
    // procedure, which is how the list box still adds its item.
    LRESULT processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        if (message == WM_COMMAND)
            throw std::runtime_error("failed");
        handled = message == WM_APP;
        return handled ? 9 : SubclassableWindow::processMessage(message, wParam, lParam, handled);
    }
};

TEST_F(Windows, SubclassingPassesMessagesOnAndEndsWithTheObject) {
    ListBox list;
    list.create(parent.get(), AREA);
    {
        Spy spy(list.get());
        EXPECT_TRUE(spy.subclass());
        EXPECT_FALSE(spy.subclass());
        EXPECT_EQ(list.sendMessage(WM_APP), 9);
        EXPECT_EQ(list.addString(L"item"), 0);
        list.sendMessage(WM_COMMAND);
        EXPECT_EQ(faults.take().size(), 1u);
    }
    // With the spy gone the list box answers for itself again, and its item is still there.
    EXPECT_EQ(list.sendMessage(WM_APP), 0);
    EXPECT_EQ(list.getCount(), 1);
}

TEST_F(Windows, TheFormerProcedureHearsTheLastMessage) {
    // Static because only a lambda without captures converts to a WNDPROC.
    static UINT last;
    const WNDPROC recorder = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(window, last = message, wParam, lParam);
    };
    // Installed before the spy subclasses, so that it is the procedure the spy passes messages on
    // to, WM_NCDESTROY included.
    SetWindowLongPtrW(parent.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recorder));
    Spy spy(parent.get());
    spy.subclass();
    EXPECT_TRUE(parent.destroy());
    EXPECT_EQ(last, UINT{WM_NCDESTROY});
    EXPECT_THROW(parent.get(), std::logic_error);
}

TEST_F(Windows, ObjectsAboveFourGigabytesGetTheirMessages) {
    const test::HighObject<Probe> probe;
    ASSERT_TRUE(probe.isHigh());
    ASSERT_TRUE(probe->create(parent.get(), AREA, nullptr, VISIBLE_CHILD));
    EXPECT_EQ(probe->sendMessage(WM_USER), 6);

    ListBox list;
    list.create(parent.get(), AREA);
    const test::HighObject<Spy> spy(list.get());
    EXPECT_TRUE(spy->subclass());
    EXPECT_EQ(list.sendMessage(WM_APP), 9);
}

TEST_F(Windows, TheWaitCursorLastsForItsScope) {
    // Sets a known cursor to come back to. System cursors are shared, so loading one again gives
    // the same handle to compare.
    SetCursor(LoadCursorW(nullptr, IDC_CROSS));
    {
        const WaitCursor wait;
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
}

} // namespace
} // namespace rudik::win32::ui
