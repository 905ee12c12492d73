// Edits made at a caret. When the document refuses one, its exception passes to the caller and nothing has changed.
#pragma once

#include "tessaline/viewers/caret.hpp"

namespace tessaline::viewers {

/// Leaves an empty linear selection after the new text, and inserts no undo boundary within the edit.
/// With a rectangular selection or `rectangleInsertion`, each line of the text goes into a line of its own, at one
/// pixel column; short lines are filled with spaces up to it, and lines are added at the document's end as needed.
void replaceSelection(Caret& caret, StringView text, bool rectangleInsertion = false);
void eraseSelection(Caret& caret);
/// Replaces the selection by `count` newlines, each followed by the line's indent when `inheritIndent` is set.
void breakLine(Caret& caret, bool inheritIndent, Index count = 1);
/// Replaces the grapheme cluster after the point, which moves behind the text. Where there is no cluster, or
/// `keepNewline` protects a line's end, the text is inserted.
void overwrite(kernel::Point& p, StringView text, bool keepNewline = true);

// The transpositions answer false when there is nothing to exchange within the accessible region.
bool transposeCharacters(Caret& caret);
bool transposeWords(Caret& caret);
bool transposeLines(Caret& caret);

/// The text of an edit with a repeat count.
String repeated(StringView text, Index count);

} // namespace tessaline::viewers
