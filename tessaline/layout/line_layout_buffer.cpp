/*
 * Caches the layouts of a limited number of lines, keeps the count of visual lines that follows
 * from them, and tells listeners when it changes. `entries_` is sorted by line, and a line without
 * an entry counts as one visual line. An edit comes as `beforeChange` and then `afterChange`,
 * which drops and renumbers entries before the edited line is laid out again; while the cache lags
 * behind the document, readers get provisional layouts that are not counted. Counts are brought up
 * to date before listeners are called, as these may ask for lines and so change `entries_`.
 */
#include "tessaline/layout/line_layout_buffer.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/exceptions.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

/// After this many edits with nobody asking for a line, as in a replace-all, it is no longer laid out on each one.
constexpr int MAXIMUM_UNREAD_REPAIRS = 3;

void checkLine(const kernel::Document& document, Index line) {
    if (line >= document.numberOfLines())
        throw kernel::BadPositionException(kernel::Position(line, 0));
}

} // namespace

bool LineLayoutBuffer::isIncomplete(const Entry& entry) {
    return entry.layout && !entry.stale && !entry.layout->isComplete();
}

// A stale entry keeps the layout that its counts were taken from, until it is laid out again.
bool LineLayoutBuffer::isCountedWhole(const Entry& entry) {
    // One subline of no width tells listeners nothing that could be taken back, so an empty line
    // that receives a long text may still be laid out only in part.
    return entry.layout && entry.layout->isComplete() && (entry.sublines > 1 || entry.width > 0);
}

LineLayout::Reach LineLayoutBuffer::reachOf(Index line) const {
    const Entry* const entry = find(line);
    // An entry speaks for its own line; the list of lines let go is asked only when there is none.
    const bool whole = entry ? isCountedWhole(*entry) : std::ranges::binary_search(wholeLinesLetGo_, line);
    return whole ? LineLayout::Reach::WHOLE : LineLayout::Reach::BEGINNING;
}

void LineLayoutBuffer::rememberWholeLines(Entries::const_iterator first, Entries::const_iterator last) const {
    for (auto entry = first; entry != last; ++entry) {
        if (!isCountedWhole(*entry))
            continue;
        const LineLayout& layout = *entry->layout;
        const Index lastSubline = layout.numberOfSublines() - 1;
        // The length is that of the text laid out, which for a stale entry may differ from the
        // document's. A last subline at 131000 with 100 characters makes 131100, enough to be
        // remembered; shorter lines are laid out whole anyway.
        if (layout.sublineOffset(lastSubline) + layout.sublineLength(lastSubline) < internal::partlyLaidOutLength)
            continue;
        // Inserting at the lower bound keeps the list sorted and free of duplicates, as the binary
        // searches in it need.
        if (const auto at = std::ranges::lower_bound(wholeLinesLetGo_, entry->line);
            at == wholeLinesLetGo_.end() || *at != entry->line)
            wholeLinesLetGo_.insert(at, entry->line);
    }
}

void LineLayoutBuffer::forgetWholeLines(Index first, Index last) const {
    wholeLinesLetGo_.erase(std::ranges::lower_bound(wholeLinesLetGo_, first),
                           std::ranges::lower_bound(wholeLinesLetGo_, last));
}

LineLayoutBuffer::LineLayoutBuffer(kernel::Document& document, std::size_t bufferSize, bool autoRepair)
    : document_(document),
      capacity_(bufferSize),
      autoRepair_(autoRepair),
      numberOfVisualLines_(document.numberOfLines()) {
    if (bufferSize == 0)
        throw std::invalid_argument("size of the buffer can't be zero.");
    // Done last: if the constructor throws, the destructor does not run, and nothing would take
    // the listener off the document again.
    document_.addEarlyListener(*this);
}

LineLayoutBuffer::~LineLayoutBuffer() {
    document_.removeEarlyListener(*this);
}

const LineLayout& LineLayoutBuffer::lineLayout(Index line) const {
    checkLine(document_, line);
    // A stale entry counts as not cached, so `load` lays it out again in place. Behind the
    // document nothing is loaded, as the entries may still have their old numbers.
    if (!lineLayoutIfCached(line) && !isBehindDocument())
        load(line);
    // The listeners that heard of the loading may have pushed the line out again.
    if (!lineLayoutIfCached(line))
        return provisionalLayout(line);
    Entry& entry = *find(line);
    entry.lastUse = ++clock_;
    entry.unreadRepairs = 0;
    return *entry.layout;
}

const LineLayout* LineLayoutBuffer::lineLayoutIfCached(Index line) const {
    const Entry* entry = find(line);
    return entry && !entry->stale && !isBehindDocument() ? entry->layout.get() : nullptr;
}

Index LineLayoutBuffer::numberOfSublinesOfLine(Index line) const {
    const Entry* entry = find(line);
    return entry ? entry->sublines : 1;
}

Index LineLayoutBuffer::mapLogicalLineToVisualLine(Index line) const {
    checkLine(document_, line);
    Index visualLine = line;
    for (auto entry = entries_.begin(); entry != entries_.end() && entry->line < line; ++entry)
        visualLine += entry->sublines - 1;
    return visualLine;
}

void LineLayoutBuffer::offsetVisualLine(VisualLine& position, std::int64_t offset,
                                        bool* overflowedOrUnderflowed) const {
    const Index lastLine = document_.numberOfLines() - 1;
    const auto numberOf = [&](Index line, Index subline) -> std::int64_t {
        return mapLogicalLineToVisualLine(line) + std::min(subline, numberOfSublinesOfLine(line) - 1);
    };
    // Works on numbers of visual lines. `INVALID_INDEX` as the subline is cut down to the last
    // subline of the last line, so the clamp keeps the target between the first visual line and
    // the last.
    const std::int64_t from = numberOf(std::min(position.line, lastLine), position.subline);
    const std::int64_t distance = std::clamp(offset, -from, numberOf(lastLine, INVALID_INDEX) - from);
    if (overflowedOrUnderflowed)
        *overflowedOrUnderflowed = distance != offset;

    // Taking away the extra sublines of the lines above leaves the line number.
    auto line = static_cast<Index>(from + distance);
    for (auto entry = entries_.begin(); entry != entries_.end() && entry->line < line; ++entry) {
        if (line - entry->line < entry->sublines) {
            position = {entry->line, line - entry->line};
            return;
        }
        line -= entry->sublines - 1;
    }
    position = {line, 0};
}

bool LineLayoutBuffer::hasIncompleteLayouts() const {
    return std::ranges::any_of(entries_, [](const Entry& entry) { return isIncomplete(entry); });
}

void LineLayoutBuffer::completeLayouts() const {
    // Gathered first, since completing a layout calls listeners, who can change `entries_` under a
    // loop over it.
    std::vector<Index> lines;
    for (const Entry& entry : entries_) {
        if (isIncomplete(entry))
            lines.push_back(entry.line);
    }
    // Each one told of may have the listeners ask for lines that push others out.
    for (const Index line : lines) {
        if (const LineLayout* const layout = lineLayoutIfCached(line))
            layout->complete();
    }
}

void LineLayoutBuffer::completed(const LineLayout& layout) const {
    Entry* const entry = find(layout.line_);
    // Only the layout that the entry holds now may change the counts, and not while the entries
    // lag behind the document.
    if (entry == nullptr || entry->layout.get() != &layout || isBehindDocument())
        return;
    const int difference = static_cast<int>(layout.numberOfSublines() - entry->sublines);
    entry->sublines += difference;
    entry->width = layout.longestSublineWidthSoFar();
    numberOfVisualLines_ += difference;
    reportModified({entry->line, entry->line + 1}, difference);
}

void LineLayoutBuffer::invalidate() {
    invalidate(0, INVALID_INDEX);
}

void LineLayoutBuffer::invalidate(Index first, Index last) {
    if (first >= last)
        throw std::invalid_argument("Any line number is invalid.");
    // In the middle of an edit the entries cannot be matched to lines yet, so the request waits
    // for the end of `afterChange`. Waiting ranges are merged into one that spans them: 3 to 5 and
    // 10 to 12 become 3 to 12.
    if (state_ == State::IDLE || state_ == State::REPAIRING)
        refresh({first, last}, document_.isChanging() ? Cause::EDIT : Cause::REQUEST);
    else if (pendingLines_)
        pendingLines_ = {std::min(first, pendingLines_->first), std::max(last, pendingLines_->last)};
    else
        pendingLines_ = {first, last};
}

void LineLayoutBuffer::addVisualLinesListener(IVisualLinesListener& listener) {
    listeners_.add(listener);
    if (document_.numberOfLines() > 1)
        listener.visualLinesInserted(1, document_.numberOfLines());
}

void LineLayoutBuffer::removeVisualLinesListener(IVisualLinesListener& listener) {
    listeners_.remove(listener);
}

void LineLayoutBuffer::beforeChange(const kernel::Document&) {
    state_ = State::AWAITING_EDIT;
    // Lets `isBehindDocument` tell whether the text has changed yet. Provisional layouts are
    // dropped here, so references to them end when an edit begins.
    stampBeforeEdit_ = document_.changeStamp();
    provisionalLayouts_.clear();
}

void LineLayoutBuffer::afterChange(const kernel::Document&, const kernel::DocumentEdit& edit) {
    const Index line = edit.erasedRegion.first.line;
    const LineRange erased = {line + 1, edit.erasedRegion.second.line + 1};
    const LineRange inserted = {line + 1, edit.insertedRegion.second.line + 1};
    try {
        state_ = State::RENUMBERING;
        if (erased.first != erased.last)
            eraseLines(erased);
        if (inserted.first != inserted.last)
            insertLines(inserted);

        state_ = State::REPAIRING;
        // A line without text has nothing left that its listeners could know of it.
        if (document_.lineLength(line) == 0)
            forgetWholeLines(line, line + 1);
        // A line that is not cached is still reported, as its text has changed. One within the
        // waiting range is left to the refresh at the end, so that it is not laid out twice.
        if (!find(line))
            reportModified({line, line + 1}, 0);
        else if (!pendingLines_ || line < pendingLines_->first || line >= pendingLines_->last)
            refresh({line, line + 1}, Cause::EDIT);
    } catch (...) {
        // The entries may be half renumbered by now, so they are all dropped before the exception
        // goes on.
        startAfresh();
        throw;
    }
    state_ = State::IDLE;
    if (pendingLines_)
        refresh(*std::exchange(pendingLines_, std::nullopt), Cause::EDIT);
}

LineLayoutBuffer::Entries::iterator LineLayoutBuffer::lowerBound(Index line) const {
    return std::ranges::lower_bound(entries_, line, {}, &Entry::line);
}

LineLayoutBuffer::Entry* LineLayoutBuffer::find(Index line) const {
    const auto entry = lowerBound(line);
    return entry != entries_.end() && entry->line == line ? &*entry : nullptr;
}

// The partitioner and the points hear of an edit before the cache does.
bool LineLayoutBuffer::isBehindDocument() const {
    // Until the stamp moves, the text is still the one that the entries were laid out from, and
    // they can be read.
    return state_ == State::RENUMBERING ||
           (state_ == State::AWAITING_EDIT && document_.changeStamp() != stampBeforeEdit_);
}

const LineLayout& LineLayoutBuffer::provisionalLayout(Index line) const {
    // The oldest goes first, so a reference lasts until about `capacity_` more have been asked for
    // or an edit begins. The layouts are held by pointer, so they do not move when the array
    // grows. Their `buffer_` stays null, and completing one changes no counts.
    if (provisionalLayouts_.size() > capacity_)
        provisionalLayouts_.erase(provisionalLayouts_.begin());
    // Never counted; in the middle of an edit, the entries may not tell what has been counted of the line.
    const LineLayout::Reach reach = isBehindDocument() ? LineLayout::Reach::BEGINNING : reachOf(line);
    return *provisionalLayouts_.emplace_back(std::make_unique<LineLayout>(layoutInformationProvider(), line, reach));
}

void LineLayoutBuffer::load(Index line) const {
    // Evicting calls listeners, who may load this very line or others, so both conditions are
    // tested again each time.
    while (!find(line) && entries_.size() >= capacity_)
        evictLeastRecentlyUsed();
    // Made before the entry, so that an exception leaves no entry without a layout, and before
    // `forgetWholeLines`, as `reachOf` may need what that removes.
    LineLayout layout(layoutInformationProvider(), line, reachOf(line));
    if (!find(line)) {
        entries_.insert(lowerBound(line), {.line = line});
        forgetWholeLines(line, line + 1);
    }
    Entry& entry = *find(line);
    entry.lastUse = ++clock_;
    reportModified({line, line + 1}, store(entry, std::move(layout)));
}

void LineLayoutBuffer::evictLeastRecentlyUsed() const {
    const auto oldest = std::ranges::min_element(entries_, {}, &Entry::lastUse);
    // Copied, and the line remembered, before `drop` destroys the entry.
    const Index line = oldest->line;
    rememberWholeLines(oldest, oldest + 1);
    reportModified({line, line + 1}, -static_cast<int>(drop(oldest, oldest + 1)));
}

// A layout is replaced where it stands, so that a reference to it outlasts a listener's invalidation.
int LineLayoutBuffer::store(Entry& entry, LineLayout layout) const {
    const int difference = static_cast<int>(layout.numberOfSublines() - entry.sublines);
    if (entry.layout)
        *entry.layout = std::move(layout);
    else
        entry.layout = std::make_unique<LineLayout>(std::move(layout));
    // Set after the move, which has overwritten it with the null of a fresh layout.
    entry.layout->buffer_ = this;
    entry.stale = false;
    entry.sublines += difference;
    entry.width = entry.layout->longestSublineWidthSoFar();
    numberOfVisualLines_ += difference;
    return difference;
}

Index LineLayoutBuffer::drop(Entries::iterator first, Entries::iterator last) const {
    // Only sublines beyond the first are counted, as the lines themselves remain: entries of 3 and
    // 2 sublines give 3.
    Index extraSublines = 0;
    for (auto entry = first; entry != last; ++entry)
        extraSublines += entry->sublines - 1;
    entries_.erase(first, last);
    numberOfVisualLines_ -= extraSublines;
    return extraSublines;
}

void LineLayoutBuffer::refresh(LineRange lines, Cause cause) {
    const auto first = lowerBound(lines.first), last = lowerBound(lines.last);
    if (first == last)
        return;
    const LineRange cached = {first->line, std::prev(last)->line + 1};
    // Without automatic repair the lines go back to counting as one visual line each, until
    // someone asks for them.
    if (!autoRepair_)
        return reportModified(cached, -static_cast<int>(drop(first, last)));

    std::for_each(first, last, [](Entry& entry) { entry.stale = true; });
    int difference = 0;
    for (auto entry = first; entry != last; ++entry) {
        // Three edits without a reader lay the line out three times, and the fourth leaves it
        // stale with its old counts. `lineLayout` then loads it and sets the number back to 0. A
        // request that comes from no edit is not skipped.
        if (cause == Cause::EDIT && entry->unreadRepairs == MAXIMUM_UNREAD_REPAIRS)
            continue;
        entry->unreadRepairs += cause == Cause::EDIT;
        difference +=
            store(*entry, LineLayout(layoutInformationProvider(), entry->line, *entry->layout, reachOf(entry->line)));
    }
    reportModified(cached, difference);
}

void LineLayoutBuffer::eraseLines(LineRange lines) {
    const Index count = lines.last - lines.first;
    // Every visual line that goes: two lines, one of which had 3 sublines, make 2 + 2 = 4.
    const Index sublines = count + drop(lowerBound(lines.first), lowerBound(lines.last));
    forgetWholeLines(lines.first, lines.last);
    numberOfVisualLines_ -= count;
    renumber(lines.last, lines.first);
    listeners_.notify(&IVisualLinesListener::visualLinesDeleted, lines.first, lines.last, sublines,
                      updateLongestLine());
}

void LineLayoutBuffer::insertLines(LineRange lines) {
    numberOfVisualLines_ += lines.last - lines.first;
    renumber(lines.first, lines.last);
    listeners_.notify(&IVisualLinesListener::visualLinesInserted, lines.first, lines.last);
}

void LineLayoutBuffer::renumber(Index from, Index to) {
    for (auto entry = lowerBound(from); entry != entries_.end(); ++entry)
        entry->layout->line_ = entry->line = entry->line - from + to;
    for (auto line = std::ranges::lower_bound(wholeLinesLetGo_, from); line != wholeLinesLetGo_.end(); ++line)
        *line = *line - from + to;
    if (longestLine_ != INVALID_INDEX && longestLine_ >= from)
        longestLine_ = longestLine_ - from + to;
}

void LineLayoutBuffer::startAfresh() noexcept {
    state_ = State::IDLE;
    pendingLines_.reset();
    // The listeners are not told, and keep what they knew.
    try {
        // Kept because listeners still hold the widths and sublines of these lines, which a layout
        // in part would take back. If memory runs out, the list is given up instead, as this
        // function must not throw.
        rememberWholeLines(entries_.begin(), entries_.end());
    } catch (...) {
        wholeLinesLetGo_.clear();
    }
    entries_.clear();
    numberOfVisualLines_ = document_.numberOfLines();
    updateLongestLine();
}

bool LineLayoutBuffer::updateLongestLine() const {
    // Starting from the present longest line lets it keep its place on a tie. Only cached lines
    // take part, so the width can shrink when an entry is dropped.
    const Entry* longest = find(longestLine_);
    for (const Entry& entry : entries_) {
        if (!longest || entry.width > longest->width)
            longest = &entry;
    }
    const std::pair before(longestLine_, longestLineWidth_);
    longestLine_ = longest ? longest->line : INVALID_INDEX;
    longestLineWidth_ = longest ? longest->width : 0;
    return before != std::pair(longestLine_, longestLineWidth_);
}

void LineLayoutBuffer::reportModified(LineRange lines, int sublinesDifference) const {
    // The arguments are worked out before any listener is called, so the longest line is already
    // up to date when one asks for it.
    listeners_.notify(&IVisualLinesListener::visualLinesModified, lines.first, lines.last, sublinesDifference,
                      state_ == State::REPAIRING, updateLongestLine());
}

} // namespace tessaline::layout
