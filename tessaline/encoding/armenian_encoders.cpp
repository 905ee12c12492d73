/*
 * Builds the byte tables of three Armenian character sets at compile time and converts with them.
 * One table serves both directions: decoding indexes it by byte, and encoding uses a reverse table
 * made from it. A single class does the work for all three sets, and the functions at the end only
 * choose its table.
 */
#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/character_encoder.hpp"

namespace tessaline::encoding::implementation {

namespace {

/// Enters characters at consecutive bytes.
constexpr void enter(ByteTable& table, unsigned byte, StringView characters) {
    for (const Char c : characters)
        table[byte++] = c;
}

/// Enters the capitals from `first` to `last`, each followed by its small letter.
constexpr void enterLetters(ByteTable& table, unsigned byte, Char first, Char last) {
    // A small letter lies 0x30 above its capital, so 0x0531 is followed by 0x0561.
    for (Char capital = first; capital <= last; ++capital) {
        table[byte++] = capital;
        table[byte++] = capital + 0x30;
    }
}

/// A table in which the bytes below `limit` are themselves and the others have no character.
constexpr ByteTable identityBelow(unsigned limit) {
    ByteTable table;
    for (unsigned byte = 0; byte < table.size(); ++byte)
        table[byte] = byte < limit ? byte : REPLACEMENT_CHARACTER;
    return table;
}

constexpr ByteTable ARMSCII_8 = [] {
    ByteTable table = identityBelow(0xA1);
    enter(table, 0xA2, L"\u00A7\u0589)(\u00BB\u00AB\u2014.\u055D,-\u058A\u2026\u055C\u055B\u055E");
    // The 38 capitals and their small letters fill 76 bytes, B2 to FD, which leaves FE and FF for
    // the next entry.
    enterLetters(table, 0xB2, 0x0531, 0x0556);
    enter(table, 0xFE, L"\u055A\x7F");
    return table;
}();

constexpr ByteTable ARMSCII_7 = [] {
    ByteTable table = identityBelow(0x21);
    // Moves the bytes A1 to FF down by 0x80, so the first capital goes from B2 to 32.
    std::copy(ARMSCII_8.begin() + 0xA1, ARMSCII_8.end(), table.begin() + 0x21);
    return table;
}();

constexpr ByteTable ARMSCII_8A = [] {
    // ASCII characters overwritten below, such as the colon at 3A, have no byte in this set. The
    // hyphen is the exception: it moves from 2D to 5F.
    ByteTable table = identityBelow(0x80);
    table[0x27] = 0x055B;
    table[0x2D] = 0x2014;
    table[0x3A] = 0x0589;
    enter(table, 0x5F, L"-\u055D");
    table[0x7E] = 0x055C;
    enterLetters(table, 0x80, 0x0531, 0x0547);
    enter(table, 0xAE, L"\u00AB\u00BB");
    enter(table, 0xDD, L"\u058A\u2026\u055E");
    enterLetters(table, 0xE0, 0x0548, 0x0556);
    table[0xFE] = 0x055A;
    return table;
}();

constexpr struct {
    CodePoint ligature, first, second;
} LIGATURES[] = {{0x0587, 0x0565, 0x0582}, {0xFB13, 0x0574, 0x0576}, {0xFB14, 0x0574, 0x0565},
                 {0xFB15, 0x0574, 0x056B}, {0xFB16, 0x057E, 0x0576}, {0xFB17, 0x0574, 0x056D}};

class ArmenianEncoder final : public CharacterEncoder<ArmenianEncoder> {
public:
    ArmenianEncoder(const IEncodingProperties& properties, const ByteTable& table)
        : CharacterEncoder(properties), characters_(table), bytes_(table) {
        bytes_.set(0x7F, 0x7F); // ARMSCII-8 has DEL at FF too.
        // Entries without a character hold REPLACEMENT_CHARACTER, which must not map back to one
        // of their bytes. Zero means "no byte" to encode().
        bytes_.set(REPLACEMENT_CHARACTER, 0);
    }

    Step encode(Encoding& c) const {
        // U+0000 is the one character whose byte really is zero.
        if (const unsigned byte = bytes_[c[0]]; byte != 0 || c[0] == 0)
            return c.convert(1, byte);
        // A ligature goes out as the bytes of two small letters, so decoding gives back the
        // letters and not the ligature.
        for (const auto& [ligature, first, second] : LIGATURES) {
            if (c[0] == ligature)
                return c.convert(1, bytes_[first], bytes_[second]);
        }
        return c.unmappable(1);
    }

    Step decode(Decoding& c) const { return c.convertEntry(1, characters_[c[0]]); }

private:
    const ByteTable& characters_;
    ReverseTable bytes_;
};

} // namespace

std::unique_ptr<Encoder> createARMSCII8(const IEncodingProperties& properties) {
    return std::make_unique<ArmenianEncoder>(properties, ARMSCII_8);
}

std::unique_ptr<Encoder> createARMSCII7(const IEncodingProperties& properties) {
    return std::make_unique<ArmenianEncoder>(properties, ARMSCII_7);
}

std::unique_ptr<Encoder> createARMSCII8A(const IEncodingProperties& properties) {
    return std::make_unique<ArmenianEncoder>(properties, ARMSCII_8A);
}

} // namespace tessaline::encoding::implementation
