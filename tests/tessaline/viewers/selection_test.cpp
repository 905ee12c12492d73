/*
 * Checks what stream and rectangle selections cover, where they are hit, and how edits replace
 * them. load takes ^ as the anchor and | as the caret, and marked gives the text back in the same
 * notation. A loaded selection is a stream until beginRectangleSelection makes the same two ends
 * the corners of a rectangle. Its sides are places on the screen, not column numbers, so
 * alignment, wrapping and edits can change which characters it takes.
 */
#include "tessaline/viewers/selection.hpp"

#include "tessaline/viewers/caret_edits.hpp"
#include "tests/support/caret_fixture.hpp"
#include "tests/support/pictures.hpp"

namespace tessaline::viewers {
namespace {

using kernel::Position;

class Selection : public test::CaretTest {
protected:
    /// The selected columns of a visual line, or "none".
    std::string range(Index line, Index subline = 0) {
        // Meaningful once selectedRangeOnVisualLine has returned true.
        Index first, last;
        if (!selectedRangeOnVisualLine(caret, line, subline, first, last))
            return "none";
        return std::to_string(first) + "-" + std::to_string(last);
    }

    bool isOver(const Position& character) {
        const POINT p = pointAt(character);
        // One pixel in from the character's edge, so that the point lies on it and not on the
        // border with its neighbour.
        return isPointOverSelection(caret, {p.x + 1, p.y});
    }
};

TEST_F(Selection, CoversSublinesAndNewlines) {
    wrapAfter(10);
    load(L"aaaaaaaa bb|bbbbb cccccc\n\nd^d\ne");
    EXPECT_EQ(range(0, 0), "none");
    EXPECT_EQ(range(0, 1), "11-17");
    EXPECT_EQ(range(0, 2), "17-24");
    EXPECT_EQ(range(1), "0-1");
    EXPECT_EQ(range(2), "0-1");
    EXPECT_EQ(range(3), "none");
    EXPECT_TRUE(isOver({0, 18}));
    EXPECT_FALSE(isOver({0, 2}));
    EXPECT_EQ(selectedString(caret, kernel::Newline::CR_LF), L"bbbbb cccccc\r\n\r\nd");
}

TEST_F(Selection, ARectangleTakesAPieceOfEachLineAndFollowsEdits) {
    load(L"abc^d\n\r\nef\ng|hij\nk");
    EXPECT_THROW(caret.rectangle(), IllegalStateException);
    caret.beginRectangleSelection();
    EXPECT_EQ(selectedString(caret, kernel::Newline::CR_LF), L"bc\n\r\nf\nhi\n");
    EXPECT_EQ(range(4), "none");
    const AutoFreeze freeze(&viewer);
    kernel::insert(document, Position::ORIGIN, L"x");
    // The insertion moved the anchor from column 3 to 4, and the rectangle has to follow even
    // while the viewer is frozen.
    EXPECT_EQ(range(3), "1-4");
}

TEST_F(Selection, ARectangleIsHitWhereItIsShown) {
    const String head(300, L'x');
    for (const layout::Alignment alignment : {layout::Alignment::ALIGN_LEFT, layout::Alignment::ALIGN_RIGHT}) {
        configure([&](auto& settings) { settings.alignment = alignment; });
        load(head + L"a^bcd\n" + head + L"efg|h\n" + head + L"ijkl");
        caret.beginRectangleSelection();
        EXPECT_TRUE(isOver({0, 302}));
        EXPECT_TRUE(isOver({1, 301}));
        for (const Position outside : {Position(0, 303), Position(1, 300), Position(2, 301)})
            EXPECT_FALSE(isOver(outside)) << outside;
    }
}

TEST_F(Selection, ARectangleInCentredLinesMovesWithTheText) {
    configure([&](auto& settings) { settings.alignment = layout::Alignment::ALIGN_CENTER; });
    load(L"ab^cdef\nghijkl\nmno|pqr\n" + String(300, L'x') + L"\n" + test::numberedLines(2000));
    caret.beginRectangleSelection();
    // Scrolling far enough drops the longest line from the layouts, and back again brings it back: every line moves.
    for (const int step : {10, -10}) {
        for (int i = 0; i < 40; ++i) {
            viewer.scroll(0, step, true);
            viewer.update();
        }
        if (step > 0)
            kernel::insert(document, {405, 0}, L"z");
    }
    EXPECT_EQ(selectedString(caret, kernel::Newline::LINE_FEED), L"c\ni\no\n");
    EXPECT_TRUE(test::equalsFullRepaint(viewer));
    // Widening the caret's line moves its corner, though not the caret.
    kernel::insert(document, {2, 6}, L"stuvwxyz");
    EXPECT_EQ(selectedString(caret, kernel::Newline::LINE_FEED), L"ab\ngh\npqr\n");
    EXPECT_TRUE(test::equalsFullRepaint(viewer));
}

TEST_F(Selection, RectanglesAreEditedLineByLineAsOneUndoUnit) {
    const struct {
        StringView before;
        bool rectangleSelected;
        StringView text;
        StringView after;
    } cases[] = {
        {L"a^bcd\n\nefg|h", true, L"", L"a|d\n\neh"},
        {L"abc|d\ne^fgh", true, L"x", L"ax|d\neh"},
        {L"a^bcd\nefg|h\nij", true, L"1\r\n2\n3\n", L"a1d\ne2h\ni3|j"},
        {L"a^b\nc|d", true, L"1\n2", L"a1b\nc2|d"},
        {L"ab|c\nd\nefg", false, L"1\n2\n\n4\n", L"ab1c\nd 2\nefg\r\n  4|"},
        {L"a^b\nc|d\nef", false, L"1\n2\n", L"a1d\ne2|f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        load(c.before);
        const String original = text();
        if (c.rectangleSelected)
            caret.beginRectangleSelection();
        // Rows go in below one another at the same place. A short line is filled with spaces, so
        // "d" becomes "d 2"; a row past the last line gets a new line; a final newline adds no
        // row. With no rectangle selected, the last argument asks for this.
        replaceSelection(caret, c.text, !c.rectangleSelected);
        EXPECT_EQ(marked(), c.after);
        EXPECT_FALSE(caret.isSelectionRectangle());
        // One undo has to take back the erasure, the rows and the filling together.
        document.undo();
        EXPECT_EQ(text(), original);
    }
}

TEST_F(Selection, ARowAtTheEndOfAWrappedLineNeedsNoFilling) {
    wrapAfter(8);
    load(L"ab cdefghi|");
    // The caret is at column 10 of the line but 7 of its second visual line, as "ab " stands on
    // the first. Measured there, the row meets the end of the text and no spaces go in.
    replaceSelection(caret, L"1\n", true);
    EXPECT_EQ(marked(), L"ab cdefghi1|");
}

TEST_F(Selection, ARectangleNeverSplitsACharacter) {
    for (Index column = 1; column < 6; ++column) {
        load(L"|abcdef\n\xD83D\xDE00\xD83D\xDE00\xD83D\xDE00\ne\u0301e\u0301e\u0301\nabcdef");
        caret.beginRectangleSelection();
        caret.extendSelection({3, column});
        eraseSelection(caret);
        EXPECT_EQ(document.lineLength(1) % 2, 0u) << column;
        EXPECT_EQ(document.lineLength(2) % 2, 0u) << column;
    }
}

TEST_F(Selection, ARectangleThatLeavesTheNarrowingIsNotEditedAtAll) {
    load(L"^ab\ncd\ne|f");
    caret.beginRectangleSelection();
    document.narrowToRegion({{0, 0}, {1, 2}});
    EXPECT_THROW(eraseSelection(caret), kernel::DocumentAccessViolationException);
    EXPECT_EQ(marked(), L"^ab\ncd\ne|f");
}

TEST_F(Selection, ALineBreakReplacesARectangle) {
    load(L"a^bc\nde|f");
    caret.beginRectangleSelection();
    // The "b" and the "e" go first, and the break comes at the rectangle's top left corner.
    breakLine(caret, false);
    EXPECT_EQ(marked(), L"a\r\n|c\ndf");
}

} // namespace
} // namespace tessaline::viewers
