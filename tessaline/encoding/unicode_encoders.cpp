#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/character_encoder.hpp"

namespace tessaline::encoding::implementation {

namespace {

using namespace std::string_view_literals;
using std::endian;

class UTF8Encoder final : public CharacterEncoder<UTF8Encoder> {
public:
    static constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

    using CharacterEncoder::CharacterEncoder;

    static Step encode(Encoding& c) {
        const CodePoint unit = c[0];
        if (unit < 0x80)
            return c.copyAscii();
        if (unit < 0x800)
            return c.convert(1, 0xC0 | unit >> 6, trail(unit));
        if (!text::utf16::isSurrogate(unit))
            return c.convert(1, 0xE0 | unit >> 12, trail(unit >> 6), trail(unit));
        const auto pair = c.character();
        if (!pair)
            return COMPLETED;
        if (pair->length != 2)
            return MALFORMED_INPUT;
        const CodePoint value = pair->value;
        return c.convert(2, 0xF0 | value >> 18, trail(value >> 12), trail(value >> 6), trail(value));
    }

    static Step decode(Decoding& c) {
        const CodePoint lead = c[0];
        if (lead < 0x80)
            return c.copyAscii();
        // The second byte's range shuts out overlong forms, surrogates and values above U+10FFFF.
        if (lead < 0xE0)
            return lead >= 0xC2 ? decodeSequence<2>(c, 0x80, 0xBF) : MALFORMED_INPUT;
        if (lead < 0xF0)
            return decodeSequence<3>(c, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF);
        if (lead < 0xF5)
            return decodeSequence<4>(c, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF);
        return MALFORMED_INPUT;
    }

private:
    static CodePoint trail(CodePoint bits) { return 0x80 | (bits & 0x3F); }

    template <std::size_t LENGTH>
    static Step decodeSequence(Decoding& c, CodePoint lowest, CodePoint highest) {
        CodePoint value = c[0] & (0x7F >> LENGTH);
#pragma GCC unroll 3
        for (std::size_t i = 1; i < LENGTH; ++i) {
            if (c.available() == i)
                return c.cutOff();
            if (c[i] < lowest || c[i] > highest)
                return MALFORMED_INPUT;
            value = value << 6 | (c[i] & 0x3F);
            lowest = 0x80;
            highest = 0xBF;
        }
        return LENGTH < 4 ? c.convert(LENGTH, value) : c.convertCodePoint(LENGTH, value);
    }
};

/// Passes lone surrogates through in both directions.
template <endian ORDER>
class UTF16Encoder final : public CharacterEncoder<UTF16Encoder<ORDER>> {
public:
    static constexpr std::string_view BYTE_ORDER_MARK = ORDER == endian::little ? "\xFF\xFE" : "\xFE\xFF";

    using CharacterEncoder<UTF16Encoder>::CharacterEncoder;

    static Step encode(Encoding& c) {
        return ORDER == endian::little ? c.convert(1, c[0], c[0] >> 8) : c.convert(1, c[0] >> 8, c[0]);
    }

    static Step decode(Decoding& c) {
        if (c.available() < 2)
            return c.endsText ? Encoder::UNMAPPABLE_CHARACTER : Encoder::COMPLETED;
        return c.convert(2, ORDER == endian::little ? c[1] << 8 | c[0] : c[0] << 8 | c[1]);
    }
};

template <endian ORDER>
class UTF32Encoder final : public CharacterEncoder<UTF32Encoder<ORDER>> {
public:
    static constexpr std::string_view BYTE_ORDER_MARK = ORDER == endian::little ? "\xFF\xFE\0\0"sv : "\0\0\xFE\xFF"sv;

    using CharacterEncoder<UTF32Encoder>::CharacterEncoder;

    static Step encode(Encoding& c) {
        const auto next = c.character();
        if (!next)
            return Encoder::COMPLETED;
        const auto [value, length] = *next;
        if (!text::utf16::isScalarValue(value))
            return Encoder::MALFORMED_INPUT;
        return c.convert(length, value >> shift(0), value >> shift(1), value >> shift(2), value >> shift(3));
    }

    static Step decode(Decoding& c) {
        if (c.available() < 4)
            return c.cutOff();
        const CodePoint value = c[0] << shift(0) | c[1] << shift(1) | c[2] << shift(2) | c[3] << shift(3);
        return text::utf16::isScalarValue(value) ? c.convertCodePoint(4, value) : c.unmappable(4);
    }

private:
    static constexpr int shift(int position) { return 8 * (ORDER == endian::little ? position : 3 - position); }
};

/// Code points in hexadecimal, each with a first digit from G to V.
class UTF5Encoder final : public CharacterEncoder<UTF5Encoder> {
public:
    using CharacterEncoder::CharacterEncoder;

    static Step encode(Encoding& c) {
        const auto next = c.character();
        if (!next)
            return COMPLETED;
        char digits[6];
        char* first = std::end(digits);
        CodePoint rest = next->value;
        for (; rest >= 16; rest /= 16)
            *--first = DIGITS[rest % 16];
        *--first = static_cast<char>('G' + rest);
        return c.convertBytes({first, std::end(digits)}, next->length);
    }

    static Step decode(Decoding& c) {
        if (c[0] < 'G' || c[0] > 'V')
            return MALFORMED_INPUT;
        CodePoint value = c[0] - 'G';
        std::size_t length = 1;
        for (; length < c.available(); ++length) {
            const std::size_t digit = DIGITS.find(static_cast<char>(c[length]));
            if (digit == DIGITS.npos)
                break;
            value = std::min<CodePoint>(value * 16 + digit, TOO_HIGH);
        }
        if (c.awaits(length + 1))
            return COMPLETED;
        return value < TOO_HIGH ? c.convertCodePoint(length, value) : c.unmappable(length);
    }

private:
    static constexpr std::string_view DIGITS = "0123456789ABCDEF";
    static constexpr CodePoint TOO_HIGH = 0x110000;
};

} // namespace

std::unique_ptr<Encoder> createUTF8(const IEncodingProperties& properties) {
    return std::make_unique<UTF8Encoder>(properties);
}

std::unique_ptr<Encoder> createUTF16LE(const IEncodingProperties& properties) {
    return std::make_unique<UTF16Encoder<endian::little>>(properties);
}

std::unique_ptr<Encoder> createUTF16BE(const IEncodingProperties& properties) {
    return std::make_unique<UTF16Encoder<endian::big>>(properties);
}

std::unique_ptr<Encoder> createUTF32LE(const IEncodingProperties& properties) {
    return std::make_unique<UTF32Encoder<endian::little>>(properties);
}

std::unique_ptr<Encoder> createUTF32BE(const IEncodingProperties& properties) {
    return std::make_unique<UTF32Encoder<endian::big>>(properties);
}

std::unique_ptr<Encoder> createUTF5(const IEncodingProperties& properties) {
    return std::make_unique<UTF5Encoder>(properties);
}

} // namespace tessaline::encoding::implementation
