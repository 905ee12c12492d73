// The character sets beneath the Japanese encodings. A JIS code is row << 8 | cell, both from 21 to 7E.
#pragma once

#include "tessaline/encoding/conversion.hpp"

namespace tessaline::encoding::implementation::jis {

extern const DoubleByteTable<std::uint16_t> X_0208, X_0212;
/// An entry above U+10FFFF holds two characters, the first in its high half.
extern const DoubleByteTable<std::uint32_t> X_0213_ADDITIONS, X_0213_PLANE_2;

const ReverseTable& x0208Codes();
const ReverseTable& x0212Codes();

/// Plane 1 of JIS X 0213 is JIS X 0208 with additions.
inline std::uint32_t x0213Plane1(unsigned row, unsigned cell) {
    const std::uint32_t entry = X_0208.at(row, cell);
    return entry != REPLACEMENT_CHARACTER ? entry : X_0213_ADDITIONS.at(row, cell);
}

/// The half-width katakana of JIS X 0201 lie this far above their bytes.
inline constexpr CodePoint KATAKANA_OFFSET = 0xFEC0;

constexpr bool isKatakanaByte(unsigned byte) {
    return byte >= 0xA1 && byte <= 0xDF;
}

constexpr bool isKatakana(CodePoint c) {
    return isKatakanaByte(c - KATAKANA_OFFSET);
}

/// What the next units of a text are in a character set.
struct Match {
    unsigned code; ///< 0 if the set lacks the character.
    std::size_t length;
    bool plane2 = false;
};

/// Looks for a combining sequence first, then for a single character; nothing if that depends on input yet to come.
std::optional<Match> matchX0213(Encoding c);

/// Writes decoded entries of JIS X 0213. Two tone letters with codes of their own are parted by U+200C, since they
/// would otherwise be encoded again as the one code for their contour.
class X0213Writer {
public:
    /// Every character of the text must pass through here.
    Step write(Decoding& c, std::size_t length, std::uint32_t entry);
    void reset() { previous_ = 0; }

private:
    std::uint32_t previous_ = 0;
};

inline constexpr Byte EUC_KATAKANA_PREFIX = 0x8E;
inline constexpr Byte EUC_PLANE_2_PREFIX = 0x8F; ///< Also that of JIS X 0212.

/// A row and cell of a Shift_JIS pair.
struct Position {
    unsigned row;
    unsigned cell;
    bool plane2;
};

constexpr bool isShiftJISTrail(unsigned byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

/// The rows of plane 2, in the order in which the lead bytes F0 to FC hold them, two each.
inline constexpr Byte PLANE_2_ROWS[] = {0x21, 0x28, 0x23, 0x24, 0x25, 0x2C, 0x2D, 0x2E, 0x2F, 0x6E, 0x6F, 0x70, 0x71,
                                        0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E};

/// The trail byte must be valid. A lead byte outside 81..9F and E0..FC gives a row that no table has.
constexpr Position fromShiftJIS(unsigned lead, unsigned trail) {
    const unsigned secondRow = trail >= 0x9F;
    const unsigned cell = trail - 0x1F - (trail >= 0x80) - 94 * secondRow;
    if (lead >= 0xF0 && lead <= 0xFC)
        return {PLANE_2_ROWS[(lead - 0xF0) * 2 + secondRow], cell, true};
    return {(lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 2 + secondRow + 0x21, cell, false};
}

} // namespace tessaline::encoding::implementation::jis
