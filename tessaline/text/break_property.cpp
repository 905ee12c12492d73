/*
 * Sorts a code point into its class for the grapheme, word and sentence boundary rules. Each
 * `valueOf` is a chain of tests in which the first match wins, so the order of the tests is part
 * of the definition: many characters would satisfy several of them. The helpers at the top hold
 * the classes that the chains share. The word chain also depends on its classifier and locale.
 */
#include "tessaline/text/break_property.hpp"

#include "tessaline/text/identifier_classifier.hpp"
#include "tessaline/text/unicode_property.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace tessaline::text {

namespace {

bool isOneOf(CodePoint c, std::initializer_list<CodePoint> list) noexcept {
    return std::ranges::find(list, c) != list.end();
}

/// The two joiners are not formats here: they extend clusters.
bool isFormat(CodePoint c) noexcept {
    return GeneralCategory::valueOf(c) == GeneralCategory::FORMAT && c != 0x200C && c != 0x200D;
}

bool isExtend(CodePoint c) noexcept {
    return BinaryProperty::test(c, BinaryProperty::GRAPHEME_EXTEND);
}

// Digits from U+FF00 to U+FFEF are left out, so the fullwidth one, U+FF11, is not numeric. The
// Arabic decimal and thousands separators are let in.
bool isNumeric(CodePoint c) noexcept {
    return (posix::isDigit(c) && (c < 0xFF00 || c > 0xFFEF)) || c == 0x066B || c == 0x066C;
}

bool isSwedish(const std::locale& locale) {
    // Built once, on the first call, since making a named locale is costly. Where the system has
    // no such locale the optional stays empty and equals no locale, so the answer is false.
    static const auto swedish = []() -> std::optional<std::locale> {
        try {
            return std::locale("swedish");
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }();
    return swedish == locale;
}

} // namespace

int GraphemeClusterBreak::valueOf(CodePoint c) noexcept {
    // CR and LF are control characters too, so they must be taken before the control test.
    if (c == 0x000D)
        return CR;
    if (c == 0x000A)
        return LF;
    if (c == 0x2028 || c == 0x2029 || posix::isControl(c) || isFormat(c))
        return CONTROL;
    if (isExtend(c))
        return EXTEND;
    // The two properties list the kinds of jamo and syllable in the same order.
    const int hangul = HangulSyllableType::valueOf(c);
    // U+AC00 is an LV syllable, three places after L in that order, which gives 392 + 3 = 395,
    // `LV`. Reordering either list breaks this.
    return hangul == HangulSyllableType::NA ? OTHER : L + (hangul - HangulSyllableType::L);
}

int WordBreak::valueOf(CodePoint c, const IdentifierClassifier& classifier, const std::locale& locale) {
    if (c == 0x000D)
        return CR;
    if (c == 0x000A)
        return LF;
    if (isFormat(c))
        return FORMAT;
    // Must precede the extender and letter tests: U+FF9E also extends graphemes, and Katakana
    // letters can start identifiers.
    if (Script::valueOf(c) == Script::KATAKANA || (c >= 0x3031 && c <= 0x3035) ||
        isOneOf(c, {0x309B, 0x309C, 0x30A0, 0x30FC, 0xFF70, 0xFF9E, 0xFF9F}))
        return KATAKANA;
    if (isExtend(c))
        return EXTEND;
    // U+00A0 as a letter keeps the words on both sides of a no-break space together.
    if (classifier.canStartIdentifier(c) || c == 0x00A0 || c == 0x05F3)
        return A_LETTER;
    if (isOneOf(c, {0x0027, 0x00B7, 0x05F4, 0x2019, 0x2027}) || (c == 0x003A && isSwedish(locale)))
        return MID_LETTER;
    if (isOneOf(c, {0x002C, 0x002E, 0x003B, 0x037E, 0x0589, 0x060D, 0x2044, 0xFE10, 0xFE13, 0xFE14}))
        return MID_NUM;
    if (isNumeric(c))
        return NUMERIC;
    return GeneralCategory::valueOf(c) == GeneralCategory::CONNECTOR_PUNCTUATION ? EXTEND_NUM_LET : OTHER;
}

int SentenceBreak::valueOf(CodePoint c) noexcept {
    const int category = GeneralCategory::valueOf(c);
    if (isExtend(c))
        return EXTEND;
    // Line separators are white space as well, so they are taken before `SP`.
    if (isOneOf(c, {0x000A, 0x000D, 0x0085, 0x2028, 0x2029}))
        return SEP;
    if (isFormat(c))
        return FORMAT;
    if (BinaryProperty::test(c, BinaryProperty::WHITE_SPACE) && c != 0x00A0)
        return SP;
    // Cased letters are alphabetic too; tested after `O_LETTER`, they would never get their own
    // class.
    if (BinaryProperty::test(c, BinaryProperty::LOWERCASE))
        return LOWER;
    if (category == GeneralCategory::TITLECASE_LETTER || BinaryProperty::test(c, BinaryProperty::UPPERCASE))
        return UPPER;
    if (BinaryProperty::test(c, BinaryProperty::ALPHABETIC) || c == 0x00A0 || c == 0x05F3)
        return O_LETTER;
    if (isNumeric(c))
        return NUMERIC;
    if (c == 0x002E)
        return A_TERM;
    if (BinaryProperty::test(c, BinaryProperty::STERM))
        return S_TERM;
    // The range test relies on the order of the category values.
    if ((category >= GeneralCategory::OPEN_PUNCTUATION && category <= GeneralCategory::FINAL_PUNCTUATION) ||
        isOneOf(c, {0x0022, 0x0027, 0x275B, 0x275C, 0x275D, 0x275E}))
        return CLOSE;
    return OTHER;
}

} // namespace tessaline::text
