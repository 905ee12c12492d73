// Breaks a shaped line into sublines.
#pragma once

#include "tessaline/common/types.hpp"

#include "rudik/win32/windows.hpp"

#include <usp10.h>

#include <span>
#include <vector>

namespace rudik::win32::gdi {
class DC;
}

namespace tessaline::layout {

class ILayoutInformationProvider;
struct Run;
struct ShapedLine;

/// The break attributes of an earlier layout of a line, and where its runs that a later one reused stood in it.
struct EarlierBreaks {
    StringView text;
    std::span<const SCRIPT_LOGATTR> breaks;
    std::span<const Index> columns; ///< For each run of the later line, INVALID_INDEX for one not reused.
};

/// Breaks `line` at its wrap width, splitting the runs that cross a break, and gives the tabs their widths. `breaks`
/// gets the break attributes of its characters, copied from `earlier` (which may be null) where they stay the same.
/// Answers the runs as they were before any was split, or none when none was. The split runs are made in the room of
/// `room`, whose runs are dropped.
std::vector<Run> wrap(ShapedLine& line, int tabInterval, std::vector<SCRIPT_LOGATTR>& breaks,
                      const EarlierBreaks* earlier, std::vector<Run> room = {});

/// Where an edit replaced a part of a wrapped line: the columns `start` to `end - 1` of the line now, which were
/// `start` to `endBefore - 1` before. Of those, only `firstDifferent` to `endDifferent - 1` may show otherwise than
/// the characters they came from: the runs before and after them are those that stood there, with their widths.
struct WrappedChange {
    Index start;
    Index end;
    Index endBefore;
    Index lineEndBefore; ///< The length of the line before.
    Index firstDifferent;
    Index endDifferent;
};

/// What wrapping a line again did besides breaking it.
struct WrappedAgain {
    /// The sublines `firstChanged` to `endChanged - 1` may hold other text than before. Those before them hold what
    /// they held, and those after them what the sublines after them held.
    Index firstChanged;
    Index endChanged;
    /// The sublines whose runs were split again, to be arranged again; `INVALID_INDEX` for the line's end.
    Index firstSplit;
    Index endSplit;
};

/// The runs of a wrapped line as they were split at its breaks before an edit, and their clusters as renumbered then,
/// with how far the edit moved the glyphs and styles that followed it; no runs when none were split. Wrapping the line
/// again leaves the runs and clusters as shaped in them.
struct SplitRuns {
    std::vector<Run>& runs;
    std::vector<WORD>& clusters;
    Index glyphShift = 0;
    Index styleShift = 0;
};

/// Wraps again a line that an edit changed since it was wrapped at the same width, as `wrap` does but only from a
/// little before the change until the breaks fall where they fell before, and splits the runs again there. The line's
/// runs and clusters are those as shaped, its sublines and visual order those before the edit. `breaks` holds the
/// attributes of the characters outside the change, which gets its own.
WrappedAgain wrapAgain(ShapedLine& line, int tabInterval, std::vector<SCRIPT_LOGATTR>& breaks,
                       const WrappedChange& change, SplitRuns split);

/// The width at which the lines of `provider` wrap.
int wrapWidthOf(const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc);

} // namespace tessaline::layout
