/*
 * Turns a file's bytes into UTF-16 units and back behind a std::wstreambuf. The constructor
 * chooses between reading, appending and creating by the open mode and builds the encoder. Reading
 * maps the whole file and decodes it block by block into units_, with unread_ marking what is
 * left; writing collects units in the same units_, which encode converts into bytes_ for write. A
 * writer must call close to learn whether the text arrived, or closeAndDiscard to undo its output,
 * because the destructor ends the text without reporting a failure.
 */
#include "tessaline/kernel/fileio/text_file_stream_buffer.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/encoding/encoding_detector.hpp"
#include "tessaline/kernel/fileio/io_exceptions.hpp"

#include <algorithm>

namespace tessaline::kernel::fileio {
namespace {

using encoding::Byte;
using encoding::Encoder;

constexpr std::size_t BUFFER_UNITS = 32 * 1024;
constexpr std::size_t BUFFER_BYTES = 128 * 1024;
constexpr std::size_t DETECTION_BYTES = 10240;
constexpr DWORD WRITE_FLAGS = FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_ARCHIVE;

/// Where an empty file's bytes are: encoders and detectors take no null pointers.
constexpr Byte NO_BYTES[1] = {};

void throwIfBadData(Encoder::Result result) {
    if (result == Encoder::UNMAPPABLE_CHARACTER)
        throw UnmappableCharacterException();
    if (result == Encoder::MALFORMED_INPUT)
        throw MalformedInputException();
}

/// A document reads into fresh memory, whose page faults are most of the time that loading takes. Locking a block has
/// the system supply all its pages in one call; if that is refused, they come one by one as usual.
void supplyPages(std::span<Char> block) noexcept {
    if (VirtualLock(block.data(), block.size_bytes()))
        VirtualUnlock(block.data(), block.size_bytes());
}

} // namespace

TextFileStreamBuffer::TextFileStreamBuffer(const String& fileName, std::ios_base::openmode mode,
                                           const std::string& encoding, Encoder::SubstitutionPolicy policy,
                                           bool writeByteOrderMark)
    : fileName_(fileName), unread_(NO_BYTES, 0), units_(BUFFER_UNITS) {
    using std::ios_base;
    // Appending to a file that does not exist falls through to create, so mode_ becomes CREATE and
    // discarding deletes the file instead of cutting it back.
    if (mode == ios_base::in)
        openForReading(encoding);
    else if (mode != ios_base::out && mode != (ios_base::out | ios_base::trunc) &&
             mode != (ios_base::out | ios_base::app))
        throw UnknownValueException("mode");
    else if (!(mode & ios_base::app) || !openForAppending(encoding))
        create(encoding);

    encoder_->setSubstitutionPolicy(policy);
    if (mode_ == Mode::CREATE && writeByteOrderMark)
        encoder_->setFlags(Encoder::UNICODE_BYTE_ORDER_MARK);
    if (isWriting()) {
        bytes_.resize(BUFFER_BYTES);
        setp(units_.data(), units_.data() + units_.size());
    }
}

TextFileStreamBuffer::~TextFileStreamBuffer() {
    try {
        close();
    } catch (const std::exception&) {
        // A caller that wants to know calls close itself.
    }
}

// Works with the average line of the first 128 KiB, in bytes. With 4095 line feeds in 131072 bytes
// it is 32, so 1000000 unread bytes make 31250 lines; an empty file makes 0.
std::size_t TextFileStreamBuffer::estimateLines() const noexcept {
    // The bound keeps a head of blank lines from making the guess wild.
    constexpr std::size_t SHORTEST_AVERAGE_LINE = 16;
    const auto sample = unread_.first(std::min(unread_.size(), BUFFER_BYTES));
    const std::size_t averageLine = sample.size() / (std::ranges::count(sample, '\n') + 1);
    return unread_.size() / std::max(averageLine, SHORTEST_AVERAGE_LINE);
}

bool TextFileStreamBuffer::close() {
    if (!isOpen()) {
        encoder_->resetEncodingState();
        encoder_->resetDecodingState();
        return false;
    }
    // encode(true) tells the encoder that nothing follows, so a tail held back by earlier calls is
    // settled now. It must precede the flush, which covers only bytes already handed to the
    // system.
    if (isWriting()) {
        encode(true);
        // A file system that has no way to flush can still be saved to.
        if (!FlushFileBuffers(file_.get()) && GetLastError() != ERROR_INVALID_FUNCTION &&
            GetLastError() != ERROR_NOT_SUPPORTED)
            throw IOException(fileName_);
    }
    releaseFile();
    return true;
}

void TextFileStreamBuffer::closeAndDiscard() noexcept {
    if (!isOpen())
        return;
    // mapFile recorded sizeAtOpening_ before anything was appended, so cutting there removes just
    // the new bytes.
    if (mode_ == Mode::APPEND && SetFilePointerEx(file_.peek(), sizeAtOpening_, nullptr, FILE_BEGIN))
        SetEndOfFile(file_.peek());
    // The handle goes first, since a file opened without sharing cannot be deleted while it is
    // open. The put area is dropped too, so units still in it are never written.
    releaseFile();
    if (mode_ == Mode::CREATE)
        DeleteFileW(fileName_.c_str());
}

void TextFileStreamBuffer::openForReading(const std::string& encoding) {
    file_ = openFile(fileName_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                     FILE_FLAG_SEQUENTIAL_SCAN);
    if (!file_)
        throw IOException(fileName_);
    mapFile();
    buildEncoder(encoding, true);
}

bool TextFileStreamBuffer::openForAppending(const std::string& encoding) {
    file_ = openFile(fileName_.c_str(), GENERIC_READ | GENERIC_WRITE, SHARE_NOTHING, OPEN_EXISTING, WRITE_FLAGS);
    if (!file_ && GetLastError() == ERROR_FILE_NOT_FOUND)
        return false;
    if (!file_ || !SetFilePointerEx(file_.get(), {}, nullptr, FILE_END))
        throw IOException(fileName_);
    mode_ = Mode::APPEND;
    // The view is for the detector alone; a mapped file could not be cut back.
    mapFile();
    buildEncoder(encoding, true);
    view_.reset();
    return true;
}

void TextFileStreamBuffer::create(const std::string& encoding) {
    // First, so that an unknown encoding empties no file.
    buildEncoder(encoding, false);
    file_ = openFile(fileName_.c_str(), GENERIC_WRITE, SHARE_NOTHING, CREATE_ALWAYS, WRITE_FLAGS);
    if (!file_)
        throw IOException(fileName_);
    mode_ = Mode::CREATE;
}

void TextFileStreamBuffer::mapFile() {
    if (!GetFileSizeEx(file_.get(), &sizeAtOpening_))
        throw IOException(fileName_);
    // Windows cannot map an empty file, so unread_ stays at NO_BYTES with length 0. The size is
    // recorded by then, which lets closeAndDiscard cut an appended file back to 0.
    if (sizeAtOpening_.QuadPart == 0)
        return;
    // The size is spelled out, so that a file that has shrunk meanwhile is an error here rather than a fault later.
    const FileHandle mapping(CreateFileMappingW(file_.get(), nullptr, PAGE_READONLY, sizeAtOpening_.HighPart,
                                                sizeAtOpening_.LowPart, nullptr));
    if (mapping)
        view_.reset(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    if (!view_)
        throw IOException(fileName_);
    unread_ = {static_cast<const Byte*>(view_.get()), static_cast<std::size_t>(sizeAtOpening_.QuadPart)};
}

void TextFileStreamBuffer::buildEncoder(const std::string& name, bool detectionAllowed) {
    encoder_ = Encoder::createByName(name);
    // A name that is no encoding may be a detector's, which judges at most the first 10240 bytes.
    // It answers by number, or by name when the number is MIB_OTHER. If that yields no encoder
    // either, the exception carries the name that was asked for.
    if (!encoder_ && detectionAllowed) {
        if (const auto* detector = encoding::EncodingDetector::findByName(name)) {
            const Byte* head = unread_.data();
            const auto [mib, found] = detector->detect(head, head + std::min(unread_.size(), DETECTION_BYTES));
            encoder_ = mib == encoding::MIB_OTHER ? Encoder::createByName(found) : Encoder::createByMIBenum(mib);
        }
    }
    if (!encoder_)
        throw encoding::UnsupportedEncodingException(name);
}

void TextFileStreamBuffer::releaseFile() noexcept {
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    view_ = {};
    file_ = {};
}

// The byte order mark bit is carried over because it holds the request when writing and the
// finding when reading; the two boundary bits are worked out afresh for each conversion.
void TextFileStreamBuffer::setBoundaryFlags(bool endOfText) {
    encoder_->setFlags((encoder_->flags() & Encoder::UNICODE_BYTE_ORDER_MARK) |
                       (atBeginning_ ? Encoder::BEGINNING_OF_BUFFER : 0) | (endOfText ? Encoder::END_OF_BUFFER : 0));
}

bool TextFileStreamBuffer::decode() {
    if (!isReading())
        return false;
    // All the bytes that are left are passed in, so the end of the input is the end of the text,
    // even when units_ fills up first.
    setBoundaryFlags(true);
    const Byte* const last = unread_.data() + unread_.size();
    Char* decoded;
    const Byte* read;
    throwIfBadData(
        encoder_->toUnicode(units_.data(), units_.data() + units_.size(), decoded, unread_.data(), last, read));
    atBeginning_ = false;
    unread_ = {read, last};
    setg(units_.data(), units_.data(), decoded);
    return decoded != units_.data();
}

auto TextFileStreamBuffer::underflow() -> int_type {
    return gptr() != egptr() || decode() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

auto TextFileStreamBuffer::pbackfail(int_type c) -> int_type {
    if (gptr() == eback())
        return traits_type::eof();
    gbump(-1);
    return traits_type::not_eof(c);
}

std::streamsize TextFileStreamBuffer::xsgetn(Char* to, std::streamsize count) {
    if (count >= std::ssize(units_) / 2 && unread_.size() >= BUFFER_BYTES)
        supplyPages({to, std::min(static_cast<std::size_t>(count), BUFFER_UNITS)});
    std::streamsize done = 0;
    while (done < count && (gptr() != egptr() || decode())) {
        const std::streamsize piece = std::min<std::streamsize>(count - done, egptr() - gptr());
        std::copy_n(gptr(), piece, to + done);
        gbump(static_cast<int>(piece));
        done += piece;
    }
    return done;
}

void TextFileStreamBuffer::encode(bool endOfText) try {
    // The first failure is thrown again by each later call, so close fails too, even if the stream
    // swallowed the exception when it happened.
    if (writeFailure_)
        std::rethrow_exception(writeFailure_);
    const Char* next = pbase();
    Encoder::Result result;
    do {
        setBoundaryFlags(endOfText);
        const Char* const from = next;
        Byte* encoded;
        result = encoder_->fromUnicode(bytes_.data(), bytes_.data() + bytes_.size(), encoded, from, pptr(), next);
        throwIfBadData(result);
        // The text has begun only once units were taken or bytes produced. If the encoder merely
        // holds back the first half of a surrogate pair, the next call still counts as the
        // beginning.
        if (next != from || encoded != bytes_.data())
            atBeginning_ = false;
        write({bytes_.data(), encoded});
    } while (result == Encoder::INSUFFICIENT_BUFFER);

    // Units not taken yet, such as the first half of a surrogate pair, move to the front, where
    // the next ones follow them. Source and target may overlap, hence move and not copy.
    const auto tail = static_cast<int>(pptr() - next);
    traits_type::move(units_.data(), next, tail);
    setp(units_.data(), units_.data() + units_.size());
    pbump(tail);
} catch (...) {
    writeFailure_ = std::current_exception();
    throw;
}

void TextFileStreamBuffer::write(std::span<const Byte> bytes) {
    if (bytes.empty())
        return;
    DWORD written;
    if (!WriteFile(file_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        throw IOException(fileName_);
    // WriteFile can succeed with fewer bytes than asked for; a short write is reported as a full
    // disk.
    if (written != bytes.size())
        throw IOException(fileName_, ERROR_DISK_FULL);
}

auto TextFileStreamBuffer::overflow(int_type c) -> int_type {
    if (!isWriting())
        return traits_type::eof();
    encode(false);
    return traits_type::eq_int_type(c, traits_type::eof()) ? 0 : sputc(traits_type::to_char_type(c));
}

std::streamsize TextFileStreamBuffer::xsputn(const Char* from, std::streamsize count) {
    if (!isWriting())
        return 0;
    for (std::streamsize done = 0; done < count;) {
        if (pptr() == epptr())
            encode(false);
        const std::streamsize piece = std::min<std::streamsize>(count - done, epptr() - pptr());
        std::copy_n(from + done, piece, pptr());
        pbump(static_cast<int>(piece));
        done += piece;
    }
    return count;
}

// Hands the units to the system without waiting for the disk, as close does. A tail that the
// encoder holds back stays in the put area.
int TextFileStreamBuffer::sync() {
    if (isWriting() && pptr() != pbase())
        encode(false);
    return 0;
}

} // namespace tessaline::kernel::fileio
