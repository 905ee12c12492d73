// The data of a laid-out line, which itemising, shaping, wrapping and arranging fill in turn.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"
#include "tessaline/presentation/text_style.hpp"

#include <usp10.h>

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace tessaline::layout {

class ShapingFont;

/// Characters of one script item and one style. It owns nothing: its text and glyphs are ranges of the line's.
struct Run {
    /// A tab or an ideographic variation selector is a run of its own, without glyphs.
    enum class Kind : std::uint8_t { TEXT, TAB, VARIATION_SELECTOR };

    Index column = 0;
    Index length = 0;
    Index style = 0; ///< Into the line's styles.
    SCRIPT_ANALYSIS analysis = {};
    Kind kind = Kind::TEXT;
    bool justified = false;
    ShapingFont* font = nullptr;
    Index firstGlyph = 0;
    Index glyphCount = 0;
    int x = 0; ///< From the left edge of its subline.
    int width = 0;

    Index end() const { return column + length; }
    bool isRightToLeft() const { return analysis.s.uBidiLevel % 2 != 0; }
};

struct Subline {
    Index column = 0;
    Index firstRun = 0;
    int width = 0;
    int indent = 0;
};

/// Left and right.
using Extent = std::pair<int, int>;

/// Makes room for `size` items and a few more, so that the arrays of a long line laid out again after a keystroke keep
/// their room rather than being made afresh, which costs more than filling them.
template <typename Array>
void reserveRoom(Array& array, std::size_t size) {
    if (array.capacity() < size)
        array.reserve(size + size / 16 + 64);
}

struct ShapedLine {
    /// A copy, so that a layout is sound whatever happens to the document. Unpaired surrogates are U+FFFD.
    String text;
    std::vector<presentation::TextStyle> styles;
    std::vector<std::shared_ptr<ShapingFont>> fonts; ///< Keeps the runs' fonts alive.
    std::vector<Run> runs;                           ///< In logical order.
    std::vector<Index> visualOrder;                  ///< The runs of each subline from left to right.
    std::vector<Subline> sublines = {Subline()};
    int wrapWidth = -1; ///< Negative when the line does not wrap.
    int longestSublineWidth = 0;
    Index rightToLeftRuns = 0;

    /// For each character, the glyph that begins its cluster, counted from its run's first. Never decreasing in a
    /// left-to-right run, and never increasing in a right-to-left one.
    std::vector<WORD> clusters;
    std::vector<WORD> glyphs;
    std::vector<SCRIPT_VISATTR> attributes;
    std::vector<int> advances;
    std::vector<int> justifiedAdvances; ///< Read for justified runs only.
    std::vector<GOFFSET> offsets;

    /// Empties the line but keeps its arrays' room, which for a long line costs more to get than to fill.
    void clear();

    StringView textOf(const Run& run) const { return StringView(text).substr(run.column, run.length); }
    /// The runs of a subline as indexes, from left to right.
    std::span<const Index> runsOf(Index subline) const;
    Index endOf(Index subline) const;
    /// The run that holds a column; the last one for the end of the line, which must not be empty.
    const Run& runAt(Index column) const;

    /// How many glyphs of a run come, in logical order, before the cluster of its character at `offset`.
    Index glyphsBefore(const Run& run, Index offset) const;
    /// The glyphs of a run's characters `first` to `last - 1`, which are whole clusters, as a first index and a count.
    std::pair<Index, Index> glyphsOf(const Run& run, Index first, Index last) const;
    int widthOfGlyphs(Index first, Index count) const;

    /// Where a side of the character at `offset` lies, from the run's left edge. Throws the `HRESULT` of a failure.
    int positionToX(const Run& run, Index offset, bool trailing) const;
    /// The offsets of the character at `x` and of the character boundary nearest to it.
    std::pair<Index, Index> xToPosition(const Run& run, int x) const;
    /// What a run shows of the columns `first` to `last - 1`, from the left edge of its subline; may be empty.
    Extent extentOf(const Run& run, Index first, Index last) const;

private:
    const int* displayedAdvances(const Run& run) const;
};

} // namespace tessaline::layout
