// Which script's font to try for a run that the primary font cannot show.
#pragma once

#include "tessaline/common/types.hpp"

#include <optional>

namespace tessaline::layout {

/// The script of the first character that belongs to a particular one.
std::optional<int> scriptOfText(StringView text);

/// The script that a primary language writes its letters and digits in, for the languages with digits of their own.
std::optional<int> scriptOfLanguage(int primaryLanguage);

/// Whether a character of no particular script is at home in Chinese, Japanese and Korean fonts.
bool isCJKSymbol(Char c);

} // namespace tessaline::layout
