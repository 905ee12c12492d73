/*
 * Runs viewers in real windows and checks what they paint and what their scroll bars and system
 * caret show. A test changes the text, caret, focus or scroll position, lets the viewer update,
 * then compares pictures, bar values or a full repaint with what incremental painting left.
 * Several tests put a second viewer on the same document, so that one edit has to reach both. Long
 * lines may be laid out in part at first, so those tests pump messages before they expect the
 * scroll bars to take in the whole line. The last test mixes random actions and recomputes the
 * scroll state from the document after each step.
 */
#include "tessaline/layout/system_settings.hpp"
#include "tests/support/long_lines.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/viewer_fixture.hpp"

#include <optional>
#include <random>
#include <utility>

namespace tessaline::viewers {
namespace {

using kernel::Position;
using layout::Alignment;
using test::equalsFullRepaint;
using test::numberedLines;
using test::Picture;
using test::TestViewer;

// Asks the window rather than the viewer, so that a test can catch the bar and scrollInfo()
// drifting apart. The minimum is left out of the result.
ScrollAxis scrollBar(const TextViewer& viewer, int bar) {
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(viewer.get(), bar, &info);
    return {info.nPos, info.nMax, static_cast<int>(info.nPage)};
}

// In client coordinates of the window that holds the caret, so it can be compared directly with
// the points that a viewer gives for its characters.
POINT systemCaretPosition() {
    POINT p{};
    GetCaretPos(&p);
    return p;
}

/// Records the lines beside which the ruler was painted.
class RulerSpy : public TestViewer {
public:
    using TestViewer::TestViewer;
    // Updates first so that pending paints are recorded, then empties the list, so each call tells
    // only of paints since the one before.
    std::vector<Index> takeLines() {
        update();
        return std::exchange(lines_, {});
    }

private:
    void drawIndicatorMargin(Index line, rudik::win32::gdi::DC&, const RECT&) override { lines_.push_back(line); }

    // In the order of painting and with duplicates kept, so that a line painted twice makes the
    // list longer.
    std::vector<Index> lines_;
};

/// The current line takes the colour of tips, which in some themes is that of windows.
class TintedTips {
public:
    static constexpr COLORREF TINT = RGB(255, 255, 200);

    TintedTips() { set(TINT); }
    ~TintedTips() { set(original_); }

private:
    // SetSysColors acts on the whole desktop, not only on this process, which is why the
    // destructor has to set the old colour again. The settings are updated after the change, when
    // the new colour is in place.
    static void set(COLORREF color) {
        const int index = COLOR_INFOBK;
        SetSysColors(1, &index, &color);
        layout::updateSystemSettings();
    }

    // Initialised before the constructor's body sets the tint, so it holds the colour found at the
    // start.
    const COLORREF original_ = GetSysColor(COLOR_INFOBK);
};

// TintedTips is the first base, so the tint is set before the fixture is built and taken back only
// after the fixture is gone.
class ViewerPaintingTest : protected TintedTips, public test::ViewerTest {
protected:
    // Place of a second viewer. The random session makes the first one at most 350 + 50 = 400
    // wide, so the two never overlap.
    static constexpr RECT BESIDE{400, 0, 640, 240};

    /// As a file is opened: read into an empty document with the viewer frozen, and the caret put back at the start
    /// before the viewer paints.
    void open(StringView text) {
        setText(L"");
        {
            // The inner scope ends before update(), so the viewer is thawed by the time it is
            // asked to paint.
            const AutoFreeze freeze(&viewer);
            document.replace(document.region(), text);
            caret.moveTo(Position::ORIGIN);
        }
        viewer.update();
    }
};

TEST_F(ViewerPaintingTest, ScrollBarsMoveByLinesAndPagesAndStopAtTheEnds) {
    // The bottom of 70,001 lines lies past 65,535, more than the 16-bit position in a WM_VSCROLL
    // message can carry.
    setText(String(200, L'x') + L'\n' + numberedLines(70'000));
    const int columns = viewer.numberOfVisibleColumns();
    // Each code starts where the last one left the bar, so the order counts. With a maximum of 200
    // the bar stops at 200 - columns + 1, and one more SB_LINERIGHT leaves it there.
    for (const auto& [code, expected] : {std::pair{SB_PAGERIGHT, columns},
                                         {SB_LINELEFT, columns - 1},
                                         {SB_RIGHT, 201 - columns},
                                         {SB_LINERIGHT, 201 - columns},
                                         {SB_LEFT, 0}}) {
        viewer.sendMessage(WM_HSCROLL, code);
        EXPECT_EQ(scrollBar(viewer, SB_HORZ).position, expected) << code;
    }
    const int page = viewer.numberOfVisibleLines();
    // Again a chain: up from 0 stays at 0, a page and a line down give page + 1, and a page up
    // from there gives 1.
    for (const auto& [code, expected] : {std::pair{SB_LINEUP, 0},
                                         {SB_PAGEDOWN, page},
                                         {SB_LINEDOWN, page + 1},
                                         {SB_PAGEUP, 1},
                                         {SB_BOTTOM, 70'001 - page},
                                         {SB_TOP, 0}}) {
        viewer.sendMessage(WM_VSCROLL, code);
        EXPECT_EQ(scrollBar(viewer, SB_VERT).position, expected) << code;
        // Lines do not wrap here, so each is one visual line and the bar's position is also the
        // first visible line.
        EXPECT_EQ(viewer.scrollInfo().firstVisibleLine, static_cast<Index>(expected));
    }
}

TEST_F(ViewerPaintingTest, TheBottomIsReachedThoughTheLastPageBringsUpAScrollBar) {
    setText(L"first\n");
    // The wide line is the last but one, far out of sight, so its width does not count yet; the
    // assertion below makes sure of that. Scrolling down brings it in, and the horizontal bar then
    // takes height from the page. The position has to move on, or the last line would stay below
    // the window.
    kernel::insert(document, {1, 0}, numberedLines(100) + String(200, L'x') + L"\nlast");
    viewer.update();
    ASSERT_EQ(viewer.scrollInfo().horizontal.limit(), 0);
    viewer.onVScroll(SB_BOTTOM);
    EXPECT_EQ(viewer.scrollInfo().firstVisibleLine + viewer.numberOfVisibleLines(), document.numberOfLines());
}

TEST_F(ViewerPaintingTest, ListenersHearOnlyOfRealScrolls) {
    struct : IViewportListener {
        void viewportChanged(bool horizontal, bool vertical) override {
            // A call for both directions logs only h, and one for neither logs a question mark,
            // which would fail the comparison.
            log += horizontal ? 'h' : vertical ? 'v' : '?';
        }
        std::string log;
    } listener;
    setText(String(200, L'x') + numberedLines(100));
    viewer.addViewportListener(listener);
    // Only two of these calls move the view. The first is held at the origin, the second gives h,
    // the locked one does nothing, scrollTo(-1, 5) gives v because -1 leaves that axis alone, and
    // the last asks for the position already reached.
    viewer.scroll(-1, -1, false);
    viewer.scroll(2, 0, false);
    viewer.lockScroll();
    viewer.scroll(2, 0, false);
    viewer.unlockScroll();
    viewer.scrollTo(-1, 5, false);
    viewer.scrollTo(2, 5, false);
    // The listener is a local, so it has to be taken off while it still exists.
    viewer.removeViewportListener(listener);
    EXPECT_EQ(listener.log, "hv");
}

TEST_F(ViewerPaintingTest, EditsAboveTheWindowKeepTheSameTextInView) {
    setText(numberedLines(100));
    // Otherwise showing the caret after an edit could scroll the view and hide whether the viewer
    // itself keeps its place.
    caret.enableAutoShow(false);
    viewer.scrollTo(-1, 50, true);
    const auto topLine = [&] { return document.line(viewer.scrollInfo().firstVisibleLine); };
    kernel::erase(document, {{10, 0}, {30, 0}});
    EXPECT_EQ(topLine(), L"50 line");
    kernel::insert(document, {5, 0}, L"\n\n\n");
    EXPECT_EQ(topLine(), L"50 line");
    EXPECT_EQ(scrollBar(viewer, SB_VERT).position, 33);
    kernel::erase(document, {{3, 0}, document.region().second});
    EXPECT_EQ(topLine(), L"0 line");
    EXPECT_TRUE(equalsFullRepaint(viewer));
}

TEST_F(ViewerPaintingTest, ANewViewerCanShowTheSameTextBeforeItHasASize) {
    for (const int wrap : {0, 1}) {
        configure([&](auto& c) { c.lineWrapMode = wrap; });
        setText(String(200, L'x') + L'\n' + numberedLines(100));
        viewer.scrollTo(3, 50, true);
        TestViewer other(viewer);
        other.create(parent.get(), {}, TestViewer::STYLE);
        other.setConfiguration(&viewer.configuration(), nullptr);
        // The new viewer still has an empty rectangle, so it has no page to measure by; the
        // position taken here has to survive until move() gives it a size. The configuration comes
        // first, as wrapping decides what a vertical position means.
        other.scrollLike(viewer);
        other.move(BESIDE);
        other.update();
        EXPECT_EQ(other.scrollInfo().firstVisibleLine, viewer.scrollInfo().firstVisibleLine);
        // Wrapped lines leave nothing to scroll sideways, so the 3 asked for above counts only
        // without wrapping.
        EXPECT_EQ(scrollBar(other, SB_HORZ).position, wrap ? 0 : 3);
    }
}

TEST_F(ViewerPaintingTest, FrozenViewersCatchUpOnceWithEditsAndMissedPaints) {
    setText(numberedLines(100));
    TestViewer other(viewer);
    other.create(parent.get(), BESIDE, TestViewer::STYLE);
    other.update();
    const Picture before(other);
    // Nothing is frozen yet, so this call has no freeze to undo. It must not upset the freeze and
    // unfreeze that follow, after which the viewer has to paint again.
    viewer.unfreeze(true);
    viewer.freeze(true);
    other.freeze(false);
    kernel::insert(document, {2, 0}, L"new\n");
    viewer.unfreeze(true);
    EXPECT_TRUE(equalsFullRepaint(viewer));
    // This viewer is still frozen: it keeps its old picture and a maximum of 99, for 100 lines,
    // though the document now has 101.
    other.update();
    EXPECT_TRUE(before.equals(Picture(other)));
    EXPECT_EQ(scrollBar(other, SB_VERT).maximum, 99);

    // The paint asked for here is missed because of the freeze, so unfreezing has to make up for
    // it as well as for the edit.
    other.invalidateRect();
    other.update();
    other.unfreeze(false);
    EXPECT_EQ(scrollBar(other, SB_VERT).maximum, 100);
    EXPECT_TRUE(equalsFullRepaint(other));
}

TEST_F(ViewerPaintingTest, TypingPaintsOneLineAndAPageDownEachLineOnce) {
    setText(numberedLines(1000));
    RulerSpy spy(presentation);
    spy.create(parent.get(), BESIDE, TestViewer::STYLE);
    spy.setFocus();
    spy.caret().moveTo({3, 0});
    // Throws away what creating the viewer and moving the caret painted, so the next call tells of
    // the typing alone.
    spy.takeLines();
    spy.sendMessage(WM_CHAR, L'a');
    EXPECT_EQ(spy.takeLines(), std::vector<Index>{3});
    spy.onVScroll(SB_PAGEDOWN);
    // The extra one is for a line cut off by the bottom edge, which numberOfVisibleLines() may
    // leave out. A line painted twice would go over the limit.
    EXPECT_LE(spy.takeLines().size(), spy.numberOfVisibleLines() + 1);
}

// In a long wrapped line an edit, and the brackets that the caret moves between, paint again only the sublines that
// they change, and those show what a full repaint shows.
TEST_F(ViewerPaintingTest, AnEditInALongWrappedLinePaintsOnlyTheSublinesItChanges) {
    configure([](auto& c) { c.lineWrapMode = 1; });
    String text;
    for (int i = 0; text.size() < 20000; ++i)
        text += L"f(" + std::to_wstring(i % 7) + L") + word" + std::to_wstring(i % 5) + L' ';
    setText(text);
    const int pitch = viewer.textRenderer().linePitch();
    // Typed over, into and out of the text shown, at the top of the window and further down.
    const struct {
        Index first, last;
        StringView text;
    } edits[] = {{150, 151, L"g"}, {160, 160, L"xy"}, {300, 305, L""}, {5, 6, L"w"}, {420, 420, L"(("}};
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.first);
        caret.moveTo({0, edit.first});
        // Paints what the caret's move made invalid, so that the area measured below comes from
        // the replacement alone.
        viewer.update();
        document.replace({{0, edit.first}, {0, edit.last}}, edit.text);
        RECT invalid{};
        // Has to be read before equalsFullRepaint, while the area is still waiting to be painted.
        GetUpdateRect(viewer.get(), &invalid, FALSE);
        EXPECT_LE(invalid.bottom - invalid.top, 4 * pitch);
        EXPECT_TRUE(equalsFullRepaint(viewer));
    }
}

TEST_F(ViewerPaintingTest, RulerWidensForAFifthDigitAndNumbersOnlyFirstSublines) {
    setText(numberedLines(9999));
    const int width = viewer.verticalRulerWidth();
    kernel::insert(document, {0, 0}, String(100, L'x') + L'\n');
    EXPECT_EQ(viewer.verticalRulerWidth(), width + viewer.textRenderer().averageCharacterWidth());

    configure([](auto& c) { c.lineWrapMode = 1; });
    // Starts right of the 15-pixel indicator margin and reaches down over the one-pixel top margin
    // and one line, so it frames the number at the top.
    const RECT topNumber{15, 0, viewer.verticalRulerWidth() - 1, 1 + viewer.textRenderer().linePitch()};
    // The count of white pixels when no number is drawn; the top is 0, so the bottom is also the
    // height.
    const int blank = (topNumber.right - topNumber.left) * topNumber.bottom;
    viewer.scrollTo(0, 0, true);
    viewer.update();
    EXPECT_LT(Picture(viewer).count(topNumber, RGB(255, 255, 255)), blank);
    viewer.scroll(0, 1, true);
    EXPECT_EQ(Picture(viewer).count(topNumber, RGB(255, 255, 255)), blank);
}

TEST_F(ViewerPaintingTest, CurrentLineAndSelectionShowWhichViewerHasTheFocus) {
    // The spaces after two put column 6 on bare background, so the pixel read there is never part
    // of a letter.
    setText(L"one\ntwo      \nthree");
    TestViewer other(viewer);
    other.create(parent.get(), BESIDE, TestViewer::STYLE);
    const auto colorOfSecondLine = [&](TestViewer& shown) {
        shown.update();
        // pointAt measures in the fixture's viewer. Both viewers show the same text from the top,
        // so the same client point serves for the other one.
        return Picture(shown).at(pointAt({1, 6}));
    };
    caret.moveTo({1, 0});
    EXPECT_EQ(colorOfSecondLine(viewer), TINT);
    EXPECT_EQ(colorOfSecondLine(other), GetSysColor(COLOR_WINDOW));
    other.setFocus();
    EXPECT_EQ(colorOfSecondLine(viewer), GetSysColor(COLOR_WINDOW));
    caret.extendSelection({2, 0});
    EXPECT_EQ(colorOfSecondLine(viewer), GetSysColor(COLOR_INACTIVECAPTION));
    viewer.setFocus();
    EXPECT_EQ(colorOfSecondLine(viewer), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(ViewerPaintingTest, SystemCaretShowsInALineThatBeginsAboveTheWindowAndIsParkedOutOfSight) {
    configure([](auto& c) { c.lineWrapMode = 1; });
    setText(String(2000, L'x'));
    caret.moveTo({0, 2000});
    // Makes sure that the line begins above the window, without which the test would prove
    // nothing.
    ASSERT_GT(viewer.scrollInfo().firstVisibleSubline, 0u);
    const POINT expected = viewer.clientXYForCharacter({0, 2000}, true);
    EXPECT_EQ(systemCaretPosition().x, expected.x);
    EXPECT_EQ(systemCaretPosition().y, expected.y);
    viewer.scrollTo(-1, 0, true);
    // Parked one line height above the client area, where no part of it can show.
    EXPECT_EQ(systemCaretPosition().y, -viewer.textRenderer().linePitch());
}

TEST_F(ViewerPaintingTest, ScrollingAllowsForTheSublinesOfLinesNotYetSeen) {
    configure([](auto& c) { c.lineWrapMode = 1; });
    setText(numberedLines(100) + String(100, L'x') + L'\n' + numberedLines(100) + String(100, L'x'));
    viewer.scrollTo(-1, 100, true);
    viewer.scroll(0, -1, true);
    EXPECT_EQ(viewer.scrollInfo().firstVisibleLine, 99u);
    EXPECT_EQ(viewer.scrollInfo().firstVisibleSubline, viewer.textRenderer().lineLayout(99).numberOfSublines() - 1);
    // The last line wraps too and is first seen here, so the limit grows during the scroll and the
    // position has to follow it.
    viewer.onVScroll(SB_BOTTOM);
    EXPECT_EQ(viewer.scrollInfo().vertical.position, viewer.scrollInfo().vertical.limit());
}

// A long line shows before all of it is laid out as it shows after. The rest is laid out once the viewer is idle, and
// the scroll bars then reach it.
TEST_F(ViewerPaintingTest, ALongLineShowsBeforeTheRestOfItIsLaidOut) {
    String text;
    for (int i = 0; text.size() < 200000; ++i)
        text += L"f(" + std::to_wstring(i % 7) + L") + word" + std::to_wstring(i % 5) + L' ';
    for (const int wrap : {0, 1}) {
        SCOPED_TRACE(wrap);
        configure([&](auto& c) { c.lineWrapMode = wrap; });
        open(text + L"\nshort");
        const TextViewer::Renderer& renderer = viewer.textRenderer();
        // Without this the test could pass on a line that was laid out whole from the start.
        ASSERT_FALSE(renderer.lineLayout(0).isComplete());
        const Picture before(viewer);
        const ScrollAxis bar = scrollBar(viewer, wrap ? SB_VERT : SB_HORZ);
        // Waits at most 100 times 50 ms, five seconds in all. A message ends a wait early and is
        // dispatched below, which gives the viewer its chance to lay out the rest.
        for (int wait = 0; wait < 100 && renderer.hasIncompleteLayouts(); ++wait) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
                DispatchMessageW(&message);
        }
        ASSERT_TRUE(renderer.lineLayout(0).isComplete());
        viewer.update();
        // Compared before any full repaint, so it shows that completing the layout changed nothing
        // in view.
        EXPECT_TRUE(before.equals(Picture(viewer)));
        EXPECT_TRUE(equalsFullRepaint(viewer));
        const ScrollAxis after = scrollBar(viewer, wrap ? SB_VERT : SB_HORZ);
        EXPECT_LT(bar.maximum, after.maximum);
        if (wrap)
            EXPECT_EQ(after.maximum, static_cast<int>(renderer.numberOfVisualLines()) - 1);
        else
            EXPECT_EQ(after.maximum, renderer.longestLineWidth() / renderer.averageCharacterWidth());
    }
}

// A window that shows more of a long wrapped line than its beginning has the rest laid out before it paints.
TEST_F(ViewerPaintingTest, AWindowTallerThanALinesBeginningPaintsTheRestAtOnce) {
    // Has to be in place before the text is set. The line built below has at least 30,000
    // characters, more than the 20,000 given here.
    const test::ShorterLongLines shorter(20000, 100);
    // Sublines much wider than the window, so that the beginning is a few of them.
    configure([](auto& c) {
        c.lineWrapMode = 1;
        c.lineWrapWidth = 5000;
    });
    String text;
    for (int i = 0; text.size() < 30000; ++i)
        text += L"word" + std::to_wstring(i % 10) + L' ';
    open(text + L"\nshort");
    const Picture first(viewer);
    // No messages are pumped between opening and this check, so the layout was finished by the
    // update inside open() and not by idle work.
    EXPECT_TRUE(viewer.textRenderer().lineLayout(0).isComplete());
    EXPECT_TRUE(equalsFullRepaint(viewer));
    EXPECT_TRUE(first.equals(Picture(viewer)));
}

/// Where a viewer shows its text: the column at its left edge, or its first visual line when lines wrap.
int placeOf(const TextViewer& viewer) {
    const ScrollInfo info = viewer.scrollInfo();
    return viewer.configuration().wrapsLines() ? info.vertical.position : info.horizontal.position;
}

/// Whether a viewer's scroll bar takes in the whole of what its renderer has laid out, and shows where it is.
void expectWholeRange(const TextViewer& viewer) {
    const TextViewer::Renderer& renderer = viewer.textRenderer();
    const bool wraps = viewer.configuration().wrapsLines();
    const ScrollAxis bar = scrollBar(viewer, wraps ? SB_VERT : SB_HORZ);
    EXPECT_EQ(bar.maximum, wraps ? static_cast<int>(renderer.numberOfVisualLines()) - 1
                                 : renderer.longestLineWidth() / renderer.averageCharacterWidth());
    EXPECT_EQ(bar.position, placeOf(viewer));
}

// A paste that makes a line laid out whole long enough to be laid out in part leaves it laid out whole, and the view
// where it was, in every viewer of the line.
TEST_F(ViewerPaintingTest, APasteThatMakesALineLongKeepsTheViewsInPlace) {
    const test::ShorterLongLines shorter(20000, 2000);
    for (const int wrap : {0, 1}) {
        SCOPED_TRACE(wrap);
        configure([&](auto& c) { c.lineWrapMode = wrap; });
        // Some 15,000 characters stay under the 20,000 given above, so the line starts out whole;
        // the 8,000 put in later take it over.
        setText(test::codeLikeText(15000) + L"\nshort");
        ASSERT_TRUE(viewer.textRenderer().lineLayout(0).isComplete());
        const Position at(0, 12000);
        caret.moveTo(at);
        // Puts column 12,000 ten columns from the left edge or, when wrapped, its subline at the
        // top; -1 leaves the other axis as it is.
        viewer.scrollTo(wrap ? -1 : 11990,
                        wrap ? static_cast<int>(viewer.textRenderer().lineLayout(0).subline(at.column)) : -1, true);
        TestViewer other(viewer);
        other.create(parent.get(), BESIDE, TestViewer::STYLE);
        other.setConfiguration(&viewer.configuration(), nullptr);
        other.scrollLike(viewer);
        other.update();
        const int place = placeOf(viewer);
        // The view has to be well inside the line, since a range cut back to the line's beginning
        // would then show as a changed place.
        ASSERT_GT(place, wrap ? 200 : 2000);
        ASSERT_EQ(placeOf(other), place);

        kernel::insert(document, {0, document.lineLength(0)}, test::codeLikeText(8000));
        test::pumpMessages();
        // Both viewers share the document but lay it out and scroll on their own, so each is
        // checked.
        for (const TestViewer* shown : {&viewer, &other}) {
            EXPECT_TRUE(shown->textRenderer().lineLayout(0).isComplete());
            EXPECT_EQ(placeOf(*shown), place);
            expectWholeRange(*shown);
        }
        const RECT area = viewer.caretArea();
        EXPECT_TRUE(PtInRect(&area, systemCaretPosition()));
        EXPECT_TRUE(equalsFullRepaint(viewer));
    }
}

// Edits that nothing reads in between, as under Replace All, leave the cache's layout of a line out of date; laid out
// again when it is read, a line laid out whole stays so, and the view where it was.
TEST_F(ViewerPaintingTest, EditsUnderAFrozenViewKeepALineLaidOutWholeAndTheViewInPlace) {
    const test::ShorterLongLines shorter(20000, 2000);
    for (const int wrap : {0, 1}) {
        SCOPED_TRACE(wrap);
        configure([&](auto& c) { c.lineWrapMode = wrap; });
        open(test::codeLikeText(30000) + L"\nshort");
        const TextViewer::Renderer& renderer = viewer.textRenderer();
        // The text is over the limit and opens laid out in part; the case to test is a line that
        // is already whole.
        ASSERT_TRUE(test::pumpUntil([&] { return !renderer.hasIncompleteLayouts(); }));
        viewer.update();
        viewer.scrollTo(wrap ? -1 : 15000, wrap ? static_cast<int>(renderer.numberOfVisualLines() / 2) : -1, true);
        const int place = placeOf(viewer);
        ASSERT_GT(place, wrap ? 200 : 2000);
        {
            // Nothing reads the layout between the five insertions, so it is brought up to date
            // only after the freeze ends. Column 10 lies before the part in view, so the text
            // shown shifts while the place must not.
            const AutoFreeze freeze(&viewer);
            for (int edit = 0; edit < 5; ++edit)
                kernel::insert(document, {0, 10}, L"x");
        }
        viewer.update();
        test::pumpMessages();
        EXPECT_TRUE(renderer.lineLayout(0).isComplete());
        EXPECT_EQ(placeOf(viewer), place);
        expectWholeRange(viewer);
        EXPECT_TRUE(equalsFullRepaint(viewer));
    }
}

// The thumb dragged to the far end of a line shown as far as its beginning shows that end, which has the rest laid out
// while the viewer paints; the scroll bar then takes in the whole line, with the thumb where the view is.
TEST_F(ViewerPaintingTest, TheThumbAtTheEndRightAfterOpeningLetsTheRangeTakeInTheWholeLine) {
    const test::ShorterLongLines shorter(20000, 2000);
    open(test::codeLikeText(30000) + L"\nshort");
    const TextViewer::Renderer& renderer = viewer.textRenderer();
    ASSERT_FALSE(renderer.lineLayout(0).isComplete());
    const ScrollAxis beginning = scrollBar(viewer, SB_HORZ);
    viewer.sendMessage(WM_HSCROLL, SB_RIGHT);
    // A bar's last position is maximum - page + 1: a maximum of 299 with a page of 50 stops at
    // 250. Here it is worked out from the range before the rest was laid out.
    ASSERT_EQ(viewer.scrollInfo().horizontal.position, beginning.maximum - beginning.pageSize + 1);
    EXPECT_TRUE(renderer.lineLayout(0).isComplete());
    // The bar may catch up only through a later message, so this waits for the maximum to change.
    EXPECT_TRUE(test::pumpUntil([&] { return scrollBar(viewer, SB_HORZ).maximum != beginning.maximum; }));
    expectWholeRange(viewer);
    EXPECT_EQ(placeOf(viewer), beginning.maximum - beginning.pageSize + 1);
    EXPECT_TRUE(equalsFullRepaint(viewer));
}

// So do the scroll bars when no timer is set yet: a long line newly come into view far to the right is laid out as far
// as its beginning before the paint, and the rest while the viewer paints it.
TEST_F(ViewerPaintingTest, TheScrollBarsTakeInALineThatAPaintLaysOutWhole) {
    const test::ShorterLongLines shorter(20000, 2000);
    setText(test::codeLikeText(30000) + L'\n' + numberedLines(300));
    const TextViewer::Renderer& renderer = viewer.textRenderer();
    ASSERT_TRUE(test::pumpUntil([&] { return !renderer.hasIncompleteLayouts(); }));
    viewer.update();
    viewer.scrollTo(15000, -1, true);
    kernel::insert(document, document.region().second, L'\n' + test::codeLikeText(40000));
    test::pumpMessages();
    // The new line is below the window and must not be laid out yet, or the scroll that follows
    // would not be the first to meet it.
    ASSERT_EQ(renderer.lineLayoutIfCached(301), nullptr);
    viewer.scrollTo(-1, 290, true);
    EXPECT_TRUE(renderer.lineLayout(301).isComplete());
    // The first line has some 30,000 characters and the new one 40,000, so a maximum above 30,000
    // has to come from the new line.
    EXPECT_TRUE(test::pumpUntil([&] { return scrollBar(viewer, SB_HORZ).maximum > 30000; }));
    expectWholeRange(viewer);
    EXPECT_EQ(placeOf(viewer), 15000);
    EXPECT_TRUE(equalsFullRepaint(viewer));
}

TEST_F(ViewerPaintingTest, HostileTextAndAHugeLineAreDrawn) {
    for (const int wrap : {0, 1}) {
        configure([&](auto& c) { c.lineWrapMode = wrap; });
        setText(String(L"\xD800 \xDC00 \x01\x1B\0\x7F \xDBFF\xDFFF \xFFFF\n", 16) + String(1'000'000, L'm'));
        caret.select({0, 1}, {1, 1'000'000});
        const RECT area = viewer.caretArea();
        EXPECT_TRUE(PtInRect(&area, systemCaretPosition()));
        EXPECT_TRUE(equalsFullRepaint(viewer));
    }
}

/// The parameter is whether lines wrap, and their alignment.
class RandomSessionTest : public ViewerPaintingTest, public testing::WithParamInterface<std::pair<int, Alignment>> {
protected:
    // Gives 0 to limit - 1. The limit must not be 0, as it is the divisor.
    Index below(Index limit) { return random_() % limit; }
    // Takes the same reach both ways: around(3) draws 0 to 6 and subtracts 3, giving -3 to 3.
    int around(int reach) { return static_cast<int>(below(2 * reach + 1)) - reach; }

    /// Mostly in sight or near it.
    Position somePosition() {
        // From 7 lines above the first visible line to 17 below it; cast to int because the sum
        // can go below 0.
        const int close = static_cast<int>(viewer.scrollInfo().firstVisibleLine) + 5 + around(12);
        // One time in eight a line from the first thousand, otherwise the near one raised to at
        // least 0. Either is then held to the last line.
        const Index line = std::min(below(8) == 0 ? below(1000) : std::max(close, 0), document.numberOfLines() - 1);
        // The + 1 lets the column fall at the end of the line and keeps below() from a limit of 0
        // on an empty line.
        return {line, below(document.lineLength(line) + 1)};
    }

    String someText(Index pieces) {
        static constexpr StringView PIECES[] = {
            L"\n", L"\n", L"\n\n", L"if ",    L"(42)",  L"\t",
            L"/*", L"*/", L"'",    L"日本語", L"שלום ", L"a long run of plain words that will wrap "};
        String text;
        while (pieces-- > 0)
            text += PIECES[below(std::size(PIECES))];
        return text;
    }

    void act() {
        const Position from = somePosition(), to = somePosition();
        // Stores the choice in action, from which the test names it in its failure message, and
        // switches on the same value.
        switch (const Index choice = below(12); action = choice) {
        case 0:
        case 1:
            return kernel::insert(document, from, someText(1 + below(12)));
        case 2:
            // Fills up a document that deletions have worn down, so later steps still have
            // something to scroll. Otherwise none to two pieces replace the range, none being a
            // plain deletion; from may lie after to.
            if (document.numberOfLines() < 40)
                return kernel::insert(document, from, someText(1500));
            return document.replace({from, to}, someText(below(3)));
        case 3:
            return type(L"x");
        case 4:
            return viewer.scroll(around(3), around(3), false);
        case 5:
            return viewer.scroll(0, around(40), below(2));
        case 6:
            return caret.clearSelection().moveTo(from);
        case 7:
            return caret.extendSelection(to);
        case 8:
            return caret.isSelectionRectangle() ? caret.endRectangleSelection() : caret.beginRectangleSelection();
        case 9:
            if (document.numberOfUndoableChanges() > 0)
                document.undo();
            return;
        case 10:
            return viewer.move({0, 0, 350 + around(50), 200 + around(40)});
        default:
            SetFocus(below(3) == 0 ? parent.get() : viewer.get());
        }
    }

    // The assertions return from this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop at the first bad step.
    static void checkViewer(TextViewer& shown) {
        ASSERT_TRUE(equalsFullRepaint(shown));
        const ScrollInfo info = shown.scrollInfo();
        int visualLines = 0;
        for (Index line = 0; line < shown.document().numberOfLines(); ++line) {
            // At the first visible line, the sublines of all lines before it plus its own first
            // visible subline must give the scroll position. With 1 and 3 sublines before it and
            // subline 1 at the top, that is 1 + 3 + 1 = 5.
            ASSERT_TRUE(line != info.firstVisibleLine ||
                        visualLines + static_cast<int>(info.firstVisibleSubline) == info.vertical.position);
            visualLines += shown.textRenderer().numberOfSublinesOfLine(line);
        }
        ASSERT_EQ(info.vertical.maximum, visualLines - 1);
        ASSERT_LE(info.vertical.position, info.vertical.limit());
        ASSERT_LE(info.horizontal.position, info.horizontal.limit());
        ASSERT_EQ(scrollBar(shown, SB_VERT).position, info.vertical.position);
        ASSERT_EQ(scrollBar(shown, SB_VERT).maximum, info.vertical.maximum);
        ASSERT_EQ(scrollBar(shown, SB_HORZ).position, info.horizontal.position);
    }

    Index action = 0;

private:
    // The shuffle flag counts as 0 or 1, so a plain run has seed 7 and repeats the same session,
    // while a shuffled run varies with the test program's seed.
    std::mt19937 random_{7u + testing::UnitTest::GetInstance()->random_seed() * GTEST_FLAG_GET(shuffle)};
};

TEST_P(RandomSessionTest, PictureAndScrollStateMatchTheDocument) {
    const auto [wrap, alignment] = GetParam();
    if (alignment == Alignment::ALIGN_RIGHT)
        viewer.toggleReadingDirection();
    configure([&](auto& c) { c.lineWrapMode = wrap, c.alignment = alignment; });
    setText(someText(1500));
    TestViewer other(viewer);
    other.create(parent.get(), BESIDE, TestViewer::STYLE);
    // A selection of its own, which edits made through the first viewer have to carry along in the
    // shared document.
    other.caret().select({20, 0}, {24, 0});

    for (int step = 0; step < 60; ++step) {
        testing::Message actions;
        {
            // Freezes the viewer in about one step of four. The scope ends before the checks, so
            // they see a viewer that has caught up with all the step's actions.
            const AutoFreeze freeze(below(4) == 0 ? &viewer : nullptr);
            actions << "step " << step << (viewer.isFrozen() ? ", frozen:" : ":");
            for (Index n = 1 + below(3); n > 0; --n) {
                act();
                actions << ' ' << action;
            }
        }
        document.insertUndoBoundary();
        ASSERT_NO_FATAL_FAILURE(checkViewer(viewer)) << actions;
        ASSERT_NO_FATAL_FAILURE(checkViewer(other)) << actions << ", the other viewer";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RandomSessionTest,
                         testing::Values(std::pair{0, Alignment::ALIGN_LEFT}, std::pair{1, Alignment::ALIGN_LEFT},
                                         std::pair{0, Alignment::ALIGN_RIGHT}, std::pair{1, Alignment::ALIGN_RIGHT},
                                         std::pair{0, Alignment::ALIGN_CENTER}));

} // namespace
} // namespace tessaline::viewers
