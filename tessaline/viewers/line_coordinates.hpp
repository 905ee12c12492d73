// Maps columns to and from the x that all lines share: the x of a line's layout plus the indent of its alignment.
#pragma once

#include "tessaline/layout/text_renderer.hpp"
#include "tessaline/viewers/viewer_geometry.hpp"

namespace tessaline::viewers {

/// The leading side of the character at a position.
int xOfPosition(const layout::TextRenderer& renderer, const kernel::Position& at);

/// The column before the grapheme cluster under `x` (the leading edge), or the boundary nearest to it (the trailing).
Index columnAt(const layout::TextRenderer& renderer, const layout::VisualLine& row, int x, Edge edge);

/// Takes a column that a hit test found at `layoutX` out of the middle of a `unit`: the shaping service's clusters
/// may be smaller than the text's.
Index snapColumn(const layout::TextRenderer& renderer, const kernel::Position& hit, int layoutX, Edge edge,
                 kernel::locations::CharacterUnit unit);

/// The end of a subline that wraps is shown on the next one, so a caret that is to stay goes one cluster back.
kernel::Position keepInSubline(const layout::TextRenderer& renderer, const layout::VisualLine& row, Index column);

} // namespace tessaline::viewers
