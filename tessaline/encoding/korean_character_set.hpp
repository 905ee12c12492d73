// The Unified Hangul Code, and KS X 1001 (formerly KS C 5601), the part of it whose bytes both lie in A1..FE.
#pragma once

#include "tessaline/encoding/code_tables.hpp"

namespace tessaline::encoding::implementation::korean {

extern const DoubleByteTable<std::uint16_t, 0x81, 0x41, 0xFE> UHC;

const ReverseTable& uhcCodes();

/// A character's row << 8 | cell in KS X 1001, both from 21 to 7E; 0 if it has none.
unsigned ksX1001Code(CodePoint c);
/// Takes any row and cell.
Char ksX1001Character(unsigned row, unsigned cell);

constexpr bool isKSX1001Byte(unsigned rowOrCell) {
    return rowOrCell >= 0x21 && rowOrCell <= 0x7E;
}

} // namespace tessaline::encoding::implementation::korean
