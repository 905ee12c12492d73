/*
 * Carries out edits, undo and resets of a text and tells everyone concerned in a fixed order. A
 * replacement is checked, cleared with the input if the document is still unmodified, and passed
 * to applyEdit, which alters the line store, records the inverse and sends the notifications. Undo
 * and redo need the same consent but run recorded units through the undo manager. The changing_
 * flag bars edits from within an edit's notifications, and comparing version stamps yields the
 * modified flag.
 */
#include "tessaline/kernel/document.hpp"

#include "tessaline/common/scope_exit.hpp"
#include "tessaline/kernel/bookmarker.hpp"
#include "tessaline/kernel/document_character_iterator.hpp"
#include "tessaline/kernel/point.hpp"
#include "tessaline/kernel/undo_manager.hpp"
#include "tessaline/text/identifier_classifier.hpp"

#include <istream>

namespace tessaline::kernel {

namespace {

constexpr std::size_t STREAM_CHUNK_LENGTH = 0x8000;

// One counter serves all documents, so a stamp is unique across them; the first one handed out is
// 1.
std::uint64_t newChangeStamp() noexcept {
    static std::uint64_t last = 0;
    return ++last;
}

[[noreturn]] void throwCalledInNotification() {
    throw IllegalStateException("called in IDocumentListeners' notification.");
}

void addTo(Listeners<IDocumentListener>& listeners, IDocumentListener& listener) {
    if (listeners.contains(listener))
        throw std::invalid_argument("the listener already has been registered.");
    listeners.add(listener);
}

void removeFrom(Listeners<IDocumentListener>& listeners, IDocumentListener& listener) {
    if (!listeners.contains(listener))
        throw std::invalid_argument("the listener is not registered.");
    listeners.remove(listener);
}

/// Runs `action` and then, even if that throws, `conclusion`, which may throw in its turn.
template <typename Action, typename Conclusion>
void runThen(Action action, Conclusion conclusion) {
    try {
        action();
    } catch (...) {
        conclusion();
        throw;
    }
    conclusion();
}

/// How much of a full chunk to insert now. Whole lines can stay where they were read, and a final CR has to wait for
/// what follows it.
std::size_t completePartLength(StringView chunk) noexcept {
    // The chunk must hold at least two units, since back() is read again after a CR is cut off.
    // For the units a, b, LF, c, d the last newline is at index 2, so 3 is returned and "cd" is
    // carried over.
    if (chunk.back() == L'\r')
        chunk.remove_suffix(1);
    const auto lastNewline = std::find_if(chunk.rbegin(), chunk.rend(), isNewlineCharacter);
    if (lastNewline != chunk.rend())
        return static_cast<std::size_t>(chunk.rend() - lastNewline);
    // Without a newline the chunk may be cut anywhere except between the halves of a surrogate
    // pair.
    return chunk.size() - (text::utf16::isHighSurrogate(chunk.back()) ? 1 : 0);
}

} // namespace

class Document::DefaultContentTypeInformationProvider final : public IContentTypeInformationProvider {
    const text::IdentifierClassifier& identifierClassifier(ContentTypeId) const override { return classifier_; }

    text::IdentifierClassifier classifier_;
};

const PropertyKey Document::TITLE_PROPERTY;

// All stamps start equal, so a new document is unmodified. The class declares bookmarker_ after
// the listener lists because Bookmarker registers itself while being built and unregisters while
// being destroyed.
Document::Document()
    : changeStamp_(newChangeStamp()),
      version_{0, changeStamp_},
      unmodifiedStamp_(changeStamp_),
      undoManager_(std::make_unique<UndoManager>(*this)),
      bookmarker_(std::make_unique<Bookmarker>(*this)),
      contentTypeInformation_(std::make_unique<DefaultContentTypeInformationProvider>()) {}

Document::~Document() {
    // Points can outlive the document, so their pointers to it are cleared.
    for (const auto& [key, point] : points_)
        point->document_ = nullptr;
}

void Document::throwBadLine(Index line) {
    throw BadPositionException({line, 0});
}

Newline Document::resolveNewline(Newline newline) const {
    if (newline == Newline::DOCUMENT_INPUT)
        newline = input_ != nullptr ? input_->newline() : Newline::CR_LF;
    if (!isLiteralNewline(newline) && newline != Newline::RAW_VALUE)
        throw UnknownValueException("newline");
    return newline;
}

Index Document::length(Newline newline) const {
    newline = resolveNewline(newline);
    const Index breaks = numberOfLines() - 1;
    if (newline != Newline::RAW_VALUE)
        return lines_.length() + breaks * static_cast<Index>(newlineString(newline).size());
    // Lines can have different newlines, so the breaks are counted one by one. For "ab", CR+LF,
    // "c" this gives 3 + 2 = 5 units, where a one-unit newline would give 4 above.
    Index length = lines_.length();
    for (Index line = 0; line < breaks; ++line)
        length += lines_.newline(line) == Newline::CR_LF ? 2 : 1;
    return length;
}

DocumentCharacterIterator Document::begin() const {
    return {*this, Position::ORIGIN};
}

DocumentCharacterIterator Document::end() const {
    return {*this, region().second};
}

void Document::checkWritable() const {
    if (readOnly_)
        throw ReadOnlyDocumentException();
}

void Document::checkEditable(const Region& region) const {
    if (changing_)
        throwCalledInNotification();
    checkWritable();
    if (clampToDocument(*this, region.first) != region.first || clampToDocument(*this, region.second) != region.second)
        throw BadRegionException(region);
    if (narrowing_ && !narrowing_->encompasses(region))
        throw DocumentAccessViolationException();
}

template <typename Function>
void Document::withInputConsent(Function change) {
    IDocumentInput* const input = isModified() ? nullptr : input_;
    if (input == nullptr)
        return change();
    if (!input->isChangeable(*this))
        throw IDocumentInput::ChangeRejectedException();
    runThen(change, [&] {
        // The input may have been exchanged during the change, and then the old one must not be
        // called, as it may be gone.
        if (input_ == input)
            input->afterFirstChange(*this);
    });
}

/// Visits the points registered before `endKey`. Each call may create and destroy points.
template <typename Function>
void Document::forEachPoint(std::uint64_t endKey, Function function) {
    for (auto i = points_.begin(); i != points_.end() && i->first < endKey;) {
        const auto [key, point] = *i;
        function(*point);
        // The call may have destroyed the point and with it the map node behind i, so the next one
        // is looked up by key.
        i = points_.upper_bound(key);
    }
}

void Document::replace(const Region& region, StringView text, Position* eos) {
    edit(region, {text}, eos);
}

void Document::replaceWithStream(const Region& region, std::wistream& in, Position* eos) {
    Region target = region;
    Position end = region.beginning();
    String carried;
    for (bool more = true; more;) {
        TextSlabs::Lease chunk(lines_.slabs(), STREAM_CHUNK_LENGTH);
        in.read(std::ranges::copy(carried, chunk.data()).out,
                static_cast<std::streamsize>(STREAM_CHUNK_LENGTH - carried.size()));
        chunk.shrink(carried.size() + static_cast<std::size_t>(in.gcount()));
        if (chunk.text().empty())
            break;
        // A chunk that is not full means that the stream has ended or failed, so it goes in whole,
        // even with a CR at its end.
        more = chunk.text().size() == STREAM_CHUNK_LENGTH;
        if (more) {
            const std::size_t length = completePartLength(chunk.text());
            carried = chunk.text().substr(length);
            chunk.shrink(length);
        }
        edit(target, {chunk.text(), false, &chunk}, &end);
        // Only the first chunk replaces the region; later ones are inserted where the one before
        // ended.
        target = Region(end);
    }
    if (eos != nullptr)
        *eos = end;
}

// The region is a copy because the caller's may belong to something that the edit moves.
void Document::edit(Region region, const LineStore::Insertion& insertion, Position* eos) {
    checkEditable(region);
    if (region.isEmpty() && insertion.text.empty())
        return;
    withInputConsent([&, inputIsAsked = !isModified()] {
        // The input may have asked the user, and anything can have happened meanwhile.
        if (inputIsAsked)
            checkEditable(region);
        const Position end = applyEdit(region.normalized(), insertion, nullptr);
        if (eos != nullptr)
            *eos = end;
    });
}

/// Makes and announces a checked edit. `restored` is the version to which an undo or a redo returns, else null.
Position Document::applyEdit(const Region& region, const LineStore::Insertion& insertion, const Version* restored) {
    changing_ = true;
    const ScopeExit done([this] { changing_ = false; });
    const std::uint64_t checkedStamp = changeStamp_;
    notifyBeforeChange();

    std::unique_ptr<UndoManager::AtomicChange> inverse;
    Region inserted(region.first);
    try {
        // A listener has reset the document, so the region means nothing now.
        if (changeStamp_ != checkedStamp)
            throwCalledInNotification();
        if (recordsChanges_) {
            inverse = std::make_unique<UndoManager::AtomicChange>();
            inverse->text = lines_.snapshot(region);
            inverse->version = version_;
        }
        inserted.second = lines_.replace(region, insertion);
    } catch (...) {
        // Listeners that heard beforeChange still get an afterChange, with an edit that changes
        // nothing. The position is clamped because a reset may have left a shorter text.
        const Region nothing(clampToDocument(*this, region.first));
        notifyAfterChange({nothing, nothing}, true);
        throw;
    }

    // Has to be read before version_ changes. For undo and redo, rollBack reports the flag, once
    // for all units.
    const bool becomesModified = restored == nullptr && !isModified();
    const DocumentEdit edit{region, inserted};
    // The stamp is new for every edit, while the version can go back. If stamp 10 is the
    // unmodified one and no other document changes, an edit makes both stamps 11; undoing it gives
    // changeStamp_ 12 but version stamp 10, so the document is unmodified again.
    changeStamp_ = newChangeStamp();
    version_ = restored != nullptr ? *restored : Version{version_.revision + 1, changeStamp_};
    if (inverse != nullptr) {
        // Undo has to replace what was just inserted with the saved text, so the inverse covers
        // the new region, not the erased one.
        inverse->region = inserted;
        undoManager_->add(std::move(inverse));
    }
    // The start of the narrowing can stay, as a checked edit cannot begin before it.
    if (narrowing_)
        narrowing_->second = adjustPositionForEdit(narrowing_->second, edit, Direction::FORWARD);

    notifyAfterChange(edit, true);
    if (becomesModified)
        stateListeners_.notify(&IDocumentStateListener::modifiedFlagUpdated, *this);
    return inserted.second;
}

void Document::notifyBeforeChange() {
    if (partitioner_ != nullptr)
        partitioner_->beforeDocumentChange();
    earlyListeners_.notify(&IDocumentListener::beforeChange, *this);
    listeners_.notify(&IDocumentListener::beforeChange, *this);
}

void Document::notifyAfterChange(const DocumentEdit& edit, bool adaptPoints) {
    // Points made from now on are in the new coordinates already.
    const std::uint64_t endKey = adaptPoints ? nextPointKey_ : 0;
    // The partitioner and the points come before the listeners, which therefore find both already
    // told of the edit. With adaptPoints false, endKey is 0 and no point is visited.
    if (partitioner_ != nullptr)
        partitioner_->afterDocumentChange(edit);
    forEachPoint(endKey, [&edit](Point& point) {
        if (point.adaptsToDocument())
            point.adaptToEdit(edit);
    });
    earlyListeners_.notify(&IDocumentListener::afterChange, *this, edit);
    listeners_.notify(&IDocumentListener::afterChange, *this, edit);
}

void Document::resetContent() {
    widen();
    forEachPoint(nextPointKey_, [](Point& point) { point.moveTo(Position::ORIGIN); });
    bookmarker_->clear();

    notifyBeforeChange();
    const DocumentEdit edit{region(), Region()};
    if (!edit.erasedRegion.isEmpty()) {
        lines_.clear();
        // At once, so that no failing listener can leave a history or a narrowing that belongs to the old text.
        clearUndoBuffer();
        narrowing_.reset();
        changeStamp_ = newChangeStamp();
        version_ = {version_.revision + 1, changeStamp_};
    }
    notifyAfterChange(edit, false);

    setReadOnly(false);
    markUnmodified();
    // The clearing above is skipped when the text was already empty, so a history left by earlier
    // edits goes here.
    clearUndoBuffer();
    onContentReset();
}

void Document::markUnmodified() {
    if (!isModified())
        return;
    unmodifiedStamp_ = version_.stamp;
    stateListeners_.notify(&IDocumentStateListener::modifiedFlagUpdated, *this);
}

void Document::setModified() {
    const bool wasModified = isModified();
    // An empty optional equals no stamp, so undo cannot make the document unmodified until
    // markUnmodified has set one again.
    unmodifiedStamp_.reset();
    if (!wasModified)
        stateListeners_.notify(&IDocumentStateListener::modifiedFlagUpdated, *this);
}

void Document::setReadOnly(bool readOnly) {
    if (std::exchange(readOnly_, readOnly) != readOnly)
        stateListeners_.notify(&IDocumentStateListener::readOnlyFlagUpdated, *this);
}

void Document::narrowToRegion(const Region& region) {
    if (region.end() > this->region().second)
        throw BadRegionException(region);
    // Narrowing a wide document to its whole text ends here and leaves it wide.
    if (region == accessibleRegion())
        return;
    // The check above looks only at the end of the text, so a column can still exceed its line:
    // column 10 on an earlier line of 3 units becomes 3.
    narrowing_ = Region(clampToDocument(*this, region.beginning()), clampToDocument(*this, region.end()));
    stateListeners_.notify(&IDocumentStateListener::accessibleRegionUpdated, *this);
}

void Document::widen() {
    if (!narrowing_)
        return;
    narrowing_.reset();
    stateListeners_.notify(&IDocumentStateListener::accessibleRegionUpdated, *this);
}

bool Document::undo(std::size_t n) {
    return rollBack(Direction::BACKWARD, n);
}

bool Document::redo(std::size_t n) {
    return rollBack(Direction::FORWARD, n);
}

bool Document::rollBack(Direction direction, std::size_t n) {
    if (n == 0)
        return true;
    checkWritable();
    if (n > undoManager_->numberOfUnits(direction))
        throw std::invalid_argument("n");
    if (changing_)
        throwCalledInNotification();

    UndoManager::Result result;
    withInputConsent([&] {
        const bool wasModified = isModified();
        rollbackListeners_.notify(&IDocumentRollbackListener::rollbackStarted, *this);
        runThen(
            [&] {
                // Stops at the first incomplete unit: with n = 3 and the second unit stopped, the
                // third is not tried and the result is false.
                do {
                    // What the listeners are told if the unit throws.
                    result = {};
                    result = undoManager_->performUnit(direction);
                } while (result.completed && --n > 0);
            },
            [&] {
                // Also runs when a unit throws, so that listeners hear the end of a rollback whose
                // start was announced.
                rollbackListeners_.notify(&IDocumentRollbackListener::rollbackFinished, *this, result.endOfChange);
                if (isModified() != wasModified)
                    stateListeners_.notify(&IDocumentStateListener::modifiedFlagUpdated, *this);
            });
    });
    return result.completed;
}

std::size_t Document::numberOfUndoableChanges() const noexcept {
    return undoManager_->numberOfUnits(Direction::BACKWARD);
}

std::size_t Document::numberOfRedoableChanges() const noexcept {
    return undoManager_->numberOfUnits(Direction::FORWARD);
}

void Document::insertUndoBoundary() {
    if (changing_)
        throwCalledInNotification();
    checkWritable();
    undoManager_->insertBoundary();
}

void Document::beginCompoundChange() {
    checkWritable();
    undoManager_->beginCompoundChange();
}

// Unlike beginCompoundChange, this does not check for writability, so a compound change can be
// closed after the document has become read-only.
void Document::endCompoundChange() noexcept {
    undoManager_->endCompoundChange();
}

bool Document::isCompoundChanging() const noexcept {
    return undoManager_->isCompoundChanging();
}

void Document::clearUndoBuffer() noexcept {
    undoManager_->clear();
}

void Document::recordChanges(bool record) noexcept {
    recordsChanges_ = record;
    // The recorded regions fit only a text reached through recorded edits, so the history cannot
    // survive a gap.
    if (!record)
        clearUndoBuffer();
}

const String* Document::property(const PropertyKey& key) const noexcept {
    // Keys are compared by address, so another PropertyKey object is a different key whatever it
    // holds.
    const auto found = properties_.find(&key);
    return found != properties_.end() ? &found->second : nullptr;
}

void Document::setProperty(const PropertyKey& key, StringView value) {
    properties_.insert_or_assign(&key, String(value));
    stateListeners_.notify(&IDocumentStateListener::propertyUpdated, *this, key);
}

void Document::setInput(IDocumentInput* input, bool delegateOwnership) noexcept {
    // If the input passed is the one already owned, the reset below would delete it. Ownership is
    // therefore let go first and taken again only when delegateOwnership is true.
    if (ownedInput_.get() == input)
        ownedInput_.release();
    input_ = input;
    ownedInput_.reset(delegateOwnership ? input : nullptr);
}

const DocumentPartitioner& Document::partitioner() const {
    if (partitioner_ == nullptr) {
        partitioner_ = std::make_unique<NullPartitioner>();
        partitioner_->document_ = this;
        partitioner_->install();
    }
    return *partitioner_;
}

void Document::setPartitioner(std::unique_ptr<DocumentPartitioner> partitioner) {
    partitioner_ = std::move(partitioner);
    if (partitioner_ != nullptr) {
        partitioner_->document_ = this;
        partitioner_->install();
    }
    partitioningListeners_.notify(&IDocumentPartitioningListener::partitionsUpdated, region());
}

void Document::setContentTypeInformation(std::unique_ptr<IContentTypeInformationProvider> provider) {
    contentTypeInformation_ =
        provider != nullptr ? std::move(provider) : std::make_unique<DefaultContentTypeInformationProvider>();
}

void Document::addListener(IDocumentListener& listener) {
    addTo(listeners_, listener);
}

void Document::removeListener(IDocumentListener& listener) {
    removeFrom(listeners_, listener);
}

void Document::addEarlyListener(IDocumentListener& listener) {
    addTo(earlyListeners_, listener);
}

void Document::removeEarlyListener(IDocumentListener& listener) {
    removeFrom(earlyListeners_, listener);
}

std::uint64_t Document::addNewPoint(Point& point) {
    // Keys only grow, so the end is the right hint, and forEachPoint can tell older points from
    // those made during a notification.
    points_.emplace_hint(points_.end(), nextPointKey_, &point);
    return nextPointKey_++;
}

void Document::removePoint(std::uint64_t key) noexcept {
    points_.erase(key);
}

const text::IdentifierClassifier& identifierClassifierAt(const Document& document, const Position& at) {
    // The partition at the position gives the content type, which the provider maps to a
    // classifier. With no partitioner set, this lookup installs a NullPartitioner.
    return document.contentTypeInformation().identifierClassifier(document.partitioner().partition(at).contentType);
}

} // namespace tessaline::kernel
