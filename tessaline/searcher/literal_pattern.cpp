/*
 * Finds a literal text in a document line by line, in either direction. The constructor folds the
 * pattern if case is ignored, cuts it at line separators and builds a shift table for each
 * direction. A pattern within one line is searched with these tables, while one that spans lines
 * is compared at the single column where it could begin. Document text is folded unit by unit
 * during comparison, so columns stay those of the original line.
 */
#include "tessaline/searcher/literal_pattern.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/case_folding.hpp"
#include "tessaline/text/utf16.hpp"

#include <algorithm>
#include <stdexcept>

namespace tessaline::searcher {

using kernel::Position;
using kernel::Region;
using text::CaseFolding;
namespace utf16 = text::utf16;

namespace {

// True if the column lies between the halves of a surrogate pair; at either end of the line it is
// false.
bool splitsPair(StringView line, std::size_t column) {
    return column != 0 && utf16::startsWithPair(line.data() + column - 1, line.data() + line.size());
}

/// One unit of a line as the pattern sees it. Folding changes only the low half of a surrogate pair.
template <bool caseSensitive>
CodePoint unitAt(StringView line, std::size_t column) {
    const CodePoint unit = line[column];
    if (caseSensitive)
        return unit;
    // The whole pair has to be decoded to fold its low half: U+10400 folds to U+10428, so DC00
    // becomes DC28 while the high half D801 stays.
    if (utf16::isLowSurrogate(unit) && splitsPair(line, column))
        return 0xDC00 | (CaseFolding::foldSimple(utf16::decodeAt(line, column - 1)) & 0x3FF);
    return CaseFolding::foldSimple(unit);
}

// The caller must make sure that the pattern fits into the line at this column. The final test
// refuses matches that would begin or end inside a surrogate pair, as a pattern of a lone
// surrogate could.
template <bool caseSensitive>
bool occursAt(StringView line, std::size_t column, StringView pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (unitAt<caseSensitive>(line, column + i) != static_cast<CodePoint>(pattern[i]))
            return false;
    }
    return !splitsPair(line, column) && !splitsPair(line, column + pattern.size());
}

/// Horspool's search of the columns [first, last) of a line; answers the column of the match, or `INVALID_INDEX`.
template <bool caseSensitive>
Index findInLine(StringView line, std::ptrdiff_t first, std::ptrdiff_t last, StringView pattern, bool forward,
                 const Index* shifts) {
    // Signed arithmetic matters here: `last - length` is negative if the pattern is longer than
    // the range, and the backward loop then ends at once.
    const std::ptrdiff_t length = std::ssize(pattern);
    if (forward) {
        for (std::ptrdiff_t at = first; at + length <= last;) {
            const CodePoint unit = unitAt<caseSensitive>(line, at + length - 1);
            if (unit == static_cast<CodePoint>(pattern.back()) && occursAt<caseSensitive>(line, at, pattern))
                return static_cast<Index>(at);
            // The unit under the window's last column decides the step, whether or not the rest
            // matched. Shifts are at least 1 for a pattern within one line, so the loop advances.
            at += shifts[unit & 0xFF];
        }
    } else {
        for (std::ptrdiff_t at = last - length; at >= first;) {
            const CodePoint unit = unitAt<caseSensitive>(line, at);
            if (unit == static_cast<CodePoint>(pattern.front()) && occursAt<caseSensitive>(line, at, pattern))
                return static_cast<Index>(at);
            // Mirrors the forward case, with the unit under the window's first column deciding the
            // step.
            at -= shifts[unit & 0xFF];
        }
    }
    return INVALID_INDEX;
}

/// The match of a pattern of several lines that begins in a line: it can only be at that line's end.
template <bool caseSensitive>
std::optional<Region> matchAcrossLines(const kernel::Document& document, Index firstLine,
                                       const std::vector<String>& pieces) {
    Region match;
    for (Index i = 0; i < pieces.size(); ++i) {
        const StringView line = document.line(firstLine + i), piece = pieces[i];
        const bool isFirst = i == 0, isLast = i + 1 == pieces.size();
        // The first piece must end its line and the last must begin its line, so those lines may
        // be longer; a line between them must equal its piece. Pieces `b` and `c` match the lines
        // `ab` and `cd` from column 1 to column 1 of the next line.
        if (isFirst || isLast ? line.size() < piece.size() : line.size() != piece.size())
            return std::nullopt;
        const auto column = static_cast<Index>(isFirst ? line.size() - piece.size() : 0);
        if (!occursAt<caseSensitive>(line, column, piece))
            return std::nullopt;
        if (isFirst)
            match.first = {firstLine, column};
        match.second = {firstLine + i, static_cast<Index>(piece.size())};
    }
    return match;
}

} // namespace

LiteralPattern::LiteralPattern(StringView pattern, bool caseSensitive)
    : pattern_(pattern), caseSensitive_(caseSensitive), lines_(1) {
    if (pattern.empty())
        throw std::invalid_argument("pattern");
    // `pattern_` keeps the text as given; only the pieces are folded. A separator at the end
    // leaves an empty last piece, which matches at the start of the following line.
    for (const Char unit : caseSensitive ? pattern_ : CaseFolding::foldSimple(pattern)) {
        if (unit == text::LINE_SEPARATOR)
            lines_.emplace_back();
        else
            lines_.back() += unit;
    }
    const String& units = lines_.front();
    const auto length = static_cast<Index>(units.size());
    forwardTable_.fill(length);
    backwardTable_.fill(length);
    // Distances run downwards so that the smallest one for a repeated unit is written last. For
    // `hello` the forward table holds h 4, e 3, l 1 and the backward table e 1, l 2, o 4; other
    // entries stay 5. Units with the same low byte share an entry, which can shorten a step but
    // can't skip a match.
    for (Index distance = length; distance-- > 1;) {
        forwardTable_[units[length - 1 - distance] & 0xFF] = distance;
        backwardTable_[units[distance] & 0xFF] = distance;
    }
}

std::optional<Region> LiteralPattern::search(const kernel::Document& document, const Region& target,
                                             Direction direction) const {
    const Position first = kernel::clampToDocument(document, target.beginning());
    const Position last = kernel::clampToDocument(document, target.end());
    const bool forward = direction == Direction::FORWARD;
    return caseSensitive_ ? searchLines<true>(document, first, last, forward)
                          : searchLines<false>(document, first, last, forward);
}

template <bool caseSensitive>
std::optional<Region> LiteralPattern::searchLines(const kernel::Document& document, Position first, Position last,
                                                  bool forward) const {
    const auto lineEnds = static_cast<Index>(lines_.size() - 1);
    const Index* const shifts = (forward ? forwardTable_ : backwardTable_).data();
    for (Index step = 0; first.line + step + lineEnds <= last.line; ++step) {
        const Index line = forward ? first.line + step : last.line - lineEnds - step;
        if (lineEnds != 0) {
            const std::optional<Region> match = matchAcrossLines<caseSensitive>(document, line, lines_);
            // `matchAcrossLines` knows nothing of the target's columns, so a match that sticks out
            // at either end is refused here.
            if (match && Region(first, last).encompasses(*match))
                return match;
            continue;
        }
        const StringView text = document.line(line), pattern = lines_.front();
        // Only the first and last lines of the target are cut to its columns; lines between them
        // are searched whole.
        const Index column =
            findInLine<caseSensitive>(text, line == first.line ? first.column : 0,
                                      line == last.line ? last.column : text.size(), pattern, forward, shifts);
        if (column != INVALID_INDEX)
            return Region({line, column}, {line, column + static_cast<Index>(pattern.size())});
    }
    return std::nullopt;
}

} // namespace tessaline::searcher
