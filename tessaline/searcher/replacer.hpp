// One run of replace-all, with or without questions.
#pragma once

#include "tessaline/kernel/point.hpp"
#include "tessaline/searcher/match_finder.hpp"

#include <cstdint>
#include <vector>

namespace tessaline::searcher::internal {

class Replacer {
public:
    Replacer(kernel::Document& document, MatchFinder finder, StringView replacement);

    /// Answers the number of replacements.
    std::size_t run(const kernel::Region& scope, IInteractiveReplacementCallback* callback);

private:
    using Action = IInteractiveReplacementCallback::Action;

    struct Match {
        kernel::Region region;
        /// None when the replacement goes in as it stands.
        std::optional<String> expansion;
    };

    /// What it takes to go back to a replacement that was asked about.
    struct Step {
        Match match;
        kernel::Position scopeEnd, insertedEnd;
        std::size_t numberOfMatches;
        /// The replaced text, when the replacement is not an undo unit of its own.
        std::optional<String> original;
    };

    void replaceMatches(kernel::Position from, IInteractiveReplacementCallback* callback);
    std::optional<Match> find(kernel::Position from, bool afterEmptyMatch);
    std::optional<Match> findAfter(const kernel::Region& match);
    Action ask(IInteractiveReplacementCallback& callback, Match& match);
    kernel::Position replace(const Match& match, std::optional<Match>& next);
    void replaceUndoably(const Match& match, std::optional<Match>& next);
    Match undo();

    kernel::Document& document_;
    /// Tells whether the document survived a question.
    kernel::Point watch_;
    MatchFinder finder_;
    StringView replacement_;
    kernel::Position scopeEnd_;
    std::vector<Step> steps_;
    std::size_t numberOfMatches_ = 0, numberOfReplacements_ = 0;
};

} // namespace tessaline::searcher::internal
