/*
 * Moves text between documents and files through a TextFileStreamBuffer wrapped in a standard
 * stream. Reading streams the decoded file into the document. writeRegion makes its checks before
 * it writes anything, then either appends in place or fills a temporary file and commits it, so
 * that an error while writing does not touch the old text.
 */
#include "tessaline/kernel/fileio/text_files.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/fileio/file_replacement.hpp"
#include "tessaline/kernel/fileio/io_exceptions.hpp"
#include "tessaline/kernel/fileio/path_names.hpp"
#include "tessaline/kernel/fileio/text_file_stream_buffer.hpp"

#include <istream>
#include <ostream>

namespace tessaline::kernel::fileio {
namespace {

/// Refuses devices and pipes, and files that another process has open.
void checkOrdinaryFile(const String& fileName) {
    // A file that does not exist passes. The handle closes on return, so it does not block the
    // writing that follows.
    const FileHandle file = openFile(fileName.c_str(), GENERIC_READ, SHARE_NOTHING);
    if (!file && GetLastError() != ERROR_FILE_NOT_FOUND)
        throw IOException(fileName);
    if (file && GetFileType(file.get()) != FILE_TYPE_DISK)
        throw IOException(fileName, ERROR_BAD_FILE_TYPE);
}

} // namespace

std::pair<std::string, bool> insertFileContents(Document& document, const Position& at, const String& fileName,
                                                const std::string& encoding,
                                                encoding::Encoder::SubstitutionPolicy policy,
                                                Position* endOfInsertion) {
    TextFileStreamBuffer file(fileName, std::ios_base::in, encoding, policy, false);
    internal::insertStream(document, at, file, endOfInsertion);
    // Asked only after the insertion, because the byte order mark is noticed while the text is
    // decoded.
    return {file.encoding(), file.unicodeByteOrderMark()};
}

void writeRegion(const Document& document, const Region& region, const String& fileName,
                 const WriteParameters& parameters, bool append) {
    internal::checkParameters(document, parameters);
    checkOrdinaryFile(fileName);
    internal::checkNotReadOnly(fileName);
    if (append) {
        internal::writeInPlace(document, region, fileName, parameters, true);
    } else {
        FileReplacement replacement(fileName);
        internal::writeInPlace(document, region, replacement.temporaryName(), parameters, false);
        replacement.commit();
    }
}

namespace internal {

void insertStream(Document& document, const Position& at, TextFileStreamBuffer& file, Position* endOfInsertion) {
    // Room to spare costs nothing, whereas growing on the way touches the memory of the lines twice over.
    document.reserveLines(document.numberOfLines() + file.estimateLines() * 3 / 2);
    std::wistream in(&file);
    // By default a stream catches what its buffer throws and just sets badbit. With this mask it
    // rethrows the exception, so the caller learns of malformed input.
    in.exceptions(std::ios_base::badbit);
    document.replaceWithStream(Region(at), in, endOfInsertion);
}

void checkParameters(const Document& document, const WriteParameters& parameters) {
    const Newline newline = document.resolveNewline(parameters.newline);
    if (newline != Newline::NEXT_LINE && newline != Newline::LINE_SEPARATOR && newline != Newline::PARAGRAPH_SEPARATOR)
        return;
    // For example, U+2028 cannot be written in ISO-8859-1. With other newlines the function has
    // returned by now, and an unknown encoding is left for TextFileStreamBuffer to refuse.
    const auto encoder = encoding::Encoder::createByName(parameters.encoding);
    if (!encoder)
        throw encoding::UnsupportedEncodingException("the specified encoding is not supported.");
    if (!encoder->canEncode(newlineString(newline).front()))
        throw std::invalid_argument("the specified newline is not allowed in the specified character encoding.");
}

void checkNotReadOnly(const String& fileName) {
    const DWORD attributes = GetFileAttributesW(followLink(fileName).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the read-only bit too, so it must be ruled out
    // first; a file that does not exist yet passes.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        throw IOException(fileName, ERROR_ACCESS_DENIED);
}

void writeInPlace(const Document& document, const Region& region, const String& fileName,
                  const WriteParameters& parameters, bool append) {
    TextFileStreamBuffer file(fileName, append ? std::ios_base::out | std::ios_base::app : std::ios_base::out,
                              parameters.encoding, parameters.substitutionPolicy, parameters.writeUnicodeByteOrderMark);
    try {
        std::wostream out(&file);
        out.exceptions(std::ios_base::badbit);
        writeRegionText(out, document, region, parameters.newline);
        // Closed here and not by the destructor, so that a late failure, such as a full disk,
        // reaches the catch block.
        file.close();
    } catch (...) {
        // Without this the destructor would close a half-written file as if its text were
        // complete.
        file.closeAndDiscard();
        throw;
    }
}

} // namespace internal

} // namespace tessaline::kernel::fileio
