// Walks the word boundaries around a point.
#pragma once

#include "tessaline/kernel/document_character_iterator.hpp"
#include "tessaline/text/break_iterator.hpp"

namespace tessaline::viewers {

using WordBreaks = text::WordBreakIterator<kernel::DocumentCharacterIterator>;

/// An iterator over the whole document, with the identifier syntax of the content type at `at`.
inline WordBreaks wordBreaksAt(const kernel::Document& document, const kernel::Position& at, unsigned component) {
    return {kernel::DocumentCharacterIterator(document, at), component, kernel::identifierClassifierAt(document, at)};
}

} // namespace tessaline::viewers
