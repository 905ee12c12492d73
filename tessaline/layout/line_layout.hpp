// One document line, laid out: measured, hit-tested and drawn.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"
#include "tessaline/presentation/text_style.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace rudik::win32::gdi {
class DC;
class Rgn;
} // namespace rudik::win32::gdi

namespace tessaline::layout {

class ILayoutInformationProvider;
class LineLayoutBuffer;
struct Selection;
struct ShapedLine;
struct ShapingRecord;

namespace internal {
/// A line at least this long is laid out at first only as far as the end of its piece that reaches `beginningLength`.
/// Tests turn both down.
inline Index partlyLaidOutLength = 131072;
inline Index beginningLength = 16384;
} // namespace internal

/// Coordinates are relative to the top left of the line's first subline. A column past the end of the line is refused
/// with `kernel::BadPositionException`.
///
/// A long line that runs left to right and is aligned to the left is laid out at first only as far as a window is
/// likely to show of it, its beginning, and the rest when a question needs the rest or `complete` is called; so it is
/// shown before all of it is laid out. Until then it has one subline after those its beginning settles, which holds the
/// rest of the line; every answer is that of the layout of the whole line, but for the number of sublines.
class LineLayout {
public:
    /// How far a line is laid out at first. Its caller chooses, as it knows what has been counted of the line: a
    /// beginning is for a line newly read in, and must not take back the width and sublines of one counted whole.
    enum class Reach {
        WHOLE,
        BEGINNING, ///< Only as far as its beginning, if the line is one of those laid out so.
    };

    LineLayout(const ILayoutInformationProvider& provider, Index line, Reach reach);
    /// Lays the line out again, taking from `previous`, an earlier layout of it, the runs that have not changed; the
    /// result is the same as that of laying the line out afresh. `previous` is to be replaced by it, and until then
    /// may only be destroyed or assigned to.
    LineLayout(const ILayoutInformationProvider& provider, Index line, LineLayout& previous, Reach reach);
    /// A layout owns the arrays that it lays the line out again in, which no other layout may share.
    LineLayout(const LineLayout&) = delete;
    LineLayout& operator=(const LineLayout&) = delete;
    LineLayout(LineLayout&&) noexcept;
    LineLayout& operator=(LineLayout&&) noexcept;
    ~LineLayout();

    Index lineNumber() const { return line_; }
    bool isComplete() const { return !beginning_; }
    /// Lays out the rest of a line laid out only as far as its beginning, and tells the cache that holds the layout.
    void complete() const;
    /// The width of the widest subline laid out so far.
    int longestSublineWidthSoFar() const;
    Index numberOfRuns() const;
    Index numberOfSublines() const;
    /// The subline that holds a column; the column at a wrap point belongs to the later one.
    Index subline(Index column) const;
    Index sublineOffset(Index subline) const;
    Index sublineLength(Index subline) const;
    int sublineWidth(Index subline) const;
    int longestSublineWidth() const;
    /// How far the alignment moves a subline from the left edge of the first one.
    int sublineIndent(Index subline) const;

    bool isBidirectional() const;
    /// Odd for a character that runs right to left. The end of the line has the level of the last character.
    int bidiEmbeddingLevel(Index column) const;

    /// Where the two sides of a character lie; either pointer may be null.
    void location(Index column, POINT* leading, POINT* trailing) const;
    /// Where the leading side of a character lies.
    POINT location(Index column) const;
    /// The column of the character under a point, and the character boundary nearest to the point. `y` is the top of
    /// the subline meant; `outside` tells whether `x` lies beside its text.
    std::pair<Index, Index> offset(int x, int y, bool* outside = nullptr) const;
    /// The region that the characters `first` to `last - 1` cover.
    rudik::win32::gdi::Rgn blackBoxBounds(Index first, Index last) const;

    /// Draws a subline with its top at `y`, and its background across `paintRect`. `x` is the left edge of the line's
    /// first subline; `selection` may be null.
    void draw(Index subline, rudik::win32::gdi::DC& dc, int x, int y, const RECT& paintRect, const RECT& clipRect,
              const Selection* selection) const;

    /// The sublines, as the first and one past the last, that may look otherwise than those of the layout this one was
    /// laid out again from: all of them for a layout made afresh. The others look as they looked, and those after
    /// them as the sublines after them did.
    std::pair<Index, Index> changedSublines() const { return changedSublines_; }

    /// The glyphs and their places, for comparing layouts.
    const ShapedLine& shapedLine() const;

private:
    friend class LineLayoutBuffer; // Renumbers the layouts below an edit, and hears when one is completed.

    /// What is settled of a line laid out as far as its beginning.
    struct Beginning {
        Index length;   ///< Of the whole line.
        Index sublines; ///< The sublines that are the whole line's, before the one that holds the rest.
        Index column;   ///< The characters before it lie where they lie in the whole line.
        int width;      ///< The runs that show from the left edge to here are the whole line's.
    };

    /// What a question reads of a line laid out as far as its beginning.
    enum class Need {
        WHOLE,         ///< All of the line.
        COLUMN,        ///< Where the character at `at` lies.
        SUBLINE_START, ///< Where subline `at` begins, and its indent.
        SUBLINE,       ///< All of subline `at`.
        SUBLINE_PART,  ///< What shows of subline `at` left of `x`, from the left edge of the line's first subline.
        RIGHT_TO_LEFT, ///< Whether any run goes right to left.
    };

    bool layOutBeginning(StringView text, std::span<const presentation::StyledSegment> segments);
    /// Whether the line as laid out so far answers what a question needs.
    bool holds(Need need, Index at = 0, std::int64_t x = 0) const;
    /// The one place that decides whether a question needs the rest of the line, which it lays out then. Every
    /// question that reads the line calls it first.
    void settle(Need need, Index at = 0, std::int64_t x = 0) const {
        if (!holds(need, at, x))
            complete();
    }
    void checkColumn(Index column) const;

    const ILayoutInformationProvider* provider_;
    Index line_;
    // The layout's own, which it lays the line out again in; laying out the rest of the line, which questions may ask
    // for, changes them.
    mutable std::unique_ptr<ShapedLine> shaped_;
    mutable std::unique_ptr<ShapingRecord> shaping_; ///< For laying the line out again; null for an empty line.
    mutable std::pair<Index, Index> changedSublines_;
    mutable std::optional<Beginning> beginning_;
    const LineLayoutBuffer* buffer_ = nullptr; ///< That holds the layout, if any.
    /// The arrays of the layout before, for a long line to be laid out again in.
    std::unique_ptr<ShapedLine> spare_;
    std::unique_ptr<ShapingRecord> spareShaping_;
};

} // namespace tessaline::layout
