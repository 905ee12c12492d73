// Colours and the styles of text: what a presentation answers and the layout engine draws.
#pragma once

#include "tessaline/common/types.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaline::presentation {

/// A colour with 16-bit components. An invalid one, as made by default, means that the default colour applies.
struct Color {
    constexpr Color() noexcept = default;
    /// From 8-bit components.
    constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) noexcept
        : red(r << 8), green(g << 8), blue(b << 8), valid(true) {}

    static constexpr Color fromCOLORREF(std::uint32_t value) noexcept {
        return Color(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    }
    constexpr std::uint32_t asCOLORREF() const noexcept { return red >> 8 | (green >> 8) << 8 | (blue >> 8) << 16; }
    /// This colour as a COLORREF, or `fallback` when it is invalid.
    constexpr std::uint32_t asCOLORREF(std::uint32_t fallback) const noexcept {
        return valid ? asCOLORREF() : fallback;
    }
    bool operator==(const Color&) const = default;

    std::uint16_t red = 0, green = 0, blue = 0;
    bool valid = false;
};

struct Colors {
    bool operator==(const Colors&) const = default;

    Color foreground{}, background{};
};

/// How an underline or a border is drawn.
enum class StrokeStyle : std::uint32_t { NONE, SOLID, DASHED, DOTTED };

struct TextStyle {
    bool operator==(const TextStyle&) const = default;

    Colors color{};
    bool bold = false, italic = false, strikeout = false;
    StrokeStyle underlineStyle = StrokeStyle::NONE;
    Color underlineColor{};
    StrokeStyle borderStyle = StrokeStyle::NONE;
    Color borderColor{};
};

/// A style that applies from a column up to the next segment's.
struct StyledSegment {
    bool operator==(const StyledSegment&) const = default;

    Index column = 0;
    TextStyle style{};
};

/// The styles of one line.
struct LineStyle {
    /// No segments: the line is drawn in the default style.
    static const LineStyle NULL_STYLE;

    std::size_t count() const noexcept { return array.size(); }
    bool operator==(const LineStyle&) const = default;

    /// In ascending order of column. Text before the first segment has the default style.
    std::vector<StyledSegment> array;
};

inline const LineStyle LineStyle::NULL_STYLE{};

} // namespace tessaline::presentation
