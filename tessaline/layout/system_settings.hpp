// The system's colours, languages and digit shapes, as last read.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/layout/layout_settings.hpp"

#include <usp10.h>

namespace tessaline::layout {

/// What the shaping service is told of the digits to show: how the user substitutes them, and the user's default
/// language, whose digits the national and contextual substitutions show.
struct DigitSettings {
    bool operator==(const DigitSettings& other) const;

    SCRIPT_DIGITSUBSTITUTE substitution = {};
    LANGID language = 0;
};

/// Reads the colours, the user's default language and the digit substitution again. Answers whether the digits have
/// changed, which lines laid out before show as they were.
bool updateSystemSettings();

/// As last read.
DigitSettings digitSettings();

/// The colour of a `COLOR_...` index.
COLORREF systemColor(int index);
/// `color` when it is valid, else the system colour of a `COLOR_...` index.
COLORREF colorOrSystemColor(const presentation::Color& color, int index);

/// The language of the user interface, worked out once.
LANGID userInterfaceLanguage();
/// Whether a language is Chinese, Japanese or Korean.
bool isCJKLanguage(LANGID language);
/// The language that decides which face Han characters are shown in.
LANGID userCJKLanguage();

/// Sets the bits that make the shaping service show digits as asked.
void applyDigitSubstitution(DigitSubstitution substitution, SCRIPT_CONTROL& control, SCRIPT_STATE& state);

} // namespace tessaline::layout
