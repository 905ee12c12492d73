/*
 * Finds the OpenType feature for a base character and selector by binary search in a constant
 * table with one packed key per pair.
 */
#include "tessaline/layout/glyph_variants.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

constexpr OPENTYPE_TAG JP78 = makeOpenTypeTag("jp78");
constexpr OPENTYPE_TAG JP90 = makeOpenTypeTag("jp90");
constexpr OPENTYPE_TAG JP04 = makeOpenTypeTag("jp04");

struct GlyphVariant {
    std::uint32_t key; ///< The base character, followed by one byte for the selector.
    OPENTYPE_TAG feature;
};

constexpr GlyphVariant GLYPH_VARIANTS[] = {
#include "tessaline/layout/tables/glyph_variants.inc"
};
// The binary search needs ascending keys, so a table out of order stops the build.
static_assert(std::ranges::is_sorted(GLYPH_VARIANTS, {}, &GlyphVariant::key));

} // namespace

std::optional<OPENTYPE_TAG> findGlyphVariantFeature(CodePoint base, CodePoint selector) {
    if (!isIdeographicSelector(selector))
        return std::nullopt;
    // The offset is at most 0xEF and fits the low byte: 0x4E00 with 0xE0101 gives 0x4E0001.
    const std::uint32_t key = base << 8 | (selector - FIRST_IDEOGRAPHIC_SELECTOR);
    const auto found = std::ranges::lower_bound(GLYPH_VARIANTS, key, {}, &GlyphVariant::key);
    if (found == std::end(GLYPH_VARIANTS) || found->key != key)
        return std::nullopt;
    return found->feature;
}

} // namespace tessaline::layout
