// Lays a line out again where its layout before stands, making only the part that an edit changed.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/presentation/text_style.hpp"

#include <optional>
#include <span>
#include <utility>

namespace tessaline::layout {

class ILayoutInformationProvider;
struct ShapedLine;
struct ShapingRecord;

/// Lays a line out again, as `text` and `segments`, in its layout before, `line`, and that layout's `record`, which
/// nothing else may hold. The pieces of the line that kept their text and styles stay where they are, and those between
/// them are made again and put in their place; a wrapped line is wrapped again from a little before them until its
/// breaks fall where they fell before. So an edit in a long line costs about what it changed rather than the whole
/// line, and the result is what laying the line out afresh gives. Answers the sublines that may look otherwise than
/// before, as the first and one past the last: the others look as they looked, those after them as the sublines after
/// them did. Answers nothing, having changed neither, where the layout before cannot be taken from that way.
std::optional<std::pair<Index, Index>> layOutInPlace(ShapedLine& line, ShapingRecord& record,
                                                     const ILayoutInformationProvider& provider, StringView text,
                                                     std::span<const presentation::StyledSegment> segments,
                                                     int tabInterval);

} // namespace tessaline::layout
