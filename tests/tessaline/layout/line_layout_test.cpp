/*
 * Checks what a single line's layout answers about places, hits, breaks, order and painted pixels.
 * Each test sets the wrap width and settings first, then lays text out through the fixture and
 * asks the layout. Expected places are mostly whole multiples of the cell width, which the
 * fixed-pitch font makes possible. The later tests use random or very long text, where only
 * general rules can be checked, such as that a character's place leads back to its own subline.
 */
#include "tessaline/common/exceptions.hpp"
#include "tessaline/text/utf16.hpp"
#include "tests/tessaline/layout/layout_fixture.hpp"

#include <random>

namespace tessaline::layout {
namespace {

using Columns = std::vector<Index>;
using Hit = std::pair<Index, Index>;

Columns sublineOffsets(const LineLayout& layout) {
    Columns offsets;
    for (Index i = 0; i < layout.numberOfSublines(); ++i)
        offsets.push_back(layout.sublineOffset(i));
    return offsets;
}

// GetRgnBox gives an empty region a box of zeros, so callers can tell one by its right edge.
RECT boxOf(const gdi::Rgn& region) {
    RECT box;
    GetRgnBox(region.get(), &box);
    return box;
}

TEST_F(LayoutTest, RefusesPlacesOutsideTheLine) {
    const LineLayout& layout = layOut(L"abc");
    // Column 3 is the end of the line and a valid place, so 4 is the first column refused.
    EXPECT_THROW(layout.subline(4), kernel::BadPositionException);
    EXPECT_THROW(layout.location(4), kernel::BadPositionException);
    EXPECT_THROW(layout.sublineLength(1), kernel::BadPositionException);
    EXPECT_THROW(layout.sublineWidth(1), IndexOutOfBoundsException);
    EXPECT_THROW(layout.blackBoxBounds(0, 4), kernel::BadPositionException);
    EXPECT_THROW(layout.blackBoxBounds(2, 1), std::invalid_argument);
}

TEST_F(LayoutTest, HitsCharactersAndTheSpaceBesideThem) {
    const struct {
        const Char* text;
        int x;
        // The character hit, then the boundary nearest to the point. One pixel into "b" gives {1,
        // 1}, and one pixel before its right edge gives {1, 2}.
        Hit hit;
        // Points beside the text still answer with its nearest end. For Hebrew the left side is
        // the end of the text, so -1 gives column 4.
        bool outside;
    } cases[] = {
        {L"", 5, {0, 0}, true},
        {L"abc", -1, {0, 0}, true},
        {L"abc", cell + 1, {1, 1}, false},
        {L"abc", 2 * cell - 1, {1, 2}, false},
        {L"abc", 3 * cell, {3, 3}, true},
        {L"a\tb", 7 * cell, {1, 2}, false},
        {L"שלום", -1, {4, 4}, true},
        {L"שלום", 1, {3, 4}, false},
        {L"שלום", INT_MAX, {0, 0}, true},
    };
    for (const auto& [text, x, hit, outside] : cases) {
        SCOPED_TRACE(testing::Message() << text << " at " << x);
        // Starts as the opposite of what is expected, so the check fails if the call leaves it
        // alone.
        bool wasOutside = !outside;
        EXPECT_EQ(layOut(text).offset(x, 0, &wasOutside), hit);
        EXPECT_EQ(wasOutside, outside);
    }
}

TEST_F(LayoutTest, CutsLongRunsButNoSurrogatePair) {
    EXPECT_EQ(layOut(String(3000, L'a')).numberOfRuns(), 3u);
    EXPECT_EQ(renderer.lineLayout(0).location(3000).x, 3000 * cell);

    // The single letter in front puts each pair at an odd offset, so a run cut at an even one
    // would split a pair.
    String pairs = L"a";
    for (int i = 0; i < 3000; ++i)
        text::utf16::append(pairs, 0x20B9F);
    // One pixel is narrower than any character, so the line breaks wherever it may and each of
    // those places is checked.
    wrapAt(1);
    for (const Index offset : sublineOffsets(layOut(pairs)))
        ASSERT_FALSE(text::utf16::isLowSurrogate(pairs[offset])) << offset;
}

TEST_F(LayoutTest, TabsReachTheNextStopFromTheAlignedEnd) {
    settings.tabWidth = 4;
    const LineLayout& left = layOut(L"a\t\tbbbb\tcc");
    // With stops every four cells, the first tab ends at 4. The second starts on that stop and
    // goes on to 8. The letters end at 12, so the last tab ends at 16.
    EXPECT_EQ(left.location(2).x, 4 * cell);
    EXPECT_EQ(left.location(3).x, 8 * cell);
    EXPECT_EQ(left.location(8).x, 16 * cell);
    EXPECT_EQ(layOut(L" \t  *").location(4).x, 6 * cell);

    settings.alignment = Alignment::ALIGN_RIGHT;
    // Measured from the right, "b" takes one cell, the tab fills up to the stop at 4, and "aa"
    // makes 6. Measured from the left it would be 5.
    EXPECT_EQ(layOut(L"aa\tb").longestSublineWidth(), 6 * cell);
    settings.tabWidth = 0;
    // A tab width of zero still leaves the tab one cell wide.
    EXPECT_EQ(layOut(L"\t").longestSublineWidth(), cell);
}

TEST_F(LayoutTest, WrapsBetweenWordsThenBetweenCharacters) {
    const struct {
        const Char* text;
        int cells;
        // The columns where sublines start. In seven cells "one two" fits but the space after it
        // does not, so the next subline starts at 7 with that space. At zero width each subline
        // still takes one character.
        Columns offsets;
    } cases[] = {
        {L"one two three", 13, {0}},   {L"one two three", 10, {0, 8}},
        {L"one two three", 7, {0, 7}}, {L"abcdefgh", 3, {0, 3, 6}},
        {L"ab cdefgh", 4, {0, 3, 7}},  {L"ab cd12ef", 7, {0, 3}}, // The word is three runs.
        {L"abc", 0, {0, 1, 2}},        {L"abcd\tef", 4, {0, 4, 5}},
        {L"a\tbc", 9, {0, 2}},
    };
    for (const auto& [text, cells, offsets] : cases) {
        wrapAt(cells * cell);
        EXPECT_EQ(sublineOffsets(layOut(text)), offsets) << testing::PrintToString(text) << " in " << cells;
    }
}

TEST_F(LayoutTest, AlignsAndJustifiesSublines) {
    wrapAt(8 * cell);
    const int pitch = renderer.linePitch();
    // The longest subline is "abcdef " with seven cells and "ghi" has three. Within the layout it
    // therefore starts at 7 - 3 = 4 cells when aligned right and at 2 when centred.
    for (const auto& [alignment, cells] : {std::pair{Alignment::ALIGN_RIGHT, 4}, {Alignment::ALIGN_CENTER, 2}}) {
        settings.alignment = alignment;
        const LineLayout& layout = layOut(L"abcdef ghi");
        EXPECT_EQ(layout.location(7).x, cells * cell);
        EXPECT_EQ(layout.location(7).y, pitch);
        EXPECT_EQ(layout.offset(cells * cell + 1, pitch), Hit(7, 7));
        // The indent is measured in the wrap width of eight cells instead: 5 cells to the right,
        // 2.5 in the centre.
        EXPECT_EQ(renderer.lineIndent(0, 1), 5 * cell * cells / 4);
    }
    settings.justifiesLines = true;
    const LineLayout& layout = layOut(L"abcdef ghi");
    EXPECT_EQ(layout.sublineWidth(0), 8 * cell);
    EXPECT_EQ(layout.location(7).x, 0);
    // The last subline is stretched as well. It has no spaces, so the room goes between its
    // letters and "i" starts beyond two cells.
    EXPECT_GT(layout.location(9).x, 2 * cell);
    EXPECT_EQ(layout.location(10).x, 8 * cell);
}

TEST_F(LayoutTest, PutsRunsInVisualOrder) {
    const auto columnsFromLeft = [](const LineLayout& layout) {
        Columns columns;
        // Asks at each pixel which character is there and drops repeats, which leaves the columns
        // in the order they are seen.
        for (int x = 0; x < layout.sublineWidth(0); ++x) {
            if (const Index column = layout.offset(x, 0).first; columns.empty() || columns.back() != column)
                columns.push_back(column);
        }
        return columns;
    };
    EXPECT_FALSE(layOut(L"abc").isBidirectional());
    const LineLayout& layout = layOut(L"aאב12גb");
    EXPECT_TRUE(layout.isBidirectional());
    EXPECT_EQ(layout.bidiEmbeddingLevel(1), 1);
    // The Hebrew runs from right to left between the Latin letters, while the digits 1 and 2
    // inside it keep their own order.
    EXPECT_EQ(columnsFromLeft(layout), (Columns{0, 5, 3, 4, 2, 1, 6}));

    settings.readingDirection = ReadingDirection::RIGHT_TO_LEFT;
    EXPECT_EQ(columnsFromLeft(layOut(L"ab אב!")), (Columns{5, 4, 3, 2, 0, 1}));
}

TEST_F(LayoutTest, EveryCharacterMapsToAPointAndBack) {
    const String text = L"abc שלום עולם 123\tمرحبا بكم (x) 日本語のテキスト 한국어 end";
    for (const auto direction : {ReadingDirection::LEFT_TO_RIGHT, ReadingDirection::RIGHT_TO_LEFT}) {
        for (const int cells : {100, 11, 3}) {
            settings.readingDirection = direction;
            settings.alignment = settings.isRightToLeft() ? Alignment::ALIGN_RIGHT : Alignment::ALIGN_LEFT;
            wrapAt(cells * cell);
            const LineLayout& layout = layOut(text);
            EXPECT_LE(layout.longestSublineWidth(), cells * cell);
            for (Index column = 0; column < text.size(); ++column) {
                SCOPED_TRACE(testing::Message() << "column " << column << " in " << cells << " cells");
                POINT leading, trailing;
                layout.location(column, &leading, &trailing);
                // The leading edge is on the left for text that runs left to right and on the
                // right otherwise. The step leads from it into the character.
                const int step = leading.x < trailing.x ? 1 : -1;
                EXPECT_EQ(step < 0, layout.bidiEmbeddingLevel(column) % 2 != 0);
                // One pixel inside the leading edge hits the character with the boundary before
                // it, and one inside the trailing edge with the boundary after it.
                EXPECT_EQ(layout.offset(leading.x + step, leading.y), Hit(column, column));
                EXPECT_EQ(layout.offset(trailing.x - step, trailing.y), Hit(column, column + 1));
            }
        }
    }
}

TEST_F(LayoutTest, BoundsCoverExactlyTheRange) {
    wrapAt(4 * cell);
    const int pitch = renderer.linePitch();
    const LineLayout& layout = layOut(L"abcdefghijkl");
    const gdi::Rgn region = layout.blackBoxBounds(3, 9);
    for (Index column = 0; column < 12; ++column) {
        // Four characters stand in each row, so column 9 is tested at the second cell of the third
        // row. The extra pixel keeps the point off the edges.
        const bool covered = PtInRegion(region.get(), column % 4 * cell + 1, column / 4 * pitch + 1);
        EXPECT_EQ(covered, column >= 3 && column < 9) << column;
    }
    // An empty range gives an empty region.
    EXPECT_EQ(boxOf(layout.blackBoxBounds(2, 2)).right, 0);
}

TEST_F(LayoutTest, VariationSelectorsTakeNoRoomAndHideNothing) {
    const int plain = layOut(L"\x5026\xD842\xDF9F").longestSublineWidth();
    // The selectors follow each ideograph as surrogate pairs. The width must equal that of the two
    // ideographs alone.
    EXPECT_EQ(layOut(L"\x5026\xDB40\xDD00\xD842\xDF9F\xDB40\xDD01").longestSublineWidth(), plain);
}

TEST_F(LayoutTest, IllFormedSyllablesNeitherCrashNorHang) {
    // Getting through the layout is most of the test. The length shows that no unit was dropped
    // from the subline.
    for (const StringView text : {L"\x0E48", L"\x0C05\x0C4D\x0C2E\x0C4D", L"\x0985\x09CD\x09AF\x09BE"})
        EXPECT_EQ(layOut(text).sublineLength(0), text.size());
}

TEST_F(LayoutTest, AnyMixtureOfUnitsLaysOutAndDraws) {
    const StringView units = L"\xD800\xDC00\xDB40\xDD00\x01\x7F\x0378\xFFFF\t a1(\x0301\x200D\x202E\x202B\x202C\x206E"
                             L"\x0627\x0644\x064E\x05D0\x05B0\x0915\x094D\x093F\x0930\x0E01\x0E33\x0E48\x09CB\x17D2"
                             L"\x1100\x1161\x65E5";
    std::mt19937 random(1);
    Canvas canvas(300, 100);
    for (int round = 0; round < 1000; ++round) {
        String text(random() % 30 + 1, 0);
        // Picks single UTF-16 units, so halves of surrogate pairs also come alone or in the wrong
        // order.
        std::ranges::generate(text, [&] { return units[random() % units.size()]; });
        wrapAt(random() % 100);
        // Has to follow wrapAt, which sets the mode to 1.
        settings.lineWrapMode = random() % 2;
        settings.justifiesLines = random() % 4 == 0;
        settings.shapingDisabled = random() % 8 == 0;
        settings.showsShapingControls = random() % 4 == 0;
        settings.readingDirection = static_cast<ReadingDirection>(random() % 2);
        SCOPED_TRACE(testing::PrintToString(text));

        const LineLayout& layout = layOut(text);
        // The ends are drawn independently, so the range may be reversed or reach past the text.
        const Selection selection = selectionOf(random() % 10, random() % 30);
        renderer.renderLine(0, canvas.dc, 0, 0, canvas.bounds, canvas.bounds, &selection);
        for (Index column = 0; column <= text.size(); ++column) {
            const POINT p = layout.location(column);
            const Index subline = layout.subline(column);
            ASSERT_GT(layout.sublineLength(subline), 0u);
            // The place of a character, including the end of the line, must hit something in that
            // character's own subline.
            const auto [character, boundary] = layout.offset(p.x, p.y);
            ASSERT_GE(std::min(character, boundary), layout.sublineOffset(subline));
            ASSERT_LE(std::max(character, boundary), layout.sublineOffset(subline) + layout.sublineLength(subline));
        }
    }
}

TEST_F(LayoutTest, AMillionCharactersLayOutAndDraw) {
    String text;
    while (text.size() < 1'000'000)
        text += L"word\tשלום עולם 日本語 " + String(200, L'x');
    const Index length = static_cast<Index>(text.size());
    for (const int wrapMode : {0, 1}) {
        settings.lineWrapMode = wrapMode;
        const LineLayout& layout = layOut(text);
        const POINT last = layout.location(length - 1);
        EXPECT_EQ(layout.offset(last.x + 1, last.y).first, length - 1);
        // The canvas is as large as one character, and the drawing is shifted so that the last
        // character falls on it.
        Canvas canvas(cell, renderer.linePitch());
        renderer.renderLine(0, canvas.dc, -last.x, -last.y, canvas.bounds, canvas.bounds, nullptr);
        EXPECT_EQ(canvas.count(Canvas::BLANK), 0);
        // No pixel was left unpainted, and not all have the window colour, so the character itself
        // was drawn.
        EXPECT_LT(canvas.count(GetSysColor(COLOR_WINDOW)), cell * renderer.linePitch());
    }
}

} // namespace
} // namespace tessaline::layout
