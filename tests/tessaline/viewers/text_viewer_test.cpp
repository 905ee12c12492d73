/*
 * Checks the viewer as a window and as an object that shares a document and a presentation with
 * other viewers. Messages go in through sendMessage, and the tests look at the text, the
 * configuration, the beeps or a log of strategy calls. Several tests destroy a viewer, its window,
 * its presentation or its document early and then go on using the rest, so the order of
 * destruction is part of what they check. The last two cover the colouring of JavaScript and the
 * search for an identifier at a position.
 */
#include "tessaline/viewers/text_viewer.hpp"

#include "tessaline/contentassist/content_assistant.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/viewers/mouse_input_strategy.hpp"
#include "tessaline/viewers/pointed_identifier.hpp"
#include "tests/support/pictures.hpp"
#include "tests/support/viewer_fixture.hpp"

#include <algorithm>
#include <array>

namespace tessaline::viewers {
namespace {

using kernel::Position;
using layout::Alignment;
using presentation::Color;
using test::TestViewer;
using TextViewerTest = test::ViewerTest;

TEST_F(TextViewerTest, RefusesBadCalls) {
    EXPECT_FALSE(viewer.create(parent.get(), VIEWER_RECT, TestViewer::STYLE));
    // This viewer has no window yet, and a strategy can be set only once there is one.
    EXPECT_THROW(TestViewer(presentation).setMouseInputStrategy(nullptr, true), IllegalStateException);
    EXPECT_THROW(viewer.redrawLines(3, 2), std::invalid_argument);

    VerticalRulerConfiguration centred, negative;
    centred.alignment = Alignment::ALIGN_CENTER;
    negative.lineNumbers.trailingMargin = -1;
    TextViewer::Configuration general;
    // Valid by itself, so it shows whether a bad ruler holds back the general settings too: the
    // tab width has to stay 8.
    general.tabWidth = 3;
    for (const auto& ruler : {centred, negative})
        EXPECT_THROW(viewer.setConfiguration(&general, &ruler), std::invalid_argument);
    EXPECT_EQ(viewer.configuration().tabWidth, 8);
    EXPECT_TRUE(viewer.verticalRulerConfiguration().lineNumbers.visible);
}

TEST_F(TextViewerTest, AnswersTheTextMessagesOfAnEditControl) {
    viewer.setText(L"ab\ncd");
    EXPECT_EQ(text(), L"ab\ncd");
    // The document keeps \n, but an edit control reports \r\n: 2 + 2 + 2 characters.
    EXPECT_EQ(viewer.sendMessage(WM_GETTEXTLENGTH), 6);
    for (const std::size_t capacity : {1, 4, 7, 20}) {
        // The buffer has one element more than the viewer is told of, and its # must survive. The
        // capacity includes the terminating null, so 4 leaves room for "ab\r" and 1 for an empty
        // string.
        String buffer(capacity + 1, L'#');
        const String expected = String(L"ab\r\ncd").substr(0, capacity - 1);
        EXPECT_EQ(viewer.sendMessage(WM_GETTEXT, capacity, buffer.data()), static_cast<LRESULT>(expected.size()));
        EXPECT_EQ(buffer.c_str(), expected);
        EXPECT_EQ(buffer.back(), L'#');
    }

    caret.select({0, 0}, {0, 1});
    // Each message works on what the one before it left. The cut removes "a" and with it the
    // selection, so the clear deletes the next character, "b"; the paste brings the "a" back, and
    // the undo takes it out again.
    for (const auto& [message, expected] :
         {std::pair{WM_CUT, L"b\ncd"}, {WM_CLEAR, L"\ncd"}, {WM_PASTE, L"a\ncd"}, {WM_UNDO, L"\ncd"}}) {
        viewer.sendMessage(message);
        EXPECT_EQ(text(), expected);
    }

    document.setReadOnly();
    viewer.setText(L"refused");
    viewer.sendMessage(WM_CUT);
    document.setReadOnly(false);
    document.narrowToRegion({{1, 1}, {1, 2}});
    viewer.sendMessage(WM_CLEAR);
    EXPECT_EQ(text(), L"\ncd");
    // One beep for each refused edit: setText and the cut while read-only, and the clear outside
    // the narrowing.
    EXPECT_EQ(viewer.beeps, 3);
}

TEST_F(TextViewerTest, FollowsTheStylesOfItsWindowButIsNeverMirrored) {
    // The mirroring bit is dropped, while right-to-left reading passes into the configuration.
    viewer.setExStyle(WS_EX_RTLREADING | WS_EX_LAYOUTRTL);
    EXPECT_EQ(viewer.getExStyle(), DWORD{WS_EX_RTLREADING});
    EXPECT_TRUE(viewer.configuration().isRightToLeft());
    EXPECT_EQ(viewer.configuration().alignment, Alignment::ALIGN_LEFT);

    TestViewer other(presentation);
    other.create(parent.get(), VIEWER_RECT, TestViewer::STYLE, WS_EX_LAYOUTRTL);
    EXPECT_EQ(other.getExStyle(), 0u);
}

TEST_F(TextViewerTest, ViewersComeAndGoInAnyOrder) {
    setText(L"/** @see */ total;\nto");
    const kernel::DocumentPartitioner* const partitioner = &document.partitioner();
    // Sorted to begin with, so that next_permutation goes through all 6 orders before it returns
    // false.
    std::array order{0, 1, 2};
    do {
        std::array<std::unique_ptr<TestViewer>, 3> viewers;
        for (auto& other : viewers) {
            other = std::make_unique<TestViewer>(viewer);
            other->create(parent.get(), {400, 0, 640, 240}, TestViewer::STYLE);
        }
        for (const int index : order) {
            TestViewer& other = *viewers[index];
            other.setFocus();
            other.caret().moveTo({1, 2});
            other.contentAssistant()->showProposals();
            EXPECT_NE(other.contentAssistant()->proposalsUI(), nullptr);
            // Survives the viewer it belongs to, and has to answer with an exception from then on.
            VisualPoint point(other);
            // The viewer goes while it has the focus and its proposals are open.
            viewers[index].reset();
            EXPECT_THROW(point.visualLine(), TextViewerDisposedException);
            // An edit reaches whatever still listens to the document, so a registration left
            // behind by the destroyed viewer would be called here.
            kernel::insert(document, {0, 12}, L"a");
            EXPECT_FALSE(presentation.getLineColor(1).background.valid);
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(presentation.textViewers().size(), 1u);
    EXPECT_EQ(&document.partitioner(), partitioner) << "The text was scanned again.";
    EXPECT_TRUE(test::equalsFullRepaint(viewer));
}

TEST_F(TextViewerTest, OutlivesItsWindowAndItsDocument) {
    setText(test::numberedLines(100));
    viewer.destroy();
    caret.moveTo({90, 0});
    viewer.scroll(0, 50, true);
    kernel::erase(document, document.region());
    document.undo();
    EXPECT_EQ(viewer.scrollInfo().vertical.maximum, 99);

    auto shortLived = std::make_unique<test::TestDocument>(L"text");
    auto itsPresentation = std::make_unique<presentation::Presentation>(*shortLived);
    TestViewer orphan(*itsPresentation);
    orphan.create(parent.get(), VIEWER_RECT, TestViewer::STYLE);
    orphan.setFocus();
    // The presentation was built on the document, so it goes first. The viewer outlives both: it
    // loses its window, and access to the document then throws.
    itsPresentation.reset();
    shortLived.reset();
    EXPECT_FALSE(orphan.isWindow());
    EXPECT_THROW(orphan.document(), kernel::DocumentDisposedException);
    EXPECT_THROW(orphan.scroll(0, 1, true), kernel::DocumentDisposedException);
}

TEST_F(TextViewerTest, UndoTakesOnlyTheFocusedViewersCaretToTheChange) {
    setText(test::numberedLines(100));
    TestViewer other(viewer);
    other.create(parent.get(), {400, 0, 640, 240}, TestViewer::STYLE);
    kernel::insert(document, {80, 2}, L"x");
    document.undo();
    // The focus stayed with the first viewer, so its caret goes to the change and the view scrolls
    // there, while the other caret stays at the origin.
    EXPECT_EQ(caret.position(), Position(80, 2));
    EXPECT_GT(viewer.scrollInfo().firstVisibleLine, 60u);
    EXPECT_EQ(other.caret().position(), Position::ORIGIN);
    EXPECT_FALSE(viewer.isFrozen() || other.isFrozen());
}

class RecordingStrategy : public IMouseInputStrategy {
public:
    // The log has to outlive the strategy, because the destructor still writes to it.
    explicit RecordingStrategy(std::string& log) : log_(log) {}
    ~RecordingStrategy() override { log_ += "deleted "; }

    void install(TextViewer&) override { log_ += "install "; }
    void uninstall() override { log_ += "uninstall "; }
    void captureChanged() override {}
    void interruptMouseReaction(bool key) override { log_ += key ? "key " : "interrupt "; }
    bool mouseButtonInput(Button button, Action action, POINT p, UINT) override {
        // Adds two characters, one picked by the button and one by the action, with v for a press,
        // ^ for a release and 2 for a double click. A right double click at x = -5 gives "R2-5 ".
        log_ += {"LMR12"[static_cast<int>(button)], "v^2"[static_cast<int>(action)]};
        log_ += std::to_string(p.x) + ' ';
        return true;
    }
    void mouseMoved(POINT, UINT) override {}
    void mouseWheelRotated(int delta, POINT, UINT) override { log_ += std::to_string(delta) + ' '; }
    bool showCursor(POINT) override { return false; }

private:
    std::string& log_;
};

TEST_F(TextViewerTest, RoutesTheMouseToItsStrategyUntilTheWindowGoes) {
    std::string log;
    {
        TestViewer other(presentation);
        other.create(parent.get(), VIEWER_RECT, TestViewer::STYLE);
        // Passing true hands the strategy over to the viewer, hence the release(); "deleted " in
        // the log shows that the viewer destroyed it.
        other.setMouseInputStrategy(std::make_unique<RecordingStrategy>(log).release(), true);
        // Client coordinates are signed: -5 travels as 0xFFFB in the low word and must not come
        // out as 65531.
        for (const UINT message : {WM_LBUTTONDOWN, WM_MBUTTONUP, WM_RBUTTONDBLCLK})
            other.sendMessage(message, 0, MAKELPARAM(-5, 0));
        EXPECT_EQ(other.sendMessage(WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2)), TRUE);
        other.sendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -120));
        other.sendMessage(WM_KEYDOWN, VK_F1);
    }
    // The end of the scope destroys the viewer, which interrupts the reaction and uninstalls the
    // strategy before deleting it.
    EXPECT_EQ(log, "install Lv-5 M^-5 R2-5 2v0 -120 key interrupt uninstall deleted ");
}

TEST_F(TextViewerTest, ToolTipHasItsTextUntilTheViewerScrolls) {
    setText(test::numberedLines(100));
    const auto tipText = [&] {
        // Asks for the text with the notification that a tool tip control sends before it shows
        // itself.
        NMTTDISPINFOW request{};
        request.hdr = {FindWindowW(TOOLTIPS_CLASSW, nullptr), 1, TTN_GETDISPINFOW};
        viewer.sendMessage(WM_NOTIFY, 1, &request);
        // A null pointer means that the viewer did not answer, which is not the same as an empty
        // tip.
        return String(request.lpszText != nullptr ? request.lpszText : L"unanswered");
    };
    viewer.showToolTip(L"a tip");
    EXPECT_EQ(tipText(), L"a tip");
    viewer.scroll(0, 1, false);
    EXPECT_EQ(tipText(), L"");
}

TEST_F(TextViewerTest, ColoursJavaScript) {
    const Color plain, green(0, 128, 0), blue(0, 0, 255), navy(0, 0, 128), maroon(128, 0, 0);
    // The style at the last character of each text.
    const struct {
        StringView text;
        Color color;
        bool bold = false;
    } cases[] = {{L"x = function", blue},      {L"_if", plain},      {L"static", blue},
                 {L"a[0x1F", maroon},          {L"'a\\'b", navy},    {L"'a\\\\' if", blue},
                 {L"'a\\\\\\' if", navy},      {L"\"a\nb", plain},   {L"// a\\\nb", green},
                 {L"/* a\nif", green},         {L"/* */ if", blue},  {L"/**/ if", blue},
                 {L"/** @param", green, true}, {L"/* @param", green}};
    for (const auto& [source, color, bold] : cases) {
        setText(source);
        const auto style = presentation.getLineStyle(document.numberOfLines() - 1).array.back().style;
        EXPECT_TRUE(style.color.foreground == color && style.bold == bold) << String(source);
    }
    // The link in the documentation comment is found, the one in the // comment is not.
    setText(L"/** http://a.example/ */\n// http://b.example/");
    EXPECT_EQ(presentation.getHyperlinks(0).size(), 1u);
    EXPECT_EQ(presentation.getHyperlinks(1).size(), 0u);
}

TEST_F(TextViewerTest, PointedIdentifierStaysInItsLineAndWithinReach) {
    const auto around = [&](Position at) {
        std::pair<Index, Index> columns;
        // No identifier is reported as (0, 0), which no real one can give, since it would be
        // empty.
        return utils::getPointedIdentifier(document, at, &columns.first, &columns.second) ? columns : std::pair{0u, 0u};
    };
    setText(L"a._b\xD840\xDC00 c\n/** @see */\n" + String(101, L'x'));
    // Starts after the dot and takes in the surrogate pair at columns 4 and 5 as one more
    // character of the name.
    EXPECT_EQ(around({0, 3}), std::pair(2u, 6u));
    EXPECT_EQ(around({0, 8}), std::pair(7u, 8u));
    EXPECT_EQ(around({1, 6}), std::pair(4u, 8u));
    // From column 100 the identifier's start is 100 columns back and is still found; from 101 it
    // is out of reach and the search gives up.
    EXPECT_EQ(around({2, 100}), std::pair(0u, 101u));
    EXPECT_EQ(around({2, 101}), std::pair(0u, 0u));
}

} // namespace
} // namespace tessaline::viewers
