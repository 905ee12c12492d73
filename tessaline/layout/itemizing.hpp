// Cuts a line into runs of one script, one direction and one style.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/presentation/text_style.hpp"

#include <span>

namespace tessaline::layout {

struct LayoutSettings;
struct ShapedLine;
struct ShapingRecord;

/// Gives an empty `line` its text, styles and runs, taking what items it can from `previous`, an earlier record of the
/// same line or null, and keeping its items in `record`.
void itemize(ShapedLine& line, StringView text, std::span<const presentation::StyledSegment> segments,
             const LayoutSettings& settings, ShapingRecord& record, const ShapingRecord* previous);

} // namespace tessaline::layout
