/*
 * Runs a TextSearcher over small and very large texts and compares the regions it returns with
 * regions written out by hand or found by a plain scan. A pattern goes in through setPattern, as a
 * literal or as a compiled expression, and several tests put both kinds through the same search
 * and expect the same answer. search turns the searcher's flag and output region into an optional,
 * and visit chains such searches the way repeated use would. The searcher keeps its pattern, match
 * mode and histories between calls, so many loops build a new one for each case.
 */
#include "tessaline/searcher/text_searcher.hpp"

#include "tessaline/kernel/document_character_iterator.hpp"
#include "tessaline/text/case_folding.hpp"
#include "tessaline/text/utf_iterators.hpp"
#include "tests/support/documents.hpp"
#include "tests/support/random_text.hpp"

#include <gtest/gtest.h>

namespace tessaline::searcher {
namespace {

using kernel::Position;
using kernel::Region;
using regex::Pattern;
using test::TestDocument;
using enum Direction;

// The searcher takes ownership of the pattern built here. MULTILINE lets ^ and $ match at every
// line, which the tests of repeated searches rely on.
void setPattern(TextSearcher& searcher, StringView text, bool isExpression, bool caseSensitive = true) {
    if (isExpression)
        searcher.setPattern(
            Pattern::compile(text, Pattern::MULTILINE | (caseSensitive ? 0u : Pattern::CASE_INSENSITIVE)));
    else
        searcher.setPattern(std::make_unique<LiteralPattern>(text, caseSensitive));
}

std::optional<Region> search(TextSearcher& searcher, const kernel::Document& document, Position from,
                             const Region& scope, Direction direction) {
    // The region counts as an answer only when the searcher returns true; otherwise it is dropped
    // and the caller sees nullopt.
    Region match;
    return searcher.search(document, from, scope, direction, match) ? std::optional(match) : std::nullopt;
}

/// The matches that "find next" visits, from one end of the document to the other.
std::string visit(TextSearcher& searcher, const kernel::Document& document, Direction direction) {
    std::ostringstream result;
    Position from = direction == FORWARD ? Position::ORIGIN : document.region().end();
    // Each search goes on from the end of the last match, or from its beginning when going
    // backward. After an empty match that is the same place again, so the searcher itself has to
    // move on. Should it stand still, 20 rounds end the loop and the repeated regions show up in
    // the failed comparison.
    for (int guard = 0; guard < 20; ++guard) {
        const std::optional<Region> match = search(searcher, document, from, document.region(), direction);
        if (!match)
            break;
        result << *match << ' ';
        from = direction == FORWARD ? match->end() : match->beginning();
    }
    return result.str();
}

/// Tries the pattern at every position of the target.
std::optional<Region> naiveSearch(const kernel::Document& document, const Region& target, StringView pattern,
                                  bool caseSensitive, Direction direction) {
    const auto fold = [=](CodePoint c) { return caseSensitive ? c : text::CaseFolding::foldSimple(c); };
    std::optional<Region> found;
    for (kernel::DocumentCharacterIterator start(document, target); start.hasNext(); ++start) {
        auto at = start;
        text::UTF16To32Iterator wanted(pattern);
        for (; wanted.hasNext() && fold(*at) == fold(*wanted); ++wanted)
            ++at;
        // Starts are tried from front to back whatever the direction. Going forward the first hit
        // stays; going backward each later hit replaces it. So "a" in "aba" gives (0,0)-(0,1)
        // forward and (0,2)-(0,3) backward.
        if (!wanted.hasNext() && (!found || direction == BACKWARD))
            found = Region(start.position(), at.position());
    }
    return found;
}

// No piece has a special meaning in an expression, so one random pattern can serve as literal and
// as expression alike. The line separator among the pieces makes matches run across lines.
TEST(TextSearcher, AgreesWithANaiveSearch) {
    // U+0161 shares its low byte with "a"; the two pairs are the cases of one letter.
    const std::vector<StringView> pieces = {L"a",     L"a", L"A", L"b", L"\u0161", L"\xD801\xDC00", L"\xD801\xDC28",
                                            L"\u2028"};
    test::RandomText random(3);
    for (int round = 0; round < 1500; ++round) {
        const TestDocument document(random.text(pieces, random.below(150)));
        // A random position may fall between the two halves of a pair. The pieces hold low
        // surrogates only inside pairs, so a low surrogate right after the position proves that,
        // and the position moves one unit on, to the end of the pair.
        const auto boundary = [&] {
            const Position at = random.position(document);
            const StringView rest = document.line(at.line).substr(at.column);
            return !rest.empty() && text::utf16::isLowSurrogate(rest[0]) ? Position(at.line, at.column + 1) : at;
        };
        std::array<Position, 3> places = {boundary(), boundary(), boundary()};
        std::ranges::sort(places);
        // With the places sorted, the forward target runs from the middle place to the last and
        // the backward target from the first to the middle. Places may coincide, which gives an
        // empty target.
        const auto [first, from, last] = places;
        const String pattern = random.text(pieces, 1 + random.below(4));
        const bool caseSensitive = random.below(2) == 0;
        for (const Direction direction : {FORWARD, BACKWARD}) {
            const Region target(from, direction == FORWARD ? last : first);
            const std::optional<Region> expected = naiveSearch(document, target, pattern, caseSensitive, direction);
            for (const bool isExpression : {false, true}) {
                TextSearcher searcher;
                setPattern(searcher, pattern, isExpression, caseSensitive);
                // The scope names its later end first, and it covers both directions; the naive
                // search gets just the half that lies ahead of the start.
                ASSERT_EQ(search(searcher, document, from, {last, first}, direction), expected)
                    << "round " << round << (isExpression ? ", expression" : ", literal");
            }
        }
    }
}

TEST(TextSearcher, NeverMatchesHalfASurrogatePair) {
    // Columns 0 and 1 hold one pair, and column 2 holds a low surrogate that stands alone.
    const TestDocument document(L"\xD83D\xDE00\xDE00");
    for (const bool isExpression : {false, true}) {
        TextSearcher searcher;
        setPattern(searcher, L"\xDE00", isExpression);
        // The start lies inside the pair. The unit at column 1 equals the pattern but belongs to
        // the pair, so the lone one at column 2 is the match. The backward search below has no
        // such second candidate and finds nothing.
        EXPECT_EQ(search(searcher, document, {0, 1}, document.region(), FORWARD), Region({0, 2}, {0, 3}));
        setPattern(searcher, L"\xD83D", isExpression);
        EXPECT_EQ(search(searcher, document, {0, 1}, document.region(), BACKWARD), std::nullopt);
    }
}

TEST(TextSearcher, WholeMatchesBeginAndEndAtBoundaries) {
    // "ab" stands at columns 1, 4, 8 and 11. The accent at column 6 belongs to the cluster of the
    // "b" before it, so the match at 4 ends inside a cluster and drops out in both modes. As whole
    // words, the one at 1 begins inside "cab" and the one at 11 ends inside "abc", which leaves 8.
    const TestDocument document(L"cab ab\u0301 ab abc");
    for (const bool isExpression : {false, true}) {
        TextSearcher searcher;
        setPattern(searcher, L"ab", isExpression);
        searcher.setWholeMatch(TextSearcher::WholeMatch::GRAPHEME_CLUSTER);
        EXPECT_EQ(visit(searcher, document, FORWARD), "(0,1)-(0,3) (0,8)-(0,10) (0,11)-(0,13) ");
        searcher.setWholeMatch(TextSearcher::WholeMatch::WORD);
        EXPECT_EQ(visit(searcher, document, FORWARD), "(0,8)-(0,10) ");
        EXPECT_EQ(visit(searcher, document, BACKWARD), "(0,8)-(0,10) ");
        // The scope holds exactly "ab", yet the "c" in front of it still counts: word boundaries
        // are judged by the document, not by the edges of the scope.
        EXPECT_EQ(search(searcher, document, {0, 1}, {{0, 1}, {0, 3}}, FORWARD), std::nullopt);
        EXPECT_THROW(searcher.setWholeMatch(static_cast<TextSearcher::WholeMatch>(3)), UnknownValueException);
    }
}

// A blank inside the match does no harm, as "ab y" shows; a blank at either end rules the match
// out, even at the edge of the text. No pattern occurs twice in its text, so both directions must
// give the same region.
TEST(TextSearcher, WholeWordsNeitherBeginNorEndWithABlank) {
    const std::tuple<StringView, StringView, std::optional<Region>> cases[] = {
        {L"x ab y", L" ab", std::nullopt},
        {L"x ab y", L"ab ", std::nullopt},
        {L"a b", L" ", std::nullopt},
        {L"ab ", L"b ", std::nullopt},
        {L" ab", L" ab", std::nullopt},
        // The soft hyphen stays with the blank before it.
        {L"x \u00ADab", L"x \u00AD", std::nullopt},
        {L"x ab y", L"ab", Region({0, 2}, {0, 4})},
        {L"x ab y", L"ab y", Region({0, 2}, {0, 6})}};
    for (const auto& [text, pattern, found] : cases) {
        const TestDocument document(text);
        for (const bool isExpression : {false, true}) {
            TextSearcher searcher;
            setPattern(searcher, pattern, isExpression);
            searcher.setWholeMatch(TextSearcher::WholeMatch::WORD);
            EXPECT_EQ(search(searcher, document, Position::ORIGIN, document.region(), FORWARD), found)
                << String(pattern);
            EXPECT_EQ(search(searcher, document, document.region().end(), document.region(), BACKWARD), found)
                << String(pattern);
        }
    }
}

TEST(TextSearcher, GivesUpWhenABackReferenceOutgrowsTheTextEitherWay) {
    // Neither text has a "b", so every start fails after comparing the back-reference. The first
    // pattern retries each length of the group, and its work grows with the cube of the length.
    // The lookahead captures once per start, so the second grows with the square and needs a
    // longer text: 40000 starts compare about 800 million characters.
    const std::pair<StringView, std::size_t> explosions[] = {{L"(a*)\\1b", 3000}, {L"(?=(a*))\\1b", 40000}};
    for (const auto& [pattern, length] : explosions) {
        const TestDocument document(String(length, L'a'));
        TextSearcher searcher;
        setPattern(searcher, pattern, true);
        for (const Direction direction : {FORWARD, BACKWARD}) {
            const Position from = direction == FORWARD ? Position::ORIGIN : document.region().end();
            try {
                search(searcher, document, from, document.region(), direction);
                ADD_FAILURE() << String(pattern);
            } catch (const regex::MatchException& error) {
                EXPECT_EQ(error.getCode(), regex::PatternSyntaxException::TOO_COMPLEX_REGULAR_EXPRESSION);
            }
        }
        // Giving up must leave the searcher usable. This pattern fits just the last two
        // characters, so for 3000 the region is (0,2998)-(0,3000).
        setPattern(searcher, L"(a)\\1$", true);
        EXPECT_EQ(search(searcher, document, document.region().end(), document.region(), BACKWARD),
                  Region({0, Index(length - 2)}, {0, Index(length)}));
    }
}

TEST(TextSearcher, GivesUpOnALineThatExplodesHoweverMuchTextFollows) {
    // The "b" would be found after the first line's work, which the text after it would have paid for.
    const TestDocument document(String(1000, L'a') + L"\n" + String(300000, L'x') + L"b");
    TextSearcher searcher;
    setPattern(searcher, L"(a*)\\1b", true);
    try {
        search(searcher, document, Position::ORIGIN, document.region(), FORWARD);
        ADD_FAILURE();
    } catch (const regex::MatchException& error) {
        EXPECT_EQ(error.getCode(), regex::PatternSyntaxException::TOO_COMPLEX_REGULAR_EXPRESSION);
    }
    // From the second line on there is no "a", so the group and its back-reference are both empty
    // and the match is the "b" alone.
    EXPECT_EQ(search(searcher, document, {1, 0}, document.region(), FORWARD), Region({1, 300000}, {1, 300001}));
}

TEST(TextSearcher, BoundsTheWorkOfALineByThatLineAlone) {
    // Appends whole units and then cuts the text to the exact length, so the last unit may be
    // incomplete. The short lines have 11 characters with their break, so 50000 * 11 gives 50000
    // complete lines.
    const auto repeated = [](StringView unit, std::size_t length) {
        String text;
        while (text.size() < length)
            text += unit;
        text.resize(length);
        return text;
    };
    const String exploding = String(1200, L'a'), shortLines = repeated(L"short line\n", 50000 * 11);
    // The engine answers the first three by itself, after 37 to 39 million steps. The comparisons of the
    // back-reference grow as the cube of its line, and the "b" on the other side of it is not to be reached, whatever
    // lies on this side.
    const std::tuple<StringView, String, Direction, const char*> cases[] = {
        {L"\\(.*\\).*qzx", repeated(L"return total.count(size)+limit*width;", 5300), FORWARD, "not found"},
        {L"\\w+(?=.*qzx)", repeated(L"the quick brown fox jumps over the lazy dog and then some more words ", 6800),
         FORWARD, "not found"},
        {L"var.*=.*qzx", repeated(L"var total=count+limit*width,size;", 4950), FORWARD, "not found"},
        {L"(a*)\\1b", exploding + L"\nb", FORWARD, "too complex"},
        {L"(a*)\\1b", shortLines + exploding + L"\nb", FORWARD, "too complex"},
        {L"(a*)\\1b", L"b\n" + exploding, BACKWARD, "too complex"},
        {L"(a*)\\1b", L"b\n" + exploding + L"\n" + shortLines, BACKWARD, "too complex"}};
    for (const auto& [pattern, text, direction, outcome] : cases) {
        const TestDocument document(text);
        TextSearcher searcher;
        setPattern(searcher, pattern, true);
        const Position from = direction == FORWARD ? Position::ORIGIN : document.region().end();
        try {
            // No row expects "found". If a search did get past the exploding line to the lone "b",
            // that word would appear in the failure.
            const bool found = search(searcher, document, from, document.region(), direction).has_value();
            EXPECT_STREQ(found ? "found" : "not found", outcome) << String(pattern);
        } catch (const regex::MatchException& error) {
            EXPECT_EQ(error.getCode(), regex::PatternSyntaxException::TOO_COMPLEX_REGULAR_EXPRESSION);
            EXPECT_STREQ("too complex", outcome) << String(pattern);
        }
    }
}

// In the third row the search goes on from (0,1) after finding (0,1)-(0,2), and the next match,
// (0,0)-(0,2), begins before that place but ends after it: matches of a backward visit may
// overlap. The \b in the last row rules out the start in the middle of the word.
TEST(TextSearcher, RepeatedSearchesMoveOn) {
    const TestDocument document(L"ab\n\nc");
    const std::tuple<StringView, Direction, const char*> cases[] = {
        {L"^", FORWARD, "(0,0)-(0,0) (1,0)-(1,0) (2,0)-(2,0) "},
        {L"$", BACKWARD, "(2,1)-(2,1) (1,0)-(1,0) (0,2)-(0,2) "},
        {L"\\w+", BACKWARD, "(2,0)-(2,1) (0,1)-(0,2) (0,0)-(0,2) "},
        {L"\\b\\w+$", BACKWARD, "(2,0)-(2,1) (0,0)-(0,2) "}};
    for (const auto& [pattern, direction, matches] : cases) {
        TextSearcher searcher;
        setPattern(searcher, pattern, true);
        EXPECT_EQ(visit(searcher, document, direction), matches);
    }
}

TEST(TextSearcher, StartsAfreshInAnotherOrAChangedDocument) {
    TextSearcher searcher;
    setPattern(searcher, L"^", true);
    // The documents may well share their address and their revision number.
    for (int i = 0; i < 2; ++i) {
        const auto document = std::make_unique<TestDocument>(L"a\nb");
        EXPECT_EQ(search(searcher, *document, {}, document->region(), FORWARD), Region());
        // The empty match at the origin was the last result. If the searcher still took it as the
        // place to move on from, the search in the emptied document would find nothing, although ^
        // matches there too.
        kernel::erase(*document, document->region());
        EXPECT_EQ(search(searcher, *document, {}, document->region(), FORWARD), Region());
    }
}

TEST(TextSearcher, FindsNothingWithoutAPattern) {
    TestDocument document(L"a");
    TextSearcher searcher;
    setPattern(searcher, L"a", false);
    // A null pattern takes the literal away again, so what follows tests a searcher that once had
    // a pattern, not a new one.
    searcher.setPattern(std::unique_ptr<regex::MigemoPattern>());
    EXPECT_FALSE(searcher.hasPattern());
    EXPECT_EQ(visit(searcher, document, FORWARD) + visit(searcher, document, BACKWARD), "");
    EXPECT_EQ(searcher.replaceAll(document, document.region(), L"b"), 0u);
    // A start outside the scope is an error even when there is no pattern to look for.
    EXPECT_THROW(search(searcher, document, {0, 1}, Region(), FORWARD), kernel::BadPositionException);
    EXPECT_THROW(LiteralPattern(L""), std::invalid_argument);
}

TEST(TextSearcher, HistoriesHoldTheNewestDistinctEntries) {
    TextSearcher searcher;
    for (const StringView text : {L"a", L"b", L"c", L"d", L"e"})
        setPattern(searcher, text, text == L"c");
    searcher.setHistoryLimit(2);
    // The history runs e, d, c, b, a, newest first, so index 2 is "c". Pushing it again moves it
    // to the front instead of listing it twice, and "a" is gone. The false selects the patterns,
    // where true below selects the replacements.
    searcher.pushHistory(searcher.pattern(2), false);
    EXPECT_EQ(searcher.patternHistory(), (std::vector<String>{L"c", L"e", L"d", L"b"}));
    setPattern(searcher, L"f", false);
    // With true as the second argument the pattern is set but not recorded, so "g" is missing from
    // the history while "f" heads it.
    searcher.setPattern(std::make_unique<LiteralPattern>(L"g"), true);
    EXPECT_EQ(searcher.patternHistory(), (std::vector<String>{L"f", L"c", L"e", L"d"}));
    EXPECT_THROW(searcher.replacement(0), IndexOutOfBoundsException);
    searcher.setHistory({L"1", L"2", L"3", L"4", L"5"}, true);
    EXPECT_EQ(searcher.replacementHistory(), (std::vector<String>{L"1", L"2", L"3", L"4"}));
}

} // namespace
} // namespace tessaline::searcher
