// Turns the runs of a line into placed glyphs, each run in the font that shows it best.
#pragma once

#include "tessaline/layout/layout_settings.hpp"

#include "rudik/win32/windows.hpp"

#include <usp10.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rudik::win32::gdi {
class DC;
}

namespace tessaline::layout {

class ILayoutInformationProvider;
struct ShapedLine;

/// What the shaping of a run depended on besides its text and the fonts.
struct ShapingInput {
    bool operator==(const ShapingInput& other) const;

    SCRIPT_ANALYSIS analysis = {};
    bool bold = false;
    bool italic = false;
    std::optional<int> fallbackScript; ///< Of the last run before it that needed the font of its own script.
};

/// A line as it was shaped, before variation selectors, wrapping and arranging changed it. A later layout of the line
/// takes from it the runs whose text and inputs are the same, rather than shaping them again.
struct ShapingRecord {
    struct Entry {
        ShapingInput input;
        std::optional<int> fallbackScriptAfter;
    };

    std::shared_ptr<const ShapedLine> line;
    std::vector<Entry> entries; ///< For each of its runs.
    const ILayoutInformationProvider* provider = nullptr;
    std::uint64_t fontGeneration = 0;
    LayoutSettings settings;
};

/// Gives an itemised `line` its glyphs, and each run but the tabs its width, taking what it can from `previous`, an
/// earlier layout of the same line or null. Characters that no font has come out as default glyphs. Answers the
/// record of the shaping, but for its `line`.
ShapingRecord shape(ShapedLine& line, const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc,
                    const ShapingRecord* previous);

/// Gives the last character of each run before an ideographic variation selector the form that the selector asks for.
void applyVariationSelectors(ShapedLine& line, const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc);

} // namespace tessaline::layout
