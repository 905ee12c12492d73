/*
 * Keeps the current pattern, the whole-match condition and two histories, and builds a fresh
 * finder or replacer over the given document for each call. The setters for all kinds of pattern
 * meet in `adopt`, which swaps the pattern and records its text. `search` remembers its last match
 * in `lastResult_`, so that a search starting at the edge of that match continues instead of
 * beginning afresh. `replaceAll` and a different pattern text or type drop that memory.
 */
#include "tessaline/searcher/text_searcher.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/regex/positions.hpp"
#include "tessaline/searcher/replacer.hpp"

#include <algorithm>
#include <utility>

namespace tessaline::searcher {

namespace {

constexpr std::size_t MINIMUM_HISTORY_LIMIT = 4;

// An empty history has no entry 0 either, so asking for the newest one throws until something has
// been pushed.
const String& entryOf(const std::vector<String>& history, std::size_t index) {
    if (index >= history.size())
        throw IndexOutOfBoundsException();
    return history[index];
}

// Drops the oldest entries, which are at the back; a shorter history is not padded.
void cut(std::vector<String>& history, std::size_t limit) {
    history.resize(std::min(history.size(), limit));
}

} // namespace

bool TextSearcher::isCaseSensitive() const noexcept {
    if (literalPattern_ != nullptr)
        return literalPattern_->isCaseSensitive();
    // Without a pattern the answer is true.
    return regexPattern_ == nullptr || (regexPattern_->flags() & regex::Pattern::CASE_INSENSITIVE) == 0;
}

bool TextSearcher::usesCanonicalEquivalents() const noexcept {
    return regexPattern_ != nullptr && (regexPattern_->flags() & regex::Pattern::CANON_EQ) != 0;
}

void TextSearcher::setWholeMatch(WholeMatch newValue) {
    // Relies on `NONE` being the first enumerator and `WORD` the last; a value added outside that
    // range would be refused here.
    if (newValue < WholeMatch::NONE || newValue > WholeMatch::WORD)
        throw UnknownValueException("newValue");
    wholeMatch_ = newValue;
}

void TextSearcher::setPattern(std::unique_ptr<LiteralPattern> pattern, bool dontRemember) {
    adopt(PatternType::LITERAL, std::move(pattern), nullptr, dontRemember);
}

void TextSearcher::setPattern(std::unique_ptr<regex::Pattern> pattern, bool dontRemember) {
    adopt(PatternType::REGULAR_EXPRESSION, nullptr, std::move(pattern), dontRemember);
}

// A Migemo pattern is searched as an ordinary regular expression; only the type tells them apart.
void TextSearcher::setPattern(std::unique_ptr<regex::MigemoPattern> pattern, bool dontRemember) {
    adopt(PatternType::MIGEMO, nullptr, std::move(pattern), dontRemember);
}

const String& TextSearcher::pattern(std::size_t index) const {
    return entryOf(patternHistory_, index);
}

const String& TextSearcher::replacement(std::size_t index) const {
    return entryOf(replacementHistory_, index);
}

void TextSearcher::pushHistory(StringView text, bool replacement) {
    std::vector<String>& history = replacement ? replacementHistory_ : patternHistory_;
    // The text may be one of the entries.
    String entry(text);
    // A text that is already there moves to the front instead of appearing twice: pushing "c" to
    // a, b, c gives c, a, b.
    std::erase(history, entry);
    history.insert(history.begin(), std::move(entry));
    cut(history, historyLimit_);
}

void TextSearcher::setHistory(std::vector<String> entries, bool replacement) {
    cut(entries, historyLimit_);
    (replacement ? replacementHistory_ : patternHistory_) = std::move(entries);
}

void TextSearcher::setHistoryLimit(std::size_t limit) {
    // A limit of 2 becomes 4. Both histories are shortened at once, and raising the limit later
    // does not bring entries back.
    historyLimit_ = std::max(limit, MINIMUM_HISTORY_LIMIT);
    cut(patternHistory_, historyLimit_);
    cut(replacementHistory_, historyLimit_);
}

bool TextSearcher::search(const kernel::Document& document, kernel::Position from, const kernel::Region& scope,
                          Direction direction, kernel::Region& matchedRegion) {
    if (!scope.includes(from))
        throw kernel::BadPositionException(from);
    if (!document.region().encompasses(scope))
        throw kernel::BadRegionException(scope);
    from = kernel::clampToDocument(document, from);
    const bool forward = direction == Direction::FORWARD;
    // Taken out before the search, so that an exception from the engine leaves no result to
    // continue from.
    const std::optional<LastResult> last = std::exchange(lastResult_, std::nullopt);
    // Continuing needs the same unchanged document, the same direction and a start at the near
    // edge of the last match. Literals are left out: their matches are never empty, and the plain
    // search from that edge is enough.
    const bool continuing = regexPattern_ != nullptr && last && last->changeStamp == document.changeStamp() &&
                            last->direction == direction &&
                            from == (forward ? last->matchedRegion.second : last->matchedRegion.first);

    internal::MatchFinder finder(document, literalPattern_, regexPattern_.get(), wholeMatch_);
    std::optional<kernel::Region> match;
    if (forward) {
        // For "x*" in "ab", the search from 0 finds the empty match at 0; repeated from there, it
        // goes on to the one at 1.
        match = finder.first(from, scope.end(), continuing && last->matchedRegion.isEmpty());
    } else if (!continuing) {
        // A fresh backward search wants a match that ends at `from` or before it.
        match = finder.last(scope.beginning(), from, from);
    } else if (from > scope.beginning()) {
        // The next match must begin earlier but may reach to the end of the last one. Going
        // backward from the end of "123", `\d+` finds "3", then "23", then "123"; with `from` as
        // the limit the second would be just "2".
        match = finder.last(scope.beginning(), regex::internal::retreat(document, from, 1),
                            std::min(last->matchedRegion.second, scope.end()));
    }
    if (!match) {
        // Asking again from the same place must fail again, not start over with the last match.
        if (continuing)
            lastResult_ = last;
        return false;
    }
    lastResult_ = {document.changeStamp(), direction, *match};
    matchedRegion = *match;
    return true;
}

std::size_t TextSearcher::replaceAll(kernel::Document& document, const kernel::Region& scope, StringView replacement,
                                     IInteractiveReplacementCallback* callback) {
    if (document.isReadOnly())
        throw kernel::ReadOnlyDocumentException();
    if (!document.region().encompasses(scope))
        throw kernel::BadRegionException(scope);
    lastResult_.reset();
    // The caller's text may lie in the document or in the history.
    const String text(replacement);
    // The replacer keeps a view of `text`, which is declared before it and so outlives it.
    internal::Replacer replacer(document, {document, literalPattern_, regexPattern_.get(), wholeMatch_}, text);
    const std::size_t numberOfReplacements = replacer.run(scope, callback);
    // Skipped when the run ends in an exception, but done even if nothing was replaced.
    pushHistory(text, true);
    return numberOfReplacements;
}

// The view points into the current pattern and lasts only as long as that pattern does.
StringView TextSearcher::patternText() const noexcept {
    if (literalPattern_ != nullptr)
        return literalPattern_->pattern();
    return regexPattern_ != nullptr ? StringView(regexPattern_->pattern()) : StringView();
}

void TextSearcher::adopt(PatternType type, std::unique_ptr<LiteralPattern> literal,
                         std::unique_ptr<regex::Pattern> expression, bool dontRemember) {
    const PatternType oldType = type_;
    // A copy, because the view would dangle once the old pattern is released below.
    const String oldText(patternText());
    literalPattern_ = std::move(literal);
    regexPattern_ = std::move(expression);
    // A null pointer from any setter ends here with no pattern, and the type falls back to
    // `LITERAL`.
    type_ = hasPattern() ? type : PatternType::LITERAL;
    // Only the same pattern can take up a search where the last one stopped.
    if (type_ != oldType || patternText() != oldText)
        lastResult_.reset();
    if (hasPattern() && !dontRemember)
        pushHistory(patternText(), false);
}

} // namespace tessaline::searcher
