// The options of a text viewer and of its vertical ruler.
#pragma once

#include "tessaline/layout/layout_settings.hpp"

#include <cstdint>

namespace tessaline::viewers {

struct TextViewerConfiguration : layout::LayoutSettings {
    /// Takes `vanishesCursor` from the system's settings.
    TextViewerConfiguration();

    /// Where invalid, the system's colours for a selection with or without the focus apply.
    presentation::Colors selectionColor;
    int leadingMargin = 5; ///< Pixels between the ruler and the start of the lines.
    int topMargin = 1;     ///< Pixels above the first line.
    bool vanishesCursor;   ///< The mouse cursor is hidden while the user types.
};

/// An invalid colour stands for the system's.
struct VerticalRulerConfiguration {
    enum class BorderStyle { NONE, SOLID, DASHED_FLAT, DASHED, DOTTED };

    struct LineNumbers {
        /// Aligns the numbers towards the text, whichever side the ruler is on.
        static constexpr layout::Alignment ALIGN_TOWARDS_TEXT{};

        bool visible = false;
        layout::Alignment alignment = ALIGN_TOWARDS_TEXT;
        std::uint32_t startValue = 1;
        std::uint8_t minimumDigits = 4;
        int leadingMargin = 6;  ///< Pixels on the side of the window's edge.
        int trailingMargin = 1; ///< Pixels on the side of the text.
        presentation::Color textColor;
        presentation::Color backgroundColor;
        presentation::Color borderColor;
        std::uint8_t borderWidth = 1;
        BorderStyle borderStyle = BorderStyle::SOLID;
        layout::DigitSubstitution digitSubstitution = layout::DigitSubstitution::USER_DEFAULT;
    };

    struct IndicatorMargin {
        bool visible = false;
        std::uint16_t width = 15;
        presentation::Color color;
        presentation::Color borderColor;
    };

    LineNumbers lineNumbers;
    IndicatorMargin indicatorMargin;
    /// The side of the window: left or right.
    layout::Alignment alignment = layout::Alignment::ALIGN_LEFT;

    bool isOnLeft() const { return alignment == layout::Alignment::ALIGN_LEFT; }
    bool hasValidMargins() const { return lineNumbers.leadingMargin >= 0 && lineNumbers.trailingMargin >= 0; }
    int indicatorMarginWidth() const { return indicatorMargin.visible ? indicatorMargin.width : 0; }
};

} // namespace tessaline::viewers
