#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/character_encoder.hpp"

namespace tessaline::encoding::implementation {

namespace {

constexpr std::string_view BASE64_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Three units fill eight digits exactly, so no bits are carried from one group of a run to the next.
constexpr std::size_t GROUP_UNITS = 3;
constexpr std::size_t GROUP_DIGITS = 8;

constexpr std::size_t digitsFor(std::size_t units) {
    return (units * 16 + 5) / 6;
}

bool isOneOf(CodePoint c, std::string_view characters) {
    return c < 0x80 && characters.find(static_cast<char>(c)) != characters.npos;
}

bool isDigit(CodePoint c) {
    return isOneOf(c, BASE64_DIGITS);
}

bool isWhiteSpace(CodePoint c) {
    return isOneOf(c, " \t\n\r");
}

bool needsBase64(CodePoint c) {
    return !isDigit(c) && !isWhiteSpace(c) && !isOneOf(c, "'(),-.:?");
}

/// RFC 2152.
class UTF7Encoder final : public CharacterEncoder<UTF7Encoder> {
public:
    using CharacterEncoder::CharacterEncoder;

    void resetDecodingState() override { decodingRun_ = false; }
    void resetEncodingState() override { encodingRun_ = false; }

    Step encode(Encoding& c) {
        if (needsBase64(c[0]))
            return encodeGroup(c);
        if (encodingRun_)
            return closeRun(c);
        return c[0] == '+' ? c.convert(1, '+', '-') : c.convert(1, c[0]);
    }

    Step finishEncoding(Encoding& c) { return encodingRun_ ? closeRun(c) : GO_ON; }

    Step decode(Decoding& c) {
        if (c[0] >= 0x80)
            return MALFORMED_INPUT;
        if (!decodingRun_)
            return c[0] == '+' ? decodePlus(c) : c.convert(1, c[0]);
        if (isDigit(c[0]))
            return decodeGroup(c);
        decodingRun_ = false;
        return c.skip(c[0] == '-' ? 1 : 0);
    }

private:
    Step encodeGroup(Encoding& c) {
        std::uint64_t bits = 0;
        std::size_t units = 0;
        for (; units < std::min(GROUP_UNITS, c.available()) && needsBase64(c[units]); ++units)
            bits |= std::uint64_t{c[units]} << 16 * (GROUP_UNITS - 1 - units);
        if (units < GROUP_UNITS && c.awaits(units + 1))
            return COMPLETED;

        char group[1 + GROUP_DIGITS] = {'+'};
        for (std::size_t i = 1; i <= GROUP_DIGITS; ++i)
            group[i] = BASE64_DIGITS[bits >> 6 * (GROUP_DIGITS - i) & 0x3F];
        const Step step = c.convertBytes({group + (encodingRun_ ? 1 : 0), group + 1 + digitsFor(units)}, units);
        if (step == GO_ON)
            encodingRun_ = true;
        return step;
    }

    Step closeRun(Encoding& c) {
        const Step step = c.convert(0, '-');
        if (step == GO_ON)
            encodingRun_ = false;
        return step;
    }

    Step decodePlus(Decoding& c) {
        if (c.available() < 2)
            return c.cutOff();
        if (c[1] == '-')
            return c.convert(2, '+');
        if (!isDigit(c[1]) && !isWhiteSpace(c[1]))
            return MALFORMED_INPUT;
        decodingRun_ = true;
        return c.skip(1);
    }

    static Step decodeGroup(Decoding& c) {
        std::uint64_t bits = 0;
        std::size_t digits = 0;
        for (; digits < std::min(GROUP_DIGITS, c.available()) && isDigit(c[digits]); ++digits)
            bits |= std::uint64_t{BASE64_DIGITS.find(static_cast<char>(c[digits]))} << 6 * (GROUP_DIGITS - 1 - digits);
        if (digits < GROUP_DIGITS && c.awaits(digits + 1))
            return COMPLETED;

        const std::uint16_t first = bits >> 32, second = bits >> 16, third = bits;
        switch (digits) {
        case digitsFor(1):
            return c.convert(digits, first);
        case digitsFor(2):
            return c.convert(digits, first, second);
        case digitsFor(3):
            return c.convert(digits, first, second, third);
        default:
            return MALFORMED_INPUT;
        }
    }

    bool encodingRun_ = false;
    bool decodingRun_ = false;
};

} // namespace

std::unique_ptr<Encoder> createUTF7(const IEncodingProperties& properties) {
    return std::make_unique<UTF7Encoder>(properties);
}

} // namespace tessaline::encoding::implementation
