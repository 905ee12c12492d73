/*
 * Computes the line pitch from the current font metrics and layout settings at each call.
 */
#include "tessaline/layout/layout_information_provider.hpp"

#include "tessaline/layout/font_selector.hpp"
#include "tessaline/layout/layout_settings.hpp"

#include <algorithm>

namespace tessaline::layout {

int ILayoutInformationProvider::linePitch() const {
    const FontSelector& fonts = fontSelector();
    // The larger gap counts, not the sum: height 16, leading 2 and spacing 5 give 21.
    return fonts.textHeight() + std::max(fonts.externalLeading(), layoutSettings().lineSpacing);
}

} // namespace tessaline::layout
