// One document line, laid out: measured, hit-tested and drawn.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"

#include <memory>
#include <utility>

namespace rudik::win32::gdi {
class DC;
class Rgn;
} // namespace rudik::win32::gdi

namespace tessaline::layout {

class ILayoutInformationProvider;
struct Selection;
struct ShapedLine;
struct ShapingRecord;

/// Coordinates are relative to the top left of the line's first subline. A column past the end of the line is refused
/// with `kernel::BadPositionException`.
class LineLayout {
public:
    LineLayout(const ILayoutInformationProvider& provider, Index line);
    /// Lays the line out again, taking from `previous`, an earlier layout of it, the runs that have not changed; the
    /// result is the same as that of laying the line out afresh. `previous` is to be replaced by it, and until then
    /// may only be destroyed or assigned to.
    LineLayout(const ILayoutInformationProvider& provider, Index line, LineLayout& previous);

    Index lineNumber() const { return line_; }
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
    const ShapedLine& shapedLine() const { return *shaped_; }

private:
    friend class LineLayoutBuffer; // Renumbers the layouts below an edit.

    void checkColumn(Index column) const;

    const ILayoutInformationProvider* provider_;
    Index line_;
    std::shared_ptr<const ShapedLine> shaped_;
    std::shared_ptr<const ShapingRecord> shaping_; ///< For laying the line out again.
    std::pair<Index, Index> changedSublines_;
    /// The arrays of the layout before, for a long line to be laid out again in.
    std::shared_ptr<ShapedLine> spare_;
    std::shared_ptr<ShapingRecord> spareShaping_;
};

} // namespace tessaline::layout
