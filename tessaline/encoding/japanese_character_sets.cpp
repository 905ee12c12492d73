/*
 * Holds the Japanese character tables, builds their reverse lookups on first use, and matches and
 * writes JIS X 0213 text, where one code can stand for two characters. matchX0213 prefers such a
 * sequence to its first character alone. X0213Writer does the opposite, and parts tone letters
 * that came from separate codes with a zero-width non-joiner, which matchX0213 absorbs again.
 */
#include "tessaline/encoding/japanese_character_sets.hpp"

#include <map>

namespace tessaline::encoding::implementation::jis {

// constinit has the tables ready before any dynamic initialisation reads them.
constinit const DoubleByteTable<std::uint16_t> X_0208 = {{
#include "tessaline/encoding/tables/jis_x_0208.inc"
}};

constinit const DoubleByteTable<std::uint16_t> X_0212 = {{
#include "tessaline/encoding/tables/jis_x_0212.inc"
}};

constinit const DoubleByteTable<std::uint32_t> X_0213_ADDITIONS = {{
#include "tessaline/encoding/tables/jis_x_0213_additions.inc"
}};

constinit const DoubleByteTable<std::uint32_t> X_0213_PLANE_2 = {{
#include "tessaline/encoding/tables/jis_x_0213_plane_2.inc"
}};

namespace {

constexpr Char EXTRA_HIGH_TONE = 0x02E5;
constexpr Char EXTRA_LOW_TONE = 0x02E9;
constexpr Char ZERO_WIDTH_NON_JOINER = 0x200C;

bool isToneLetter(CodePoint c) {
    return c == EXTRA_HIGH_TONE || c == EXTRA_LOW_TONE;
}

bool isSequence(std::uint32_t entry) {
    // A sequence packs its first character into the upper 16 bits: U+304B U+309A is 304B309A,
    // above the last code point.
    return entry > 0x10FFFF;
}

struct X0213Codes {
    // Codes are two seven-bit bytes, so the top bit is free to mark plane 2: 2121 is kept as A121.
    static constexpr unsigned PLANE_2 = 0x8000;

    ReverseTable characters = X_0208.reversed();
    std::map<std::uint32_t, unsigned> sequences;

    X0213Codes() {
        X_0213_PLANE_2.forEach([&](CodePoint c, unsigned code) { characters.set(c, code | PLANE_2); });
        X_0213_ADDITIONS.forEach([&](std::uint32_t entry, unsigned code) {
            if (isSequence(entry))
                sequences[entry] = code;
            else
                characters.set(entry, code);
        });
    }

    bool beginsSequence(CodePoint c) const {
        // The first key not below c << 16 is the only one to check. Comparing with the whole of c
        // turns away characters above FFFF.
        const auto next = sequences.lower_bound(c << 16);
        return next != sequences.end() && next->first >> 16 == c;
    }
};

} // namespace

const ReverseTable& x0208Codes() {
    static const ReverseTable codes = X_0208.reversed();
    return codes;
}

const ReverseTable& x0212Codes() {
    static const ReverseTable codes = X_0212.reversed();
    return codes;
}

std::optional<Match> matchX0213(Encoding c) {
    static const X0213Codes codes;
    const auto next = c.character();
    if (!next)
        return std::nullopt;
    const unsigned code = codes.characters[next->value];
    Match match{code & ~codes.PLANE_2, next->length, (code & codes.PLANE_2) != 0};
    if (!codes.beginsSequence(next->value))
        return match;

    // The answer waits while a second unit may still come, since it could complete a sequence.
    if (c.awaits(2))
        return std::nullopt;
    if (c.available() < 2)
        return match;
    if (const auto sequence = codes.sequences.find(c[0] << 16 | c[1]); sequence != codes.sequences.end())
        return Match{sequence->second, 2};
    // For 02E9 200C 02E5 the match is 02E9 alone but takes two units, so the joiner is not encoded
    // itself.
    if (isToneLetter(c[0]) && c[1] == ZERO_WIDTH_NON_JOINER) {
        if (c.awaits(3))
            return std::nullopt;
        if (c.available() > 2 && isToneLetter(c[2]))
            match.length = 2;
    }
    return match;
}

Step X0213Writer::write(Decoding& c, std::size_t length, std::uint32_t entry) {
    const CodePoint first = isSequence(entry) ? entry >> 16 : entry;
    // Unparted, 02E9 and 02E5 from two codes would be encoded again as one sequence.
    const bool parted = isToneLetter(previous_) && isToneLetter(first) && first != previous_;
    Step step;
    if (entry == REPLACEMENT_CHARACTER)
        step = c.unmappable(length);
    else if (!isSequence(entry))
        step = parted ? c.convert(length, ZERO_WIDTH_NON_JOINER, entry) : c.convertCodePoint(length, entry);
    else if (parted)
        step = c.convert(length, ZERO_WIDTH_NON_JOINER, first, entry & 0xFFFF);
    else
        step = c.convert(length, first, entry & 0xFFFF);
    // Recorded only on GO_ON, so a repeated step makes the same choice about parting.
    if (step == GO_ON)
        previous_ = entry;
    return step;
}

} // namespace tessaline::encoding::implementation::jis
