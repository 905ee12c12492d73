#include "tessaline/layout/wine_quirks.hpp"

#include "tessaline/layout/shaped_line.hpp"
#include "tessaline/layout/shaping_service.hpp"
#include "tessaline/text/unicode_property.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

bool isWine() {
    static const bool found = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return found;
}

/// The scripts from Devanagari to Malayalam have their letters at the same places of their blocks.
bool isIndic(Char c, int firstPlace, int lastPlace) {
    return c >= 0x0900 && c < 0x0D80 && c % 0x80 >= firstPlace && c % 0x80 <= lastPlace;
}

bool isVirama(Char c) {
    return isIndic(c, 0x4D, 0x4D) || c == 0x0DCA || c == 0x17D2;
}

bool isConsonant(Char c) {
    return (isIndic(c, 0x15, 0x39) || isIndic(c, 0x58, 0x5F) || (c >= 0x0D9A && c <= 0x0DC6) ||
            (c >= 0x1780 && c <= 0x17A2)) &&
           text::GeneralCategory::valueOf(c) == text::GeneralCategory::OTHER_LETTER;
}

bool isNuktaOrJoiner(Char c) {
    return isIndic(c, 0x3C, 0x3C) || c == 0x200C || c == 0x200D;
}

/// Wine searches for ever for the base consonant of a conjunct that begins with a vowel, so such a one is cut in two.
void endAfterStrayVirama(StringView text, Run& run) {
    bool followsConsonant = false;
    for (Index i = 0; i < run.length; ++i) {
        if (isVirama(text[i]) && !followsConsonant)
            run.length = i + 1;
        else if (!isNuktaOrJoiner(text[i]))
            followsConsonant = isConsonant(text[i]);
    }
}

/// Wine counts the spaces after a tab or another control character into its item, where they would have no width.
void separateSpaces(StringView text, Run& run) {
    const bool isSpace = text.front() == L' ';
    run.length = std::min<std::size_t>(run.length, isSpace ? text.find_first_not_of(L' ') : text.find(L' '));
    if (isSpace)
        run.analysis.eScript = SCRIPT_UNDEFINED;
}

} // namespace

int spareGlyphsForPlacing() {
    return isWine() ? 1 : 0;
}

void avoidWineQuirks(const ShapedLine& line, Run& run) {
    if (!isWine())
        return;
    if (scriptProperties(run.analysis.eScript).fControl)
        separateSpaces(line.textOf(run), run);
    else
        endAfterStrayVirama(line.textOf(run), run);
}

} // namespace tessaline::layout
