/*
 * Answers questions about a line that is already shaped: which runs and columns a subline holds,
 * which glyphs belong to some characters, and where a character lies on the screen. Glyph arrays
 * follow the screen within a run while callers count in characters, so the methods turn logical
 * offsets round for right-to-left runs. `extentOf` builds on `positionToX`, which, like
 * `xToPosition`, asks Uniscribe with the advances that are displayed.
 */
#include "tessaline/layout/shaped_line.hpp"

#include <algorithm>
#include <numeric>

namespace tessaline::layout {

void ShapedLine::clear() {
    const auto empty = [](auto&... arrays) { (arrays.clear(), ...); };
    empty(text, styles, fonts, runs, visualOrder, clusters, glyphs, attributes, advances, justifiedAdvances, offsets);
    // One empty subline stays, because `runsOf(0)` and `endOf(0)` index the array without a check.
    sublines.assign(1, Subline());
    wrapWidth = -1;
    longestSublineWidth = 0;
    rightToLeftRuns = 0;
}

std::span<const Index> ShapedLine::runsOf(Index subline) const {
    const std::size_t last = subline + 1 < sublines.size() ? sublines[subline + 1].firstRun : runs.size();
    return std::span(visualOrder).first(last).subspan(sublines[subline].firstRun);
}

Index ShapedLine::endOf(Index subline) const {
    return subline + 1 < sublines.size() ? sublines[subline + 1].column : static_cast<Index>(text.size());
}

const Run& ShapedLine::runAt(Index column) const {
    return *std::prev(std::ranges::upper_bound(runs, column, {}, &Run::column));
}

Index ShapedLine::glyphsBefore(const Run& run, Index offset) const {
    if (offset >= run.length || run.glyphCount == 0)
        return run.glyphCount;
    const Index cluster = clusters[run.column + offset];
    // With 5 glyphs and the right-to-left clusters 4, 2, 2, 0, offset 1 gives 5 - 1 - 2 = 2:
    // glyphs 4 and 3 come before it.
    return run.isRightToLeft() ? run.glyphCount - 1 - cluster : cluster;
}

std::pair<Index, Index> ShapedLine::glyphsOf(const Run& run, Index first, Index last) const {
    const Index before = glyphsBefore(run, first), through = glyphsBefore(run, last);
    // In that same run, characters 1 and 2 have 2 glyphs before them and 4 through them, so they
    // own the 2 glyphs from 5 - 4 = 1.
    return {run.firstGlyph + (run.isRightToLeft() ? run.glyphCount - through : before), through - before};
}

int ShapedLine::widthOfGlyphs(Index first, Index count) const {
    return std::accumulate(advances.begin() + first, advances.begin() + first + count, 0);
}

int ShapedLine::positionToX(const Run& run, Index offset, bool trailing) const {
    if (offset >= run.length || (trailing && (offset + 1 == run.length || run.glyphCount == 0)))
        return run.isRightToLeft() ? 0 : run.width;
    if (!trailing && (offset == 0 || run.glyphCount == 0))
        return run.isRightToLeft() ? run.width : 0;
    int x = 0;
    const HRESULT result = ScriptCPtoX(offset, trailing, run.length, run.glyphCount, &clusters[run.column],
                                       &attributes[run.firstGlyph], displayedAdvances(run), &run.analysis, &x);
    if (FAILED(result))
        throw result;
    return x;
}

std::pair<Index, Index> ShapedLine::xToPosition(const Run& run, int x) const {
    // Without glyphs the run acts as one character: its right half means the end when it reads
    // left to right, and the start otherwise.
    if (run.glyphCount == 0)
        return {0, (x * 2 >= run.width) != run.isRightToLeft() ? run.length : 0};
    int character = 0, trailing = 0;
    ScriptXtoCP(x, run.length, run.glyphCount, &clusters[run.column], &attributes[run.firstGlyph],
                displayedAdvances(run), &run.analysis, &character, &trailing);
    const int length = run.length;
    // Uniscribe answers -1 or the run's length for an `x` outside the run.
    return {std::clamp(character, 0, length - 1), std::clamp(character + trailing, 0, length)};
}

Extent ShapedLine::extentOf(const Run& run, Index first, Index last) const {
    first = std::max(first, run.column);
    last = std::min(last, run.end());
    if (first >= last)
        return {run.x, run.x};
    const int from = positionToX(run, first - run.column, false), to = positionToX(run, last - 1 - run.column, true);
    // In a right-to-left run the leading side is the right one, so `from` exceeds `to`.
    return {run.x + std::min(from, to), run.x + std::max(from, to)};
}

const int* ShapedLine::displayedAdvances(const Run& run) const {
    return &(run.justified ? justifiedAdvances : advances)[run.firstGlyph];
}

} // namespace tessaline::layout
