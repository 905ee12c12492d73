// Reading a file into a document, and writing a region of a document to a file.
#pragma once

#include "tessaline/encoding/encoder.hpp"
#include "tessaline/kernel/newline.hpp"
#include "tessaline/kernel/position.hpp"

#include <string>
#include <utility>

namespace tessaline::kernel {
class Document;
}

namespace tessaline::kernel::fileio {

class TextFileStreamBuffer;

struct WriteParameters {
    std::string encoding;
    Newline newline = Newline::RAW_VALUE;
    encoding::Encoder::SubstitutionPolicy substitutionPolicy = encoding::Encoder::DONT_SUBSTITUTE;
    bool writeUnicodeByteOrderMark = false;
};

/// The encoding may name a detector. Answers the encoding used, and whether the file began with a byte order mark.
std::pair<std::string, bool> insertFileContents(Document& document, const Position& at, const String& fileName,
                                                const std::string& encoding,
                                                encoding::Encoder::SubstitutionPolicy policy,
                                                Position* endOfInsertion = nullptr);

/// A failure leaves the file as it was, or absent if it was absent.
void writeRegion(const Document& document, const Region& region, const String& fileName,
                 const WriteParameters& parameters, bool append = false);

/// The steps that the functions above share with TextFileDocumentInput.
namespace internal {

void insertStream(Document& document, const Position& at, TextFileStreamBuffer& file, Position* endOfInsertion);
/// Refuses a newline that the encoding cannot hold.
void checkParameters(const Document& document, const WriteParameters& parameters);
void checkNotReadOnly(const String& fileName);
/// Writes in place. A failure deletes the file or, when appending, cuts it back.
void writeInPlace(const Document& document, const Region& region, const String& fileName,
                  const WriteParameters& parameters, bool append);

} // namespace internal

} // namespace tessaline::kernel::fileio
