// The options that decide how lines are laid out.
#pragma once

#include "tessaline/presentation/text_style.hpp"

namespace tessaline::layout {

enum class ReadingDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT };

enum class Alignment { ALIGN_LEFT = 1, ALIGN_RIGHT, ALIGN_CENTER };

/// Which shapes the digits 0 to 9 are shown in.
enum class DigitSubstitution {
    NONE,
    NATIONAL,    ///< Those of the user's default language.
    CONTEXTUAL,  ///< Those of the user's default language, after letters of that language.
    USER_DEFAULT ///< As the user's regional settings say.
};

struct LayoutSettings {
    bool operator==(const LayoutSettings&) const = default;

    presentation::Colors color; ///< For the space round the lines; the layout engine does not read it.
    int tabWidth = 8;           ///< In average character widths.
    int lineSpacing = 0;        ///< The least gap between lines, in pixels.
    ReadingDirection readingDirection = ReadingDirection::LEFT_TO_RIGHT;
    Alignment alignment = Alignment::ALIGN_LEFT;
    int lineWrapMode = 0;  ///< 0 for no wrapping.
    int lineWrapWidth = 0; ///< In pixels; 0 for the width of the window.
    bool justifiesLines = false;
    bool shapingDisabled = false;
    bool showsShapingControls = false;
    bool inhibitsSymmetricSwapping = false;
    bool ignoresDeprecatedFormatCharacters = false; ///< U+206A to U+206F change nothing.
    DigitSubstitution digitSubstitution = DigitSubstitution::USER_DEFAULT;

    bool wrapsLines() const { return lineWrapMode != 0; }
    bool wrapsAtWindowEdge() const { return wrapsLines() && lineWrapWidth == 0; }
    bool isRightToLeft() const { return readingDirection != ReadingDirection::LEFT_TO_RIGHT; }
    /// How much of the width that a visual line leaves free lies on its left.
    int indentFor(int freeWidth) const {
        if (alignment == Alignment::ALIGN_LEFT || justifiesLines)
            return 0;
        return alignment == Alignment::ALIGN_RIGHT ? freeWidth : freeWidth / 2;
    }
};

} // namespace tessaline::layout
