// Which part of its text a viewer shows.
#pragma once

#include "tessaline/common/types.hpp"

#include <algorithm>

namespace tessaline::viewers {

struct ScrollAxis {
    int position = 0;
    int maximum = 0;
    int pageSize = 0;

    /// The greatest position that can be scrolled to.
    int limit() const { return std::max(maximum - std::max(pageSize, 1) + 1, 0); }
    bool operator==(const ScrollAxis&) const = default;
};

struct ScrollInfo {
    ScrollAxis horizontal; ///< In average character widths.
    ScrollAxis vertical;   ///< In visual lines.
    Index firstVisibleLine = 0;
    Index firstVisibleSubline = 0;
};

} // namespace tessaline::viewers
