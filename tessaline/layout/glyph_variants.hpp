// Which JIS glyph form an ideographic variation sequence names.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/layout/shaping_service.hpp"

#include <optional>

namespace tessaline::layout {

inline constexpr CodePoint FIRST_IDEOGRAPHIC_SELECTOR = 0xE0100;

/// VS17 to VS256.
constexpr bool isIdeographicSelector(CodePoint c) {
    return c >= FIRST_IDEOGRAPHIC_SELECTOR && c <= 0xE01EF;
}

/// The OpenType feature ("jp78", "jp90" or "jp04") that gives `base` the form which `selector` asks for.
std::optional<OPENTYPE_TAG> findGlyphVariantFeature(CodePoint base, CodePoint selector);

} // namespace tessaline::layout
