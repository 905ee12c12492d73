// Laying a line out again after an edit reuses what did not change; the layout must not show it.
#include "tessaline/common/scope_exit.hpp"
#include "tessaline/layout/font_selector.hpp"
#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/shaping.hpp"
#include "tessaline/layout/special_character_renderer.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/layout/wrapping.hpp"
#include "tests/support/long_lines.hpp"
#include "tests/tessaline/layout/layout_fixture.hpp"

#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tessaline::layout {
namespace {

/// The characters that the random lines of each kind are made of; the first is the most frequent.
constexpr const Char* ALPHABETS[] = {
    L" abcdefghijklmnopqrstuvwxyz.,;(){}=+\"'0123456789",                        // left to right
    L" \x05D0\x05D1\x05D2\x05D3\x05D4\x0627\x0644\x0645\x0646\x0647\x064A.,!()", // right to left
    L" abcxyz\x05D0\x05D1\x05D2\x0627\x0644\x0645\x0661\x0662"
    L"123-+()\x200F",                                                                                     // mixed
    L" \x0915\x094D\x0937\x093F\x0930\x0928\x0947\x0E01\x0E33\x0E48\x0E40\x1780\x17D2\x178A\x0D95\x200D", // complex
    L" \tab\t\x05D0\x05D1.x\ty",                                                                          // tabs
    L" \x65E5\x672C\x8A9E\x3042\x3044\xFF01\x5026\xDB40\xDD00\xD842\xDF9F\x01\x7F", // ideographs and controls
};

String randomText(std::mt19937& random, StringView alphabet, std::size_t length) {
    String text;
    while (text.size() < length)
        text += alphabet[random() % 4 == 0 ? 0 : random() % alphabet.size()];
    return text;
}

presentation::LineStyle randomStyles(std::mt19937& random, Index length) {
    presentation::LineStyle styles;
    for (Index column = random() % 4; column < length; column += random() % 12 + 1) {
        presentation::TextStyle style;
        style.color.foreground = presentation::Color(0, static_cast<std::uint8_t>(random() % 3 * 100), 0);
        style.bold = random() % 3 == 0;
        style.italic = random() % 5 == 0;
        style.underlineStyle = random() % 6 == 0 ? presentation::StrokeStyle::SOLID : presentation::StrokeStyle::NONE;
        styles.array.push_back({column, style});
    }
    return styles;
}

/// Styles that follow the text, as colouring does: a segment wherever the kind of character changes.
struct TextFollowingStyles : presentation::ILineStyleDirector {
    explicit TextFollowingStyles(const kernel::Document& document) : document(document) {}

    presentation::LineStyle queryLineStyle(Index line) const override {
        presentation::LineStyle styles;
        const StringView text = document.line(line);
        for (Index column = 0; column < text.size(); ++column) {
            const int kind = kindOf(text[column]);
            if (column == 0 || kind != kindOf(text[column - 1])) {
                presentation::TextStyle style;
                style.color.foreground = presentation::Color(static_cast<std::uint8_t>(kind * 40 + salt), 0, 0);
                style.bold = (kind + salt) % 3 == 0;
                styles.array.push_back({column, style});
            }
        }
        return styles;
    }
    static int kindOf(Char c) { return c == L' ' ? 0 : c < 0x80 ? 1 + c % 3 : 4 + c % 2; }

    const kernel::Document& document;
    int salt = 0;
};

bool operator==(const SCRIPT_ANALYSIS& a, const SCRIPT_ANALYSIS& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename T>
bool sameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void expectSameData(const ShapedLine& reused, const ShapedLine& fresh) {
    ASSERT_EQ(reused.text, fresh.text);
    EXPECT_EQ(reused.styles, fresh.styles);
    // A layout made where its layout before stood may keep a font that no run uses any more.
    for (const auto& font : fresh.fonts)
        EXPECT_EQ(std::ranges::count(reused.fonts, font), 1);
    ASSERT_EQ(reused.runs.size(), fresh.runs.size());
    for (std::size_t i = 0; i < fresh.runs.size(); ++i) {
        const Run &a = reused.runs[i], &b = fresh.runs[i];
        SCOPED_TRACE(testing::Message() << "run " << i << " at " << b.column);
        EXPECT_EQ(std::tie(a.column, a.length, a.style, a.kind, a.justified, a.font),
                  std::tie(b.column, b.length, b.style, b.kind, b.justified, b.font));
        EXPECT_EQ(std::tie(a.firstGlyph, a.glyphCount, a.x, a.width),
                  std::tie(b.firstGlyph, b.glyphCount, b.x, b.width));
        EXPECT_TRUE(a.analysis == b.analysis);
    }
    EXPECT_EQ(reused.visualOrder, fresh.visualOrder);
    ASSERT_EQ(reused.sublines.size(), fresh.sublines.size());
    for (std::size_t i = 0; i < fresh.sublines.size(); ++i) {
        const Subline &a = reused.sublines[i], &b = fresh.sublines[i];
        EXPECT_EQ(std::tie(a.column, a.firstRun, a.width, a.indent), std::tie(b.column, b.firstRun, b.width, b.indent))
            << "subline " << i;
    }
    EXPECT_EQ(std::tie(reused.wrapWidth, reused.longestSublineWidth, reused.rightToLeftRuns),
              std::tie(fresh.wrapWidth, fresh.longestSublineWidth, fresh.rightToLeftRuns));
    EXPECT_EQ(reused.clusters, fresh.clusters);
    EXPECT_EQ(reused.glyphs, fresh.glyphs);
    EXPECT_TRUE(sameBytes(reused.attributes, fresh.attributes));
    EXPECT_EQ(reused.advances, fresh.advances);
    EXPECT_TRUE(sameBytes(reused.offsets, fresh.offsets));
    if (std::ranges::any_of(fresh.runs, &Run::justified)) {
        EXPECT_EQ(reused.justifiedAdvances, fresh.justifiedAdvances);
    }
}

/// The line as shaping each of its runs gives it, with nothing taken from another layout or another run, and laid out
/// whole at once.
LineLayout plainLayout(const ILayoutInformationProvider& provider) {
    internal::takesTwinRuns = false;
    const ScopeExit restore([] { internal::takesTwinRuns = true; });
    return LineLayout(provider, 0, LineLayout::Reach::WHOLE);
}

// A layout lays its line out again in arrays of its own, which a copy would share.
static_assert(!std::is_copy_constructible_v<LineLayout> && !std::is_copy_assignable_v<LineLayout> &&
              std::is_nothrow_move_constructible_v<LineLayout> && std::is_nothrow_move_assignable_v<LineLayout>);

class RelayoutTest : public LayoutTest {
protected:
    /// Compares what callers can ask of the two layouts: places of characters, hits and painted pixels.
    void expectSameAnswers(const LineLayout& reused, const LineLayout& fresh) {
        const Index length = static_cast<Index>(reused.shapedLine().text.size());
        for (Index column = 0; column <= length; ++column) {
            POINT a[2], b[2];
            reused.location(column, &a[0], &a[1]);
            fresh.location(column, &b[0], &b[1]);
            ASSERT_EQ(std::tie(a[0].x, a[0].y, a[1].x, a[1].y), std::tie(b[0].x, b[0].y, b[1].x, b[1].y)) << column;
            ASSERT_EQ(reused.bidiEmbeddingLevel(column), fresh.bidiEmbeddingLevel(column)) << column;
        }
        const int pitch = renderer.linePitch();
        for (Index subline = 0; subline < fresh.numberOfSublines(); ++subline) {
            for (int x = -2; x <= fresh.sublineIndent(subline) + fresh.sublineWidth(subline) + 2; ++x) {
                bool outsideA = false, outsideB = true;
                ASSERT_EQ(reused.offset(x, subline * pitch, &outsideA), fresh.offset(x, subline * pitch, &outsideB))
                    << x << " in subline " << subline;
                ASSERT_EQ(outsideA, outsideB);
            }
        }
        const int height = static_cast<int>(fresh.numberOfSublines()) * pitch;
        Canvas a(std::min(fresh.longestSublineWidth() + 4, 2000), std::min(height, 400));
        Canvas b(std::min(fresh.longestSublineWidth() + 4, 2000), std::min(height, 400));
        const Selection selection = selectionOf(length / 3, length / 2);
        for (Index subline = 0; subline < fresh.numberOfSublines() && subline * pitch < 400; ++subline) {
            reused.draw(subline, a.dc, 0, subline * pitch, a.bounds, a.bounds, &selection);
            fresh.draw(subline, b.dc, 0, subline * pitch, b.bounds, b.bounds, &selection);
        }
        EXPECT_TRUE(a.pixels() == b.pixels());
    }

    std::shared_ptr<TextFollowingStyles> following = std::make_shared<TextFollowingStyles>(document);

    void changeSettings(std::mt19937& random) {
        settings.lineWrapMode = random() % 2;
        renderer.wrapWidth = static_cast<int>(random() % 60 + 1) * cell / 4;
        settings.justifiesLines = random() % 4 == 0;
        settings.readingDirection = static_cast<ReadingDirection>(random() % 2);
        settings.alignment = static_cast<Alignment>(random() % 3 + 1);
        settings.tabWidth = static_cast<int>(random() % 6 + 1);
        settings.shapingDisabled = random() % 10 == 0;
    }

    void edit(std::mt19937& random, StringView alphabet, bool isLong) {
        const Index length = document.lineLength(0);
        const Index first = length == 0 ? 0 : random() % (length + 1);
        const Index removed = std::min<Index>(length - first, random() % (isLong && random() % 4 == 0 ? 600 : 4));
        const std::size_t inserted = random() % 3 == 0 ? 0 : random() % (isLong && random() % 4 == 0 ? 600 : 5);
        String text = random() % 8 == 0 ? String(document.line(0).substr(first, removed))
                                        : randomText(random, alphabet, inserted);
        // An edit that changes nothing is no edit, and the line would keep its old styles.
        if (removed == 0 && text.empty())
            text = alphabet.substr(0, 1);
        document.replace({{0, first}, {0, first + removed}}, text);
    }
};

TEST_F(RelayoutTest, EditedLinesLayOutAsIfAfresh) {
    std::mt19937 random(15);
    // A layout is made where the one before stood, unless what changed cannot be made there.
    int madeInPlace = 0, madeBeside = 0;
    for (int session = 0; session < 24; ++session) {
        const StringView alphabet = ALPHABETS[session % std::size(ALPHABETS)];
        const bool isLong = session % 4 == 3;
        changeSettings(random);
        renderer.setFont(session % 3 == 0 ? L"Arial" : L"Courier New", -13 - session % 3, nullptr);
        styles->style = randomStyles(random, isLong ? 24000 : 200);
        const bool followsText = session / 4 % 2 == 0;
        if (followsText)
            presentation.setLineStyleDirector(following);
        else
            presentation.setLineStyleDirector(styles);
        layOut(randomText(random, alphabet, isLong ? 20000 : random() % 150 + 1));
        expectSameData(renderer.lineLayout(0).shapedLine(), plainLayout(renderer).shapedLine());
        for (int round = 0; round < 24; ++round) {
            SCOPED_TRACE(testing::Message() << "session " << session << ", round " << round);
            // Styles and settings change with the text and without, the way colouring and the user change them.
            if (random() % 3 == 0)
                styles->style = randomStyles(random, isLong ? 24000 : 200);
            if (random() % 6 == 0)
                following->salt = static_cast<int>(random() % 3);
            if (random() % 10 == 0)
                changeSettings(random);
            if (random() % 20 == 0)
                renderer.setFont(L"Arial", -12 - static_cast<int>(random() % 4), nullptr);
            const ShapedLine* const before = &renderer.lineLayout(0).shapedLine();
            edit(random, alphabet, isLong);
            const LineLayout& reused = renderer.lineLayout(0);
            ++(&reused.shapedLine() == before ? madeInPlace : madeBeside);
            const LineLayout fresh = plainLayout(renderer);
            expectSameData(reused.shapedLine(), fresh.shapedLine());
            if (!isLong)
                expectSameAnswers(reused, fresh);
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(madeInPlace, 100);
    EXPECT_GT(madeBeside, 100);
}

// A layout takes nothing from the one before it that would be made otherwise now: after the special-character renderer
// that widened its controls is gone, or the system has asked for other digits, the line is laid out afresh. (Wine's
// shaping service shows the same digits whatever the system asks for, so there only the second check tells.)
TEST_F(RelayoutTest, ALineLaidOutAgainAfterWhatItWasMadeWithChangedLaysOutAsIfAfresh) {
    struct WideControls : ISpecialCharacterRenderer {
        void drawControlCharacter(const Context&, CodePoint) const override {}
        void drawLineTerminator(const Context&, kernel::Newline) const override {}
        void drawLineWrappingMark(const Context&) const override {}
        void drawWhiteSpaceCharacter(const Context&, CodePoint) const override {}
        int getControlCharacterWidth(const Context&, CodePoint) const override { return 30; }
        int getLineTerminatorWidth(const Context&, kernel::Newline) const override { return 0; }
        int getLineWrappingMarkWidth(const Context&) const override { return 0; }
    } wideControls;
    Char digits[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDIGITSUBSTITUTION, digits, static_cast<int>(std::size(digits)));
    const auto substituteDigits = [](const Char* setting) {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDIGITSUBSTITUTION, setting);
        updateSystemSettings();
    };
    const ScopeExit restore([&] {
        substituteDigits(digits);
        renderer.setSpecialCharacterRenderer(nullptr, false);
    });
    const struct {
        const char* change;
        std::function<void()> before, after;
    } cases[] = {
        {"the renderer is removed", [&] { renderer.setSpecialCharacterRenderer(&wideControls, false); },
         [&] { renderer.setSpecialCharacterRenderer(nullptr, false); }},
        {"national digits are asked for", [&] { substituteDigits(L"1"); }, [&] { substituteDigits(L"2"); }},
        {"digits are no longer substituted", [&] { substituteDigits(L"2"); }, [&] { substituteDigits(L"1"); }},
    };
    std::mt19937 random(9);
    // Long enough to be itemised in pieces, of which an edit makes one again.
    const String text = randomText(random, L" abc\x0627\x0644\x0645\x0661\x0662 0123456789.\x01", 20000);
    settings.digitSubstitution = DigitSubstitution::USER_DEFAULT;
    for (const auto& [change, before, after] : cases) {
        for (const int wrapMode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << change << ", wrap mode " << wrapMode);
            settings.lineWrapMode = wrapMode;
            before();
            const ShapedLine* const madeBefore = &layOut(text).shapedLine();
            after();
            document.replace({{0, 10000}, {0, 10001}}, L"x");
            expectSameData(renderer.lineLayout(0).shapedLine(), plainLayout(renderer).shapedLine());
            EXPECT_NE(&renderer.lineLayout(0).shapedLine(), madeBefore) << "laid out again where it stood";
        }
    }
}

// As typing into a long line, which is laid out again where it stands.
TEST_F(RelayoutTest, ALongLineTypedIntoLaysOutAsIfAfresh) {
    std::mt19937 random(7);
    styles->style = {};
    renderer.wrapWidth = 30 * cell;
    for (std::size_t kind = 0; kind < 2 * std::size(ALPHABETS); ++kind) {
        const StringView alphabet = ALPHABETS[kind % std::size(ALPHABETS)];
        settings.lineWrapMode = kind < std::size(ALPHABETS) ? 0 : 1;
        SCOPED_TRACE(testing::Message() << "alphabet " << kind % std::size(ALPHABETS) << ", wrap mode "
                                        << settings.lineWrapMode);
        // Coloured, or in one style, so that the style of an edit's place does not tell what it changed.
        if (kind % 2 == 0)
            presentation.setLineStyleDirector(following);
        else
            presentation.setLineStyleDirector(styles);
        layOut(randomText(random, alphabet, 20000));
        int madeInPlace = 0;
        for (int round = 0; round < 10; ++round) {
            const ShapedLine* const before = &renderer.lineLayout(0).shapedLine();
            // In the line, and at its end, where the line before goes on past the edit or stops at it.
            const Index length = document.lineLength(0), column = round % 4 < 2 ? random() % (length + 1) : length;
            if (round % 2 == 1)
                document.replace({{0, round % 4 < 2 ? column : length - 2}, {0, std::min(column + 3, length)}}, L"");
            else
                document.replace(kernel::Region(kernel::Position(0, column)),
                                 randomText(random, alphabet, random() % 3 + 1));
            madeInPlace += &renderer.lineLayout(0).shapedLine() == before;
            expectSameData(renderer.lineLayout(0).shapedLine(), plainLayout(renderer).shapedLine());
            if (HasFailure())
                return;
        }
        // Variation selectors change glyphs after shaping, and such a line is laid out beside its layout before.
        if (alphabet.find(L'\xDB40') == StringView::npos) {
            EXPECT_GT(madeInPlace, 5);
        }
    }
}

// Wrapping a line again from a little before an edit breaks it as wrapping it whole does, wherever among the sublines
// the edit falls: at a subline's start, where the one before could now take its first word, or in a cluster wider
// than the line.
TEST_F(RelayoutTest, WrappingAgainFromAnEditBreaksAsWrappingWhole) {
    std::mt19937 random(5);
    presentation.setLineStyleDirector(following);
    // Letters of many widths, so that a word can be wider than the line from a little after a break on.
    renderer.setFont(L"Arial", -20, nullptr);
    constexpr StringView alphabet = L" abcdefghijkMWil\t";
    const int tabInterval = renderer.fontSelector().averageCharacterWidth() * settings.tabWidth;
    struct Wrapped {
        ShapedLine line;
        std::vector<SCRIPT_LOGATTR> breaks;
        std::vector<layout::Run> unsplit;
    };
    // The line as shaped, before wrapping; and wrapped whole.
    const auto shapedLine = [&](StringView text) {
        settings.lineWrapMode = 0;
        ShapedLine line = layOut(text).shapedLine();
        line.sublines = {Subline()};
        line.wrapWidth = renderer.wrapWidth;
        return line;
    };
    const auto wrappedWhole = [&](const ShapedLine& shaped) {
        Wrapped wrapped{shaped, {}, {}};
        wrapped.unsplit = wrap(wrapped.line, tabInterval, wrapped.breaks, nullptr);
        return wrapped;
    };
    int partly = 0; // Edits after which some sublines stayed.
    // Makes the edit in a line wrapped whole, wraps the line again and compares it with the line wrapped whole after.
    const auto expectSameWrapping = [&](const String& before, Index column, Index removed, const String& inserted) {
        const Wrapped wrappedBefore = wrappedWhole(shapedLine(before));
        const auto& sublines = wrappedBefore.line.sublines;
        String after = before;
        after.replace(column, removed, inserted);
        if (after.empty() || after == before)
            return;
        const ShapedLine shapedAfter = shapedLine(after);
        const Wrapped expected = wrappedWhole(shapedAfter);

        // The runs before the edit and those after it are those that stood there before, as the layout's own
        // comparison finds, though the first after it may follow a character that the edit changed. The change is
        // made again from one of the runs before to one of those after, as a piece of a line is.
        const auto& runs = shapedAfter.runs;
        const auto& runsBefore = wrappedBefore.unsplit.empty() ? wrappedBefore.line.runs : wrappedBefore.unsplit;
        std::size_t leading = 0;
        for (; leading < std::min(runs.size(), runsBefore.size()); ++leading) {
            const layout::Run &a = runs[leading], &b = runsBefore[leading];
            if (a.end() > column || a.column != b.column || a.length != b.length || !(a.analysis == b.analysis))
                break;
        }
        const auto editEnd = static_cast<Index>(column + inserted.size());
        std::size_t trailing = 0;
        for (; trailing < std::min(runs.size() - leading, runsBefore.size()); ++trailing) {
            const layout::Run &a = runs[runs.size() - 1 - trailing], &b = runsBefore[runsBefore.size() - 1 - trailing];
            if (after.size() - a.column != before.size() - b.column || a.length != b.length || a.kind != b.kind ||
                !(a.analysis == b.analysis) || a.column < editEnd)
                break;
        }
        const auto columnOf = [&](std::size_t run) {
            return run < runs.size() ? runs[run].column : static_cast<Index>(after.size());
        };
        const Index firstDifferent = columnOf(leading), endDifferent = columnOf(runs.size() - trailing);
        const Index start = columnOf(random() % (leading + 1));
        const Index end = columnOf(runs.size() - random() % (trailing + 1));
        const Index endBefore = static_cast<Index>(end - inserted.size() + removed);
        Wrapped again{shapedAfter, {}, {}};
        again.breaks.assign(expected.breaks.begin(), expected.breaks.begin() + start);
        again.breaks.resize(end);
        again.breaks.insert(again.breaks.end(), wrappedBefore.breaks.begin() + endBefore, wrappedBefore.breaks.end());
        // Outside what shows otherwise, the tabs keep the widths that wrapping gave them before.
        for (layout::Run& run : again.line.runs) {
            if (run.kind != layout::Run::Kind::TAB)
                continue;
            const Index columnBefore = run.column < firstDifferent ? run.column : run.column - end + endBefore;
            const auto tab = std::ranges::lower_bound(runsBefore, columnBefore, {}, &layout::Run::column);
            run.width = run.column < firstDifferent || run.column >= endDifferent ? tab->width : -1;
        }
        // The sublines before, and the runs as split at them with their clusters, or none, which splits all again.
        std::vector<layout::Run> splitRuns;
        std::vector<WORD> splitClusters;
        again.line.sublines = sublines;
        if (random() % 2 == 0 && !wrappedBefore.unsplit.empty()) {
            splitRuns = wrappedBefore.line.runs;
            splitClusters = wrappedBefore.line.clusters;
            again.line.visualOrder.resize(splitRuns.size());
            std::iota(again.line.visualOrder.begin(), again.line.visualOrder.end(), 0);
        } else {
            for (Subline& subline : again.line.sublines)
                subline = {.column = subline.column};
        }
        const auto shift = [](const auto& after, const auto& before) {
            return static_cast<Index>(after.size() - before.size());
        };
        const WrappedAgain result =
            wrapAgain(again.line, tabInterval, again.breaks,
                      {start, end, endBefore, static_cast<Index>(before.size()), firstDifferent, endDifferent},
                      {splitRuns, splitClusters, shift(shapedAfter.glyphs, wrappedBefore.line.glyphs),
                       shift(shapedAfter.styles, wrappedBefore.line.styles)});
        again.unsplit = splitRuns;
        if (result.endSplit != INVALID_INDEX) {
            EXPECT_EQ(again.line.visualOrder.size(), again.line.runs.size());
        }

        ASSERT_EQ(again.line.sublines.size(), expected.line.sublines.size());
        for (std::size_t i = 0; i < expected.line.sublines.size(); ++i) {
            const Subline &a = again.line.sublines[i], &b = expected.line.sublines[i];
            EXPECT_EQ(std::tie(a.column, a.firstRun), std::tie(b.column, b.firstRun)) << "subline " << i;
        }
        // The sublines said to hold what they held before hold the same runs.
        const auto gained = static_cast<Index>(expected.line.sublines.size() - sublines.size());
        ASSERT_LE(result.firstChanged, result.endChanged);
        // Not arranged, the runs stand in logical order.
        const auto runsOf = [](const ShapedLine& line, Index subline) {
            const Index end = subline + 1 < line.sublines.size() ? line.sublines[subline + 1].firstRun
                                                                 : static_cast<Index>(line.runs.size());
            return std::span(line.runs).subspan(line.sublines[subline].firstRun, end - line.sublines[subline].firstRun);
        };
        const auto expectSameRuns = [&](Index subline, Index sublineBefore, Index shift) {
            const auto runs = runsOf(expected.line, subline), runsBefore = runsOf(wrappedBefore.line, sublineBefore);
            ASSERT_EQ(runs.size(), runsBefore.size()) << "subline " << subline;
            for (std::size_t i = 0; i < runs.size(); ++i) {
                const layout::Run &a = runs[i], &b = runsBefore[i];
                EXPECT_EQ(std::tuple(a.column, a.length, a.width), std::tuple(b.column + shift, b.length, b.width))
                    << "subline " << subline;
            }
        };
        for (Index i = 0; i < result.firstChanged; ++i)
            expectSameRuns(i, i, 0);
        for (Index i = result.endChanged; i < expected.line.sublines.size(); ++i)
            expectSameRuns(i, i - gained, end - endBefore);
        partly += result.endChanged - result.firstChanged < expected.line.sublines.size();
        EXPECT_TRUE(sameBytes(again.breaks, expected.breaks));
        EXPECT_EQ(again.line.clusters, expected.line.clusters);
        for (const auto& [a, b] :
             {std::pair(&again.line.runs, &expected.line.runs), std::pair(&again.unsplit, &expected.unsplit)}) {
            ASSERT_EQ(a->size(), b->size());
            for (std::size_t i = 0; i < b->size(); ++i) {
                EXPECT_EQ(std::tie((*a)[i].column, (*a)[i].length, (*a)[i].firstGlyph, (*a)[i].width),
                          std::tie((*b)[i].column, (*b)[i].length, (*b)[i].firstGlyph, (*b)[i].width))
                    << "run " << i;
            }
        }
    };

    // A word wider than the line a little after where a subline begins breaks it twice at one cluster, here at the
    // digit. Typing a space before that cluster moves the first of those breaks, which was found at the cluster.
    settings.lineWrapMode = 0;
    const int space = layOut(L" ").shapedLine().runs[0].width, letter = layOut(L"W").shapedLine().runs[0].width;
    renderer.wrapWidth = space + letter + 1;
    expectSameWrapping(L"ab W5 W5W", 4, 0, L" ");
    if (HasFailure())
        return;

    for (int round = 0; round < 1000; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        renderer.wrapWidth = static_cast<int>(random() % 16 + 1) * cell / 2;
        const String before = randomText(random, alphabet, random() % 200 + 1);
        const Wrapped wrappedBefore = wrappedWhole(shapedLine(before));
        const auto& sublines = wrappedBefore.line.sublines;
        const Index breakColumn = sublines[random() % sublines.size()].column;
        const Index column = std::min<Index>(breakColumn - std::min<Index>(breakColumn, random() % 3) + random() % 3,
                                             static_cast<Index>(before.size()));
        const Index removed = std::min<Index>(random() % 4, static_cast<Index>(before.size()) - column);
        const String inserted = randomText(random, alphabet, random() % 4);
        expectSameWrapping(before, column, removed, inserted);
        if (HasFailure())
            return;
    }
    EXPECT_GT(partly, 500);
}

// A long line is laid out at first as far as its beginning. What the beginning answers is what the whole line's layout
// answers, and laying out the rest gives the whole line's layout, in a line laid out on its own and in the cache alike.
TEST_F(RelayoutTest, ALineLaidOutAsFarAsItsBeginningAnswersAsTheWholeLine) {
    const test::ShorterLongLines shorter(12000, 2000);
    std::mt19937 random(11);
    renderer.wrapWidth = 30 * cell;
    const int pitch = renderer.linePitch();
    int partly = 0, editedPartly = 0;
    for (std::size_t session = 0; session < 4 * std::size(ALPHABETS); ++session) {
        const StringView alphabet = ALPHABETS[session % std::size(ALPHABETS)];
        settings.lineWrapMode = session / std::size(ALPHABETS) % 2;
        const bool proportional = session / (2 * std::size(ALPHABETS)) == 1;
        renderer.setFont(proportional ? L"Arial" : L"Courier New", proportional ? -13 : -20, nullptr);
        SCOPED_TRACE(testing::Message() << "session " << session);
        if (session % 2 == 0)
            presentation.setLineStyleDirector(following);
        else {
            styles->style = randomStyles(random, 16000);
            presentation.setLineStyleDirector(styles);
        }
        // As a file is opened: the line was short before.
        layOut(L"");
        layOut(randomText(random, alphabet, 14000));
        const LineLayout whole = plainLayout(renderer);
        const LineLayout beginning(renderer, 0, LineLayout::Reach::BEGINNING);
        if (beginning.isComplete()) {
            // Only where the beginning ends among runs right to left, which runs after it could be ordered among.
            EXPECT_TRUE(!settings.wrapsLines() && whole.isBidirectional());
            continue;
        }
        ++partly;
        // A line that does not wrap shows its beginning far beyond this.
        const Index settled = beginning.numberOfSublines() - 1;
        ASSERT_LT(settled, whole.numberOfSublines());
        EXPECT_EQ(beginning.sublineOffset(settled), whole.sublineOffset(settled));
        for (Index subline = 0; subline < settled; ++subline) {
            EXPECT_EQ(std::tuple(beginning.sublineOffset(subline), beginning.sublineLength(subline),
                                 beginning.sublineWidth(subline), beginning.sublineIndent(subline)),
                      std::tuple(whole.sublineOffset(subline), whole.sublineLength(subline),
                                 whole.sublineWidth(subline), whole.sublineIndent(subline)));
        }
        const Index reach = settings.wrapsLines() ? beginning.sublineOffset(settled) : 1000;
        for (Index column = 0; column < reach; ++column) {
            POINT a[2], b[2];
            beginning.location(column, &a[0], &a[1]);
            whole.location(column, &b[0], &b[1]);
            ASSERT_EQ(std::tie(a[0].x, a[0].y, a[1].x, a[1].y), std::tie(b[0].x, b[0].y, b[1].x, b[1].y)) << column;
            ASSERT_EQ(beginning.subline(column), whole.subline(column)) << column;
            ASSERT_EQ(beginning.bidiEmbeddingLevel(column), whole.bidiEmbeddingLevel(column)) << column;
        }
        const Index shown = std::max<Index>(std::min<Index>(settled, 8), 1);
        Canvas a(600, static_cast<int>(shown) * pitch), b(600, static_cast<int>(shown) * pitch);
        const Selection selection = selectionOf(reach / 3, reach / 2);
        for (Index subline = 0; subline < shown; ++subline) {
            const int y = static_cast<int>(subline) * pitch;
            for (int x = -2; x < 600; x += 3) {
                bool outsideA = false, outsideB = true;
                ASSERT_EQ(beginning.offset(x, y, &outsideA), whole.offset(x, y, &outsideB)) << x << ", " << y;
                ASSERT_EQ(outsideA, outsideB);
            }
            beginning.draw(subline, a.dc, 0, y, a.bounds, a.bounds, &selection);
            whole.draw(subline, b.dc, 0, y, b.bounds, b.bounds, &selection);
        }
        EXPECT_TRUE(a.pixels() == b.pixels());
        EXPECT_FALSE(beginning.isComplete()) << "the beginning did not answer all of that";

        // What lies further on has the rest laid out, each question in a beginning of its own.
        const Index length = document.lineLength(0);
        const int beyond = beginning.longestSublineWidthSoFar() + cell;
        const std::pair<const char*, std::function<std::int64_t(const LineLayout&)>> furtherOn[] = {
            {"the line's end", [&](const LineLayout& layout) { return layout.location(length).x; }},
            {"the rest's length", [&](const LineLayout& layout) { return layout.sublineLength(settled); }},
            {"the rest's width", [&](const LineLayout& layout) { return layout.sublineWidth(settled); }},
            {"a point in the rest",
             [&](const LineLayout& layout) {
                 return layout.offset(settings.wrapsLines() ? cell : beyond, static_cast<int>(settled) * pitch).first;
             }},
        };
        for (const auto& [question, answer] : furtherOn) {
            const LineLayout asked(renderer, 0, LineLayout::Reach::BEGINNING);
            EXPECT_EQ(answer(asked), answer(whole)) << question;
            EXPECT_TRUE(asked.isComplete()) << question;
        }
        expectSameData(beginning.shapedLine(), whole.shapedLine());

        // In the cache, an edit in a line laid out as far as its beginning has it laid out so again; laying out the
        // rest tells the cache's listeners how many sublines it has.
        ASSERT_FALSE(renderer.lineLayout(0).isComplete());
        document.replace(kernel::Region(kernel::Position(0, random() % 100)), randomText(random, alphabet, 3));
        // Unless the new beginning ends among runs right to left.
        if (!renderer.lineLayout(0).isComplete()) {
            ++editedPartly;
            ASSERT_TRUE(renderer.hasIncompleteLayouts());
            renderer.completeLayouts();
        }
        EXPECT_FALSE(renderer.hasIncompleteLayouts());
        const LineLayout edited = plainLayout(renderer);
        expectSameData(renderer.lineLayout(0).shapedLine(), edited.shapedLine());
        EXPECT_EQ(renderer.numberOfSublinesOfLine(0), edited.numberOfSublines());
        EXPECT_EQ(renderer.numberOfVisualLines(), edited.numberOfSublines());
        EXPECT_EQ(renderer.longestLineWidth(), edited.longestSublineWidth());
        if (HasFailure())
            return;
    }
    EXPECT_GT(partly, 16);
    EXPECT_GT(editedPartly, 14);
}

// The beginning is cut where the whole line is cut, in the text as shown. Here the first piece may end at the latest
// before a lone surrogate, which shows as U+FFFD; and where it ends decides the direction of the space before.
TEST_F(RelayoutTest, ALinesBeginningIsCutWhereTheWholeLineIsCut) {
    const test::ShorterLongLines shorter(12000, 2000);
    String text(4093, L'1');
    text += L"\x05D0 \x05D0\xDC00";
    text.append(8000, L'1');
    for (const int wrapMode : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "wrap mode " << wrapMode);
        settings.lineWrapMode = wrapMode;
        layOut(text);
        const LineLayout whole = plainLayout(renderer);
        const LineLayout beginning(renderer, 0, LineLayout::Reach::BEGINNING);
        for (Index column = 4090; column < 4097; ++column) {
            EXPECT_EQ(beginning.bidiEmbeddingLevel(column), whole.bidiEmbeddingLevel(column)) << column;
            EXPECT_EQ(beginning.location(column).x, whole.location(column).x) << column;
        }
    }
}

TEST_F(RelayoutTest, ALongLineEmptiedAndFilledAgainLaysOutAsIfAfresh) {
    std::mt19937 random(3);
    const String text = randomText(random, ALPHABETS[2], 40000);
    for (const int wrapMode : {0, 1}) {
        settings.lineWrapMode = wrapMode;
        for (const StringView content :
             {StringView(text), StringView(), StringView(text), StringView(text).substr(9)}) {
            layOut(content);
            expectSameData(renderer.lineLayout(0).shapedLine(), plainLayout(renderer).shapedLine());
        }
    }
}

} // namespace
} // namespace tessaline::layout
