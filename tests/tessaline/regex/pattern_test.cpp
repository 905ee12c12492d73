/*
 * Checks the regular expression layer: what patterns match in a document, how syntax errors are
 * located, how matching is kept within bounds, and how a matcher behaves across regions, edits and
 * replacements. Most tests go through findAll, which turns all matches into one bracketed string
 * that a table can hold. A line break of the document appears in a match as U+2028, whatever its
 * form in the source text. Errors from compiling carry a code and an index, those from matching a
 * code.
 */
#include "tessaline/regex/pattern.hpp"

#include "tessaline/regex/matcher.hpp"
#include "tessaline/regex/migemo_pattern.hpp"
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

namespace tessaline::regex {
namespace {

using kernel::Position;
using test::TestDocument;
using enum PatternSyntaxException::Code;
using enum Pattern::Flag;

/// Every match, in brackets.
String findAll(Matcher& matcher) {
    // Empty matches show up as "[]". The loop ends because find moves on after an empty match
    // instead of returning it again.
    String result;
    while (matcher.find())
        result += L"[" + matcher.group() + L"]";
    return result;
}

String findAll(StringView pattern, StringView text, unsigned flags = 0) {
    const TestDocument document(text);
    return findAll(*Pattern(pattern, flags).matcher(document));
}

TEST(Pattern, MatchesCodePointsAndAnyLineEnd) {
    // The literal with \x85 is split in two because a following "b" would be read as another hex
    // digit. U+20085, written as the pair D840 DC85, shares its low sixteen bits with the line end
    // U+0085 and must still match a dot, as must a lone surrogate.
    const struct {
        StringView pattern, text, matches;
        unsigned flags = 0;
    } cases[] = {{L"a\\nb",
                  L"a\r\nb a\x85"
                  L"b",
                  L"[a\u2028b][a\u2028b]"},
                 {L".", L"\xD83D\xDE00\n\xD840\xDC85\xD83D", L"[\xD83D\xDE00][\xD840\xDC85][\xD83D]"},
                 {L"[\\x{1F600}-\xD83D\xDE02]", L"a\xD83D\xDE01", L"[\xD83D\xDE01]"},
                 {L"\\R", L"R\r\n\n", L"[\u2028][\u2028]"},
                 {L"[\\t-\\r]", L"a\t\f\n", L"[\t][\f][\u2028]"},
                 {L"[\\n-\\x1F]", L"a\t\f\n", L"[\f][\u2028]"},
                 {L"a.b", L"a\nb", L"[a\u2028b]", DOTALL},
                 {L"^.|.$", L"ab\ncd", L"[a][d]"},
                 {L"^.|.$", L"ab\ncd", L"[a][b][c][d]", MULTILINE},
                 {L"é[a-c]\xD801\xDC28", L"ÉB\xD801\xDC00", L"[ÉB\xD801\xDC00]", CASE_INSENSITIVE},
                 {L"a.(", L"ab( a.(", L"[a.(]", LITERAL},
                 {L"é", L"e\u0301é", L"[é]", CANON_EQ},
                 {L"a*", L"baa", L"[][aa][]"},
                 {L"(?<=\xD83D\xDE00\n).", L"a\xD83D\xDE00\nb", L"[b]"},
                 {L"[[.space.][=a=]]", L"a b", L"[a][ ]"}};
    // A line break also matches a class whose range contains \n, such as [\t-\r], although the
    // match shows it as U+2028. "a*" over "baa" gives an empty match before the b, then "aa", then
    // an empty match at the end.
    for (const auto& [pattern, text, matches, flags] : cases)
        EXPECT_EQ(findAll(pattern, text, flags), matches) << String(pattern);
}

TEST(Pattern, KnowsTheUnicodeClasses) {
    // The text has a sample of each kind: Latin, Greek, both kana, a low line, an Arabic-Indic
    // digit, blanks, signs and the unassigned U+0378. The last one lies in the Greek block but not
    // in the Greek script, which separates InGreek from IsGreek.
    const std::pair<StringView, StringView> cases[] = {{L"\\w", L"[aBαあア_٣]"},
                                                       {L"\\W", L"[ \t$,\u0378]"},
                                                       {L"\\d", L"[٣]"},
                                                       {L"\\D", L"[aBαあア_][ \t$,\u0378]"},
                                                       {L"\\s", L"[ \t]"},
                                                       {L"\\S", L"[aBαあア_٣][$,\u0378]"},
                                                       {L"[^\\S\\t]", L"[ ]"},
                                                       {L"\\p{S}", L"[$]"},
                                                       {L"\\p{Script=Greek}", L"[α]"},
                                                       {L"\\p{IsGreek}", L"[α]"},
                                                       {L"\\p{InGreek}", L"[α][\u0378]"},
                                                       {L"\\p{blk:Hiragana}", L"[あ]"},
                                                       {L"\\p{Hrkt}", L"[あア]"},
                                                       {L"\\p{gc=uppercase-letter}", L"[B]"},
                                                       {L"\\p{isLC}", L"[aBα]"},
                                                       {L"\\P{ASSIGNED}", L"[\u0378]"},
                                                       {L"\\p{Lowercase}", L"[a][α]"},
                                                       {L"\\p{Hex_Digit}", L""},
                                                       {L"[[:xdigit:]]", L"[aB][٣]"},
                                                       {L"[[:alnum:]]", L"[aBαあア][٣]"},
                                                       {L"[[:punct:][:blank:]]", L"[_][ \t][,]"},
                                                       {L"[[:graph:]]", L"[aBαあア_٣][$,]"},
                                                       {L"[[:print:]]", L"[aBαあア_٣ ][$,]"},
                                                       {L"[\\p{L}]", L"[aBαあア]"},
                                                       {L"[\\pL\\d]", L"[aBαあア][٣]"},
                                                       {L"[^\\p{L}\\s]", L"[_٣][$,\u0378]"},
                                                       {L"[\\P{L}]", L"[_٣ \t$,\u0378]"},
                                                       {L"[^\\P{Lu}]", L"[B]"},
                                                       {L"[\\p{sc:Greek}\\p{Script=Hiragana}]", L"[αあ]"},
                                                       {L"[\\p{InGreek}]", L"[α][\u0378]"}};
    // The added "+" joins neighbours into one match, so a new bracket marks a character the class
    // does not take.
    for (const auto& [pattern, matches] : cases)
        EXPECT_EQ(findAll(String(pattern) + L"+", L"aBαあア_٣ \t$,\u0378"), matches) << String(pattern);
}

// In a set the engine alone would read \p as the letter p, so "[\p{Lu}]" over "p{L}" would also
// match "p" and the braces; just "L" is expected. The other cases place a "[" where it opens no
// set, as in a quotation, a comment or an escape, or a "]" where it closes none.
TEST(Pattern, TakesPropertiesInsideBracketsForPropertiesOnly) {
    const std::tuple<StringView, StringView, StringView> cases[] = {
        {L"[\\p{Lu}]", L"p{L}", L"[L]"},         {L"[]\\p{Lu}]+", L"a]B", L"[]B]"},
        {L"\\[\\p{Lu}", L"[a[B", L"[[B]"},       {L"[\\]\\p{Lu}]+", L"a]B", L"[]B]"},
        {L"[[:Ll:]\\p{Lu}]+", L"-aB", L"[aB]"},  {L"\\Q[\\p\\E", L"p[\\p", L"[[\\p]"},
        {L"(?#[)\\p{Lu}", L"a]B", L"[B]"},       {L"(?x)#[\n\\p{Lu}", L"aB", L"[B]"},
        {L"(?x:#[\n)\\p{Lu}]", L"aB]", L"[B]]"}, {L"\\p{Lu}[a]", L"Ba", L"[Ba]"}};
    for (const auto& [pattern, text, matches] : cases)
        EXPECT_EQ(findAll(pattern, text), matches) << String(pattern);
    // With LITERAL the pattern is plain text: it does not match letters, but does match its own
    // spelling.
    EXPECT_EQ(findAll(L"[\\p{L}]", L"pL", LITERAL), L"");
    EXPECT_EQ(findAll(L"[\\p{L}]", L"a[\\p{L}]", LITERAL), L"[[\\p{L}]]");
}

// Deciding wrongly whether a "[" opens a set changes what the escape after it means. In
// "(?x)#c\f[\p{Lu}]" the form feed ends the comment and the bracket opens a set. After "\v" the
// comment goes on to the "\n", so the bracket is part of it and the "]" at the end is an ordinary
// character.
TEST(Pattern, FindsTheBracketsWhereTheEngineDoes) {
    // Each pattern, and the same written with classes for the properties in brackets, over a text that tells the
    // readings apart.
    const std::tuple<StringView, StringView, StringView> cases[] = {
        {L"(?x)#c\f[\\p{Lu}]", L"(?x)#c\f[[:Lu:]]", L"aBp"},
        {L"(?x)#c\x85[\\p{Lu}]", L"(?x)#c\x85[[:Lu:]]", L"aBp"},
        {L"(?x)#c\u2028[\\p{Lu}]", L"(?x)#c\u2028[[:Lu:]]", L"aBp"},
        {L"(?x)#c\u2029[\\p{Lu}]", L"(?x)#c\u2029[[:Lu:]]", L"aBp"},
        {L"(?x)#c\v[\n\\p{Lu}]", L"\\p{Lu}\\]", L"aB] p]"},
        {L"\\c[\\p{L}]", L"\\x1B\\p{L}\\]", L"\033a] \033[p]"},
        {L"[\\c\\p{L}]", L"[\\x1Cp{L}]", L"a\034p{L}"},
        {L"\\c\\[\\p{L}]", L"\\x1C[[:L:]]", L"\034a\034p"},
        {L"[\\c]\\p{L}]", L"[\\x1D[:L:]]", L"a\035p{"},
        {L"[\\N{]}\\p{Lu}]", L"[\\][:Lu:]]", L"]Bp"},
        {L"[\\x{5D}\\p{Lu}]", L"[\\][:Lu:]]", L"]Bp"},
        {L"[!-[:a:]\\p{Lu}]", L"[!-\\[:a:]\\p{Lu}\\]", L"aB] aL]"},
        {L"[[.].]\\p{Lu}]", L"[\\][:Lu:]]", L"]Bp"},
        {L"(?<a[>x)\\p{Lu}]", L"(?<a>x)\\p{Lu}\\]", L"xB] x:]"},
        {L"(?'a['x)\\k'a['\\p{Lu}]", L"(?'a'x)\\k'a'\\p{Lu}\\]", L"xxB] xx:]"},
        {L"(?<a[>x)\\g<a[>\\p{Lu}]", L"(?<a>x)\\g<a>\\p{Lu}\\]", L"xxB] xx:]"},
        {L"(?<a[>x)(?&a[)\\p{Lu}]", L"(?<a>x)(?&a)\\p{Lu}\\]", L"xxB] xx:]"},
        {L"(?<a[>x)?(?(<a[>)\\p{Lu}]|y)", L"(?<a>x)?(?(<a>)\\p{Lu}\\]|y)", L"xB] x:] y"},
        {L"(?x-i)#[\n[\\p{Lu}]", L"[[:Lu:]]", L"aBp"},
        {L"(?s-x)#[\\p{Lu}]", L"\\#[[:Lu:]]", L"#B #p"}};
    for (const auto& [pattern, equivalent, text] : cases) {
        const String expected = findAll(equivalent, text);
        // Two empty results would be equal without proving anything, so each text has to contain a
        // match.
        EXPECT_NE(expected, L"") << String(equivalent);
        EXPECT_EQ(findAll(pattern, text), expected) << String(pattern);
    }
}

TEST(Pattern, ReportsWhatIsWrongAndWhere) {
    const std::tuple<StringView, PatternSyntaxException::Code, int> cases[] = {
        {L"ab(", UNMATCHED_PAREN, 3},
        {L"[a", UNMATCHED_BRACKET, 2},
        {L"a\\", TRAILING_ESCAPE, 2},
        {L"*a", INVALID_REPETITION, 0},
        {L"[a-c-e]", INVALID_RANGE_END, 5},
        {L"(a)\\2", INVALID_BACK_REFERENCE, 5},
        {L"[[.foo.]]", INVALID_COLLATING_ELEMENT, 3},
        {L"\\p{Foo=Bar}", INVALID_CHARACTER_CLASS_NAME, 11},
        {L"[[:sc=Greek=:]]", INVALID_CHARACTER_CLASS_NAME, 3},
        {L"[\\p{Foo}]", INVALID_CHARACTER_CLASS_NAME, 4},
        {L"[a\\P{}]", INVALID_CHARACTER_CLASS_NAME, 5},
        {L"[\\p]", INVALID_CHARACTER_CLASS_NAME, 3},
        {L"[\\p{<}]", INVALID_CHARACTER_CLASS_NAME, 4},
        {L"[\\p{^L}]", INVALID_CHARACTER_CLASS_NAME, 4},
        {L"[\\p{L]", TRAILING_ESCAPE, 1},
        {L"[\\p", TRAILING_ESCAPE, 1},
        {L"[\\p{L}]a(", UNMATCHED_PAREN, 9},
        {L"[!-\\p{Lu}]", INVALID_RANGE_END, 3}};
    // The index counts in the pattern as it was given, even where it contains properties in sets:
    // "[\p{L}]a(" reports 9, its full length. For an unknown property inside a set it is where the
    // name starts, 4 in "[\p{Foo}]".
    for (const auto& [pattern, code, index] : cases) {
        try {
            Pattern::compile(pattern);
            ADD_FAILURE() << String(pattern);
        } catch (const PatternSyntaxException& error) {
            EXPECT_EQ(error.getCode(), code) << String(pattern);
            EXPECT_EQ(error.getIndex(), index) << String(pattern);
            EXPECT_EQ(error.getPattern(), pattern);
        }
    }
    // Nesting this deep has to end in an exception, not in an exhausted call stack.
    EXPECT_THROW(Pattern(String(100000, L'(')), PatternSyntaxException);
    // 256 is not the value of a flag, and is refused instead of ignored.
    EXPECT_THROW(Pattern(L"a", 256), UnknownValueException);
}

TEST(Matcher, GivesUpOnAnExplosion) {
    // Neither text contains the last letter of its pattern, so the engine tries all alternatives.
    // The nested stars can split 60 letters in exponentially many ways, which exceeds the allowed
    // work. The alternation is simple but leaves something to return to at each of two million
    // letters, which exceeds the allowed memory.
    const std::tuple<StringView, std::size_t, PatternSyntaxException::Code> cases[] = {
        {L"(a*)*\\1b", 60, TOO_COMPLEX_REGULAR_EXPRESSION}, {L"(a|b)*c", 2000000, STACK_OVERFLOW}};
    for (const auto& [pattern, length, code] : cases) {
        try {
            findAll(pattern, String(length, L'a'));
            ADD_FAILURE() << String(pattern);
        } catch (const MatchException& error) {
            EXPECT_EQ(error.getCode(), code);
        }
    }
}

TEST(Matcher, BoundsTheComparisonsOfABackReferenceByTheText) {
    // Few engine steps hide a great many character comparisons here. With "(a*)\1b" each start
    // tries each group length and compares up to half the rest, some n³/12 or two billion for 3000
    // letters. The lookahead fixes one length per start, but \1 then compares the whole rest, some
    // 800 million for 40000.
    const std::pair<StringView, std::size_t> explosions[] = {{L"(a*)\\1b", 3000}, {L"(?=(a*))\\1b", 40000}};
    for (const auto& [pattern, length] : explosions) {
        try {
            findAll(pattern, String(length, L'a'));
            ADD_FAILURE() << String(pattern);
        } catch (const MatchException& error) {
            EXPECT_EQ(error.getCode(), TOO_COMPLEX_REGULAR_EXPRESSION);
        }
    }
    // The same patterns succeed from the first start: the group of "(a*)\1b" shrinks from 2000 to
    // 1000 letters, which is well within the bound.
    const String many(2000, L'a');
    EXPECT_EQ(findAll(L"(a*)\\1b", many + L"b"), L"[" + many + L"b]");
    EXPECT_EQ(findAll(L"(?=(a*))\\1b", many + L"b"), L"[" + many + L"b]");
    EXPECT_EQ(findAll(L"\\b(\\w+) \\1\\b", L"the the then thenx"), L"[the the]");
    // Each of the 40000 words makes \1 fail after a few comparisons. Their sum must not be taken
    // for an explosion, or the match at the end would be lost.
    String text = L"abc.abc";
    for (int word = 0; word < 40000; ++word)
        text += L" wxyz.wxy";
    text += L" de.de";
    EXPECT_EQ(findAll(L"\\b(\\w+)\\.\\1\\b", text), L"[abc.abc][de.de]");
}

TEST(Matcher, DoesNotTakeALongTextForAnExplosion) {
    // Some 200 steps at each of 120,000 characters are more than one run of the engine may take.
    EXPECT_EQ(findAll(L"(?:a|b){40}c", String(120000, L'a') + L"c"), L"[" + String(40, L'a') + L"c]");
}

TEST(Matcher, TheBoundsDecideWhatAssertionsSee) {
    const TestDocument document(L"abcd");
    // The region covers "bc" of "abcd". Anchoring bounds let ^ and $ match at its edges;
    // transparent bounds let lookarounds and \b see the "a" and "d" outside it.
    const auto findInMiddle = [&document](StringView pattern, bool anchoring, bool transparent) {
        const auto matcher = Pattern(pattern, MULTILINE).matcher(document);
        return findAll(matcher->region({0, 1}, {0, 3}).useAnchoringBounds(anchoring).useTransparentBounds(transparent));
    };
    EXPECT_EQ(findInMiddle(L"^.|.$", true, false), L"[b][c]");
    EXPECT_EQ(findInMiddle(L"^.|.$", false, false), L"");
    EXPECT_EQ(findInMiddle(L"(?<=a).|.(?=d)", false, false), L"");
    EXPECT_EQ(findInMiddle(L"(?<=a).|.(?=d)", false, true), L"[b][c]");
    // Seeing beyond the region does not extend a match beyond it.
    EXPECT_EQ(findInMiddle(L"\\w+", false, true), L"[bc]");
    // The "d" outside is visible, so there is no word boundary after "c", and without anchoring $
    // does not match there either.
    EXPECT_EQ(findInMiddle(L"\\w+\\b|.+$", false, true), L"");
}

TEST(Matcher, AnswersForGroupsOnlyWhileTheMatchStands) {
    TestDocument document(L"xa\nb");
    // The Pattern is a temporary that is gone after this line, so the matcher has to work without
    // it.
    const auto matcher = Pattern(L"(a)\\n(c)?(b)").matcher(document);
    EXPECT_EQ(matcher->groupCount(), 3u);
    // lookingAt matches at the start of the region only, where "x" stands.
    EXPECT_FALSE(matcher->lookingAt());
    EXPECT_THROW(matcher->group(1), IllegalStateException);
    ASSERT_TRUE(matcher->region({0, 1}, {1, 1}).lookingAt());
    EXPECT_EQ(matcher->start(3), Position(1, 0));
    EXPECT_EQ(matcher->end(1), Position(0, 2));
    // Group 2 exists but took no part in the match; it throws the same exception as group 4, which
    // does not exist.
    EXPECT_THROW(matcher->group(2), IndexOutOfBoundsException);
    EXPECT_THROW(matcher->group(4), IndexOutOfBoundsException);

    // Changing the document invalidates the match, so its groups can no longer be used in a
    // replacement.
    document.resetContent();
    EXPECT_THROW(matcher->replaceInplace(L"$1"), IllegalStateException);
    EXPECT_FALSE(matcher->find());
}

TEST(Matcher, ReplacesInPlace) {
    TestDocument document(L"éb éc");
    const auto matcher = Pattern(L"(é)(?<x>.)").matcher(document);
    EXPECT_THROW(matcher->endInplaceReplacement(document.region(), {}), IllegalStateException);
    ASSERT_TRUE(matcher->find());
    const kernel::Region match(matcher->start(), matcher->end());
    Position end;
    // $+{x} gives "b", \U$1\E gives "É", \l lowers the next letter to "à", and $& repeats the
    // whole match "éb".
    document.replace(match, matcher->replaceInplace(L"$+{x}\\U$1\\E\\t\\lÀ$&\\x{1F600}"), &end);
    EXPECT_EQ(test::textOf(document), L"bÉ\tàéb\xD83D\xDE00 éc");
    // Between replaceInplace and endInplaceReplacement the matcher refuses both another
    // replacement and a search.
    EXPECT_THROW(matcher->replaceInplace(L""), IllegalStateException);
    EXPECT_THROW(matcher->find(), IllegalStateException);
    // Passes the region of the changed document and the end of the new text. The search goes on
    // from there, so the "éb" inside the replacement is not found.
    matcher->endInplaceReplacement(document.region(), end);
    EXPECT_EQ(findAll(*matcher), L"[éc]");
}

TEST(MigemoPattern, IsUnavailableWithoutItsLibrary) {
    EXPECT_THROW(MigemoPattern::initialize(nullptr, ""), std::invalid_argument);
    // A library that cannot be loaded is no error for initialize, unlike a null name; it shows
    // when create returns null.
    for (const char* library : {"no-such-library", ""}) {
        MigemoPattern::initialize(library, "dictionaries");
        EXPECT_EQ(MigemoPattern::create(L"kanji", true), nullptr);
    }
}

} // namespace
} // namespace tessaline::regex
