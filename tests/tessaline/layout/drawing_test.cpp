#include "tessaline/layout/special_character_renderer.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tests/tessaline/layout/layout_fixture.hpp"

namespace tessaline::layout {
namespace {

using presentation::Color;
using presentation::StrokeStyle;
using presentation::TextStyle;

constexpr Color RED(255, 0, 0), GREEN(0, 255, 0);

class DrawingTest : public LayoutTest {
protected:
    /// Draws the document's first line on a fresh canvas.
    std::unique_ptr<Canvas> draw(const TextRenderer& by, const Selection* selection = nullptr) const {
        auto canvas = std::make_unique<Canvas>(300, by.linePitch());
        by.renderLine(0, canvas->dc, 0, 0, canvas->bounds, canvas->bounds, selection);
        return canvas;
    }

    std::unique_ptr<Canvas> draw(StringView text, const Selection* selection = nullptr) {
        layOut(text);
        return draw(renderer, selection);
    }

    // Read when the fixture is created, so it still holds the original colour after a test has
    // changed the system's.
    const COLORREF window = GetSysColor(COLOR_WINDOW);
};

// Missing glyphs all look alike, so a pair of letters drawn as boxes looks the same either way round.
TEST_F(DrawingTest, EveryScriptFindsAFont) {
    const TestRenderer stockFont(presentation, false);
    for (const String pair :
         {L"ab", L"日本", L"あア", L"「ー", L"ＡＢ", L"한국", L"دو", L"אב", L"กข", L"कख", L"கச", L"Աբ"}) {
        for (const TestRenderer* by : {&std::as_const(renderer), &stockFont}) {
            layOut(pair);
            const auto forwards = draw(*by)->pixels();
            layOut(String(pair.rbegin(), pair.rend()));
            EXPECT_TRUE(draw(*by)->pixels() != forwards) << testing::PrintToString(pair);
        }
    }
}

TEST_F(DrawingTest, ArabicLettersJoinAcrossAChangeOfStyle) {
    const StringView word = L"سسسس";
    const int joined = layOut(word).longestSublineWidth();
    // Joined forms are narrower than isolated ones, so four letters that fail to join would take
    // the full width of four single ones.
    EXPECT_LT(joined, 4 * layOut(L"س").longestSublineWidth());

    // The colour changes in the middle of the word. Shaping the two halves separately would break
    // the join there and change the width.
    styles->style.array = {{2, {.color = {RED}}}};
    EXPECT_EQ(layOut(word).longestSublineWidth(), joined);

    settings.shapingDisabled = true;
    EXPECT_GT(layOut(word).longestSublineWidth(), joined);
}

TEST_F(DrawingTest, SelectionCoversItsCharactersInVisualOrder) {
    // The extra spacing leaves room below the letters, so the bottom row of pixels shows the
    // background without any strokes.
    settings.lineSpacing = 4;
    const Selection selection = selectionOf(1, 4);
    // Columns 1 to 3 are b and the first two Hebrew letters. On the screen those two stand at the
    // right of the Hebrew word, so the selection falls into two parts with unselected letters in
    // between.
    const auto canvas = draw(L"abשלוםcd", &selection);
    const LineLayout& layout = renderer.lineLayout(0);
    for (Index column = 0; column < 8; ++column) {
        POINT leading, trailing;
        layout.location(column, &leading, &trailing);
        const COLORREF expected = column >= 1 && column < 4 ? selection.background : window;
        // In right-to-left text the leading edge is to the right of the trailing one, hence the
        // minimum and maximum.
        for (int x = std::min(leading.x, trailing.x); x < std::max(leading.x, trailing.x); ++x)
            ASSERT_EQ(canvas->at(x, renderer.linePitch() - 1), expected) << column;
    }
    EXPECT_GT(canvas->count(selection.foreground), 0);
}

TEST_F(DrawingTest, StylesColourAndDecorateTheirRuns) {
    const auto redPixels = [&](const TextStyle& style) {
        // The style covers columns 1 and 2 and ends at 3. The text consists of blanks, so no
        // letter adds to the count or covers any of it.
        styles->style.array = {{1, style}, {3, {}}};
        return draw(L"     ")->count(RED.asCOLORREF());
    };
    EXPECT_EQ(redPixels({.color = {{}, RED}}), 2 * cell * renderer.textHeight());
    // Two cells wide and one pixel thick.
    EXPECT_EQ(redPixels({.underlineStyle = StrokeStyle::SOLID, .underlineColor = RED}), 2 * cell);
    EXPECT_EQ(redPixels({.color = {RED}, .strikeout = true}), 2 * cell);
    // The outline of a box of two cells by one line pitch, less the four corners that would be
    // counted twice. With a width of 20 and a height of 16 it would be 2 * 36 - 4 = 68.
    const int border = 2 * (2 * cell + renderer.linePitch()) - 4;
    EXPECT_EQ(redPixels({.borderStyle = StrokeStyle::SOLID, .borderColor = RED}), border);
    EXPECT_LT(redPixels({.borderStyle = StrokeStyle::DOTTED, .borderColor = RED}), border);
}

TEST_F(DrawingTest, TheLineColourHidesTheStylesColours) {
    struct GreenLines : presentation::ILineColorDirector {
        Priority queryLineColor(Index, presentation::Colors& colors) const override {
            // Text and background both become green, so the letters vanish and the whole canvas
            // must be green. A pixel in the style's red would lower the count, and the empty line
            // must be filled as well.
            colors = {GREEN, GREEN};
            return 1;
        }
    };
    presentation.addLineColorDirector(std::make_shared<GreenLines>());
    styles->style.array = {{0, {.color = {RED, RED}}}};
    for (const StringView text : {L"text", L""})
        EXPECT_EQ(draw(text)->count(GREEN.asCOLORREF()), 300 * renderer.linePitch());
}

TEST_F(DrawingTest, NewSystemColoursApplyOnceTheyAreRead) {
    const auto setWindowColor = [](COLORREF color) {
        const int index = COLOR_WINDOW;
        SetSysColors(1, &index, &color);
        // Changing the colour is not enough: the layout code has to read it again before the next
        // drawing.
        updateSystemSettings();
    };
    EXPECT_EQ(draw(L"")->at(0, 0), window);
    setWindowColor(RGB(1, 2, 3));
    EXPECT_EQ(draw(L"")->at(0, 0), RGB(1, 2, 3));
    // SetSysColors acts on the whole desktop, so the former colour has to be put back. The checks
    // above use EXPECT, which lets the test get here even if they fail.
    setWindowColor(window);
}

TEST_F(DrawingTest, PaintingInStripsOrOffScreenGivesTheSamePicture) {
    // Slanted letters can reach beyond their own cells, and the text mixes styles and directions,
    // so a strip that draws only what starts inside it would lose pixels.
    styles->style.array = {{0, {.italic = true}}, {7, {.color = {RED, GREEN}, .bold = true}}, {12, {}}};
    layOut(L"WfWf W/WAW text שלום עולם and enough more to wrap twice over");
    const Selection selection = selectionOf(2, 19);
    const RECT clip = {10, 5, 190, 60};
    std::vector<std::uint32_t> expected;
    // A strip of 200 covers the canvas in one call, while strips of 7 take 29 by 10 calls, most of
    // them cutting through letters.
    for (const auto& [buffered, strip] : {std::pair{false, 200}, {true, 200}, {false, 7}, {true, 7}}) {
        TestRenderer by(presentation, buffered);
        by.setFont(L"Arial", -20, nullptr);
        by.settings.lineWrapMode = 1;
        by.wrapWidth = 190;
        Canvas canvas(200, 70);
        for (int x = 0; x < 200; x += strip) {
            for (int y = 0; y < 70; y += strip)
                by.renderLine(0, canvas.dc, 3, -4, {x, y, x + strip, y + strip}, clip, &selection);
        }
        // The clip is 180 by 55, so 9,900 of the 14,000 pixels must be painted and the other 4,100
        // stay blank.
        EXPECT_EQ(canvas.count(Canvas::BLANK), 200 * 70 - 180 * 55);
        // The first round, unbuffered and in one piece, becomes the picture that the other three
        // must match.
        if (expected.empty())
            expected = canvas.pixels();
        EXPECT_TRUE(canvas.pixels() == expected) << "buffered " << buffered << ", strips of " << strip;
    }
}

TEST_F(DrawingTest, SpecialCharactersGetTheirRoomAndAreDrawn) {
    // Notes the kind and the horizontal extent of each call instead of drawing. The fixed widths
    // make the expected places easy to work out.
    struct Marks : ISpecialCharacterRenderer {
        void note(char kind, const Context& c) const { drawn.emplace_back(kind, c.rect.left, c.rect.right); }
        void drawControlCharacter(const Context& c, CodePoint) const override { note('c', c); }
        void drawLineTerminator(const Context& c, kernel::Newline) const override { note('n', c); }
        void drawLineWrappingMark(const Context& c) const override { note('w', c); }
        void drawWhiteSpaceCharacter(const Context& c, CodePoint) const override { note('s', c); }
        int getControlCharacterWidth(const Context&, CodePoint) const override { return 30; }
        int getLineTerminatorWidth(const Context&, kernel::Newline) const override { return 7; }
        int getLineWrappingMarkWidth(const Context&) const override { return 20; }

        // Mutable because the drawing functions are const.
        mutable std::vector<std::tuple<char, int, int>> drawn;
    } marks;
    wrapAt(100);
    layOut(L"\x01 abcd\n");
    // Set after the text was laid out, so the line must be measured again with the widths above.
    renderer.setSpecialCharacterRenderer(&marks, false);
    Canvas canvas(100, 100);
    renderer.renderLine(0, canvas.dc, 0, 0, canvas.bounds, canvas.bounds, nullptr);
    // The control character takes 0 to 30 and the blank one cell after it. "abcd" moves to the
    // next subline, and the wrapping mark, 20 wide, is placed against the right edge at 100. On
    // that subline the line end follows four cells of text.
    EXPECT_EQ(marks.drawn, (decltype(marks.drawn){
                               {'c', 0, 30}, {'s', 30, 30 + cell}, {'w', 80, 100}, {'n', 4 * cell, 4 * cell + 7}}));
}

} // namespace
} // namespace tessaline::layout
