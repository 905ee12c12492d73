/*
 * Checks the mapping between client coordinates and text in both directions: which strip a point
 * hits, where a line or character is drawn, and which character a point belongs to. Each test sets
 * text and configuration through the fixture, then compares the viewer's answers with pixel sums
 * or with its own inverse mapping. Loops over wrap mode, alignment or reading direction rerun the
 * checks on one viewer, so a pass begins from the state that the last one left.
 */
#include "tessaline/viewers/viewer_geometry.hpp"

#include "tests/support/viewer_fixture.hpp"

namespace tessaline::viewers {
namespace {

using kernel::Position;
using kernel::locations::CharacterUnit;
using layout::Alignment;
using ViewerGeometryTest = test::ViewerTest;

TEST_F(ViewerGeometryTest, HitTestNamesEachStripOnEitherSide) {
    using enum HitTestResult;
    // The toggle at the end of each pass sets up the next, so the order of the two values has to
    // match the viewer's first direction, left to right.
    for (const bool rightToLeft : {false, true}) {
        const int ruler = viewer.verticalRulerWidth(), width = viewer.clientRect().right;
        // The pairs stand at the edges of the strips, counted from the ruler's side: pixels 0 to
        // 14 are the indicator margin, line numbers run up to the ruler's width, and the 5 pixels
        // after it are the leading margin.
        const std::pair<int, HitTestResult> strips[] = {{-1, NOWHERE},
                                                        {0, INDICATOR_MARGIN},
                                                        {14, INDICATOR_MARGIN},
                                                        {15, LINE_NUMBERS},
                                                        {ruler - 1, LINE_NUMBERS},
                                                        {ruler, LEADING_MARGIN},
                                                        {ruler + 4, LEADING_MARGIN},
                                                        {ruler + 5, TEXT_AREA},
                                                        {width - 1, TEXT_AREA}};
        // Pixels run from 0 to width - 1, so the mirror of x is width - 1 - x; offset -1 becomes x
        // = width, just outside the right edge.
        for (const auto& [x, expected] : strips)
            EXPECT_EQ(viewer.hitTest({rightToLeft ? width - 1 - x : x, 10}), expected) << x;
        EXPECT_EQ(viewer.hitTest({width / 2, 0}), TOP_MARGIN);
        viewer.toggleReadingDirection();
    }
}

TEST_F(ViewerGeometryTest, AWindowSmallerThanItsMarginsShowsNothingAndStillWorks) {
    setText(test::numberedLines(50));
    for (const int wrap : {0, 1}) {
        // A top margin of 30 pixels is taller than the 28-pixel window, so no line has room. The
        // counts must then be zero, and moving the caret, typing and scrolling must cope with an
        // empty page.
        configure([&](auto& c) { c.topMargin = 30, c.lineWrapMode = wrap; });
        viewer.move({0, 0, 40, 28});
        EXPECT_EQ(viewer.numberOfVisibleLines(), 0u);
        EXPECT_EQ(viewer.numberOfVisibleColumns(), 0u);
        caret.moveTo({49, 3});
        type(L"a");
        viewer.onVScroll(SB_BOTTOM);
        viewer.update();
        EXPECT_LE(viewer.scrollInfo().vertical.position, viewer.scrollInfo().vertical.maximum);
    }
}

TEST_F(ViewerGeometryTest, EveryCharacterMapsToAPointAndBack) {
    setText(L"var total = price * 12; // in yen\tand a tail that has to wrap round twice or more\n"
            L"abc שלום עולם def مرحبا بالعالم 123 ghi שלום עולם jkl\n日本語のテキストは空白がなくても折り返されます。");
    for (const int wrap : {0, 1}) {
        for (const Alignment alignment : {Alignment::ALIGN_LEFT, Alignment::ALIGN_RIGHT, Alignment::ALIGN_CENTER}) {
            configure([&](auto& c) { c.lineWrapMode = wrap, c.alignment = alignment; });
            for (Index line = 0; line < document.numberOfLines(); ++line) {
                for (Position at(line, 0); at.column < document.lineLength(line); ++at.column) {
                    SCOPED_TRACE(testing::Message() << at << ", wrap " << wrap << ", " << static_cast<int>(alignment));
                    caret.moveTo(at);
                    const RECT area = viewer.caretArea();
                    const POINT leading = pointAt(at);
                    // Negative for a character that runs right to left, so the probes at a half
                    // and a quarter of it fall inside the character either way.
                    const int width = viewer.clientXYForCharacter(at, true, Edge::TRAILING).x - leading.x;
                    if (document.line(line)[at.column] == L' ')
                        continue; // A space may hang over the edge.
                    ASSERT_TRUE(PtInRect(&area, leading));
                    // Passing true gives Position::NONE off the text, so this also proves that the
                    // point is on a character. The trailing probe below stays at a quarter, nearer
                    // the leading edge.
                    ASSERT_EQ(viewer.characterForClientXY({leading.x + width / 2, leading.y}, Edge::LEADING, true), at);
                    ASSERT_EQ(viewer.characterForClientXY({leading.x + width / 4, leading.y}, Edge::TRAILING), at);
                }
            }
        }
    }
}

TEST_F(ViewerGeometryTest, SnapsToWholeCharactersAndKnowsWhereThereAreNone) {
    // Columns: a is 0, the surrogate pair 1 and 2, e with its accent 3 and 4, z 5. The literal is
    // split because an e right after \xDC0B would be read as one more hex digit.
    setText(L"a\xD840\xDC0B"
            L"e\x0301z");
    const POINT end = pointAt({0, 6});
    for (POINT p = pointAt({0, 0}); p.x < end.x; ++p.x) {
        for (const Edge edge : {Edge::LEADING, Edge::TRAILING}) {
            const Index column = viewer.characterForClientXY(p, edge).column;
            EXPECT_TRUE(column != 2 && column != 4) << p.x;
            // Column 4 is allowed here, since the accent is a code point of its own, but 2 would
            // still split the pair.
            EXPECT_NE(viewer.characterForClientXY(p, edge, false, CharacterUnit::UTF32_CODE_UNIT).column, 2u);
        }
    }
    // One point above the line in the top margin, one past its end and one below it. Without the
    // strict flag each falls back to the nearest place in the text, the end of the line.
    for (const POINT blank : {POINT{end.x - 2, 0}, POINT{end.x + 20, end.y}, POINT{end.x - 2, end.y + 50}}) {
        EXPECT_EQ(viewer.characterForClientXY(blank, Edge::TRAILING, true), Position::NONE);
        EXPECT_EQ(viewer.characterForClientXY(blank, Edge::TRAILING), Position(0, 6));
    }
    EXPECT_THROW(viewer.characterForClientXY(end, static_cast<Edge>(2)), UnknownValueException);
    EXPECT_THROW(viewer.characterForClientXY(end, Edge::LEADING, false, CharacterUnit::GLYPH_CLUSTER),
                 UnknownValueException);
}

TEST_F(ViewerGeometryTest, LinesOutOfSightHaveAPlaceOnlyInAFullSearch) {
    setText(test::numberedLines(5000));
    configure([](auto& c) { c.lineSpacing = 7; });
    viewer.scrollTo(-1, 10, true);
    const int pitch = viewer.textRenderer().linePitch();
    EXPECT_EQ(viewer.scrollInfo().vertical.pageSize, (viewer.clientRect().bottom - 1) / pitch);
    EXPECT_EQ(viewer.mapLineToClientY(12, false), 1 + 2 * pitch);
    EXPECT_EQ(viewer.mapLineToClientY(9, false), ABOVE_WINDOW);
    EXPECT_EQ(viewer.mapLineToClientY(9, true), 1 - pitch);
    EXPECT_EQ(viewer.clientXYForCharacter({4010, 1}, false).y, BELOW_WINDOW);
    EXPECT_EQ(viewer.clientXYForCharacter({4010, 1}, true).y, 1 + 4000 * pitch);
}

} // namespace
} // namespace tessaline::viewers
