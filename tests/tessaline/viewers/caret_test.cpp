/*
 * Checks how a caret moves, selects, scrolls, matches brackets and edits, and what it reports to
 * its listeners. In the text given to load() and returned by marked(), a bar stands for the caret
 * and a circumflex for the anchor; without a circumflex the selection is empty. Motions such as
 * forwardVisualLine() compute a destination, which the caret reaches through moveTo() or
 * extendSelection(). Edits made directly on the document also shift the caret and can cause
 * notifications.
 */
#include "tessaline/viewers/caret.hpp"

#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/visual_locations.hpp"
#include "tests/support/caret_fixture.hpp"

namespace tessaline::viewers {
namespace {

using kernel::Position;
using kernel::Region;
using namespace locations;
using test::CaretTest;

// Records notifications for as long as it lives. It holds a reference to the caret and unregisters
// in its destructor, so it must be destroyed before the caret.
class CaretLog : ICaretListener, ICaretStateListener {
public:
    explicit CaretLog(Caret& caret) : caret_(caret) {
        caret.addListener(*this);
        caret.addStateListener(*this);
    }
    ~CaretLog() {
        caret_.removeListener(*this);
        caret_.removeStateListener(*this);
    }

    // Selections as they were before each move, not after it; regions are given as anchor, then
    // caret.
    std::vector<Region> moves;
    std::vector<bool> partnersOutOfView;
    int modeChanges = 0;

private:
    void caretMoved(const Caret&, const Region& old) override { moves.push_back(old); }
    void matchBracketsChanged(const Caret&, const BracketPair&, bool outside) override {
        partnersOutOfView.push_back(outside);
    }
    void overtypeModeChanged(const Caret&) override { ++modeChanges; }
    void selectionShapeChanged(const Caret&) override { ++modeChanges; }

    Caret& caret_;
};

TEST_F(CaretTest, ReportsEachChangeOfTheSelectionAndNothingElse) {
    load(L"a|bcdef");
    CaretLog log(caret);
    caret.moveTo({0, 1});
    caret.select({0, 1}, {0, 1});
    caret.setOvertypeMode(false);
    caret.endRectangleSelection();
    EXPECT_THROW(caret.select({0, 0}, {1, 0}), kernel::BadPositionException);
    EXPECT_TRUE(log.moves.empty());
    EXPECT_EQ(log.modeChanges, 0);

    caret.select({0, 4}, {0, 2});
    EXPECT_EQ(log.moves.back(), Region(Position(0, 1)));
    kernel::insert(document, {0, 3}, L"x"); // Moves the anchor alone.
    EXPECT_EQ(log.moves.back(), Region({0, 4}, {0, 2}));
    // Shifts both ends down a line: the anchor from (0, 5) to (1, 5), the caret from (0, 2) to (1,
    // 2). The listener gets the region from before this insertion.
    kernel::insert(document, {0, 0}, L"\n");
    EXPECT_EQ(marked(), L"\nab|cxd^ef");
    EXPECT_EQ(log.moves.back(), Region({0, 5}, {0, 2}));
}

TEST_F(CaretTest, KeepsItsPixelColumnAcrossShortLinesUntilItMovesSideways) {
    load(L"0123456789|abc\nxyz\n0123456789abc");
    caret.moveTo(forwardVisualLine(caret));
    EXPECT_EQ(caret.position(), Position(1, 3));
    EXPECT_EQ(caret.visualColumn(), 10u);
    caret.extendSelection(forwardVisualLine(caret));
    EXPECT_EQ(caret.position(), Position(2, 10));
    caret.moveTo(backwardVisualLine(caret));
    // A move to an explicit position replaces the remembered column, so the step up arrives at
    // column 2 rather than 10.
    caret.moveTo({1, 2});
    caret.moveTo(backwardVisualLine(caret));
    EXPECT_EQ(caret.position(), Position(0, 2));
}

TEST_F(CaretTest, MovesBySublines) {
    wrapAfter(10);
    load(L"aaaa bb  cccccc  dddddddd|d\nx");
    ASSERT_EQ(viewer.textRenderer().lineLayout(0).numberOfSublines(), 3u);
    EXPECT_EQ(caret.visualLine(), 2u);
    caret.moveTo(backwardVisualLine(caret));
    // The sublines start at offsets 0, 9 and 17. The caret was at column 8 of the third; column 8
    // of the second would be offset 17, which already belongs to the third, so it stops at 16.
    EXPECT_EQ(marked(), L"aaaa bb  cccccc | ddddddddd\nx");
    EXPECT_EQ(caret.visualSubline(), 1u);
    EXPECT_EQ(beginningOfVisualLine(caret), Position(0, 9));
    EXPECT_EQ(lastPrintableCharacterOfVisualLine(caret), Position(0, 15));
    EXPECT_EQ(endOfVisualLine(caret), Position(0, 16));

    const VisualPoint below(viewer, {1, 0});
    EXPECT_EQ(below.visualLine(), 3u);
    kernel::erase(document, {{0, 0}, {0, 9}});
    EXPECT_EQ(below.visualLine(), 2u);
}

TEST_F(CaretTest, IsScrolledIntoViewWhereverItGoes) {
    for (const bool wrap : {false, true}) {
        if (wrap)
            wrapAfter(40);
        load(L"|" + repeated(repeated(L"word ", 60) + L"\n", 400));
        for (const Position to : {Position(399, 300), Position(200, 150), Position(200, 3), Position(0, 0)}) {
            caret.moveTo(to);
            // Carries out pending painting first, so that the hit test sees the viewer as it is
            // after the scroll.
            UpdateWindow(viewer.get());
            const POINT p = viewer.clientXYForCharacter(to, true);
            EXPECT_EQ(viewer.hitTest(p), HitTestResult::TEXT_AREA) << to << " wrap " << wrap;
        }
        caret.moveTo({1, 5});
        EXPECT_EQ(viewer.scrollInfo().vertical.position, 0);
    }
}

TEST_F(CaretTest, IsNotHiddenByTheScrollBarThatItsMoveBringsUp) {
    load(L"|" + String(99, L'\n') + String(200, L'x') + String(100, L'\n'));
    caret.moveTo({100, 0});
    EXPECT_EQ(viewer.scrollInfo().firstVisibleLine + viewer.numberOfVisibleLines(), 101u);
}

TEST_F(CaretTest, CatchesUpOnceAfterEditsInAFrozenViewer) {
    load(L"|()");
    CaretLog log(caret);
    {
        const AutoFreeze freeze(&viewer);
        for (int i = 0; i < 500; ++i)
            kernel::insert(document, Position::ORIGIN, L"x\n");
        // No layout has been computed for a line in the middle, so the 500 insertions did not each
        // cost a layout while frozen.
        EXPECT_EQ(viewer.textRenderer().lineLayoutIfCached(250), nullptr);
        EXPECT_TRUE(log.partnersOutOfView.empty());
    }
    EXPECT_EQ(log.moves, std::vector{Region(Position::ORIGIN)});
    EXPECT_EQ(caret.matchBrackets(), BracketPair({500, 1}, {500, 0}));
    EXPECT_GT(viewer.scrollInfo().firstVisibleLine, 400u);
}

TEST_F(CaretTest, MatchesNearBracketsAsItMovesAndFarOnesOnRequest) {
    load(L"|x{[" + String(200, L'\n') + L"]" + String(10000, L'\n') + L"}");
    CaretLog log(caret);
    caret.moveTo({0, 2});
    EXPECT_EQ(caret.matchBrackets(), BracketPair({200, 0}, {0, 2}));
    EXPECT_EQ(log.partnersOutOfView, std::vector{true});
    // The caret stays where it is, but the nearer bracket becomes the partner of the one at (0,
    // 2). The pair is matched anew on edits too, and this partner is in view.
    kernel::insert(document, {1, 0}, L"]");
    EXPECT_EQ(caret.matchBrackets().first, Position(1, 0));
    EXPECT_EQ(log.partnersOutOfView, (std::vector{true, false}));
    caret.moveTo({0, 1});
    // The partner of the brace is 10200 lines away, beyond what the caret searches on each move.
    // The free function called next has no such limit at this distance.
    EXPECT_EQ(caret.matchBrackets(), NO_BRACKETS);
    EXPECT_EQ(findMatchBrackets(document, {0, 1}).first, Position(10200, 0));
}

TEST_F(CaretTest, GroupsTypingIntoUndoUnits) {
    type(L"abc, d");
    caret.moveTo({0, 1});
    type(L"e-");
    replaceSelection(caret, L"+");
    type(L"-");
    // Typing is split where the kind of character changes: "abc", ", " and "d" are separate units,
    // as are "e" and "-". The replacement is a unit of its own, which keeps the hyphens on either
    // side of it apart.
    for (const StringView expected : {L"ae-+bc, d", L"ae-bc, d", L"aebc, d", L"abc, d", L"abc, ", L"abc", L""}) {
        document.undo();
        EXPECT_EQ(text(), expected);
    }
}

TEST_F(CaretTest, OvertypesClustersButNotLineEnds) {
    load(L"|e\u0301b\nc");
    caret.setOvertypeMode(true);
    // x replaces the letter together with its combining accent, y replaces b, and z is inserted,
    // because overtyping must not swallow the line break.
    type(L"xyz");
    EXPECT_EQ(marked(), L"xyz|\nc");
}

TEST_F(CaretTest, AsksTheInputSequenceCheckers) {
    struct NoDoubles : texteditor::InputSequenceChecker {
        bool check(texteditor::KeyboardLayout, StringView preceding, CodePoint c) const override {
            return !preceding.ends_with(static_cast<Char>(c));
        }
    };
    session.setInputSequenceCheckers(std::make_unique<texteditor::InputSequenceCheckers>());
    session.inputSequenceCheckers()->add(std::make_unique<NoDoubles>());
    load(L"a|b");
    EXPECT_FALSE(caret.inputCharacter(L'a'));
    // Passing false skips the checkers, so the character just refused goes in.
    EXPECT_TRUE(caret.inputCharacter(L'a', false));
    EXPECT_EQ(marked(), L"aa|b");
}

TEST_F(CaretTest, BreaksLinesWithTheIndentUpToTheCaret) {
    load(L"\t | x");
    breakLine(caret, true, 2);
    // The indent repeated on both new lines is the tab and the one space before the caret. The
    // space after the caret moves down with the x.
    EXPECT_EQ(marked(), L"\t \r\n\t \r\n\t | x");
}

TEST_F(CaretTest, APointMayOutliveItsViewer) {
    auto other = std::make_unique<TextViewer>(viewer.presentation());
    VisualPoint point(*other);
    other.reset();
    // The edit reaches a document whose point has lost its viewer. That must do no harm, and later
    // uses of the point throw.
    type(L"a");
    EXPECT_THROW(point.moveTo(Position::ORIGIN), TextViewerDisposedException);
    EXPECT_THROW(point.visualLine(), TextViewerDisposedException);
    EXPECT_THROW(firstPrintableCharacterOfLine(point), TextViewerDisposedException);
}

} // namespace
} // namespace tessaline::viewers
