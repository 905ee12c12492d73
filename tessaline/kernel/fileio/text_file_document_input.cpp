#include "tessaline/kernel/fileio/text_file_document_input.hpp"

#include "tessaline/common/exceptions.hpp"
#include "tessaline/common/scope_exit.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/fileio/file_replacement.hpp"
#include "tessaline/kernel/fileio/io_exceptions.hpp"
#include "tessaline/kernel/fileio/path_names.hpp"
#include "tessaline/kernel/fileio/text_file_stream_buffer.hpp"

#include <algorithm>
#include <utility>

namespace tessaline::kernel::fileio {
namespace {

using encoding::Encoder;
using Director = IUnexpectedFileTimeStampDirector;

/// Zero when it cannot be read.
std::uint64_t lastWriteTime(const String& fileName) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(followLink(fileName).c_str(), GetFileExInfoStandard, &data))
        return 0;
    return std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
}

std::string defaultEncoding() {
    return Encoder::defaultEncoder().properties().name();
}

/// Whether the encoding has a byte order mark to write.
bool writesByteOrderMark(const WriteParameters& parameters) {
    if (!parameters.writeUnicodeByteOrderMark)
        return false;
    const auto encoder = Encoder::createByName(parameters.encoding);
    const std::string plain = encoder->fromUnicode(L"a");
    return encoder->setFlags(encoder->flags() | Encoder::UNICODE_BYTE_ORDER_MARK).fromUnicode(L"a") != plain;
}

bool mixesUnicodeNewlines(const Document& document) {
    const Newline first = document.lineNewline(0);
    for (Index line = 1; line + 1 < document.numberOfLines(); ++line) {
        const Newline newline = document.lineNewline(line);
        if (newline != first && std::max(newline, first) >= Newline::NEXT_LINE)
            return true;
    }
    return false;
}

} // namespace

TextFileDocumentInput::TextFileDocumentInput(Document& document) : document_(document), encoding_(defaultEncoding()) {
    document_.setProperty(Document::TITLE_PROPERTY, {});
}

TextFileDocumentInput::~TextFileDocumentInput() {
    try {
        unbind();
    } catch (const std::exception&) {
        // Only a listener can have failed, after the file and the document were let go.
    }
}

void TextFileDocumentInput::bind(const String& fileName) {
    if (fileName.empty())
        return unbind();
    String canonical = canonicalizePathName(fileName.c_str());
    if (!pathExists(canonical.c_str()))
        throw IOException(fileName, ERROR_FILE_NOT_FOUND);
    if (locker_.holdsLock())
        locker_.lock(canonical, locker_.isShared());

    document_.setInput(this, false);
    fileName_ = std::move(canonical);
    acknowledge(lastWriteTime(fileName_));
    listeners_.notify(&IFilePropertyListener::fileNameChanged, *this);
    document_.setModified();
}

void TextFileDocumentInput::unbind() {
    if (!isBoundToFile())
        return;
    locker_.unlock();
    if (document_.input() == this)
        document_.setInput(nullptr, false);
    fileName_.clear();
    keepsNewlines_ = false;
    acknowledge(0);
    listeners_.notify(&IFilePropertyListener::fileNameChanged, *this);
    setEncoding(defaultEncoding());
}

void TextFileDocumentInput::setEncoding(const std::string& encoding) {
    if (!encoding.empty() && !Encoder::isSupported(encoding))
        throw encoding::UnsupportedEncodingException("encoding");
    encoding_ = encoding;
    listeners_.notify(&IFilePropertyListener::fileEncodingChanged, *this);
}

void TextFileDocumentInput::setNewline(Newline newline) {
    if (!isLiteralNewline(newline))
        throw UnknownValueException("newline");
    keepsNewlines_ = false;
    if (std::exchange(newline_, newline) != newline)
        listeners_.notify(&IFilePropertyListener::fileEncodingChanged, *this);
}

void TextFileDocumentInput::revert(const std::string& encoding, Encoder::SubstitutionPolicy policy,
                                   Director* director) {
    if (!isBoundToFile())
        throw IllegalStateException("the object is not bound to a file.");
    // Taken before reading, so that a change made meanwhile is noticed later.
    const TimeStamp time = lastWriteTime(fileName_);

    // An exclusive lock would keep us out too.
    const ScopeExit restoreLock([this, wasLocked = locker_.holdsLock()] {
        if (wasLocked && isBoundToFile() && (!lockMode_.onlyAsEditing || document_.isModified()))
            locker_.relock();
    });
    locker_.unlock();

    read(encoding, policy);
    document_.clearUndoBuffer();
    document_.markUnmodified();
    acknowledge(time);
    director_ = director;
    document_.setProperty(Document::TITLE_PROPERTY, fileName_);
    listeners_.notify(&IFilePropertyListener::fileEncodingChanged, *this);
    listeners_.notify(&IFilePropertyListener::fileNameChanged, *this);
}

void TextFileDocumentInput::read(const std::string& encoding, Encoder::SubstitutionPolicy policy) {
    // A document that was only bound has nothing to lose, and if it stayed modified a save would empty the file.
    if (document_.region().isEmpty() && document_.numberOfUndoableChanges() == 0)
        document_.markUnmodified();
    TextFileStreamBuffer file(fileName_, std::ios_base::in, encoding, policy, false);
    document_.resetContent();
    director_ = nullptr;

    const ScopeExit finish([this, wasRecording = document_.recordsChanges()] {
        reading_ = false;
        document_.recordChanges(wasRecording);
    });
    document_.recordChanges(false);
    reading_ = true;
    try {
        internal::insertStream(document_, Position::ORIGIN, file, nullptr);
    } catch (...) {
        document_.resetContent();
        throw;
    }
    encoding_ = file.encoding();
    byteOrderMark_ = file.unicodeByteOrderMark();
    newline_ = document_.lineNewline(0);
    keepsNewlines_ = mixesUnicodeNewlines(document_);
}

void TextFileDocumentInput::write(const WriteParameters& parameters) {
    if (!document_.isModified())
        return;
    if (!isBoundToFile())
        throw IllegalStateException("no file name.");
    internal::checkParameters(document_, parameters);
    if (director_ != nullptr && unexpectedTime(internalTimeStamp_)) {
        if (!director_->queryAboutUnexpectedTimeStamp(document_, Director::OVERWRITE_FILE))
            return;
        // The director may have left nothing to save, or nowhere to save it.
        if (!document_.isModified() || !isBoundToFile())
            return;
    }

    replaceFile(parameters);
    acknowledge(lastWriteTime(fileName_));
    byteOrderMark_ = writesByteOrderMark(parameters);
    document_.markUnmodified();
    document_.setReadOnly(false);
    lockFile(lockMode_);
}

void TextFileDocumentInput::replaceFile(const WriteParameters& parameters) {
    internal::checkNotReadOnly(fileName_);
    FileReplacement replacement(fileName_);
    internal::writeInPlace(document_, document_.region(), replacement.temporaryName(), parameters, false);

    const bool wasLocked = locker_.holdsLock();
    locker_.unlock();
    try {
        replacement.commit();
    } catch (...) {
        if (wasLocked)
            locker_.relock();
        throw;
    }
}

void TextFileDocumentInput::lockFile(const LockMode& mode) {
    if (!isBoundToFile())
        throw IllegalStateException("the input is not bound to a file.");
    if (mode.type == NO_LOCK)
        locker_.unlock();
    else if (!mode.onlyAsEditing || document_.isModified())
        locker_.lock(fileName_, mode.type == SHARED_LOCK);
    lockMode_ = mode;
}

void TextFileDocumentInput::lockForEditing() {
    if (lockMode_.onlyAsEditing && lockMode_.type != NO_LOCK)
        locker_.lock(fileName_, lockMode_.type == SHARED_LOCK);
}

bool TextFileDocumentInput::isChangeable(const Document&) {
    if (!isBoundToFile() || reading_)
        return true;
    if (director_ != nullptr && !document_.isModified()) {
        if (const auto time = unexpectedTime(internalTimeStamp_)) {
            // The edit was meant for the text as it is now; a director that reverts makes it meaningless.
            const std::uint64_t text = document_.changeStamp();
            if (!director_->queryAboutUnexpectedTimeStamp(document_, Director::FIRST_MODIFICATION) ||
                document_.changeStamp() != text)
                return false;
            if (!isBoundToFile())
                return true;
            acknowledge(*time);
        }
    }
    lockForEditing();
    return true;
}

void TextFileDocumentInput::afterFirstChange(const Document&) {
    if (lockMode_.onlyAsEditing && !document_.isModified())
        locker_.unlock();
}

void TextFileDocumentInput::modifiedFlagUpdated(const Document&) {
    if (!isBoundToFile() || !lockMode_.onlyAsEditing || reading_)
        return;
    if (document_.isModified())
        lockForEditing();
    else
        locker_.unlock();
}

bool TextFileDocumentInput::checkTimeStamp() {
    const auto time = unexpectedTime(userTimeStamp_);
    if (!time)
        return true;
    // While the question is open, further checks pass. A director that reverts or binds records its own time.
    const TimeStamp previous = std::exchange(userTimeStamp_, 0);
    bool accepted = false;
    const ScopeExit settle([&] {
        if (userTimeStamp_ == 0 && isBoundToFile())
            userTimeStamp_ = accepted ? *time : previous;
    });
    accepted = director_ == nullptr || director_->queryAboutUnexpectedTimeStamp(document_, Director::CLIENT_INVOCATION);
    return accepted;
}

auto TextFileDocumentInput::unexpectedTime(TimeStamp acknowledged) const -> std::optional<TimeStamp> {
    if (acknowledged == 0 || locker_.holdsLock())
        return std::nullopt;
    const TimeStamp time = lastWriteTime(fileName_);
    return time > acknowledged ? std::optional(time) : std::nullopt;
}

} // namespace tessaline::kernel::fileio
