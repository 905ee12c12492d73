/*
 * Converts between UTF-16 and the ISO-2022-JP family, in which escape sequences switch the
 * character set that the following bytes belong to. One class serves six variants, which differ in
 * the sets they permit and in how they use JIS X 0208 for characters of JIS X 0213. Each direction
 * remembers the sets designated as G0 and G2: encoding chooses a set for a character and writes a
 * designation if it is not the current one, while decoding follows the designations and looks
 * bytes up accordingly. A line end returns a direction to ASCII and an empty G2.
 */
#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/character_encoder.hpp"
#include "tessaline/encoding/japanese_character_sets.hpp"
#include "tessaline/encoding/korean_character_set.hpp"
#include "tessaline/encoding/single_byte_tables.hpp"

namespace tessaline::encoding::implementation {

namespace {

constexpr char ESCAPE = 0x1B;
constexpr std::string_view SINGLE_SHIFT = "\x1BN";
constexpr Byte SUBSTITUTE = 0x1A;
constexpr Char YEN_SIGN = 0x00A5;
constexpr Char OVERLINE = 0x203E;

/// The character sets that can be designated. NONE is the empty G2.
enum Set : unsigned {
    NONE = 0,
    // One bit for each set, so that a mask such as BASIC_SETS can say what a variant permits.
    ASCII = 1 << 0,
    ROMAN = 1 << 1,
    JIS_X_0208 = 1 << 2,
    JIS_X_0212 = 1 << 3,
    KS_C_5601 = 1 << 4,
    ISO_8859_1 = 1 << 5,
    ISO_8859_7 = 1 << 6,
    PLANE_1 = 1 << 7,
    PLANE_2 = 1 << 8
};

constexpr unsigned G2_SETS = ISO_8859_1 | ISO_8859_7;
constexpr unsigned BASIC_SETS = ASCII | ROMAN | JIS_X_0208;
constexpr unsigned X_0213_SETS = BASIC_SETS | PLANE_1 | PLANE_2;

/// A set's first sequence is the one written. GB 2312 is absent, since the editor has no table for it.
constexpr struct {
    Set set;
    std::string_view sequence;
} DESIGNATIONS[] = {
    {ASCII, "\x1B(B"},       {ROMAN, "\x1B(J"},      {JIS_X_0208, "\x1B$B"}, {JIS_X_0208, "\x1B$@"},
    {JIS_X_0212, "\x1B$(D"}, {KS_C_5601, "\x1B$(C"}, {ISO_8859_1, "\x1B.A"}, {ISO_8859_7, "\x1B.F"},
    {PLANE_1, "\x1B$(Q"},    {PLANE_1, "\x1B$(O"},   {PLANE_2, "\x1B$(P"},
};
constexpr std::size_t LONGEST_DESIGNATION = 4;

std::string_view designationOf(Set set) {
    // The set must be in the table, which NONE is not, because the search result is dereferenced.
    return std::ranges::find(DESIGNATIONS, set, [](const auto& designation) { return designation.set; })->sequence;
}

/// Which characters of JIS X 0213 are written under the designation of JIS X 0208, when that has their code.
enum class X0208Use { NEVER, UNLESS_CHANGED, ALWAYS };

/// The codes of JIS X 0208 that stand for other glyphs in JIS X 0213.
constexpr unsigned CHANGED_CODES[] = {0x3133, 0x3666, 0x3752, 0x3C38, 0x4169, 0x465D, 0x476D, 0x552B, 0x5622, 0x565A};

/// The sets in use in one direction.
struct Designated {
    Set g0 = ASCII;
    Set g2 = NONE;

    // G2 is separate, so a character of an ISO 8859 set leaves the kanji set in G0 designated.
    Set& placeOf(Set set) { return set & G2_SETS ? g2 : g0; }
};

bool endsLine(CodePoint c) {
    return c == '\n' || c == '\r';
}

class ISO2022JPEncoder final : public CharacterEncoder<ISO2022JPEncoder> {
public:
    ISO2022JPEncoder(const IEncodingProperties& properties, unsigned sets, X0208Use x0208Use = X0208Use::NEVER)
        : CharacterEncoder(properties), sets_(sets), x0208Use_(x0208Use) {}

    // The directions keep separate states, so resetting one does not disturb a conversion in the
    // other.
    void resetEncodingState() override { encoding_ = {}; }
    void resetDecodingState() override {
        decoding_ = {};
        writer_.reset();
    }

    Step encode(Encoding& c) {
        const CodePoint unit = c[0];
        // An ESC in the text would be read back as the start of a designation.
        if (unit == ESCAPE)
            return encodeUnmappable(c);
        if (unit < 0x80) {
            // The write itself has brought G0 back to ASCII, so the reset matters for G2, which
            // the next line must designate anew. It waits for GO_ON, since an early reset would
            // lose the need for ESC ( B.
            const Step step = write(c, ASCII, 1, unit);
            if (step == GO_ON && endsLine(unit))
                encoding_ = {};
            return step;
        }
        // The Roman set has these at 5C and 7E, where ASCII has the backslash and the tilde.
        if (unit == YEN_SIGN || unit == OVERLINE)
            return write(c, ROMAN, 1, unit == YEN_SIGN ? '\\' : '~');
        return sets_ & PLANE_1 ? encodeX0213(c) : encodeInFirstSet(c);
    }

    // Writes no character, only ESC ( B if G0 holds another set.
    Step finishEncoding(Encoding& c) { return write(c, ASCII, 0); }
    void finishDecoding() { writer_.reset(); }

    Step decode(Decoding& c) {
        const CodePoint byte = c[0];
        if (byte == ESCAPE)
            return c.startsWith(SINGLE_SHIFT) ? decodeSingleShift(c) : decodeDesignation(c);
        // Controls and the space are single bytes under every set. Taken later, a line feed after
        // kanji would become the first half of a pair.
        if (byte <= ' ' || (byte >= 0x80 && byte < 0xA0)) {
            const Step step = writer_.write(c, 1, byte);
            if (step == GO_ON && endsLine(byte))
                decoding_ = {};
            return step;
        }
        // Bytes from 80 up have no character here; the writer reports the replacement character as
        // unmappable.
        if (decoding_.g0 == ASCII)
            return writer_.write(c, 1, byte < 0x80 ? byte : REPLACEMENT_CHARACTER);
        if (decoding_.g0 == ROMAN)
            return writer_.write(c, 1, romanCharacter(byte));
        return c.available() < 2 ? c.cutOff() : writer_.write(c, 2, doubleByteEntry(c[0], c[1]));
    }

private:
    Step write(Encoding& c, Set set, std::size_t length, auto... bytes) {
        Set& current = encoding_.placeOf(set);
        // Designation and bytes go out in one call, and the set is recorded only on GO_ON, so a
        // step that must be repeated asks for the designation again. From ASCII, U+3042 with the
        // code 2422 gives ESC $ B 24 22; the same character again gives just 24 22.
        const Step step = c.convertBytes(set != current ? designationOf(set) : "", length, bytes...);
        if (step == GO_ON)
            current = set;
        return step;
    }

    Step writePair(Encoding& c, Set set, std::size_t length, unsigned code) {
        return write(c, set, length, code >> 8, code);
    }

    Step writeSingleShift(Encoding& c, Set set, unsigned byte) {
        // The shift covers one character, so each carries its own ESC N. Byte AB of ISO 8859-1
        // gives ESC . A ESC N 2B at first, and ESC N 2B while G2 stays the same.
        return write(c, set, 1, SINGLE_SHIFT[0], SINGLE_SHIFT[1], byte & 0x7F);
    }

    Step encodeInFirstSet(Encoding& c) {
        const CodePoint unit = c[0];
        // The order decides which set is written when several have the character. A code of 0
        // means that the set lacks it, and the masks keep a variant to the sets it permits.
        if (const unsigned code = jis::x0208Codes()[unit])
            return writePair(c, JIS_X_0208, 1, code);
        if (const unsigned code = sets_ & JIS_X_0212 ? jis::x0212Codes()[unit] : 0)
            return writePair(c, JIS_X_0212, 1, code);
        if (const unsigned code = sets_ & KS_C_5601 ? korean::ksX1001Code(unit) : 0)
            return writePair(c, KS_C_5601, 1, code);
        // G2 holds the bytes from A0 only.
        if (sets_ & G2_SETS && unit >= 0xA0 && unit != REPLACEMENT_CHARACTER) {
            // ISO 8859-1 bytes equal their code points, so this range needs no table; the Greek
            // set is asked only above FF.
            if (unit <= 0xFF)
                return writeSingleShift(c, ISO_8859_1, unit);
            static const ReverseTable greek(sbcs::ISO_8859_7);
            if (const unsigned byte = greek[unit])
                return writeSingleShift(c, ISO_8859_7, byte);
        }
        return encodeUnmappable(c);
    }

    Step encodeX0213(Encoding& c) {
        const auto match = jis::matchX0213(c);
        // No match means that the units at hand do not settle the character yet, as when it may
        // begin a sequence. Nothing is written and the state stays.
        if (!match)
            return COMPLETED;
        if (match->code == 0)
            return encodeUnmappable(c);
        // Plane 2 is tested first, because its row and cell numbers can coincide with codes of JIS
        // X 0208.
        const Set set = match->plane2 ? PLANE_2 : usesX0208For(match->code) ? JIS_X_0208 : PLANE_1;
        return writePair(c, set, match->length, match->code);
    }

    bool usesX0208For(unsigned code) const {
        if (x0208Use_ == X0208Use::NEVER || jis::X_0208.at(code >> 8, code & 0xFF) == REPLACEMENT_CHARACTER)
            return false;
        // CHANGED_CODES must stay sorted for this search. With ALWAYS, 3133 goes out as JIS X
        // 0208, with UNLESS_CHANGED as plane 1; 2422 is JIS X 0208 under both.
        return x0208Use_ == X0208Use::ALWAYS || !std::ranges::binary_search(CHANGED_CODES, code);
    }

    Step encodeUnmappable(Encoding& c) {
        const auto next = c.character();
        // Going through write puts ESC ( B before the substitute when G0 is not ASCII. The length
        // takes in both halves of a surrogate pair.
        if (next && c.policy == REPLACE_UNMAPPABLE_CHARACTERS)
            return write(c, ASCII, next->length, SUBSTITUTE);
        return c.unmappableCharacter();
    }

    Step decodeDesignation(Decoding& c) {
        for (const auto& [set, sequence] : DESIGNATIONS) {
            // A sequence for a set that the variant lacks counts as unknown: plain ISO-2022-JP
            // refuses ESC $ ( D.
            if (sets_ & set && c.startsWith(sequence)) {
                decoding_.placeOf(set) = set;
                return c.skip(sequence.size());
            }
        }
        // Fewer bytes than the longest sequence may still be the start of one, so they are not yet
        // called malformed.
        return c.available() < LONGEST_DESIGNATION ? c.cutOff() : MALFORMED_INPUT;
    }

    Step decodeSingleShift(Decoding& c) {
        const std::size_t length = SINGLE_SHIFT.size() + 1;
        if (c.available() < length)
            return c.cutOff();
        // Setting the high bit lets 2B and AB both read as AB. Variants without G2_SETS never fill
        // G2, so ESC N is malformed there.
        const unsigned byte = c[length - 1] | 0x80;
        if (decoding_.g2 == NONE || byte < 0xA0)
            return MALFORMED_INPUT;
        return writer_.write(c, length, decoding_.g2 == ISO_8859_1 ? byte : sbcs::ISO_8859_7[byte]);
    }

    static CodePoint romanCharacter(CodePoint byte) {
        if (byte > '~')
            return REPLACEMENT_CHARACTER;
        return byte == '\\' ? YEN_SIGN : byte == '~' ? OVERLINE : byte;
    }

    std::uint32_t doubleByteEntry(unsigned row, unsigned cell) const {
        switch (decoding_.g0) {
        case JIS_X_0212:
            return jis::X_0212.at(row, cell);
        case KS_C_5601:
            return korean::ksX1001Character(row, cell);
        case PLANE_1:
            return jis::x0213Plane1(row, cell);
        case PLANE_2:
            return jis::X_0213_PLANE_2.at(row, cell);
        default:
            // ASCII and Roman are handled in decode, which leaves JIS X 0208.
            return jis::X_0208.at(row, cell);
        }
    }

    unsigned sets_;
    X0208Use x0208Use_;
    Designated encoding_;
    Designated decoding_;
    jis::X0213Writer writer_;
};

} // namespace

std::unique_ptr<Encoder> createISO2022JP(const IEncodingProperties& properties) {
    return std::make_unique<ISO2022JPEncoder>(properties, BASIC_SETS);
}

std::unique_ptr<Encoder> createISO2022JP1(const IEncodingProperties& properties) {
    return std::make_unique<ISO2022JPEncoder>(properties, BASIC_SETS | JIS_X_0212);
}

std::unique_ptr<Encoder> createISO2022JP2(const IEncodingProperties& properties) {
    return std::make_unique<ISO2022JPEncoder>(properties, BASIC_SETS | JIS_X_0212 | KS_C_5601 | G2_SETS);
}

std::unique_ptr<Encoder> createISO2022JP2004(const IEncodingProperties& properties) {
    // With NEVER, JIS X 0208 is not written, yet its designations are still read, as X_0213_SETS
    // includes it.
    return std::make_unique<ISO2022JPEncoder>(properties, X_0213_SETS);
}

std::unique_ptr<Encoder> createISO2022JP2004Strict(const IEncodingProperties& properties) {
    return std::make_unique<ISO2022JPEncoder>(properties, X_0213_SETS, X0208Use::UNLESS_CHANGED);
}

std::unique_ptr<Encoder> createISO2022JP2004Compatible(const IEncodingProperties& properties) {
    return std::make_unique<ISO2022JPEncoder>(properties, X_0213_SETS, X0208Use::ALWAYS);
}

} // namespace tessaline::encoding::implementation
