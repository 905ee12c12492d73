// Cuts a line into runs of one script, one direction and one style.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/presentation/text_style.hpp"

#include <span>

namespace tessaline::layout {

struct LayoutSettings;
struct ShapedLine;
struct ShapingRecord;
struct EarlierShaping;

/// Gives an empty `line` its text, with U+FFFD for unpaired surrogates.
void setText(ShapedLine& line, StringView text);
/// Gives a `line` that has only its text its styles and runs, taking what items it can from `earlier` (which may be
/// null), and keeping its items in `record`.
void itemize(ShapedLine& line, std::span<const presentation::StyledSegment> segments, const LayoutSettings& settings,
             ShapingRecord& record, const EarlierShaping* earlier);

} // namespace tessaline::layout
