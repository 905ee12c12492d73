// The built-in encodings: their list, and the makers of their encoders.
#pragma once

#include "tessaline/encoding/code_tables.hpp"
#include "tessaline/encoding/encoder.hpp"

#include <memory>
#include <span>

namespace tessaline::encoding::implementation {

/// In registry order.
std::span<const std::unique_ptr<EncoderFactory>> builtInFactories();

using EncoderMaker = std::unique_ptr<Encoder>(const IEncodingProperties& properties);

EncoderMaker createUTF8, createUTF16LE, createUTF16BE, createUTF32LE, createUTF32BE, createUTF7, createUTF5;
EncoderMaker createShiftJIS, createShiftJIS2004, createEUCJP, createEUCJIS2004;
EncoderMaker createISO2022JP, createISO2022JP1, createISO2022JP2;
EncoderMaker createISO2022JP2004, createISO2022JP2004Strict, createISO2022JP2004Compatible;
EncoderMaker createUHC, createEUCKR, createISO2022KR;
EncoderMaker createARMSCII8, createARMSCII7, createARMSCII8A;
EncoderMaker createVIQR;

/// The encoding whose bytes are the characters that have no bits outside the mask.
std::unique_ptr<Encoder> createBasicLatinEncoder(const IEncodingProperties& properties, Byte mask);

namespace sbcs {
std::unique_ptr<Encoder> createSingleByteEncoder(const IEncodingProperties& properties, const ByteTable& table);
}

} // namespace tessaline::encoding::implementation
