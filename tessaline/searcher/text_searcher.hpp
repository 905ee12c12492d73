// The find engine of an editing session: the current pattern, its options and the histories.
#pragma once

#include "tessaline/kernel/position.hpp"
#include "tessaline/regex/migemo_pattern.hpp"
#include "tessaline/searcher/literal_pattern.hpp"
#include "tessaline/searcher/replacement.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tessaline::searcher {

/// Keeps nothing that points into a document, so documents may change or go between calls. A regular expression that
/// is too much for the engine ends `search` and `replaceAll` in `regex::MatchException`.
class TextSearcher {
public:
    enum class PatternType { LITERAL, REGULAR_EXPRESSION, MIGEMO };
    /// The boundaries at which a match must begin and end.
    enum class WholeMatch { NONE, GRAPHEME_CLUSTER, WORD };

    bool hasPattern() const noexcept { return literalPattern_ != nullptr || regexPattern_ != nullptr; }
    /// The text of the current pattern, which need not be in the history; empty when there is none.
    StringView patternText() const noexcept;
    /// `LITERAL` when there is no pattern.
    PatternType type() const noexcept { return type_; }
    bool isCaseSensitive() const noexcept;
    bool usesCanonicalEquivalents() const noexcept;
    int collationWeight() const noexcept { return 15; }
    WholeMatch wholeMatch() const noexcept { return wholeMatch_; }
    void setWholeMatch(WholeMatch newValue);

    /// Replaces the pattern and, unless `dontRemember`, pushes its text to the history. Null leaves no pattern.
    void setPattern(std::unique_ptr<LiteralPattern> pattern, bool dontRemember = false);
    void setPattern(std::unique_ptr<regex::Pattern> pattern, bool dontRemember = false);
    void setPattern(std::unique_ptr<regex::MigemoPattern> pattern, bool dontRemember = false);

    /// The newest first.
    const std::vector<String>& patternHistory() const noexcept { return patternHistory_; }
    const std::vector<String>& replacementHistory() const noexcept { return replacementHistory_; }
    /// The entry of a history that is `index` places from the newest.
    const String& pattern(std::size_t index = 0) const;
    const String& replacement(std::size_t index = 0) const;
    /// Puts a text at the front of the replacement history, or else of the pattern history.
    void pushHistory(StringView text, bool replacement);
    /// Replaces one of the histories; the newest entry comes first.
    void setHistory(std::vector<String> entries, bool replacement);
    std::size_t historyLimit() const noexcept { return historyLimit_; }
    /// Never below 4.
    void setHistoryLimit(std::size_t limit);

    /// Finds the match nearest to `from` in the direction; `matchedRegion` is written only on success. A search that
    /// starts where the last one stopped does not find the same empty match again.
    bool search(const kernel::Document& document, kernel::Position from, const kernel::Region& scope,
                Direction direction, kernel::Region& matchedRegion);

    /// Replaces the matches inside the scope, asking the callback about each when there is one, and answers how many
    /// it replaced. For an expression the replacement is a template in Perl's format.
    std::size_t replaceAll(kernel::Document& document, const kernel::Region& scope, StringView replacement,
                           IInteractiveReplacementCallback* callback = nullptr);

private:
    struct LastResult {
        /// Identifies both the document and its text.
        std::uint64_t changeStamp;
        Direction direction;
        kernel::Region matchedRegion;
    };

    void adopt(PatternType type, std::unique_ptr<LiteralPattern> literal, std::unique_ptr<regex::Pattern> expression,
               bool dontRemember);

    PatternType type_ = PatternType::LITERAL;
    /// At most one is set. A replacement in progress shares it, since its callback may set another.
    std::shared_ptr<const LiteralPattern> literalPattern_;
    std::shared_ptr<const regex::Pattern> regexPattern_;
    WholeMatch wholeMatch_ = WholeMatch::NONE;
    std::optional<LastResult> lastResult_;
    std::vector<String> patternHistory_, replacementHistory_;
    std::size_t historyLimit_ = 16;
};

} // namespace tessaline::searcher
