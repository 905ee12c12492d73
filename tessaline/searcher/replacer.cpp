/*
 * Carries out a replace-all in two phases: `findMatches` records the matches and their texts while
 * the document is unedited, then the edits go through them from front to back. The recorded
 * positions are never rewritten; `shift_` translates them to where the text lies now. `replace`
 * advances `next_`, `shift_` and the count together, and `undo` sets all three back. Between edits
 * the callback may be asked, and a document that it changed or disposed of ends the run.
 */
#include "tessaline/searcher/replacer.hpp"

#include "tessaline/kernel/document.hpp"

#include <new>
#include <utility>

namespace tessaline::searcher::internal {

using kernel::Position;
using kernel::Region;

namespace {

/// An edit costs as much as its line is long, so the matches in a line longer than this are replaced in one edit. In
/// other lines each is an edit of its own, which leaves the points between them where they are.
constexpr Index LONG_LINE = 4096;

} // namespace

// Holds only for positions at or after `oldEnd`. Columns change just in the line where the last
// replaced match ended: with `oldEnd` (3, 7) and `newEnd` (4, 1), (3, 10) becomes (4, 4) and (5,
// 2) becomes (6, 2).
Position Replacer::Shift::operator()(Position original) const noexcept {
    return {original.line - oldEnd.line + newEnd.line,
            original.line == oldEnd.line ? original.column - oldEnd.column + newEnd.column : original.column};
}

Region Replacer::Shift::operator()(const Region& original) const noexcept {
    return {(*this)(original.first), (*this)(original.second)};
}

// `replacement` is kept as a view, so its text must outlive the run. `texts_` begins with a copy
// of it, which all matches of a literal share at offset 0.
Replacer::Replacer(kernel::Document& document, MatchFinder finder, StringView replacement)
    : document_(document),
      watch_(document),
      finder_(std::move(finder)),
      replacement_(replacement),
      texts_(replacement) {
    watch_.adaptToDocument(false);
}

std::size_t Replacer::run(const Region& scope, IInteractiveReplacementCallback* callback) {
    using Rejected = kernel::IDocumentInput::ChangeRejectedException;
    if (callback != nullptr)
        callback->replacementStarted(document_, scope);
    try {
        findMatches(scope);
        if (callback != nullptr)
            askAboutEach(*callback);
        else
            replaceRest();
    } catch (const Rejected& cause) {
        throw ReplacementInterruptedException<Rejected>(cause, numberOfReplacements_);
    } catch (const std::bad_alloc& cause) {
        throw ReplacementInterruptedException<std::bad_alloc>(cause, numberOfReplacements_);
    }
    // The first number is how many matches were dealt with, not how many were found: leaving at
    // the third of ten reports 3.
    if (callback != nullptr)
        callback->replacementEnded(next_, numberOfReplacements_);
    return numberOfReplacements_;
}

void Replacer::findMatches(const Region& scope) {
    const Position limit = kernel::clampToDocument(document_, scope.end());
    for (std::optional<Region> found = finder_.first(scope.beginning(), limit, false); found;) {
        if (const std::optional<String> expansion = finder_.expand(replacement_)) {
            // An offset rather than a view, because `texts_` may move in memory while it grows.
            matches_.push_back({*found, texts_.size(), expansion->size()});
            texts_ += *expansion;
        } else {
            matches_.push_back({*found, 0, replacement_.size()});
        }
        // After an empty match the search resumes at the same place and must not find it again. A
        // match that reaches `limit` is the last one, so "a*" in "aa" gives 0 to 2 without an
        // empty match at 2.
        found = found->second < limit ? finder_.first(found->second, limit, found->isEmpty()) : std::nullopt;
    }
}

/// Leaves `next_` past the last match that was asked about or replaced.
void Replacer::askAboutEach(IInteractiveReplacementCallback& callback) {
    while (next_ < matches_.size()) {
        const Action action = ask(callback);
        if (action == Action::SKIP || action == Action::EXIT)
            ++next_;
        else
            replaceUndoably();
        if (action == Action::REPLACE_ALL)
            replaceRest();
        else if (action == Action::EXIT || action == Action::REPLACE_AND_EXIT)
            return;
    }
}

/// Asks until the answer is not `UNDO`.
Replacer::Action Replacer::ask(IInteractiveReplacementCallback& callback) {
    for (;;) {
        // Taken anew in each round, since `undo` changes the document too.
        const std::uint64_t stamp = document_.changeStamp();
        const Action action = callback.queryReplacementAction(shift_(matches_[next_].region), !steps_.empty());
        // The recorded positions mean nothing once the callback has edited the text. Disposal is
        // tested first because a disposed document must not be asked for its stamp.
        if (watch_.isDocumentDisposed() || document_.changeStamp() != stamp)
            return Action::EXIT;
        if (action != Action::UNDO)
            return action;
        if (!steps_.empty())
            undo();
    }
}

void Replacer::replaceRest() {
    while (next_ < matches_.size()) {
        const Position end = matches_[next_].region.second;
        std::size_t last = next_ + 1;
        if (document_.lineLength(shift_(end).line) > LONG_LINE) {
            // Takes in the matches that begin in the line where the first one ends. One that runs
            // on into a later line closes the group, as the next begins beyond this line; so each
            // gap lies within a single line, as `replace` requires.
            while (last < matches_.size() && matches_[last].region.first.line == end.line)
                ++last;
        }
        replace(last - next_);
    }
}

/// Replaces the next `count` matches, with no line end between them, in one edit.
void Replacer::replace(std::size_t count) {
    StringView text = textFor(matches_[next_]);
    String joined;
    if (count > 1) {
        joined = text;
        for (std::size_t i = next_ + 1; i < next_ + count; ++i) {
            const Region gap = shift_(Region(matches_[i - 1].region.second, matches_[i].region.first));
            // The text between two matches is copied as it stands: replacing each "a" of "a1a2a"
            // by "xy" writes "xy1xy2xy" over the whole.
            joined += document_.line(gap.first.line).substr(gap.first.column, gap.second.column - gap.first.column);
            joined += textFor(matches_[i]);
        }
        text = joined;
    }
    const Region original(matches_[next_].region.first, matches_[next_ + count - 1].region.second);
    Position newEnd = shift_(original.second);
    document_.replace(shift_(original), text, &newEnd);
    // Reached only when the edit has succeeded, so a rejected one is not counted. The shift
    // relates original to present positions directly and need not be added to the previous one.
    shift_ = {original.second, newEnd};
    next_ += count;
    numberOfReplacements_ += count;
}

void Replacer::replaceUndoably() {
    // Recorded before the edit, which overwrites `next_` and `shift_` and removes the text.
    Step step{next_, shift_, kernel::regionText(document_, shift_(matches_[next_].region))};
    // Keeps the replacement from joining an earlier undo unit, so that undoing it takes back
    // nothing else.
    document_.insertUndoBoundary();
    const std::size_t units = document_.numberOfUndoableChanges();
    replace(1);
    // There is no new unit inside a compound change, without recording, or when nothing replaced nothing.
    if (!document_.isCompoundChanging() && document_.numberOfUndoableChanges() > units)
        step.original.reset();
    steps_.push_back(std::move(step));
}

void Replacer::undo() {
    const Step step = std::move(steps_.back());
    steps_.pop_back();
    // The replacement being taken back is the latest in the document, so it still ends at
    // `shift_.newEnd`; its start is found with the shift from before it.
    if (step.original)
        document_.replace({step.shift(matches_[step.match].region.first), shift_.newEnd}, *step.original);
    else if (!document_.undo())
        throw kernel::DocumentAccessViolationException();
    // Also returns over matches skipped since: after replacing match 0 and skipping 1 and 2,
    // `UNDO` at match 3 asks about match 0 again.
    next_ = step.match;
    shift_ = step.shift;
    --numberOfReplacements_;
}

StringView Replacer::textFor(const Match& match) const {
    return StringView(texts_).substr(match.textOffset, match.textLength);
}

} // namespace tessaline::searcher::internal
