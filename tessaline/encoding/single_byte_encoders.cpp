#include "tessaline/encoding/built_in_encodings.hpp"
#include "tessaline/encoding/character_encoder.hpp"

namespace tessaline::encoding::implementation {

namespace {

class BasicLatinEncoder final : public CharacterEncoder<BasicLatinEncoder> {
public:
    BasicLatinEncoder(const IEncodingProperties& properties, Byte mask) : CharacterEncoder(properties), mask_(mask) {}

    Step encode(Encoding& c) const { return copy(c); }
    Step decode(Decoding& c) const { return copy(c); }

private:
    Step copy(auto& c) const { return (c[0] & ~mask_) == 0 ? c.convert(1, c[0]) : c.unmappable(1); }

    CodePoint mask_;
};

class SingleByteEncoder final : public CharacterEncoder<SingleByteEncoder> {
public:
    SingleByteEncoder(const IEncodingProperties& properties, const ByteTable& table)
        : CharacterEncoder(properties), characters_(table), bytes_(table) {}

    Step encode(Encoding& c) const {
        const unsigned byte = bytes_[c[0]];
        return byte != 0 || c[0] == 0 ? c.convert(1, byte) : c.unmappable(1);
    }

    Step decode(Decoding& c) const { return c.convertEntry(1, characters_[c[0]]); }

private:
    const ByteTable& characters_;
    ReverseTable bytes_;
};

} // namespace

std::unique_ptr<Encoder> createBasicLatinEncoder(const IEncodingProperties& properties, Byte mask) {
    return std::make_unique<BasicLatinEncoder>(properties, mask);
}

std::unique_ptr<Encoder> sbcs::createSingleByteEncoder(const IEncodingProperties& properties, const ByteTable& table) {
    return std::make_unique<SingleByteEncoder>(properties, table);
}

} // namespace tessaline::encoding::implementation
