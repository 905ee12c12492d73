/*
 * Gives the runs of a shaped line their visual order, widths and positions, and its sublines their
 * widths and indents. For each subline arrange() reorders, expands tabs if the line does not wrap,
 * places the runs and then, if asked, justifies them and places them again. arrangeSublines() and
 * arrangeFrom() redo a part and rely on what an earlier arrangement left in the line. Indents come
 * last, since they depend on the width of the first subline.
 */
#include "tessaline/layout/arranging.hpp"

#include "tessaline/layout/layout_settings.hpp"
#include "tessaline/layout/shaped_line.hpp"

#include <algorithm>
#include <numeric>
#include <ranges>

namespace tessaline::layout {
namespace {

// Does nothing when no run goes right to left or ScriptLayout fails, so `visualOrder` must hold
// the logical order on entry.
void reorder(ShapedLine& line, Index subline) {
    const Index first = line.sublines[subline].firstRun;
    const auto runs = std::span(line.runs).subspan(first, line.runsOf(subline).size());
    if (std::ranges::none_of(runs, [](const Run& run) { return run.isRightToLeft(); }))
        return;
    std::vector<BYTE> levels;
    for (const Run& run : runs)
        levels.push_back(run.analysis.s.uBidiLevel);
    std::vector<int> order(runs.size());
    // ScriptLayout counts from the subline's first run: with `first` 4, an order of 1, 0 is stored
    // as 5, 4.
    if (SUCCEEDED(ScriptLayout(static_cast<int>(runs.size()), levels.data(), order.data(), nullptr)))
        std::ranges::transform(order, &line.visualOrder[first], [first](int run) { return first + run; });
}

// Takes the runs in order from the edge where the text starts, as a tab's width depends on all
// widths before it. With an interval of 40, a tab at 50 is 30 wide, and one at 80 takes the full
// 40.
void expandTabs(ShapedLine& line, std::ranges::range auto&& order, int tabInterval) {
    int x = 0;
    for (const Index index : order) {
        Run& run = line.runs[index];
        if (run.kind == Run::Kind::TAB)
            run.width = tabInterval - x % tabInterval;
        x += run.width;
    }
}

/// Widens a run's glyphs in proportion, for when the shaping service does not stretch it.
void scaleAdvances(ShapedLine& line, const Run& run, int width) {
    int x = 0, scaledX = 0;
    for (int& advance : std::span(line.advances).subspan(run.firstGlyph, run.glyphCount)) {
        x += advance;
        // Rounds the running total, not each advance: advances 5, 5, 5 taken from 15 to 20 become
        // 7, 6, 7, which add up to 20 exactly.
        advance = MulDiv(x, width, run.width) - scaledX;
        scaledX += advance;
    }
}

void stretch(ShapedLine& line, Run& run, int width) {
    constexpr int MINIMUM_KASHIDA = 2;
    if (run.glyphCount != 0 && width != run.width) {
        int* const justified = &line.justifiedAdvances[run.firstGlyph];
        // A result that misses the wanted width by even one unit is refused, and the run's own
        // advances are scaled instead.
        run.justified = SUCCEEDED(ScriptJustify(&line.attributes[run.firstGlyph], &line.advances[run.firstGlyph],
                                                run.glyphCount, width - run.width, MINIMUM_KASHIDA, justified)) &&
                        std::accumulate(justified, justified + run.glyphCount, 0) == width;
        if (!run.justified)
            scaleAdvances(line, run, width);
    }
    // Set last, since scaleAdvances() divides by the old width.
    run.width = width;
}

void placeRuns(ShapedLine& line, Index subline) {
    int x = 0;
    for (const Index index : line.runsOf(subline)) {
        line.runs[index].x = x;
        x += line.runs[index].width;
    }
    line.sublines[subline].width = x;
}

void justify(ShapedLine& line, Index subline) {
    const int naturalWidth = line.sublines[subline].width;
    if (naturalWidth <= 0 || naturalWidth >= line.wrapWidth)
        return;
    // Scaling the edges rather than the widths keeps rounding errors from adding up.
    const auto scale = [&](int x) { return MulDiv(x, line.wrapWidth, naturalWidth); };
    line.justifiedAdvances.resize(line.advances.size());
    for (const Index index : line.runsOf(subline)) {
        Run& run = line.runs[index];
        // Needs the places from placeRuns(). Three runs of 30 in a wrap width of 100 get edges at
        // 33, 67 and 100, so they become 33, 34 and 33 wide.
        stretch(line, run, scale(run.x + run.width) - scale(run.x));
    }
    placeRuns(line, subline);
}

bool startsAtRight(const LayoutSettings& settings) {
    return settings.alignment == Alignment::ALIGN_RIGHT ||
           (settings.alignment == Alignment::ALIGN_CENTER && settings.isRightToLeft());
}

/// Indents every subline from the first, and finds the widest.
void indentSublines(ShapedLine& line, const LayoutSettings& settings) {
    line.longestSublineWidth = 0;
    for (Subline& subline : line.sublines) {
        // The first subline is the reference and passes 0; if it is 300 wide, one of 200 passes
        // 100.
        subline.indent = settings.indentFor(line.sublines.front().width - subline.width);
        line.longestSublineWidth = std::max(line.longestSublineWidth, subline.width);
    }
}

} // namespace

void arrange(ShapedLine& line, const LayoutSettings& settings, int tabInterval) {
    line.rightToLeftRuns = static_cast<Index>(std::ranges::count_if(line.runs, &Run::isRightToLeft));
    reserveRoom(line.visualOrder, line.runs.size());
    line.visualOrder.resize(line.runs.size());
    std::iota(line.visualOrder.begin(), line.visualOrder.end(), 0);
    const bool wraps = line.wrapWidth >= 0;
    for (Index i = 0; i < line.sublines.size(); ++i) {
        if (line.rightToLeftRuns != 0)
            reorder(line, i);
        // Text that starts at the right has its tabs measured from there, so the runs are walked
        // from last to first.
        if (!wraps && startsAtRight(settings))
            expandTabs(line, std::views::reverse(line.visualOrder), tabInterval);
        else if (!wraps)
            expandTabs(line, line.visualOrder, tabInterval);
        placeRuns(line, i);
        if (wraps && settings.justifiesLines)
            justify(line, i);
    }
    indentSublines(line, settings);
}

void arrangeSublines(ShapedLine& line, const LayoutSettings& settings, Index first, Index end) {
    for (Index i = first; i < end; ++i) {
        if (line.rightToLeftRuns != 0)
            reorder(line, i);
        placeRuns(line, i);
    }
    indentSublines(line, settings);
}

void arrangeFrom(ShapedLine& line, const LayoutSettings& settings, int tabInterval, Index firstRun) {
    // In these cases a change further on can move earlier runs or alter their tabs. The count of
    // right-to-left runs is read here, not renewed, so it must already cover the new runs.
    if (line.wrapWidth >= 0 || line.rightToLeftRuns != 0 || startsAtRight(settings)) {
        arrange(line, settings, tabInterval);
        return;
    }
    // The runs stand in logical order, and those before the first keep their places, widths and order.
    reserveRoom(line.visualOrder, line.runs.size());
    line.visualOrder.resize(line.runs.size());
    std::iota(line.visualOrder.begin() + firstRun, line.visualOrder.end(), firstRun);
    const Run* const before = firstRun == 0 ? nullptr : &line.runs[firstRun - 1];
    int x = before ? before->x + before->width : 0;
    for (Run& run : std::span(line.runs).subspan(firstRun)) {
        if (run.kind == Run::Kind::TAB)
            run.width = tabInterval - x % tabInterval;
        run.x = x;
        x += run.width;
    }
    line.sublines.assign(1, {.width = x, .indent = settings.indentFor(0)});
    line.longestSublineWidth = x;
}

} // namespace tessaline::layout
