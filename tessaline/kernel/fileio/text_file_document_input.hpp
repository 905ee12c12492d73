// The binding of a document to a text file: reverting, saving, locking, and noticing changes made by others.
#pragma once

#include "tessaline/common/listeners.hpp"
#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/kernel/fileio/file_locker.hpp"
#include "tessaline/kernel/fileio/text_files.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tessaline::kernel::fileio {

class TextFileDocumentInput;

/// Decides what happens when a file turns out to have been changed by another program.
class IUnexpectedFileTimeStampDirector {
public:
    enum Context { FIRST_MODIFICATION, OVERWRITE_FILE, CLIENT_INVOCATION };

    virtual ~IUnexpectedFileTimeStampDirector() = default;
    /// True lets the operation go on. It may revert, bind or unbind the input before it answers, but not destroy it.
    virtual bool queryAboutUnexpectedTimeStamp(Document& document, Context context) = 0;
};

class IFilePropertyListener {
public:
    virtual ~IFilePropertyListener() = default;
    /// The encoding or the newline.
    virtual void fileEncodingChanged(const TextFileDocumentInput& input) = 0;
    virtual void fileNameChanged(const TextFileDocumentInput& input) = 0;
};

/// Its owner may register it as a state listener of the document, so that a lock held only while editing also follows
/// changes of the modified flag that are not edits.
class TextFileDocumentInput final : public IDocumentInput, public IDocumentStateListener {
public:
    enum LockType { NO_LOCK, SHARED_LOCK, EXCLUSIVE_LOCK };

    struct LockMode {
        LockType type = NO_LOCK;
        /// Locks the file only from the document's first modification on.
        bool onlyAsEditing = false;
    };

    using WriteParameters = fileio::WriteParameters;

    explicit TextFileDocumentInput(Document& document);
    TextFileDocumentInput(const TextFileDocumentInput&) = delete;
    TextFileDocumentInput& operator=(const TextFileDocumentInput&) = delete;
    ~TextFileDocumentInput() override;

    Document& document() const noexcept { return document_; }

    /// Binds to an existing file, as it is now, without reading it; the document counts as modified. An empty name
    /// unbinds.
    void bind(const String& fileName);
    void unbind();
    bool isBoundToFile() const noexcept { return !fileName_.empty(); }
    String fileName() const { return fileName_; }
    String location() const override { return fileName_; }

    std::string encoding() const override { return encoding_; }
    void setEncoding(const std::string& encoding);
    Newline newline() const override { return newline_; }
    void setNewline(Newline newline);
    /// `newline()`, or `RAW_VALUE` when the file as it was read mixes NEL, LS or PS with other newlines and none has
    /// been chosen since. In such a file they are content (in JSON, or as byte 85 of another code page), not to be
    /// converted.
    Newline newlineForSaving() const noexcept { return keepsNewlines_ ? Newline::RAW_VALUE : newline_; }
    /// Whether the file had a byte order mark when it was last read or written.
    bool unicodeByteOrderMark() const noexcept { return byteOrderMark_; }

    /// Reads the file into the document; the encoding may name a detector. A file that cannot be opened leaves
    /// the text as it is, and one that cannot be decoded leaves the document empty.
    void revert(const std::string& encoding, encoding::Encoder::SubstitutionPolicy policy,
                IUnexpectedFileTimeStampDirector* director = nullptr);
    /// Saves a modified document. A failure, or the director's refusal, leaves the old file and a modified document.
    void write(const WriteParameters& parameters);

    void lockFile(const LockMode& mode);
    /// Releases the lock but keeps the mode.
    bool unlockFile() noexcept { return locker_.unlock(); }
    LockMode lockMode() const noexcept { return lockMode_; }

    /// Asks the director about a change made by another program, if there is one; false if it refuses.
    bool checkTimeStamp();
    /// Not owned. Without a director, changes made by other programs are accepted.
    void setDirector(IUnexpectedFileTimeStampDirector* director) noexcept { director_ = director; }

    void addListener(IFilePropertyListener& listener) { listeners_.add(listener); }
    void removeListener(IFilePropertyListener& listener) { listeners_.remove(listener); }

private:
    /// A file's last-write time; zero when none is recorded.
    using TimeStamp = std::uint64_t;

    bool isChangeable(const Document& document) override;
    void afterFirstChange(const Document& document) override;
    void accessibleRegionUpdated(const Document&) override {}
    void modifiedFlagUpdated(const Document& document) override;
    void propertyUpdated(const Document&, const PropertyKey&) override {}
    void readOnlyFlagUpdated(const Document&) override {}

    void read(const std::string& encoding, encoding::Encoder::SubstitutionPolicy policy);
    void replaceFile(const WriteParameters& parameters);
    void lockForEditing();
    /// The file's time, if it is later than the one acknowledged.
    std::optional<TimeStamp> unexpectedTime(TimeStamp acknowledged) const;
    void acknowledge(TimeStamp time) noexcept { userTimeStamp_ = internalTimeStamp_ = time; }

    Document& document_;
    FileLocker locker_;
    LockMode lockMode_;
    String fileName_;
    std::string encoding_;
    Newline newline_ = Newline::CR_LF;
    bool keepsNewlines_ = false;
    bool byteOrderMark_ = false;
    /// Filling the document from the file is no edit to lock the file for.
    bool reading_ = false;
    /// As acknowledged for checkTimeStamp.
    TimeStamp userTimeStamp_ = 0;
    /// As acknowledged for modifying and overwriting.
    TimeStamp internalTimeStamp_ = 0;
    IUnexpectedFileTimeStampDirector* director_ = nullptr;
    Listeners<IFilePropertyListener> listeners_;
};

} // namespace tessaline::kernel::fileio
