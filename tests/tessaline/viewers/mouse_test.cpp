/*
 * Plays mouse messages into a live viewer and checks what they select, scroll, invoke or show. The
 * order of messages matters: a press starts a reaction, later moves continue it, and a release or
 * the loss of the mouse capture can end it. Scrolling that goes on while the mouse rests needs
 * messages to run, so those tests wait in pumpUntil for the top line to change. CountingLinks
 * supplies hyperlinks whose tips and invocations can be counted.
 */
#include "tessaline/viewers/default_mouse_input_strategy.hpp"

#include "tessaline/viewers/selection.hpp"
#include "tests/support/mouse_fixture.hpp"

namespace tessaline::viewers {
namespace {

using kernel::Position;
using kernel::Region;
using test::MouseTest;
using test::pumpUntil;

/// Makes the first four characters of line 1 a hyperlink, and counts its uses.
struct CountingLinks : presentation::hyperlink::IHyperlinkDetector {
    struct Link : presentation::hyperlink::IHyperlink {
        explicit Link(const CountingLinks& links) : IHyperlink({0, 4}), counts(links) {}
        String getTipText() const override { return std::to_wstring(++counts.tips); }
        void invoke() const override { ++counts.invocations; }

        // The counts live in the detector, so they carry on when a link is made anew. The detector
        // has to outlive its links.
        const CountingLinks& counts;
    };

    std::unique_ptr<presentation::hyperlink::IHyperlink>
    nextHyperlink(const kernel::Document&, Index line, presentation::hyperlink::ColumnRange columns) const override {
        return line == 1 && columns.beginning == 0 ? std::make_unique<Link>(*this) : nullptr;
    }

    // Mutable because the overrides that do the counting are const.
    mutable int tips = 0, invocations = 0;
};

bool isOriginMarkShown() {
    // FindWindowW gives null if there is no such window, and IsWindowVisible then returns false,
    // so a missing mark and a hidden one look alike.
    return IsWindowVisible(FindWindowW(L"AutoScrollOriginMark", nullptr));
}

TEST_F(MouseTest, SelectsByCharactersWordsAndLines) {
    setText(L"one two three\nfour five\nsix");
    // An x of 2 lies in the vertical ruler, where a press selects whole lines.
    const auto ruler = [this](Index line) { return POINT{2, pointAt({line, 0}).y}; };
    const struct {
        const char* name;
        POINT from, to;
        WPARAM keys;
        Region expected;
    } cases[] = {
        {"click", over({1, 2}), over({1, 2}), 0, Region({1, 2})},
        {"backwards", over({1, 2}), over({0, 5}), 0, {{1, 2}, {0, 5}}},
        {"below the text", over({0, 1}), {300, 200}, 0, {{0, 1}, {2, 3}}},
        {"shift keeps the anchor", over({2, 1}), over({2, 1}), MK_SHIFT, {{1, 6}, {2, 1}}},
        {"word", over({0, 5}), over({0, 6}), MK_CONTROL, {{0, 4}, {0, 7}}},
        {"words forwards", over({0, 5}), over({1, 1}), MK_CONTROL, {{0, 4}, {1, 4}}},
        {"words backwards", over({1, 1}), over({0, 5}), MK_CONTROL, {{1, 4}, {0, 4}}},
        {"words stop at the line's end", over({0, 5}), over({0, 13}), MK_CONTROL, {{0, 4}, {0, 13}}},
        {"words stop at the line's beginning", over({2, 1}), over({1, 0}), MK_CONTROL, {{2, 3}, {1, 0}}},
        {"words from the anchor", over({0, 1}), over({0, 1}), MK_CONTROL | MK_SHIFT, {{1, 9}, {0, 0}}},
        {"line", ruler(0), ruler(0), 0, {{0, 0}, {1, 0}}},
        {"lines to the last", ruler(1), ruler(2), 0, {{1, 0}, {2, 3}}},
        {"lines upwards", ruler(1), ruler(0), 0, {{2, 0}, {0, 0}}},
        {"lines from the anchor", ruler(2), ruler(2), MK_SHIFT, {{1, 0}, {2, 3}}},
        {"out of the ruler", ruler(0), over({1, 2}), 0, {{0, 0}, {1, 2}}},
    };
    // In word and line selection the unit first pressed stays selected whichever way the mouse
    // goes. From "two" forwards the anchor is its start, (0, 4); from "four" back to "two" it is
    // the far end of "four", (1, 4).
    for (const auto& [name, from, to, keys, expected] : cases) {
        SCOPED_TRACE(name);
        caret.moveTo({1, 6});
        mouse(WM_LBUTTONDOWN, from, MK_LBUTTON | keys);
        mouse(WM_MOUSEMOVE, to, MK_LBUTTON | keys);
        mouse(WM_LBUTTONUP, to, keys);
        // With the button up, a move must leave the selection as it is.
        mouse(WM_MOUSEMOVE, over({0, 10}));
        EXPECT_EQ(caret.selectedRegion(), expected);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(MouseTest, DoubleClickSelectsWordsThroughAnEdit) {
    setText(L"one\ntwo three four");
    click(over({1, 5}));
    mouse(WM_LBUTTONDBLCLK, over({1, 5}), MK_LBUTTON);
    EXPECT_EQ(selectedString(caret), L"three");
    mouse(WM_MOUSEMOVE, over({1, 11}), MK_LBUTTON);
    EXPECT_EQ(selectedString(caret), L"three four");

    // Takes away the word that the drag began with, and all else after "one", while the button is
    // still down. The drag has to go on from what is left, not from its old positions.
    kernel::erase(document, {{0, 3}, {1, 14}});
    mouse(WM_MOUSEMOVE, over({0, 1}), MK_LBUTTON);
    EXPECT_EQ(selectedString(caret), L"one");
}

TEST_F(MouseTest, AltSelectsARectangleAndAClickOnItOnlyPlacesTheCaret) {
    setText(L"abcd\nefgh");
    {
        // Alt counts at the press: the moves after this scope still drag out a rectangle.
        const test::HeldKeys alt{VK_MENU};
        mouse(WM_LBUTTONDOWN, over({0, 1}), MK_LBUTTON);
    }
    mouse(WM_MOUSEMOVE, over({1, 3}), MK_LBUTTON);
    mouse(WM_LBUTTONUP, over({1, 3}));
    EXPECT_TRUE(selectedString(caret).starts_with(L"bc\nfg"));

    mouse(WM_LBUTTONDOWN, over({0, 2}), MK_LBUTTON);
    // A press on the selection leaves it standing; the release, with no move in between, reduces
    // it to the caret.
    EXPECT_FALSE(caret.isSelectionEmpty());
    mouse(WM_LBUTTONUP, over({0, 2}));
    EXPECT_EQ(caret.selectedRegion(), Region({0, 2}));
    EXPECT_FALSE(caret.isSelectionRectangle());
}

TEST_F(MouseTest, HoldingTheButtonBelowTheWindowScrollsUntilTheCaptureGoes) {
    setText(test::numberedLines(100));
    mouse(WM_LBUTTONDOWN, over({1, 0}), MK_LBUTTON);
    moveCursor({100, VIEWER_RECT.bottom + 5 * pitch()});
    // The cursor now rests below the window, so the view has to scroll by itself as messages are
    // pumped.
    ASSERT_TRUE(pumpUntil([&] { return topLine() > 15; }));
    EXPECT_EQ(caret.anchor().position(), Position(1, 0));
    EXPECT_GT(caret.line(), 15u);

    ReleaseCapture();
    const Region selection = caret.selectedRegion();
    // The message still reports a pressed button, but the drag ended with the capture.
    mouse(WM_MOUSEMOVE, {100, 20}, MK_LBUTTON);
    EXPECT_EQ(caret.selectedRegion(), selection);
}

TEST_F(MouseTest, CtrlClickFollowsTheLinkOfTheClickedLine) {
    setText(L"plain text\nlink text");
    const auto links = std::make_shared<CountingLinks>();
    presentation.setHyperlinkDetector(links);
    click(over({1, 2}), MK_CONTROL);
    EXPECT_EQ(links->invocations, 1);
    EXPECT_EQ(caret.selectedRegion(), Region({0, 0}));

    click(over({1, 2}));
    click(over({0, 2}), MK_CONTROL);
    EXPECT_EQ(links->invocations, 1);
    EXPECT_EQ(selectedString(caret), L"plain");
}

TEST_F(MouseTest, CursorAndTipFollowWhatIsPointedAt) {
    setText(L"plain text\nlink text");
    const auto links = std::make_shared<CountingLinks>();
    presentation.setHyperlinkDetector(links);
    const auto showsArrow = [this](POINT p) {
        moveCursor(p);
        // Has the viewer choose its cursor at once, so that GetCursor below answers for the new
        // place.
        viewer.sendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(viewer.get()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor() == LoadCursorW(nullptr, IDC_ARROW);
    };
    caret.select({0, 0}, {0, 4});
    EXPECT_TRUE(showsArrow({2, 5}));
    EXPECT_FALSE(showsArrow(over({0, 8})));
    EXPECT_TRUE(showsArrow(over({0, 2})));

    // Two places on the same link ask for its tip once. These calls are made for their effect; the
    // result does not matter.
    showsArrow(over({1, 1}));
    showsArrow(over({1, 2}));
    EXPECT_EQ(links->tips, 1);
    kernel::insert(document, {1, 9}, L"!"); // Makes the link anew, perhaps at the same address.
    showsArrow(over({1, 2}));
    EXPECT_EQ(links->tips, 2);
}

TEST_F(MouseTest, WheelScrollsBySystemLines) {
    setText(test::numberedLines(2000));
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    const auto turn = [this](int notches) { mouse(WM_MOUSEWHEEL, {100, 100}, MAKEWPARAM(0, notches * WHEEL_DELTA)); };
    turn(-100); // Times the lines, this does not fit 16 bits.
    turn(1);
    EXPECT_EQ(topLine(), 99 * static_cast<int>(lines));

    viewer.scrollTo(0, 0, false);
    // One unit is 1/120 of a notch, or 1/40 of a line at 3 lines a notch, so the remainder has to
    // be kept from message to message.
    for (int i = 0; i < WHEEL_DELTA; ++i)
        mouse(WM_MOUSEWHEEL, {100, 100}, MAKEWPARAM(0, -1));
    EXPECT_EQ(topLine(), static_cast<int>(lines)) << "The small steps of a touchpad add up.";

    viewer.scrollTo(0, 0, false);
    // The setting reaches beyond this test, so the old value goes back in right after the turn.
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, WHEEL_PAGESCROLL, nullptr, 0);
    turn(-1);
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, lines, nullptr, 0);
    EXPECT_EQ(topLine(), static_cast<int>(viewer.numberOfVisibleLines()));
}

TEST_F(MouseTest, MiddleButtonScrollsTowardsTheMouse) {
    constexpr POINT ORIGIN{150, 100};
    mouse(WM_MBUTTONDOWN, ORIGIN, MK_MBUTTON);
    EXPECT_FALSE(isOriginMarkShown()) << "An empty document has nothing to scroll.";

    setText(test::numberedLines(500));
    mouse(WM_MBUTTONDOWN, ORIGIN, MK_MBUTTON);
    mouse(WM_MOUSEMOVE, {ORIGIN.x, ORIGIN.y + 16 * pitch()}, MK_MBUTTON);
    ASSERT_TRUE(pumpUntil([&] { return topLine() > 5; }));
    EXPECT_EQ(GetCursor(), AutoScrollOriginMark::cursor(AutoScrollOriginMark::CursorType::DOWNWARD));
    // After scrolling with the button held down, the release ends the scrolling.
    mouse(WM_MBUTTONUP, ORIGIN);
    EXPECT_FALSE(isOriginMarkShown());

    // Pressed and released on the spot, the button leaves the scrolling on, and it then follows
    // the mouse without any button.
    mouse(WM_MBUTTONDOWN, ORIGIN, MK_MBUTTON);
    mouse(WM_MBUTTONUP, ORIGIN);
    moveCursor({ORIGIN.x, 0});
    EXPECT_TRUE(pumpUntil([&] { return topLine() < 5; }));
}

TEST_F(MouseTest, AnythingElseEndsAnAutoScrollAndDoesNoMore) {
    setText(test::numberedLines(500));
    const std::function<void()> interruptions[] = {
        [&] {
            click({150, 50});
        },
        [&] {
            mouse(WM_MOUSEWHEEL, {150, 50}, MAKEWPARAM(0, -WHEEL_DELTA));
        },
        [&] { viewer.sendMessage(WM_KEYDOWN, VK_SHIFT); },
        [&] { parent.setFocus(); },
        [&] { ReleaseCapture(); },
        [&] { viewer.setMouseInputStrategy(nullptr, true); },
    };
    for (const auto& interrupt : interruptions) {
        SCOPED_TRACE(&interrupt - interruptions);
        mouse(WM_MBUTTONDOWN, {150, 100}, MK_MBUTTON);
        mouse(WM_MBUTTONUP, {150, 100});
        ASSERT_TRUE(isOriginMarkShown());
        interrupt();
        EXPECT_FALSE(isOriginMarkShown());
        EXPECT_EQ(GetCapture(), nullptr);
        // The event that ends the scrolling is used up by that: the click places no caret and the
        // wheel turns no line.
        EXPECT_EQ(topLine(), 0);
        EXPECT_EQ(caret.position(), Position::ORIGIN);
    }
}

} // namespace
} // namespace tessaline::viewers
