#include "tessaline/searcher/replacer.hpp"

#include "tessaline/kernel/document.hpp"

#include <new>
#include <utility>

namespace tessaline::searcher::internal {

using kernel::Position;
using kernel::Region;

Replacer::Replacer(kernel::Document& document, MatchFinder finder, StringView replacement)
    : document_(document), watch_(document), finder_(std::move(finder)), replacement_(replacement) {
    watch_.adaptToDocument(false);
}

std::size_t Replacer::run(const Region& scope, IInteractiveReplacementCallback* callback) {
    using Rejected = kernel::IDocumentInput::ChangeRejectedException;
    if (callback != nullptr)
        callback->replacementStarted(document_, scope);
    scopeEnd_ = kernel::clampToDocument(document_, scope.end());
    try {
        replaceMatches(scope.beginning(), callback);
    } catch (const Rejected& cause) {
        throw ReplacementInterruptedException<Rejected>(cause, numberOfReplacements_);
    } catch (const std::bad_alloc& cause) {
        throw ReplacementInterruptedException<std::bad_alloc>(cause, numberOfReplacements_);
    }
    if (callback != nullptr)
        callback->replacementEnded(numberOfMatches_, numberOfReplacements_);
    return numberOfReplacements_;
}

void Replacer::replaceMatches(Position from, IInteractiveReplacementCallback* callback) {
    for (std::optional<Match> match = find(from, false); match;) {
        ++numberOfMatches_;
        const Action action = callback != nullptr ? ask(*callback, *match) : Action::REPLACE;
        if (action == Action::EXIT)
            return;
        // The next match is found before this one is replaced, or removing "^ " would strip a whole indentation.
        std::optional<Match> next = action != Action::REPLACE_AND_EXIT ? findAfter(match->region) : std::nullopt;
        if (callback == nullptr)
            replace(*match, next);
        else if (action != Action::SKIP)
            replaceUndoably(*match, next);
        if (action == Action::REPLACE_ALL)
            callback = nullptr;
        match = std::move(next);
    }
}

std::optional<Replacer::Match> Replacer::find(Position from, bool afterEmptyMatch) {
    const std::optional<Region> region = finder_.first(from, scopeEnd_, afterEmptyMatch);
    if (!region)
        return std::nullopt;
    return Match{*region, finder_.expand(replacement_)};
}

std::optional<Replacer::Match> Replacer::findAfter(const Region& match) {
    return match.second < scopeEnd_ ? find(match.second, match.isEmpty()) : std::nullopt;
}

/// Asks until the answer is not `UNDO`; `match` becomes the one that the answer is about.
Replacer::Action Replacer::ask(IInteractiveReplacementCallback& callback, Match& match) {
    for (;;) {
        const std::uint64_t stamp = document_.changeStamp();
        const Action action = callback.queryReplacementAction(match.region, !steps_.empty());
        if (watch_.isDocumentDisposed() || document_.changeStamp() != stamp)
            return Action::EXIT;
        if (action != Action::UNDO)
            return action;
        if (!steps_.empty())
            match = undo();
    }
}

/// Moves the next match and the end of the scope along, and answers the end of the new text.
Position Replacer::replace(const Match& match, std::optional<Match>& next) {
    const Position oldEnd = match.region.second;
    Position newEnd = oldEnd;
    document_.replace(match.region, match.expansion ? StringView(*match.expansion) : replacement_, &newEnd);
    ++numberOfReplacements_;
    const auto follow = [&](Position& at) {
        if (at.line == oldEnd.line)
            at.column = at.column - oldEnd.column + newEnd.column;
        at.line = at.line - oldEnd.line + newEnd.line;
    };
    follow(scopeEnd_);
    if (next) {
        follow(next->region.first);
        follow(next->region.second);
    }
    return newEnd;
}

void Replacer::replaceUndoably(const Match& match, std::optional<Match>& next) {
    Step step{match, scopeEnd_, {}, numberOfMatches_, kernel::regionText(document_, match.region)};
    document_.insertUndoBoundary();
    const std::size_t units = document_.numberOfUndoableChanges();
    step.insertedEnd = replace(match, next);
    // There is no new unit inside a compound change, without recording, or when nothing replaced nothing.
    if (!document_.isCompoundChanging() && document_.numberOfUndoableChanges() > units)
        step.original.reset();
    steps_.push_back(std::move(step));
}

Replacer::Match Replacer::undo() {
    Step step = std::move(steps_.back());
    steps_.pop_back();
    if (step.original)
        document_.replace({step.match.region.first, step.insertedEnd}, *step.original);
    else if (!document_.undo())
        throw kernel::DocumentAccessViolationException();
    scopeEnd_ = step.scopeEnd;
    numberOfMatches_ = step.numberOfMatches;
    --numberOfReplacements_;
    return std::move(step.match);
}

} // namespace tessaline::searcher::internal
