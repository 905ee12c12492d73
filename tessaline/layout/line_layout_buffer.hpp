// The cache of laid-out lines: follows the document, counts its visual lines and tracks the longest one.
#pragma once

#include "tessaline/common/listeners.hpp"
#include "tessaline/common/types.hpp"
#include "tessaline/kernel/document_listeners.hpp"
#include "tessaline/layout/line_layout.hpp"
#include "tessaline/layout/visual_lines_listener.hpp"

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tessaline::layout {

struct VisualLine {
    Index line = 0;
    Index subline = 0;

    auto operator<=>(const VisualLine&) const = default;
};

/// A line that is not cached counts as one visual line, so no operation costs more for a longer document.
///
/// A long line is laid out at first only as far as its beginning when the cache has counted nothing of it but a
/// beginning, or a line without text, as when a file is read in; a line that it has counted whole is always laid out
/// whole, so that its listeners never see its width and sublines fall back to those of a beginning.
class LineLayoutBuffer : private kernel::IDocumentListener {
public:
    /// With `autoRepair` an invalidated line is laid out again at once; without, it is dropped.
    LineLayoutBuffer(kernel::Document& document, std::size_t bufferSize, bool autoRepair);
    LineLayoutBuffer(const LineLayoutBuffer&) = delete;
    LineLayoutBuffer& operator=(const LineLayoutBuffer&) = delete;
    virtual ~LineLayoutBuffer();

    /// Lays the line out when it is not cached, and tells the listeners so. The answer is good until the next edit,
    /// invalidation or eviction.
    const LineLayout& lineLayout(Index line) const;
    const LineLayout* lineLayoutIfCached(Index line) const;

    Index numberOfSublinesOfLine(Index line) const;
    Index numberOfVisualLines() const { return numberOfVisualLines_; }
    /// The widest of the cached lines; `INVALID_INDEX` and 0 when there is none.
    Index longestLine() const { return longestLine_; }
    int longestLineWidth() const { return longestLineWidth_; }
    Index mapLogicalLineToVisualLine(Index line) const;
    /// Moves a position by a number of visual lines, and tells whether it had to stop at an end of the document.
    void offsetVisualLine(VisualLine& position, std::int64_t offset, bool* overflowedOrUnderflowed = nullptr) const;

    /// Whether a cached line is laid out only as far as its beginning.
    bool hasIncompleteLayouts() const;
    /// Lays out the rest of every cached line laid out only as far as its beginning.
    void completeLayouts() const;

    void invalidate();
    /// Invalidates the lines `first` to `last - 1`.
    void invalidate(Index first, Index last);

    /// The listener hears at once that the lines after the first were inserted.
    void addVisualLinesListener(IVisualLinesListener& listener);
    void removeVisualLinesListener(IVisualLinesListener& listener);

protected:
    virtual const ILayoutInformationProvider& layoutInformationProvider() const = 0;

private:
    struct Entry {
        Index line;
        Index sublines = 1; ///< As the listeners were last told.
        int width = 0;
        int unreadRepairs = 0; ///< How often edits had the line laid out again since it was last asked for.
        bool stale = true;     ///< The layout is out of date, and waits to be asked for.
        std::uint64_t lastUse = 0;
        std::unique_ptr<LineLayout> layout = nullptr;
    };
    using Entries = std::vector<Entry>;
    struct LineRange {
        Index first;
        Index last;
    };
    enum class State { IDLE, AWAITING_EDIT, RENUMBERING, REPAIRING };
    enum class Cause { EDIT, REQUEST };

    friend class LineLayout;
    /// Tells the listeners that a layout in the cache has been laid out whole.
    void completed(const LineLayout& layout) const;

    void beforeChange(const kernel::Document& document) override;
    void afterChange(const kernel::Document& document, const kernel::DocumentEdit& edit) override;

    static bool isIncomplete(const Entry& entry);
    /// Whether the listeners were told the whole line's counts, which a beginning's could take back: any but those of
    /// a line without text.
    static bool isCountedWhole(const Entry& entry);
    /// How far the line is laid out at first, from what has been counted of it.
    LineLayout::Reach reachOf(Index line) const;
    /// Remembers the long lines counted whole among entries about to be let go of.
    void rememberWholeLines(Entries::const_iterator first, Entries::const_iterator last) const;
    /// Forgets the lines `first` to `last - 1` among those remembered.
    void forgetWholeLines(Index first, Index last) const;
    Entries::iterator lowerBound(Index line) const;
    Entry* find(Index line) const;
    bool isBehindDocument() const;
    const LineLayout& provisionalLayout(Index line) const;
    void load(Index line) const;
    void evictLeastRecentlyUsed() const;
    /// Answers how many sublines the line has gained.
    int store(Entry& entry, LineLayout layout) const;
    /// Answers how many visual lines were lost, now that each of the lines counts as one.
    Index drop(Entries::iterator first, Entries::iterator last) const;
    void refresh(LineRange lines, Cause cause);
    void eraseLines(LineRange lines);
    void insertLines(LineRange lines);
    /// Moves the line `from`, and all after it, to `to`.
    void renumber(Index from, Index to);
    /// Empties the cache when a failure has kept it from following an edit.
    void startAfresh() noexcept;
    bool updateLongestLine() const;
    void reportModified(LineRange lines, int sublinesDifference) const;

    kernel::Document& document_;
    const std::size_t capacity_;
    const bool autoRepair_;
    State state_ = State::IDLE;
    std::uint64_t stampBeforeEdit_ = 0;
    std::optional<LineRange> pendingLines_; ///< Invalidated during an edit.
    mutable Listeners<IVisualLinesListener> listeners_;
    mutable Entries entries_; ///< In the order of their lines.
    /// Asked for in the middle of an edit, when the cache's line numbers may not be the document's; never counted.
    mutable std::vector<std::unique_ptr<LineLayout>> provisionalLayouts_;
    /// In order, the lines long enough to be laid out in part that were counted whole when their entries were evicted
    /// or the cache started afresh; the listeners may still hold those counts. Forgotten once cached again, erased or
    /// emptied.
    mutable std::vector<Index> wholeLinesLetGo_;
    mutable std::uint64_t clock_ = 0;
    mutable Index numberOfVisualLines_;
    mutable Index longestLine_ = INVALID_INDEX;
    mutable int longestLineWidth_ = 0;
};

} // namespace tessaline::layout
