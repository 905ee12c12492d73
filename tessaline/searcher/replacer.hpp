// One run of replace-all, with or without questions.
#pragma once

#include "tessaline/kernel/point.hpp"
#include "tessaline/searcher/match_finder.hpp"

#include <cstdint>
#include <vector>

namespace tessaline::searcher::internal {

/// Finds every match before it replaces any, so that no pattern sees the replacements: removing "^ " would otherwise
/// strip a whole indentation.
class Replacer {
public:
    Replacer(kernel::Document& document, MatchFinder finder, StringView replacement);

    /// Answers the number of replacements.
    std::size_t run(const kernel::Region& scope, IInteractiveReplacementCallback* callback);

private:
    using Action = IInteractiveReplacementCallback::Action;

    struct Match {
        /// In the text as it was before the first replacement.
        kernel::Region region;
        /// Where in `texts_` its replacement lies.
        std::size_t textOffset, textLength;
    };

    /// How the replacements so far have moved the text that follows the last of them.
    struct Shift {
        kernel::Position operator()(kernel::Position original) const noexcept;
        kernel::Region operator()(const kernel::Region& original) const noexcept;

        kernel::Position oldEnd, newEnd;
    };

    /// What it takes to go back to a replacement that was asked about.
    struct Step {
        std::size_t match;
        /// As it was before the replacement.
        Shift shift;
        /// The replaced text, when the replacement is not an undo unit of its own.
        std::optional<String> original;
    };

    void findMatches(const kernel::Region& scope);
    void askAboutEach(IInteractiveReplacementCallback& callback);
    Action ask(IInteractiveReplacementCallback& callback);
    void replaceRest();
    void replace(std::size_t count);
    void replaceUndoably();
    void undo();
    StringView textFor(const Match& match) const;

    kernel::Document& document_;
    /// Tells whether the document survived a question.
    kernel::Point watch_;
    MatchFinder finder_;
    StringView replacement_;
    std::vector<Match> matches_;
    /// The replacement as it was given, and then its expansion for each match of an expression.
    String texts_;
    /// The match whose turn it is.
    std::size_t next_ = 0;
    Shift shift_;
    std::vector<Step> steps_;
    std::size_t numberOfReplacements_ = 0;
};

} // namespace tessaline::searcher::internal
