// A font together with what the shaping service has learnt about it.
#pragma once

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/gdi/objects.hpp"

#include <usp10.h>

#include <optional>

namespace tessaline::layout {

/// Filling a shaping cache is slow, so all the runs in one font share one.
class ShapingFont {
public:
    explicit ShapingFont(const LOGFONTW& description) : font_(rudik::win32::gdi::Font::create(description)) {}
    ShapingFont(const ShapingFont&) = delete;
    ShapingFont& operator=(const ShapingFont&) = delete;
    ~ShapingFont() { ScriptFreeCache(&cache_); }

    HFONT handle() const { return font_.get(); }
    SCRIPT_CACHE* cache() { return &cache_; }
    /// A context that measures for the screen and keeps this font selected, since selecting takes longer than shaping.
    HDC screenContext();
    /// The font must be selected into `dc`.
    const SCRIPT_FONTPROPERTIES& properties(HDC dc);

private:
    rudik::win32::gdi::Font font_;
    rudik::win32::gdi::DC screenContext_;
    SCRIPT_CACHE cache_ = nullptr;
    std::optional<SCRIPT_FONTPROPERTIES> properties_;
};

} // namespace tessaline::layout
