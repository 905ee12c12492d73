/*
 * Keeps a pattern, a stack of statuses and a log of operations in step while the user types and
 * jumps. Typing changes the pattern and searches again from the newest status, whereas a jump
 * pushes the current match as a new status and searches from there. Both go through `update`,
 * which hands the pattern to the text searcher, searches and then reports to the callback. As the
 * callback may end the search, code that runs after a report must not assume that the state is
 * unchanged.
 */
#include "tessaline/searcher/incremental_searcher.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/kernel/point.hpp"
#include "tessaline/text/utf16.hpp"

#include <utility>

namespace tessaline::searcher {

IncrementalSearcher::IncrementalSearcher() = default;

IncrementalSearcher::~IncrementalSearcher() {
    detach();
}

void IncrementalSearcher::start(kernel::Document& document, kernel::Position from, TextSearcher& textSearcher,
                                TextSearcher::PatternType type, Direction direction,
                                IIncrementalSearchCallback* callback) {
    end();
    origin_ = std::make_unique<kernel::Point>(document, from);
    document.addListener(*this);
    document.bookmarker().addListener(*this);
    textSearcher_ = &textSearcher;
    type_ = type;
    callback_ = callback;
    matchedRegion_ = kernel::Region(from);
    statuses_ = {{matchedRegion_, direction}};
    if (callback_ != nullptr)
        callback_->incrementalSearchStarted(document);
    // The callback may already have ended the search, in which case `reset` would throw.
    if (isRunning())
        reset();
}

void IncrementalSearcher::end() {
    if (!isRunning())
        return;
    // Detaching first makes `isRunning` false, so a nested call of `end` or `abort` returns at
    // once.
    detach();
    try {
        // Only here is the pattern remembered, so the history receives the final pattern and not
        // each step of the typing.
        if (!pattern_.empty())
            updateSearcherPattern(true);
    } catch (const regex::PatternSyntaxException&) {
        // The user has seen that the pattern is invalid; there is nothing to keep.
    }
    pattern_.clear();
    textSearcher_ = nullptr;
    // The callback is cleared before it is called, and nothing is touched afterwards, so it can
    // start a new search from within the call.
    if (IIncrementalSearchCallback* const callback = std::exchange(callback_, nullptr))
        callback->incrementalSearchCompleted();
}

void IncrementalSearcher::abort() {
    if (!isRunning())
        return;
    // The pattern is kept, so `end` still leaves it in the text searcher. The callback hears of
    // the abort first and then of the completion.
    statuses_.resize(1);
    operations_.clear();
    // The position is passed as a copy because the callback may change the statuses while it holds
    // the reference.
    if (callback_ != nullptr)
        callback_->incrementalSearchAborted(kernel::Position(statuses_.front().matchedRegion.first));
    end();
}

bool IncrementalSearcher::isRunning() const noexcept {
    return origin_ != nullptr && !origin_->isDocumentDisposed();
}

bool IncrementalSearcher::canUndo() const {
    checkRunning();
    return !operations_.empty();
}

Direction IncrementalSearcher::direction() const {
    checkRunning();
    return statuses_.back().direction;
}

const String& IncrementalSearcher::pattern() const {
    checkRunning();
    return pattern_;
}

kernel::Region IncrementalSearcher::matchedRegion() const {
    checkRunning();
    return matchedRegion_;
}

bool IncrementalSearcher::addCharacter(CodePoint c) {
    String units;
    text::utf16::append(units, c);
    return addString(units);
}

bool IncrementalSearcher::addString(StringView text) {
    checkRunning();
    if (text.empty())
        throw std::invalid_argument("Added string is empty.");
    pattern_ += text;
    // One entry for each unit, not for each call, lets `undo` take back an added string character
    // by character.
    operations_.insert(operations_.end(), text.size(), Operation::TYPE);
    return update();
}

bool IncrementalSearcher::next(Direction direction) {
    checkRunning();
    if (pattern_.empty()) {
        statuses_.back().direction = direction;
        // An empty entry must not reach `addString`, which throws for it. Without a usable entry
        // only the direction changes, and `update` reports the empty pattern.
        const std::vector<String>& history = textSearcher_->patternHistory();
        return history.empty() || history.front().empty() ? update() : addString(history.front());
    }
    // Repeating a jump that has just failed would find nothing again, so neither the search nor
    // the callback runs. The opposite direction is still tried.
    if (failedJump_ == direction)
        return false;
    statuses_.push_back({matchedRegion_, direction});
    operations_.push_back(Operation::JUMP);
    const std::size_t depth = statuses_.size();
    const bool found = update();
    // The callback has seen the direction of the jump, and may have ended the search.
    if (!found && isRunning() && statuses_.size() == depth) {
        // A failed jump leaves no trace to undo. `failedJump_` is set after `update`, which clears
        // it.
        statuses_.pop_back();
        operations_.pop_back();
        failedJump_ = direction;
    }
    return found;
}

bool IncrementalSearcher::undo() {
    if (!canUndo())
        throw IllegalStateException("Undo buffer of incremental search is empty and not undoable.");
    // The pattern is the same as before the jump, so restoring the stored region is enough and no
    // search runs.
    if (operations_.back() == Operation::JUMP) {
        operations_.pop_back();
        matchedRegion_ = statuses_.back().matchedRegion;
        statuses_.pop_back();
        failedJump_.reset();
        report(Result::FOUND);
        return true;
    }
    // A jump may have come between the two halves of a pair that arrived separately.
    const bool pair = text::utf16::endsWithPair(pattern_.data(), pattern_.data() + pattern_.size()) &&
                      operations_[operations_.size() - 2] == Operation::TYPE;
    // Removing two units after such a jump would drop its `JUMP` entry but leave its status, and
    // the two stacks would no longer correspond.
    const std::size_t units = pair ? 2 : 1;
    pattern_.resize(pattern_.size() - units);
    operations_.resize(operations_.size() - units);
    return update();
}

void IncrementalSearcher::reset() {
    checkRunning();
    operations_.clear();
    statuses_.resize(1);
    pattern_.clear();
    update();
}

void IncrementalSearcher::checkRunning() const {
    if (!isRunning())
        throw IllegalStateException("The incremental searcher is not running.");
}

void IncrementalSearcher::detach() noexcept {
    // A document that has gone can't be asked to remove listeners; then only the point is
    // released.
    if (isRunning()) {
        origin_->document().bookmarker().removeListener(*this);
        origin_->document().removeListener(*this);
    }
    origin_.reset();
}

void IncrementalSearcher::updateSearcherPattern(bool remember) {
    // Case sensitivity is read each time, so a change of the searcher's setting takes effect at
    // the next update.
    const bool caseSensitive = textSearcher_->isCaseSensitive();
    switch (type_) {
    case TextSearcher::PatternType::LITERAL:
        return textSearcher_->setPattern(std::make_unique<LiteralPattern>(pattern_, caseSensitive), !remember);
    case TextSearcher::PatternType::REGULAR_EXPRESSION: {
        const unsigned flags = regex::Pattern::MULTILINE | (caseSensitive ? 0u : regex::Pattern::CASE_INSENSITIVE);
        return textSearcher_->setPattern(regex::Pattern::compile(pattern_, flags), !remember);
    }
    case TextSearcher::PatternType::MIGEMO:
        return textSearcher_->setPattern(regex::MigemoPattern::create(pattern_, caseSensitive), !remember);
    }
}

IncrementalSearcher::Result IncrementalSearcher::search() {
    // The start is the newest status and not the current match, so a longer pattern can match at
    // the same place: after `a` is found, typing `b` can extend that match to `ab`.
    const auto [region, direction] = statuses_.back();
    if (pattern_.empty()) {
        matchedRegion_ = region;
        return Result::EMPTY_PATTERN;
    }
    const kernel::Document& document = origin_->document();
    const kernel::Region scope = document.accessibleRegion();
    // The document may have been narrowed since the search started.
    const kernel::Position from =
        std::clamp(direction == Direction::FORWARD ? region.end() : region.beginning(), scope.first, scope.second);
    // An expression is often incomplete while it is being typed, so failures become results. The
    // general handler stands last so that it can't take the regex exceptions.
    try {
        updateSearcherPattern(false);
        return textSearcher_->search(document, from, scope, direction, matchedRegion_) ? Result::FOUND
                                                                                       : Result::NOT_FOUND;
    } catch (const regex::PatternSyntaxException&) {
        return Result::REGEX_ERROR;
    } catch (const regex::MatchException&) {
        return Result::REGEX_ERROR;
    } catch (const std::runtime_error&) {
        return Result::SEARCH_ERROR;
    }
}

bool IncrementalSearcher::update() {
    // Any new search makes an earlier failed jump obsolete, since the pattern or the start may
    // differ.
    failedJump_.reset();
    const Result result = search();
    report(result);
    return result == Result::FOUND || result == Result::EMPTY_PATTERN;
}

void IncrementalSearcher::report(Result result) const {
    if (callback_ != nullptr)
        callback_->incrementalSearchPatternChanged(result, 0);
}

} // namespace tessaline::searcher
