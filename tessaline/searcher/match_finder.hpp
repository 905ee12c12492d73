// Finds the matches of either kind of pattern that pass the whole-match condition.
#pragma once

#include "tessaline/regex/matcher.hpp"
#include "tessaline/searcher/text_searcher.hpp"

namespace tessaline::searcher::internal {

/// Serves one search or one replace-all. Without a pattern it finds nothing.
class MatchFinder {
public:
    MatchFinder(const kernel::Document& document, std::shared_ptr<const LiteralPattern> literal,
                const regex::Pattern* expression, TextSearcher::WholeMatch wholeMatch);

    /// The first match between two positions; with `afterEmptyMatch`, not an empty one at `from`.
    std::optional<kernel::Region> first(kernel::Position from, kernel::Position limit, bool afterEmptyMatch);
    /// The match between `from` and `limit` that begins last, but not after `latestStart`.
    std::optional<kernel::Region> last(kernel::Position from, kernel::Position latestStart, kernel::Position limit);
    /// A template expanded against the match that `first` has just found; none for a literal pattern.
    std::optional<String> expand(StringView replacement);

private:
    std::optional<kernel::Region> firstCandidate(kernel::Position from, kernel::Position limit, bool afterEmptyMatch);
    bool isWhole(const kernel::Region& match) const;
    /// A grapheme boundary, or a word boundary that counts for the component.
    bool isBoundary(kernel::Position at, unsigned wordComponent) const;

    const kernel::Document& document_;
    std::shared_ptr<const LiteralPattern> literal_;
    std::unique_ptr<regex::Matcher> matcher_;
    TextSearcher::WholeMatch wholeMatch_;
};

} // namespace tessaline::searcher::internal
