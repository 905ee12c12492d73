/*
 * Checks the character layer: conversion between UTF-16 and code points, Unicode property lookups,
 * identifier scanning and case folding. Most of the tests are tables of inputs beside the exact
 * values expected, and they lean towards the edges: unpaired surrogates, the last code point and
 * what lies beyond it, empty text and names that do not exist. The parts are tested independently
 * and share no state.
 */
#include "tessaline/text/break_property.hpp"
#include "tessaline/text/case_folding.hpp"
#include "tessaline/text/character_iterator.hpp"
#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tessaline/text/utf_iterators.hpp"

#include <gtest/gtest.h>

namespace tessaline::text {
namespace {

TEST(Utf16, IteratorsLoseNoUnpairedSurrogate) {
    // Eight units make seven code points. DBFF and DFFF form the one pair, which is 0x10FFFF, the
    // highest code point; the other surrogates stand alone and must come through as themselves in
    // each direction.
    const String text = L"a\xDC00\xDBFF\xDFFF\xDC01\xD800z\xD801";
    const std::vector<CodePoint> expected = {'a', 0xDC00, 0x10FFFF, 0xDC01, 0xD800, 'z', 0xD801};
    const UTF16To32Iterator codePoints(text);
    EXPECT_EQ(std::vector(codePoints.begin(), codePoints.end()), expected);
    EXPECT_EQ(String(UTF32To16Iterator(expected.begin()), UTF32To16Iterator(expected.end())), text);

    const StringCharacterIterator first(text), last(text, text.size());
    EXPECT_EQ(std::vector(first, last), expected);
    // Walking back has to pair the same units as walking forward, so the reversed sequence is
    // compared with the reversed expectation.
    EXPECT_TRUE(std::equal(std::reverse_iterator(last), std::reverse_iterator(first), expected.rbegin()));
}

TEST(Utf16, RefusesWhatLiesOutside) {
    Char units[2];
    // A surrogate is answered with a length of zero, while a value above 0x10FFFF throws, so a
    // caller has to handle both.
    EXPECT_EQ(utf16::encode(0xD800, units), 0u);
    EXPECT_THROW(utf16::encode(0x110000, units), std::invalid_argument);
    EXPECT_THROW(*UTF16To32Iterator(L""), IllegalStateException);
    EXPECT_THROW(StringCharacterIterator(L"ab", 3), std::invalid_argument);

    StringCharacterIterator empty(L"");
    // There is nothing to step over, yet the offset counts the step, and the clone takes that
    // offset along.
    empty.next();
    EXPECT_EQ(empty.current(), CharacterIterator::DONE);
    EXPECT_EQ(empty.clone()->offset(), 1);
}

// The expected values are plain numbers, so a shift in the numbering of a property fails here even
// if its constants move along. U+AC00 and U+D55C differ in Hangul type because the second has a
// final consonant: its distance from U+AC00 is 10588, which leaves 4 when divided by 28. The last
// two rows lie beyond Unicode and still get an answer.
TEST(UnicodeProperty, AnswersTheNumberedValues) {
    const struct {
        CodePoint c;
        int category, block, script, hangul;
    } cases[] = {
        {0x0000, 26, 40, 212, 290},    {0x0041, 1, 40, 213, 290},    {0x00FF, 2, 41, 213, 290},
        {0x0301, 6, 46, 252, 290},     {0x115F, 5, 72, 236, 291},    {0xAC00, 5, 160, 236, 294},
        {0xD55C, 5, 160, 236, 295},    {0xFFFF, 30, 175, 211, 290},  {0x10000, 5, 176, 259, 290},
        {0x10FFFD, 29, 210, 211, 290}, {0x110000, 30, 39, 211, 290}, {0xFFFFFFFF, 30, 39, 211, 290},
    };
    for (const auto& [c, category, block, script, hangul] : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(GeneralCategory::valueOf(c), category);
        EXPECT_EQ(Block::valueOf(c), block);
        EXPECT_EQ(Script::valueOf(c), script);
        EXPECT_EQ(HangulSyllableType::valueOf(c), hangul);
    }
}

// Counting each member over nearly 200000 code points catches a range that is off by one, which a
// few samples would miss.
TEST(UnicodeProperty, BinaryPropertiesHaveThePublishedNumberOfMembers) {
    // The identifier properties are derived from categories alone, so they also hold U+2E2F, a pattern character.
    const std::pair<int, int> totals[] = {
        {BinaryProperty::ALPHABETIC, 94332},     {BinaryProperty::LOWERCASE, 1907},
        {BinaryProperty::UPPERCASE, 1463},       {BinaryProperty::MATH, 2161},
        {BinaryProperty::ID_START, 93672 + 1},   {BinaryProperty::ID_CONTINUE, 95331 + 1},
        {BinaryProperty::GRAPHEME_EXTEND, 1068}, {BinaryProperty::GRAPHEME_BASE, 99441},
        {BinaryProperty::WHITE_SPACE, 26},
    };
    for (const auto& [property, total] : totals) {
        int count = 0;
        // None of these properties has a member beyond the third plane, bar the variation selectors.
        for (const auto& [first, end] : {std::pair(0x0, 0x30000), std::pair(0xE0000, 0xE0200)}) {
            for (int c = first; c < end; ++c)
                count += BinaryProperty::test(c, property);
        }
        EXPECT_EQ(count, total) << property;
    }
    EXPECT_FALSE(BinaryProperty::test('(', BinaryProperty::BIDI_MIRRORED));
    EXPECT_FALSE(BinaryProperty::test('a', 346));
}

TEST(UnicodeProperty, DerivesTheOtherClasses) {
    // Without a capture the lambda converts to a plain function pointer, so it can stand in the
    // table beside the posix functions.
    const auto isIgnorable = [](CodePoint c) noexcept {
        return BinaryProperty::test(c, BinaryProperty::DEFAULT_IGNORABLE_CODE_POINT);
    };
    const struct {
        bool (*test)(CodePoint);
        StringView members, others;
    } cases[] = {
        {posix::isBlank, L" \t\x00A0\x3000", L"\n\v\r\x0085\x2028\x200B"},
        {posix::isWord, L"a_9\x02B0\x20DD", L"-$ "},
        {posix::isHexDigit, L"fF\x0669\xFF21", L"g"},
        {posix::isPunctuation, L"_-(!", L"+$"},
        {isIgnorable, L"\x0001\x00AD\x3164\xFDD0", L"a\n\xFFF9"},
    };
    for (const auto& [test, members, others] : cases) {
        // Each unit is taken as a whole code point, so the strings must not contain surrogate
        // pairs.
        for (const Char c : members)
            EXPECT_TRUE(test(c)) << int{c};
        for (const Char c : others)
            EXPECT_FALSE(test(c)) << int{c};
    }

    const std::pair<CodePoint, int> sentenceBreaks[] = {{0x0301, 391}, {0x0085, 406}, {0x00AD, 407}, {'\t', 408},
                                                        {'a', 409},    {0x01C5, 410}, {0x00A0, 411}, {0x066B, 412},
                                                        {'.', 413},    {'?', 414},    {0x00BB, 415}, {0xFF11, 416}};
    for (const auto& [c, value] : sentenceBreaks)
        EXPECT_EQ(SentenceBreak::valueOf(c), value) << c;
}

// Letter case, blanks, hyphens and underscores inside a name do not matter, and short names lead
// to the same value as long ones. A trailing separator is not skipped: "Lu_" finds nothing.
TEST(UnicodeProperty, FindsLooselyWrittenNames) {
    EXPECT_EQ(Script::fromName(L"Katakana-or_ HIRAGANA"), 289);
    EXPECT_EQ(Script::fromName(L"Hrkt"), 289);
    EXPECT_EQ(Script::fromName(L"Qaai"), Script::INHERITED);
    EXPECT_EQ(GeneralCategory::fromName(L"L&"), GeneralCategory::LETTER);
    EXPECT_EQ(GeneralCategory::fromName(L"punct"), GeneralCategory::PUNCTUATION);
    EXPECT_EQ(Block::fromName(L"ASCII"), Block::BASIC_LATIN);
    EXPECT_EQ(BinaryProperty::fromName(L"space"), 343);
    for (const StringView unknown : {L"", L"Lux", L"Lu_", L"zzzzz"})
        EXPECT_EQ(GeneralCategory::fromName(unknown), NOT_PROPERTY);
}

TEST(IdentifierClassifier, FollowsItsMode) {
    using enum IdentifierClassifier::Mode;
    // The end is counted in UTF-16 units: in the row that begins with a pair, the pair gives 2,
    // the accent and the underscore 1 each, so 4. U+20DD continues an identifier under
    // POSIX_CLASSES but ends it under UNICODE_IDENTIFIER. An end of 0 means that the first
    // character cannot start an identifier.
    const struct {
        IdentifierClassifier::Mode mode;
        StringView text;
        std::size_t end;
        bool ideographicSpaceIsBlank;
    } cases[] = {
        {ASCII_ONLY, L"aZ9\x00E9", 3, false},         {ASCII_ONLY, L"9a", 0, false},
        {POSIX_CLASSES, L"\x24B6_9\x20DD-", 4, true}, {UNICODE_IDENTIFIER, L"\xD840\xDC00\x0301_\x20DD", 4, false},
        {UNICODE_IDENTIFIER, L"\x0301z", 0, false},   {UNICODE_PATTERN_EXCLUSION, L"9\x3000_+", 3, false},
    };
    for (const auto& [mode, text, end, blank] : cases) {
        const IdentifierClassifier classifier(mode);
        EXPECT_EQ(classifier.skipIdentifier(text), end);
        EXPECT_EQ(classifier.isBlank(0x3000, false), blank);
        EXPECT_TRUE(classifier.isBlank('\t', true));
        // DONE must not continue an identifier, or a scan would run past the end of its text.
        EXPECT_FALSE(classifier.canContinueIdentifier(CharacterIterator::DONE));
    }
}

TEST(IdentifierClassifier, TakesOverrides) {
    IdentifierClassifier classifier;
    // The first string adds start characters, and a repeated one is accepted; the second takes
    // characters away. A character in both strings or an unpaired surrogate is refused, and the
    // refused calls leave "@" as it was.
    classifier.overrideStartCharacters(L"\xD83D\xDE00$$", L"\x00E9x");
    EXPECT_THROW(classifier.overrideStartCharacters(L"@a", L"a"), std::invalid_argument);
    EXPECT_THROW(classifier.overrideStartCharacters(L"@", L"\xD800"), std::invalid_argument);
    // "$", the pair and "$" make 1 + 2 + 1 units. The scan stops at "x", so a character that was
    // taken away cannot continue an identifier either.
    EXPECT_EQ(classifier.skipIdentifier(L"$\xD83D\xDE00$x"), 4u);
    // The result is an index into the whole text, not a length from the given start.
    EXPECT_EQ(classifier.skipIdentifier(L"-a\x00E9", 1), 2u);
    EXPECT_FALSE(classifier.canStartIdentifier('@'));
}

// "@" and "[" are the neighbours of "A" and "Z", so they catch a range that is one too wide.
// Simple folding maps each character to one character and leaves those that would need more, such
// as U+0130 and U+0390. Full folding expands them, and 13 units become 18. The last call, with
// true, folds "I" to the dotless i and U+0130 to a plain "i".
TEST(CaseFolding, FoldsSimplyAndFully) {
    const StringView text = L"@AZ[I\x0130\x00DF\x1E9E\x0390\x03C2\xD801\xDC00\xDC00";
    EXPECT_EQ(CaseFolding::foldSimple(text), L"@az[i\x0130\x00DF\x00DF\x0390\x03C3\xD801\xDC28\xDC00");
    EXPECT_EQ(CaseFolding::fold(text), L"@az[ii\x0307ssss\x03B9\x0308\x0301\x03C3\xD801\xDC28\xDC00");
    EXPECT_EQ(CaseFolding::fold(L"I\x0130", true), L"\x0131i");
}

TEST(CaseFolding, ComparesFoldings) {
    // The literal is split because the "e" after it would otherwise be read as another hexadecimal
    // digit of the escape. Both sides fold to "strassen", although one is a character shorter.
    EXPECT_EQ(CaseFolding::compare(L"STRASSEN", L"stra\x00DF"
                                                L"en"),
              0);
    EXPECT_EQ(CaseFolding::compare(L"abc", L"ABCD"), -1);
    EXPECT_EQ(CaseFolding::compare(L"\x00DF", L"s"), 1);
    EXPECT_GT(CaseFolding::compare(StringCharacterIterator(L"-abD", 1), StringCharacterIterator(L"abc")), 0);
}

} // namespace
} // namespace tessaline::text
