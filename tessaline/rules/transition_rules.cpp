/*
 * Tests at a column whether a fixed text, or the line's end, switches the content type. The
 * pattern is folded once at construction, while `matches` folds just the slice it compares.
 * `triggers` must admit each place where `matches` could succeed, since the partitioner passes
 * over the rest.
 */
#include "tessaline/rules/transition_rules.hpp"

#include "tessaline/text/case_folding.hpp"

#include <algorithm>

namespace tessaline::rules {

using text::CaseFolding;

LiteralTransitionRule::LiteralTransitionRule(kernel::ContentTypeId contentType, kernel::ContentTypeId destination,
                                             StringView pattern, Char escapeCharacter, bool caseSensitive)
    : TransitionRule(contentType, destination),
      pattern_(caseSensitive ? String(pattern) : CaseFolding::foldSimple(pattern)),
      escapeCharacter_(escapeCharacter),
      caseSensitive_(caseSensitive) {}

Index LiteralTransitionRule::matches(StringView line, Index column) const {
    if (isEscaped(line, column))
        return 0;
    if (pattern_.empty())
        return column == line.size() ? 1 : 0;
    // Near the line's end the slice is shorter than the pattern and so compares unequal.
    const StringView text = line.substr(column, pattern_.size());
    const bool equal = caseSensitive_ ? std::ranges::equal(text, pattern_) : CaseFolding::foldSimple(text) == pattern_;
    return equal ? static_cast<Index>(text.size()) : 0;
}

TransitionRule::Triggers LiteralTransitionRule::triggers() const {
    Triggers triggers;
    if (pattern_.empty())
        return triggers.set(END_OF_LINE);
    const CodePoint first = pattern_.front();
    if (caseSensitive_)
        return triggers.set(std::min<std::size_t>(first, NON_ASCII));
    // `first` is already folded, so each candidate is folded too: a pattern that starts with `b`
    // sets both `B` and `b`.
    for (CodePoint c = 0; c < NON_ASCII; ++c)
        triggers[c] = CaseFolding::foldSimple(c) == first;
    // Some characters beyond ASCII, such as the Kelvin sign, fold into it.
    return triggers.set(NON_ASCII);
}

/// Escape characters escape each other too, so only an odd number of them counts.
bool LiteralTransitionRule::isEscaped(StringView line, Index column) const noexcept {
    // Two escape characters before the column turn the flag on and off again, so the text still
    // counts; three leave it on.
    bool escaped = false;
    for (; escapeCharacter_ != NO_ESCAPE && column != 0 && line[column - 1] == escapeCharacter_; --column)
        escaped = !escaped;
    return escaped;
}

} // namespace tessaline::rules
