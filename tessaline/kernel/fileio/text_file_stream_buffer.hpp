// A text file in some encoding, as a stream of UTF-16.
#pragma once

#include "tessaline/encoding/encoder.hpp"
#include "tessaline/kernel/fileio/file_handles.hpp"

#include <exception>
#include <memory>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

namespace tessaline::kernel::fileio {

/// Decodes a mapped view of a file, or encodes into a file. Failures are the exceptions of io_exceptions.hpp.
///
/// Read and write in blocks: on Windows a stream's calls for one character cannot tell U+FFFF from the end.
class TextFileStreamBuffer : public std::wstreambuf {
public:
    /// The mode is `in`, `out`, `out | trunc` or `out | app`. The encoding may name a detector when reading, or when
    /// appending to a file that exists; such a file never gets a byte order mark.
    TextFileStreamBuffer(const String& fileName, std::ios_base::openmode mode, const std::string& encoding,
                         encoding::Encoder::SubstitutionPolicy policy, bool writeByteOrderMark);
    ~TextFileStreamBuffer() override;

    std::string encoding() const { return encoder_->properties().name(); }
    /// After reading, whether the file began with a byte order mark.
    bool unicodeByteOrderMark() const { return encoder_->flags() & encoding::Encoder::UNICODE_BYTE_ORDER_MARK; }
    /// A guess at the number of lines that are still to be read.
    std::size_t estimateLines() const noexcept;
    bool isOpen() const noexcept { return static_cast<bool>(file_); }

    /// Ends a written text and waits until it is on the disk; if that throws, the file stays open for closeAndDiscard.
    /// Answers whether a file was open.
    bool close();
    /// Closes, and deletes a created file or cuts an appended one back to its former size.
    void closeAndDiscard() noexcept;

protected:
    int_type underflow() override;
    int_type pbackfail(int_type c) override;
    std::streamsize xsgetn(Char* to, std::streamsize count) override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const Char* from, std::streamsize count) override;
    int sync() override;

private:
    enum class Mode { READ, CREATE, APPEND };

    bool isReading() const noexcept { return isOpen() && mode_ == Mode::READ; }
    bool isWriting() const noexcept { return isOpen() && mode_ != Mode::READ; }

    void openForReading(const std::string& encoding);
    /// False if there is no file to append to.
    bool openForAppending(const std::string& encoding);
    void create(const std::string& encoding);
    void mapFile();
    void buildEncoder(const std::string& name, bool detectionAllowed);
    void releaseFile() noexcept;

    void setBoundaryFlags(bool endOfText);
    /// Refills the get area; false at the end of the file.
    bool decode();
    /// Writes the put area out, all but a tail that the encoder cannot convert before it sees what follows.
    void encode(bool endOfText);
    void write(std::span<const encoding::Byte> bytes);

    const String fileName_;
    Mode mode_ = Mode::READ;
    FileHandle file_;
    rudik::win32::MappedView view_;
    /// The part of the view that is not decoded yet.
    std::span<const encoding::Byte> unread_;
    LARGE_INTEGER sizeAtOpening_{};
    std::unique_ptr<encoding::Encoder> encoder_;
    bool atBeginning_ = true;
    /// Streams may swallow an exception, and a file with a hole in it must never be closed as a success.
    std::exception_ptr writeFailure_;
    std::vector<Char> units_;
    std::vector<encoding::Byte> bytes_;
};

} // namespace tessaline::kernel::fileio
