/*
 * Creates a font's measuring context and properties when first asked for, then keeps them for
 * later runs.
 */
#include "tessaline/layout/shaping_font.hpp"

namespace tessaline::layout {

HDC ShapingFont::screenContext() {
    if (!screenContext_) {
        screenContext_.reset(CreateCompatibleDC(nullptr));
        screenContext_.selectObject(handle());
    }
    return screenContext_.get();
}

const SCRIPT_FONTPROPERTIES& ShapingFont::properties(HDC dc) {
    if (!properties_) {
        // The structure must carry its own size before Uniscribe will fill it.
        properties_.emplace().cBytes = sizeof(SCRIPT_FONTPROPERTIES);
        ScriptGetFontProperties(dc, &cache_, &*properties_);
    }
    return *properties_;
}

} // namespace tessaline::layout
