// Where to look for the characters that the primary face lacks.
#pragma once

#include "tessaline/layout/font_selector.hpp"

#include <vector>

namespace tessaline::layout {

/// The usual face of each script. `cjkLanguage` chooses that of Han and the kana.
FontSelector::FontAssociations makeDefaultAssociations(LANGID cjkLanguage);

/// The faces that the system links to a face, in order.
std::vector<String> readLinkedFaces(const String& faceName);

} // namespace tessaline::layout
