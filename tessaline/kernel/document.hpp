// The text model: lines of UTF-16, one edit primitive, undo, narrowing and the notifications of every change.
#pragma once

#include "tessaline/common/listeners.hpp"
#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/kernel/line_store.hpp"
#include "tessaline/kernel/partitioner.hpp"

#include <iosfwd>
#include <map>
#include <memory>
#include <optional>

namespace tessaline::texteditor {
class Session;
}

namespace tessaline::kernel {

class Bookmarker;
class DocumentCharacterIterator;
class Point;

class Document {
public:
    /// The name under which the document is shown.
    static const PropertyKey TITLE_PROPERTY;

    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    virtual ~Document();

    Index numberOfLines() const noexcept { return lines_.numberOfLines(); }
    /// The line without its newline: not null-terminated, and good until the next edit. Like `lineLength` and
    /// `lineNewline`, throws `BadPositionException` past the last line.
    StringView line(Index line) const { return lines_.text(checkedLine(line)); }
    Index lineLength(Index line) const { return static_cast<Index>(this->line(line).size()); }
    Newline lineNewline(Index line) const { return lines_.newline(checkedLine(line)); }
    /// The number of UTF-16 units in the whole text when written with `newline`.
    Index length(Newline newline = Newline::RAW_VALUE) const;
    /// Turns `DOCUMENT_INPUT` into the input's newline (CR+LF without an input) and leaves the others alone.
    Newline resolveNewline(Newline newline) const;
    Region region() const noexcept {
        const Index last = numberOfLines() - 1;
        return {Position::ORIGIN, {last, static_cast<Index>(lines_.text(last).size())}};
    }
    DocumentCharacterIterator begin() const;
    DocumentCharacterIterator end() const;

    /// The edit through which every other passes. `text` may lie in this document. `eos` receives the end of the new
    /// text, but is not written when both the region and the text are empty. Throws `IllegalStateException` during a
    /// notification, `BadRegionException`, or a `DocumentCantChangeException`.
    void replace(const Region& region, StringView text, Position* eos = nullptr);
    /// Replaces the region chunk by chunk. A stream that yields nothing leaves the region as it is.
    void replaceWithStream(const Region& region, std::wistream& in, Position* eos = nullptr);
    /// Makes room for that many lines in all, ahead of a large insertion.
    void reserveLines(std::size_t lines) { lines_.reserve(lines); }
    /// Makes the document empty, wide, writable and unmodified, with no marks and no history.
    virtual void resetContent();
    /// Whether an edit is being made or announced.
    bool isChanging() const noexcept { return changing_; }

    /// Rises with each edit and falls again with undo, so equal numbers do not mean equal text.
    Index revisionNumber() const noexcept { return version_.revision; }
    /// Takes a new value, which no document has had before, with each edit, undo, redo and reset.
    std::uint64_t changeStamp() const noexcept { return changeStamp_; }
    bool isModified() const noexcept { return unmodifiedStamp_ != version_.stamp; }
    void markUnmodified();
    void setModified();
    bool isReadOnly() const noexcept { return readOnly_; }
    void setReadOnly(bool readOnly = true);

    bool isNarrowed() const noexcept { return narrowing_.has_value(); }
    /// Always normalised.
    Region accessibleRegion() const noexcept { return narrowing_ ? *narrowing_ : region(); }
    void narrowToRegion(const Region& region);
    void widen();

    /// False when the narrowing stopped a unit part of the way.
    bool undo(std::size_t n = 1);
    bool redo(std::size_t n = 1);
    std::size_t numberOfUndoableChanges() const noexcept;
    std::size_t numberOfRedoableChanges() const noexcept;
    /// Ends the current undo unit, unless a compound change is open.
    void insertUndoBoundary();
    /// A compound change only suspends boundaries; it inserts none of its own. See also `CompoundChangeGuard`.
    void beginCompoundChange();
    void endCompoundChange() noexcept;
    bool isCompoundChanging() const noexcept;
    void clearUndoBuffer() noexcept;
    bool recordsChanges() const noexcept { return recordsChanges_; }
    /// Switching recording off also clears the undo buffer.
    void recordChanges(bool record) noexcept;

    /// Null when the property has never been set.
    const String* property(const PropertyKey& key) const noexcept;
    void setProperty(const PropertyKey& key, StringView value);
    IDocumentInput* input() const noexcept { return input_; }
    void setInput(IDocumentInput* input, bool delegateOwnership) noexcept;
    texteditor::Session* session() const noexcept { return session_; }
    void setSession(texteditor::Session& session) noexcept { session_ = &session; }
    Bookmarker& bookmarker() noexcept { return *bookmarker_; }
    const Bookmarker& bookmarker() const noexcept { return *bookmarker_; }
    /// A `NullPartitioner` when none has been set.
    const DocumentPartitioner& partitioner() const;
    void setPartitioner(std::unique_ptr<DocumentPartitioner> partitioner);
    const IContentTypeInformationProvider& contentTypeInformation() const noexcept { return *contentTypeInformation_; }
    /// Null restores the default provider.
    void setContentTypeInformation(std::unique_ptr<IContentTypeInformationProvider> provider);

    void addListener(IDocumentListener& listener);
    void removeListener(IDocumentListener& listener);
    /// Early listeners hear of an edit before the others.
    void addEarlyListener(IDocumentListener& listener);
    void removeEarlyListener(IDocumentListener& listener);
    void addStateListener(IDocumentStateListener& listener) { stateListeners_.add(listener); }
    void removeStateListener(IDocumentStateListener& listener) { stateListeners_.remove(listener); }
    void addRollbackListener(IDocumentRollbackListener& listener) { rollbackListeners_.add(listener); }
    void removeRollbackListener(IDocumentRollbackListener& listener) { rollbackListeners_.remove(listener); }
    void addPartitioningListener(IDocumentPartitioningListener& listener) { partitioningListeners_.add(listener); }
    void removePartitioningListener(IDocumentPartitioningListener& listener) {
        partitioningListeners_.remove(listener);
    }

protected:
    /// Called at the end of `resetContent`.
    virtual void onContentReset() {}

private:
    friend class DocumentPartitioner;
    friend class Point;
    class DefaultContentTypeInformationProvider;
    class UndoManager;

    /// Identifies a text that the document has held; undo and redo bring the version back along with the text.
    struct Version {
        Index revision;
        /// The change stamp of the edit that first produced the text.
        std::uint64_t stamp;
    };

    Index checkedLine(Index line) const {
        if (line >= numberOfLines())
            throwBadLine(line);
        return line;
    }
    [[noreturn]] static void throwBadLine(Index line);
    void checkWritable() const;
    void checkEditable(const Region& region) const;
    template <typename Function>
    void withInputConsent(Function change);
    void edit(Region region, const LineStore::Insertion& insertion, Position* eos);
    Position applyEdit(const Region& region, const LineStore::Insertion& insertion, const Version* restored);
    void notifyBeforeChange();
    void notifyAfterChange(const DocumentEdit& edit, bool adaptPoints);
    bool rollBack(Direction direction, std::size_t n);
    std::uint64_t addNewPoint(Point& point);
    void removePoint(std::uint64_t key) noexcept;
    template <typename Function>
    void forEachPoint(std::uint64_t endKey, Function function);

    LineStore lines_;
    std::uint64_t changeStamp_;
    Version version_;
    std::optional<std::uint64_t> unmodifiedStamp_;
    std::optional<Region> narrowing_;
    bool readOnly_ = false;
    bool recordsChanges_ = true;
    bool changing_ = false;
    /// Keyed by order of registration.
    std::map<std::uint64_t, Point*> points_;
    std::uint64_t nextPointKey_ = 0;
    std::map<const PropertyKey*, String> properties_;
    Listeners<IDocumentListener> earlyListeners_;
    Listeners<IDocumentListener> listeners_;
    Listeners<IDocumentStateListener> stateListeners_;
    Listeners<IDocumentRollbackListener> rollbackListeners_;
    Listeners<IDocumentPartitioningListener> partitioningListeners_;
    texteditor::Session* session_ = nullptr;
    IDocumentInput* input_ = nullptr;
    std::unique_ptr<UndoManager> undoManager_;
    std::unique_ptr<Bookmarker> bookmarker_;
    std::unique_ptr<IContentTypeInformationProvider> contentTypeInformation_;
    mutable std::unique_ptr<DocumentPartitioner> partitioner_;
    std::unique_ptr<IDocumentInput> ownedInput_;
};

/// Holds a compound change open for its own lifetime.
class CompoundChangeGuard {
public:
    explicit CompoundChangeGuard(Document& document) : document_(document) { document_.beginCompoundChange(); }
    CompoundChangeGuard(const CompoundChangeGuard&) = delete;
    CompoundChangeGuard& operator=(const CompoundChangeGuard&) = delete;
    ~CompoundChangeGuard() { document_.endCompoundChange(); }

private:
    Document& document_;
};

inline void insert(Document& document, const Position& at, StringView text, Position* eos = nullptr) {
    document.replace(Region(at), text, eos);
}

inline void replace(Document& document, const Region& region, StringView text, Position* eos = nullptr) {
    document.replace(region, text, eos);
}

inline void erase(Document& document, const Region& region) {
    document.replace(region, {});
}

/// Limits the line to the last one, then the column to that line's length.
inline Position clampToDocument(const Document& document, const Position& position) {
    const Index line = std::min(position.line, document.numberOfLines() - 1);
    return {line, std::min(position.column, document.lineLength(line))};
}

/// The nearest position that the narrowing allows.
inline Position clampToAccessible(const Document& document, const Position& position) {
    const Region accessible = document.accessibleRegion();
    return std::clamp(position, accessible.first, accessible.second);
}

/// Writes the region, cut off at the document's end, with `newline` between its lines, and flushes the stream.
std::wostream& writeRegionText(std::wostream& out, const Document& document, const Region& region,
                               Newline newline = Newline::RAW_VALUE);

/// What `writeRegionText` would write.
String regionText(const Document& document, const Region& region, Newline newline = Newline::RAW_VALUE);

/// The identifier syntax of the content type at a position.
const text::IdentifierClassifier& identifierClassifierAt(const Document& document, const Position& at);

} // namespace tessaline::kernel
