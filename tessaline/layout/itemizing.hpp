// Cuts a line into runs of one script, one direction and one style.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/presentation/text_style.hpp"

#include <span>

namespace tessaline::layout {

struct LayoutSettings;
struct ShapedLine;

/// Gives an empty `line` its text, styles and runs.
void itemize(ShapedLine& line, StringView text, std::span<const presentation::StyledSegment> segments,
             const LayoutSettings& settings);

} // namespace tessaline::layout
