// Conversions between UTF-16 units and code points. An unpaired surrogate always stands for itself.
#pragma once

#include "tessaline/common/exceptions.hpp"
#include "tessaline/common/types.hpp"

namespace tessaline::text {

inline constexpr Char LINE_SEPARATOR = 0x2028;
inline constexpr CodePoint MAXIMUM_CODE_POINT = 0x10FFFF;

namespace utf16 {

constexpr bool isSurrogate(CodePoint c) noexcept {
    return (c & 0xFFFFF800) == 0xD800;
}

constexpr bool isHighSurrogate(CodePoint c) noexcept {
    return (c & 0xFFFFFC00) == 0xD800;
}

constexpr bool isLowSurrogate(CodePoint c) noexcept {
    return (c & 0xFFFFFC00) == 0xDC00;
}

constexpr bool isScalarValue(CodePoint c) noexcept {
    return c <= MAXIMUM_CODE_POINT && !isSurrogate(c);
}

constexpr bool startsWithPair(const Char* first, const Char* last) noexcept {
    return first != last && isHighSurrogate(first[0]) && last - first >= 2 && isLowSurrogate(first[1]);
}

constexpr bool endsWithPair(const Char* first, const Char* last) noexcept {
    return last - first >= 2 && isLowSurrogate(last[-1]) && isHighSurrogate(last[-2]);
}

/// The number of units that `c` takes.
constexpr Index encodedLength(CodePoint c) noexcept {
    return c < 0x10000 ? 1 : 2;
}

/// Writes one or two units and answers how many; for a surrogate code point, writes it but answers 0.
constexpr Index encode(CodePoint c, Char* out) {
    if (c < 0x10000) {
        out[0] = static_cast<Char>(c);
        return isSurrogate(c) ? 0 : 1;
    }
    if (c > MAXIMUM_CODE_POINT)
        throw std::invalid_argument("the specified code point is not valid.");
    out[0] = static_cast<Char>((c >> 10) + 0xD7C0);
    out[1] = static_cast<Char>((c & 0x3FF) | 0xDC00);
    return 2;
}

inline void append(String& text, CodePoint c) {
    Char units[2] = {};
    encode(c, units);
    text.append(units, encodedLength(c));
}

/// Answers `high` when the two are not a pair.
constexpr CodePoint decodeSurrogatePair(CodePoint high, CodePoint low) noexcept {
    return isHighSurrogate(high) && isLowSurrogate(low) ? (high - 0xD800) * 0x400 + (low - 0xDC00) + 0x10000 : high;
}

/// The first code point of a range that is not empty.
constexpr CodePoint decodeAt(const Char* first, const Char* last) noexcept {
    return startsWithPair(first, last) ? decodeSurrogatePair(first[0], first[1]) : static_cast<CodePoint>(first[0]);
}

constexpr CodePoint decodeAt(StringView text, std::size_t offset = 0) noexcept {
    return decodeAt(text.data() + offset, text.data() + text.size());
}

/// The last code point of a range that is not empty.
constexpr CodePoint decodeLast(const Char* first, const Char* last) noexcept {
    return endsWithPair(first, last) ? decodeSurrogatePair(last[-2], last[-1]) : static_cast<CodePoint>(last[-1]);
}

constexpr CodePoint decodeLast(StringView text) noexcept {
    return decodeLast(text.data(), text.data() + text.size());
}

} // namespace utf16

} // namespace tessaline::text
