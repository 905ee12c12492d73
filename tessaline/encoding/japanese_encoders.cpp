#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/character_encoder.hpp"
#include "tessaline/encoding/japanese_character_sets.hpp"

namespace tessaline::encoding::implementation {

namespace {

enum class Repertoire { JIS_X_0208, JIS_X_0213 };

/// What Shift_JIS and EUC-JP share: ASCII as it is, and the choice of character set. Derived offers `encodeKatakana`,
/// `encodeMatch` and `decodeHigh` for the rest.
template <typename Derived, Repertoire REPERTOIRE>
class JapaneseEncoder : public CharacterEncoder<Derived> {
public:
    using CharacterEncoder<Derived>::CharacterEncoder;

    void resetDecodingState() override { writer_.reset(); }
    void finishDecoding() { writer_.reset(); }

    Step encode(Encoding& c) const {
        if (c[0] < 0x80)
            return c.copyAscii();
        if (jis::isKatakana(c[0]))
            return Derived::encodeKatakana(c, c[0] - jis::KATAKANA_OFFSET);
        const auto match = X_0213 ? jis::matchX0213(c) : jis::Match{x0208Codes_[c[0]], 1};
        return match ? Derived::encodeMatch(c, *match) : Encoder::COMPLETED;
    }

    Step decode(Decoding& c) {
        if (c[0] >= 0x80)
            return static_cast<Derived&>(*this).decodeHigh(c);
        return X_0213 ? write(c, 1, c[0]) : c.copyAscii();
    }

protected:
    static constexpr bool X_0213 = REPERTOIRE == Repertoire::JIS_X_0213;

    static std::uint32_t plane1(unsigned row, unsigned cell) {
        return X_0213 ? jis::x0213Plane1(row, cell) : jis::X_0208.at(row, cell);
    }

    Step write(Decoding& c, std::size_t length, std::uint32_t entry) {
        return X_0213 ? writer_.write(c, length, entry) : c.convertEntry(length, static_cast<Char>(entry));
    }

private:
    const ReverseTable& x0208Codes_ = jis::x0208Codes();
    jis::X0213Writer writer_;
};

template <Repertoire REPERTOIRE>
class ShiftJISEncoder final : public JapaneseEncoder<ShiftJISEncoder<REPERTOIRE>, REPERTOIRE> {
    using Base = JapaneseEncoder<ShiftJISEncoder, REPERTOIRE>;
    using Base::plane1, Base::write, Base::X_0213;

public:
    using Base::Base;

    static Step encodeKatakana(Encoding& c, unsigned byte) { return c.convert(1, byte); }

    static Step encodeMatch(Encoding& c, jis::Match match) {
        if (match.code == 0)
            return c.unmappableCharacter();
        // Each lead byte holds two rows; plane 2 follows the 94 rows of plane 1.
        const unsigned row = match.code >> 8;
        const unsigned index =
            match.plane2 ? 94 + (std::ranges::find(jis::PLANE_2_ROWS, row) - jis::PLANE_2_ROWS) : row - 0x21;
        const unsigned trail = (match.code & 0xFF) + 0x1F + 94 * (index % 2);
        return c.convert(match.length, index / 2 + (index < 62 ? 0x81 : 0xC1), trail + (trail >= 0x7F));
    }

    Step decodeHigh(Decoding& c) {
        if (jis::isKatakanaByte(c[0]))
            return write(c, 1, c[0] + jis::KATAKANA_OFFSET);
        if (c[0] == 0xA0) {
            if (!X_0213)
                return Encoder::MALFORMED_INPUT;
            return write(c, 1, c.policy == Encoder::REPLACE_UNMAPPABLE_CHARACTERS ? '?' : REPLACEMENT_CHARACTER);
        }
        if (c.available() < 2)
            return c.cutOff();
        if (!jis::isShiftJISTrail(c[1]))
            return Encoder::MALFORMED_INPUT;
        const auto [row, cell, plane2] = jis::fromShiftJIS(c[0], c[1]);
        if (plane2)
            return write(c, 2, X_0213 ? jis::X_0213_PLANE_2.at(row, cell) : REPLACEMENT_CHARACTER);
        return write(c, 2, plane1(row, cell));
    }
};

template <Repertoire REPERTOIRE>
class EUCJPEncoder final : public JapaneseEncoder<EUCJPEncoder<REPERTOIRE>, REPERTOIRE> {
    using Base = JapaneseEncoder<EUCJPEncoder, REPERTOIRE>;
    using Base::plane1, Base::write, Base::X_0213;

public:
    using Base::Base;

    static Step encodeKatakana(Encoding& c, unsigned byte) { return c.convert(1, jis::EUC_KATAKANA_PREFIX, byte); }

    static Step encodeMatch(Encoding& c, jis::Match match) {
        // JIS X 0212 stands where JIS X 0213 has its second plane.
        if (match.code == 0 && !X_0213)
            match = {jis::x0212Codes()[c[0]], 1, true};
        if (match.code == 0)
            return c.unmappableCharacter();
        const unsigned code = match.code | 0x8080;
        if (match.plane2)
            return c.convert(match.length, jis::EUC_PLANE_2_PREFIX, code >> 8, code);
        return c.convert(match.length, code >> 8, code);
    }

    Step decodeHigh(Decoding& c) {
        if (c.available() < (c[0] == jis::EUC_PLANE_2_PREFIX ? 3 : 2))
            return c.cutOff();
        if (c[0] == jis::EUC_KATAKANA_PREFIX)
            return write(c, 2, jis::isKatakanaByte(c[1]) ? c[1] + jis::KATAKANA_OFFSET : REPLACEMENT_CHARACTER);
        if (c[0] != jis::EUC_PLANE_2_PREFIX)
            return write(c, 2, plane1(c[0] - 0x80, c[1] - 0x80));
        const unsigned row = c[1] - 0x80, cell = c[2] - 0x80;
        return write(c, 3, X_0213 ? jis::X_0213_PLANE_2.at(row, cell) : jis::X_0212.at(row, cell));
    }
};

} // namespace

std::unique_ptr<Encoder> createShiftJIS(const IEncodingProperties& properties) {
    return std::make_unique<ShiftJISEncoder<Repertoire::JIS_X_0208>>(properties);
}

std::unique_ptr<Encoder> createShiftJIS2004(const IEncodingProperties& properties) {
    return std::make_unique<ShiftJISEncoder<Repertoire::JIS_X_0213>>(properties);
}

std::unique_ptr<Encoder> createEUCJP(const IEncodingProperties& properties) {
    return std::make_unique<EUCJPEncoder<Repertoire::JIS_X_0208>>(properties);
}

std::unique_ptr<Encoder> createEUCJIS2004(const IEncodingProperties& properties) {
    return std::make_unique<EUCJPEncoder<Repertoire::JIS_X_0213>>(properties);
}

} // namespace tessaline::encoding::implementation
