#include "tessaline/encoding/korean_character_set.hpp"

namespace tessaline::encoding::implementation::korean {

constinit const DoubleByteTable<std::uint16_t, 0x81, 0x41, 0xFE> UHC = {{
#include "tessaline/encoding/tables/uhc.inc"
}};

const ReverseTable& uhcCodes() {
    static const ReverseTable codes = UHC.reversed();
    return codes;
}

unsigned ksX1001Code(CodePoint c) {
    const unsigned code = uhcCodes()[c] ^ 0x8080;
    return isKSX1001Byte(code >> 8) && isKSX1001Byte(code & 0xFF) ? code : 0;
}

Char ksX1001Character(unsigned row, unsigned cell) {
    return isKSX1001Byte(row) && isKSX1001Byte(cell) ? UHC.at(row | 0x80, cell | 0x80) : REPLACEMENT_CHARACTER;
}

} // namespace tessaline::encoding::implementation::korean
