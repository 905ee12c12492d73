// Cuts a line into runs of one script, one direction and one style.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/presentation/text_style.hpp"

#include <optional>
#include <span>
#include <vector>

namespace tessaline::layout {

struct LayoutSettings;
struct ShapedLine;
struct ShapingRecord;
struct EarlierShaping;

/// Gives an empty `line` its text, with U+FFFD for unpaired surrogates.
void setText(ShapedLine& line, StringView text);
/// Makes `to` the text as a line laid out shows it, with U+FFFD for unpaired surrogates.
void setText(String& to, StringView text);
/// Gives a `line` that has only its text its styles and runs, taking what items it can from `earlier` (which may be
/// null), and keeping its items in `record`. `styleBefore` is in force until the first segment. The line is cut into
/// pieces where `pieceEnds` say, or where its text makes places to cut when they are none.
void itemize(ShapedLine& line, std::span<const presentation::StyledSegment> segments, const LayoutSettings& settings,
             ShapingRecord& record, const EarlierShaping* earlier, const presentation::TextStyle& styleBefore = {},
             std::span<const Index> pieceEnds = {});

/// Where `itemize` cuts a line of `text`, as shown, into pieces, up to the first cut at or after `length`.
std::vector<Index> pieceEndsThrough(StringView text, Index length);

/// What an edit left of a line as itemised before it: the pieces before the edit and after it that keep their text,
/// cuts and styles, and between them the pieces to make again.
struct KeptPieces {
    Index leading = 0;  ///< The first so many pieces of the earlier record stay as they were.
    Index trailing = 0; ///< The earlier pieces from this one on stay, moved by the edit; the count of pieces for none.
    Index middleStart = 0;         ///< Where the pieces between begin, in the line as it is now.
    std::vector<Index> middleEnds; ///< Where each of them ends.
};
/// Finds what of `earlier` the line of `text` and `segments` keeps. Answers nothing when a piece after the edit that
/// kept its text changed its styles.
std::optional<KeptPieces> findKeptPieces(StringView text, std::span<const presentation::StyledSegment> segments,
                                         const EarlierShaping& earlier);

} // namespace tessaline::layout
