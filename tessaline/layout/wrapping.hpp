// Breaks a shaped line into sublines.
#pragma once

#include "tessaline/common/types.hpp"

#include "rudik/win32/windows.hpp"

#include <usp10.h>

#include <span>
#include <vector>

namespace tessaline::layout {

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

} // namespace tessaline::layout
