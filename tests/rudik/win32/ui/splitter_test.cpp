/*
 * Splits, closes and drags panes in a real splitter window and checks their rectangles, their
 * order, the focus and their lifetimes. The fixture opens the splitter at 640 by 480 with the
 * single pane `a`, and the tests add others through split(). Panes and splitter write to one
 * shared log, so a test can compare the exact order in which panes are inserted, removed and
 * destroyed. Bars are worked by mouse messages sent straight to the splitter.
 */
#include "rudik/win32/ui/splitter.hpp"

#include "rudik/win32/ui/controls.hpp"
#include "tests/support/windows.hpp"

#include <optional>

namespace rudik::win32::ui {
namespace {

/// Writes "~" and its name to the log when it is destroyed.
struct Pane : AbstractPane {
    Pane(char name, HWND parent, std::string& log) : name(name), log(log) { window.create(parent); }
    ~Pane() override { log += {'~', name}; }
    HWND getWindow() const override { return window.peek(); }

    char name;
    std::string& log;
    Static window;
};

/// Writes "+" or "-" and a pane's name to the log when it comes or goes.
struct LoggingSplitter : Splitter<Pane> {
    // Once the base destructor runs, virtual calls no longer reach the paneRemoved() below, so the
    // panes have to go while this class is still whole.
    ~LoggingSplitter() override { removeAllPanes(); }
    void paneInserted(Pane& pane) override { pane.log += {'+', pane.name}; }
    void paneRemoved(Pane& pane) override { pane.log += {'-', pane.name}; }
};

class Splitting : public test::WindowTest {
protected:
    Splitting() {
        auto pane = std::make_unique<Pane>('a', parent.get(), log);
        // Taken before the splitter becomes the owner. The pointer dangles once `a` has been
        // closed.
        a = pane.get();
        splitter->create(parent.get(), {0, 0, 640, 480}, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, std::move(pane));
        // Dragging full windows is a system-wide setting that a test may change, so the destructor
        // puts the saved value back.
        SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &draggedFullWindows_, 0);
    }
    ~Splitting() override { dragFullWindows(draggedFullWindows_); }

    // The returned reference is good until the splitter destroys the pane. If the splitter
    // refuses, the new pane is destroyed and logs "~" without a "+" before it.
    Pane& split(Pane& pane, char name, bool below) {
        auto clone = std::make_unique<Pane>(name, splitter->get(), log);
        Pane& added = *clone;
        splitter->split(pane, std::move(clone), below);
        return added;
    }
    std::string order() const {
        std::string names;
        for (Splitter<Pane>::Iterator i(*splitter); !i.done(); i.next())
            names += i.get().name;
        return names;
    }
    void mouse(UINT message, int x, int y) { splitter->sendMessage(message, 0, MAKELPARAM(x, y)); }
    static void dragFullWindows(BOOL full) { SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, full, nullptr, 0); }

    const int barWidth = GetSystemMetrics(SM_CXFRAME), barHeight = GetSystemMetrics(SM_CYFRAME);
    std::string log;
    // Declared after `log` and so destroyed before it, because the panes still write to the log as
    // they go.
    std::optional<LoggingSplitter> splitter{std::in_place};
    Pane* a;

private:
    BOOL draggedFullWindows_ = FALSE;
};

TEST_F(Splitting, NestsSplitsAndUndoesThem) {
    EXPECT_EQ(a->window.getParent().get(), splitter->get());
    Pane& b = split(*a, 'b', true);
    Pane& c = split(*a, 'c', false);
    // Bars are centred on the middle of the area they divide. With bars 4 pixels thick, barLeft is
    // 318 and barTop 238: `a` ends there, `c` starts at x 322 and `b` at y 242.
    const int barTop = 240 - barHeight / 2, barLeft = 320 - barWidth / 2;
    EXPECT_EQ(order(), "acb");
    EXPECT_EQ(a->window.getWindowRect(), (RECT{0, 0, barLeft, barTop}));
    EXPECT_EQ(c.window.getWindowRect(), (RECT{barLeft + barWidth, 0, 640, barTop}));
    EXPECT_EQ(b.window.getWindowRect(), (RECT{0, barTop + barHeight, 640, 480}));

    // The neighbours take over the room of a closed pane: `c` first grows to the full height, then
    // to the whole window.
    splitter->unsplit(b);
    EXPECT_EQ(c.window.getWindowRect(), (RECT{barLeft + barWidth, 0, 640, 480}));
    splitter->unsplit(*a);
    splitter->move({0, 0, 300, 200});
    EXPECT_EQ(c.window.getWindowRect(), (RECT{0, 0, 300, 200}));
    EXPECT_EQ(&splitter->getActivePane(), &c);
    EXPECT_EQ(log, "+a+b+c-b~b-a~a");
}

TEST_F(Splitting, RefusesForeignPanesAndClosingTheOnlyOne) {
    Pane foreign('x', parent.get(), log);
    EXPECT_THROW(split(foreign, 'y', true), std::invalid_argument);
    EXPECT_THROW(splitter->unsplit(foreign), std::invalid_argument);
    EXPECT_THROW(splitter->setDefaultActivePane(foreign), std::invalid_argument);
    EXPECT_THROW(splitter->unsplit(*a), std::invalid_argument);
    EXPECT_EQ(order(), "a");
    EXPECT_EQ(log, "+a~y");
    EXPECT_THROW(Splitter<Pane>().getActivePane(), std::logic_error);
}

TEST_F(Splitting, TheFocusGoesRoundThePanesAndToASuccessor) {
    Pane& b = split(*a, 'b', true);
    Pane& c = split(b, 'c', false);
    splitter->setFocus();
    EXPECT_TRUE(a->window.hasFocus());
    // The order is a, b, c, so going back from the first pane wraps to `c`, and going on from
    // there wraps to `a`.
    splitter->activatePreviousPane();
    EXPECT_TRUE(c.window.hasFocus());
    splitter->activateNextPane();
    EXPECT_TRUE(a->window.hasFocus());

    splitter->unsplit(*a);
    EXPECT_TRUE(b.window.hasFocus());
    c.window.setFocus();
    EXPECT_EQ(&splitter->getActivePane(), &c);
    // With the focus outside the splitter, the active pane is the default one, which passed to `b`
    // when `a` was closed.
    parent.setFocus();
    EXPECT_EQ(&splitter->getActivePane(), &b);
}

TEST_F(Splitting, APaneWithoutAWindowNeverHasTheFocus) {
    split(*a, 'b', true).window.destroy();
    splitter->adjustPanes();
    // With no focus window, merely comparing handles could take a pane that has lost its window
    // for the focused one.
    SetFocus(nullptr);
    EXPECT_EQ(&splitter->getActivePane(), a);
}

TEST_F(Splitting, UnsplitAllKeepsTheActivePane) {
    Pane& b = split(*a, 'b', true);
    split(b, 'c', false);
    b.window.setFocus();
    splitter->unsplitAll();
    EXPECT_EQ(splitter->numberOfPanes(), 1u);
    EXPECT_EQ(b.window.getWindowRect(), (RECT{0, 0, 640, 480}));
    splitter.reset();
    EXPECT_EQ(log, "+a+b+c-a~a-c~c-b~b");
}

TEST_F(Splitting, EachPaneIsRemovedOnceWhenTheWindowGoesFirst) {
    split(*a, 'b', true);
    parent.destroy();
    // The panes are taken out when the window is destroyed, but the objects live on until the
    // splitter goes. Neither unsplitAll() nor the destructor may report them a second time.
    EXPECT_EQ(log, "+a+b-a-b");
    splitter->unsplitAll();
    splitter.reset();
    EXPECT_EQ(log, "+a+b-a-b~b~a");
}

TEST_F(Splitting, DraggingABarStopsAtTheMinimumSize) {
    Pane& b = split(*a, 'b', false);
    split(b, 'c', true);
    // Without full-window dragging the bar moves only when the button is released; with it, each
    // move counts. If the bar is 4 thick, `b` first ends at 238, stays there during the drag to
    // 360 and ends at 358 on release; the second round takes it to 118 at once.
    for (const BOOL full : {FALSE, TRUE}) {
        dragFullWindows(full);
        const int start = b.window.getWindowRect().bottom, target = full ? 120 : 360;
        mouse(WM_LBUTTONDOWN, 400, start);
        mouse(WM_MOUSEMOVE, 400, target);
        EXPECT_EQ(b.window.getWindowRect().bottom, full ? target - barHeight / 2 : start);
        mouse(WM_LBUTTONUP, 400, target);
        EXPECT_EQ(b.window.getWindowRect().bottom, target - barHeight / 2);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    mouse(WM_LBUTTONDOWN, 320, 10);
    mouse(WM_MOUSEMOVE, -50, 10);
    // The setting is still TRUE from the last round, so moves show at once. The tolerance of 1
    // allows for halving an odd bar width.
    EXPECT_NEAR(a->window.getWindowRect().right, GetSystemMetrics(SM_CXMIN) - barWidth / 2, 1);
    mouse(WM_MOUSEMOVE, 900, 10);
    EXPECT_NEAR(640 - b.window.getWindowRect().left, GetSystemMetrics(SM_CXMIN) + barWidth / 2, 1);
}

TEST_F(Splitting, ClosingAPaneEndsADragOfItsBar) {
    Pane& b = split(*a, 'b', true);
    Pane& c = split(b, 'c', false);
    mouse(WM_LBUTTONDOWN, 320, 400);
    // The dragged bar lies between `b` and `c`, which both stay, yet closing `a` changes the
    // layout around it. The drag has to end, or the next move would take the bar to 200.
    splitter->unsplit(*a);
    EXPECT_EQ(GetCapture(), nullptr);
    mouse(WM_MOUSEMOVE, 200, 400);
    // Not shortened to half a bar, because division rounds down: a bar 5 wide gives 320 - 2 + 5 =
    // 323, not 322.
    EXPECT_EQ(c.window.getWindowRect().left, 320 - barWidth / 2 + barWidth);
}

TEST_F(Splitting, ADoubleClickOnABarClosesThePaneBesideIt) {
    split(*a, 'b', true);
    split(*a, 'c', false);
    // This bar has the pair `a` and `c` above it and the single pane `b` below, and `b` goes. The
    // upright bar then has one pane on either side, and the left one goes.
    mouse(WM_LBUTTONDBLCLK, 10, 240);
    EXPECT_EQ(order(), "ac");
    mouse(WM_LBUTTONDBLCLK, 320, 10);
    EXPECT_EQ(order(), "c");
}

TEST_F(Splitting, PanesKeepTheirSizeWhileMinimised) {
    parent.show(SW_MINIMIZE);
    splitter->move({0, 0, 10, 10});
    EXPECT_EQ(a->window.getClientRect(), (RECT{0, 0, 640, 480}));
}

} // namespace
} // namespace rudik::win32::ui
