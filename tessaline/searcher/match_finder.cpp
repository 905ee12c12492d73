/*
 * Runs a literal or a regular expression over a stretch of a document and lets through only
 * matches whose two ends meet the whole-match condition. `first` takes candidates from
 * `firstCandidate` and steps past those that `isWhole` refuses; `last` searches backward directly
 * for a literal, but for an expression it repeats `first` from earlier and earlier places. The
 * matcher keeps the state of its latest find, so `expand` must be called before the next search.
 */
#include "tessaline/searcher/match_finder.hpp"

#include "tessaline/kernel/document_character_iterator.hpp"
#include "tessaline/regex/positions.hpp"
#include "tessaline/text/break_iterator.hpp"

namespace tessaline::searcher::internal {

using kernel::Position;
using kernel::Region;
using regex::internal::following;
using regex::internal::retreat;

MatchFinder::MatchFinder(const kernel::Document& document, std::shared_ptr<const LiteralPattern> literal,
                         const regex::Pattern* expression, TextSearcher::WholeMatch wholeMatch)
    : document_(document), literal_(std::move(literal)), wholeMatch_(wholeMatch) {
    if (expression != nullptr) {
        matcher_ = expression->matcher(document);
        // A search often starts in the middle of a line. With these bounds `^` does not match
        // merely because the region begins there, and lookarounds can see the text outside it.
        matcher_->useAnchoringBounds(false).useTransparentBounds(true);
    }
}

std::optional<Region> MatchFinder::first(Position from, Position limit, bool afterEmptyMatch) {
    while (from <= limit) {
        const std::optional<Region> match = firstCandidate(from, limit, afterEmptyMatch);
        if (!match || isWhole(*match))
            return match;
        // Goes one character past the start of the refused match, not to its end, so that a
        // candidate overlapping it is still tried.
        from = following(document_, std::max(from, match->first));
        afterEmptyMatch = false;
    }
    return std::nullopt;
}

std::optional<Region> MatchFinder::last(Position from, Position latestStart, Position limit) {
    if (literal_ != nullptr) {
        while (from < limit) {
            const std::optional<Region> match = literal_->search(document_, {from, limit}, Direction::BACKWARD);
            if (!match || (match->first <= latestStart && isWhole(*match)))
                return match;
            // Pulls in the end by one character only, so overlapping matches get their turn: for
            // "aa" in "aaaa", refusing 2 to 4 leads to 1 to 3.
            limit = retreat(document_, match->second, 1);
        }
        return std::nullopt;
    }
    // The engine is fast only forward. Each round starts eight times further back, so the repeated work stays small;
    // the first looks one character back, where the match that continues a backward search mostly begins.
    Position roundStart = latestStart;
    for (std::size_t distance = 1;; distance *= 8) {
        // With `latestStart` 100 characters after `from`, the rounds start at 99, 91, 27 and then
        // at `from` itself.
        roundStart = std::max(from, retreat(document_, roundStart, distance));
        std::optional<Region> latest;
        for (Position at = roundStart; at <= latestStart; at = following(document_, std::max(at, latest->first))) {
            const std::optional<Region> match = first(at, limit, false);
            if (!match || match->first > latestStart)
                break;
            latest = match;
        }
        if (latest || roundStart == from)
            return latest;
    }
}

std::optional<String> MatchFinder::expand(StringView replacement) {
    return matcher_ != nullptr ? std::optional(matcher_->replaceInplace(replacement)) : std::nullopt;
}

std::optional<Region> MatchFinder::firstCandidate(Position from, Position limit, bool afterEmptyMatch) {
    if (literal_ != nullptr)
        return literal_->search(document_, {from, limit}, Direction::FORWARD);
    if (matcher_ == nullptr)
        return std::nullopt;
    matcher_->region(from, limit);
    if (afterEmptyMatch)
        matcher_->skipEmptyMatch();
    if (!matcher_->find())
        return std::nullopt;
    return Region(matcher_->start(), matcher_->end());
}

bool MatchFinder::isWhole(const Region& match) const {
    using enum text::AbstractWordBreakIterator::Component;
    // Only the ends are tested, so a match may span several words. With `WORD`, "cat" in "concat"
    // is refused: it ends where a word ends but does not begin where one starts.
    return wholeMatch_ == TextSearcher::WholeMatch::NONE ||
           (isBoundary(match.first, START_OF_WORD) && isBoundary(match.second, END_OF_WORD));
}

bool MatchFinder::isBoundary(Position at, unsigned wordComponent) const {
    const kernel::DocumentCharacterIterator place(document_, at);
    if (wholeMatch_ == TextSearcher::WholeMatch::GRAPHEME_CLUSTER)
        return text::GraphemeBreakIterator(place).atBoundary(place);
    return text::WordBreakIterator(place, wordComponent, kernel::identifierClassifierAt(document_, at))
        .atCountedBoundary(place);
}

} // namespace tessaline::searcher::internal
