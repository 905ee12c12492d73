/*
 * Finds newlines in text and converts between their kinds and their characters. To split text,
 * `findNewline` gives the offset of a line's end and `leadingNewline` tells the kind from the text
 * beginning there. `newlineString` goes the other way.
 */
#include "tessaline/kernel/newline.hpp"

#include "tessaline/common/exceptions.hpp"

#include <bit>
#include <cstring>
#include <type_traits>

namespace tessaline::kernel {

namespace {

/// Sixteen bytes of text, which the compiler treats with vector instructions where there are any.
using Units [[gnu::vector_size(16)]] = std::conditional_t<sizeof(Char) == 2, std::int16_t, std::int32_t>;
constexpr std::size_t UNITS_PER_VECTOR = sizeof(Units) / sizeof(Char);

} // namespace

bool isLiteralNewline(Newline newline) {
    if (newline < Newline::LINE_FEED || newline > Newline::DOCUMENT_INPUT)
        throw UnknownValueException("newline");
    // Relies on all literal kinds being declared before `RAW_VALUE`; the table in `newlineString`
    // follows the same order.
    return newline < Newline::RAW_VALUE;
}

StringView newlineString(Newline newline) {
    static constexpr StringView STRINGS[] = {L"\n", L"\r", L"\r\n", L"\x0085", L"\x2028", L"\x2029"};
    if (!isLiteralNewline(newline))
        throw std::invalid_argument("newline");
    return STRINGS[static_cast<int>(newline)];
}

std::size_t findNewline(StringView text, std::size_t from) noexcept {
    static_assert(std::endian::native == std::endian::little);
    for (; from + UNITS_PER_VECTOR <= text.size(); from += UNITS_PER_VECTOR) {
        Units units;
        std::memcpy(&units, text.data() + from, sizeof(units));
        // Setting the lowest bit lets one comparison match both U+2028 and U+2029. A matching unit
        // becomes all ones, any other zero.
        const Units hits = (units == 0x000A) | (units == 0x000D) | (units == 0x0085) | ((units | 1) == 0x2029);
        std::uint64_t halves[2];
        std::memcpy(halves, &hits, sizeof(halves));
        if ((halves[0] | halves[1]) != 0) {
            // On a little-endian machine the lowest set bit belongs to the first match. With
            // 16-bit units, a match in unit 5 sets bits from 80 on, and 80 / 16 = 5.
            const int bit = halves[0] != 0 ? std::countr_zero(halves[0]) : 64 + std::countr_zero(halves[1]);
            return from + bit / (8 * sizeof(Char));
        }
    }
    for (; from < text.size(); ++from) {
        if (isNewlineCharacter(text[from]))
            return from;
    }
    return text.size();
}

Newline leadingNewline(StringView text) noexcept {
    switch (text[0]) {
    case 0x000A:
        return Newline::LINE_FEED;
    case 0x000D:
        // A CR at the very end counts as `CARRIAGE_RETURN`, so text cut between CR and LF yields
        // two newlines.
        return text.size() > 1 && text[1] == 0x000A ? Newline::CR_LF : Newline::CARRIAGE_RETURN;
    case 0x0085:
        return Newline::NEXT_LINE;
    case 0x2028:
        return Newline::LINE_SEPARATOR;
    default:
        return Newline::PARAGRAPH_SEPARATOR;
    }
}

} // namespace tessaline::kernel
