/*
 * Answers three questions that help to pick a fallback font: which script a text is in, which
 * script a language writes in, and whether a character belongs to a block of CJK symbols. The
 * first goes by the Unicode script property, the other two by the tables here; no state is kept.
 */
#include "tessaline/layout/fallback_scripts.hpp"

#include "rudik/win32/windows.hpp"
#include "tessaline/text/unicode_property.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

using text::Block;
using text::Script;

constexpr int LANG_BURMESE = 0x55;

constexpr std::pair<int, int> LANGUAGE_SCRIPTS[] = {
    {LANG_ARABIC, Script::ARABIC},     {LANG_PERSIAN, Script::ARABIC},
    {LANG_URDU, Script::ARABIC},       {LANG_THAI, Script::THAI},
    {LANG_HINDI, Script::DEVANAGARI},  {LANG_BENGALI, Script::BENGALI},
    {LANG_ASSAMESE, Script::BENGALI},  {LANG_PUNJABI, Script::GURMUKHI},
    {LANG_GUJARATI, Script::GUJARATI}, {LANG_ORIYA, Script::ORIYA},
    {LANG_TAMIL, Script::TAMIL},       {LANG_TELUGU, Script::TELUGU},
    {LANG_KANNADA, Script::KANNADA},   {LANG_MALAYALAM, Script::MALAYALAM},
    {LANG_TIBETAN, Script::TIBETAN},   {LANG_KHMER, Script::KHMER},
    {LANG_LAO, Script::LAO},           {LANG_BURMESE, Script::MYANMAR},
    {LANG_SYRIAC, Script::SYRIAC},     {LANG_SINHALESE, Script::SINHALA},
    {LANG_CHEROKEE, Script::CHEROKEE}, {LANG_AMHARIC, Script::ETHIOPIC},
    {LANG_DIVEHI, Script::THAANA},
};

constexpr int CJK_SYMBOL_BLOCKS[] = {
    Block::CJK_SYMBOLS_AND_PUNCTUATION,
    Block::HIRAGANA,
    Block::KATAKANA,
    Block::ENCLOSED_CJK_LETTERS_AND_MONTHS,
    Block::CJK_COMPATIBILITY,
    Block::VERTICAL_FORMS,
    Block::CJK_COMPATIBILITY_FORMS,
    Block::SMALL_FORM_VARIANTS,
    Block::HALFWIDTH_AND_FULLWIDTH_FORMS,
};

} // namespace

std::optional<int> scriptOfText(StringView text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Digits, spaces and punctuation are COMMON, so "1. " before a Thai letter still gives
        // THAI, while a text of nothing else, or an empty one, gives no script.
        const int script = Script::valueOf(text::utf16::decodeAt(text, i));
        if (script != Script::UNKNOWN && script != Script::COMMON && script != Script::INHERITED)
            return script;
    }
    return std::nullopt;
}

// Expects the primary part alone: Hindi is found as 0x39, but not as the full identifier 0x0439.
std::optional<int> scriptOfLanguage(int primaryLanguage) {
    const auto found = std::ranges::find(LANGUAGE_SCRIPTS, primaryLanguage, &std::pair<int, int>::first);
    return found != std::end(LANGUAGE_SCRIPTS) ? std::optional(found->second) : std::nullopt;
}

bool isCJKSymbol(Char c) {
    // A Char is a single UTF-16 unit, so characters beyond the BMP cannot be asked about.
    return std::ranges::count(CJK_SYMBOL_BLOCKS, Block::valueOf(c)) != 0;
}

} // namespace tessaline::layout
