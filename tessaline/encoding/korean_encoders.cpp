#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/character_encoder.hpp"
#include "tessaline/encoding/korean_character_set.hpp"

namespace tessaline::encoding::implementation {

namespace {

class UHCEncoder final : public CharacterEncoder<UHCEncoder> {
public:
    using CharacterEncoder::CharacterEncoder;

    static Step encode(Encoding& c) {
        if (c[0] < 0x80)
            return c.copyAscii();
        const unsigned code = korean::uhcCodes()[c[0]];
        return code != 0 ? c.convert(1, code >> 8, code) : c.unmappableCharacter();
    }

    static Step decode(Decoding& c) {
        if (c[0] < 0x80)
            return c.copyAscii();
        return c.available() < 2 ? c.cutOff() : c.convertEntry(2, korean::UHC.at(c[0], c[1]));
    }
};

/// Decodes a pair of KS X 1001 whose bytes lie `offset` above its row and cell.
Step decodeKSX1001(Decoding& c, unsigned offset) {
    if (c.available() < 2)
        return c.cutOff();
    const unsigned row = c[0] - offset, cell = c[1] - offset;
    if (!korean::isKSX1001Byte(row) || !korean::isKSX1001Byte(cell))
        return Encoder::MALFORMED_INPUT;
    return c.convertEntry(2, korean::ksX1001Character(row, cell));
}

class EUCKREncoder final : public CharacterEncoder<EUCKREncoder> {
public:
    using CharacterEncoder::CharacterEncoder;

    static Step encode(Encoding& c) {
        if (c[0] < 0x80)
            return c.copyAscii();
        const unsigned code = korean::ksX1001Code(c[0]);
        return code != 0 ? c.convert(1, code >> 8 | 0x80, code | 0x80) : c.unmappableCharacter();
    }

    static Step decode(Decoding& c) { return c[0] < 0x80 ? c.copyAscii() : decodeKSX1001(c, 0x80); }
};

/// RFC 1557. A text may end shifted out.
class ISO2022KREncoder final : public CharacterEncoder<ISO2022KREncoder> {
public:
    using CharacterEncoder::CharacterEncoder;

    void resetDecodingState() override { decodingShiftedOut_ = false; }
    void resetEncodingState() override { wroteHeader_ = encodingShiftedOut_ = false; }

    Step encode(Encoding& c) {
        if (!wroteHeader_) {
            const Step step = c.convertBytes(HEADER, 0);
            wroteHeader_ = step == GO_ON;
            return step;
        }
        // The encoding's own controls would not be read back as text.
        if (c[0] < 0x80 && c[0] != SHIFT_OUT && c[0] != SHIFT_IN && c[0] != ESCAPE)
            return write(c, false, 1, c[0]);
        if (const unsigned code = korean::ksX1001Code(c[0]))
            return write(c, true, 1, code >> 8, code);
        const auto next = c.character();
        if (next && c.policy == REPLACE_UNMAPPABLE_CHARACTERS)
            return write(c, false, next->length, c.substitute);
        return c.unmappableCharacter();
    }

    Step decode(Decoding& c) {
        if (c[0] >= 0x80)
            return MALFORMED_INPUT;
        if (c[0] == SHIFT_OUT || c[0] == SHIFT_IN) {
            decodingShiftedOut_ = c[0] == SHIFT_OUT;
            return c.skip(1);
        }
        if (c[0] != ESCAPE)
            return decodingShiftedOut_ ? decodeKSX1001(c, 0) : c.convert(1, c[0]);
        if (!c.startsWith(HEADER))
            return c.available() < HEADER.size() ? c.cutOff() : MALFORMED_INPUT;
        // A header in the middle is where a text was appended, and every text starts in ASCII.
        decodingShiftedOut_ = false;
        return c.skip(HEADER.size());
    }

private:
    static constexpr char SHIFT_OUT = 0x0E, SHIFT_IN = 0x0F, ESCAPE = 0x1B;
    static constexpr std::string_view HEADER = "\x1B$)C";

    Step write(Encoding& c, bool shiftedOut, std::size_t length, auto... bytes) {
        if (shiftedOut == encodingShiftedOut_)
            return c.convert(length, bytes...);
        const Step step = c.convert(length, shiftedOut ? SHIFT_OUT : SHIFT_IN, bytes...);
        if (step == GO_ON)
            encodingShiftedOut_ = shiftedOut;
        return step;
    }

    bool wroteHeader_ = false;
    bool encodingShiftedOut_ = false;
    bool decodingShiftedOut_ = false;
};

} // namespace

std::unique_ptr<Encoder> createUHC(const IEncodingProperties& properties) {
    return std::make_unique<UHCEncoder>(properties);
}

std::unique_ptr<Encoder> createEUCKR(const IEncodingProperties& properties) {
    return std::make_unique<EUCKREncoder>(properties);
}

std::unique_ptr<Encoder> createISO2022KR(const IEncodingProperties& properties) {
    return std::make_unique<ISO2022KREncoder>(properties);
}

} // namespace tessaline::encoding::implementation
