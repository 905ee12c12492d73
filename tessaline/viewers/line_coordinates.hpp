// Maps columns to and from the x that all lines share: the x of a line's layout plus the indent of its alignment.
#pragma once

#include "tessaline/kernel/locations.hpp"
#include "tessaline/layout/text_renderer.hpp"
#include "tessaline/presentation/presentation.hpp"

#include <utility>

namespace tessaline::viewers {

/// The leading side of the character at a position.
inline int xOfPosition(const layout::TextRenderer& renderer, const kernel::Position& at) {
    const int indent = renderer.lineIndent(at.line);
    return renderer.lineLayout(at.line).location(at.column).x + indent;
}

/// The column of the character under `x`, and the character boundary nearest to it.
inline std::pair<Index, Index> columnsAt(const layout::TextRenderer& renderer, const layout::VisualLine& row, int x) {
    const int indent = renderer.lineIndent(row.line);
    return renderer.lineLayout(row.line).offset(x - indent, static_cast<int>(row.subline) * renderer.linePitch());
}

/// The end of a subline that wraps is shown on the next one, so a caret that is to stay goes one cluster back.
inline kernel::Position keepInSubline(const layout::TextRenderer& renderer, const layout::VisualLine& row,
                                      Index column) {
    if (renderer.lineLayout(row.line).subline(column) == row.subline)
        return {row.line, column};
    return kernel::locations::moveByCharacters(renderer.presentation().document(), {row.line, column},
                                               Direction::BACKWARD, kernel::locations::CharacterUnit::GRAPHEME_CLUSTER);
}

} // namespace tessaline::viewers
