// The commands that search with the searchers of the document's session.
#pragma once

#include "tessaline/kernel/position.hpp"
#include "tessaline/searcher/text_searcher.hpp"
#include "tessaline/texteditor/command.hpp"

#include <cstddef>
#include <utility>

namespace tessaline::searcher {
class IIncrementalSearchCallback;
class IInteractiveReplacementCallback;
} // namespace tessaline::searcher

namespace tessaline::texteditor::commands {

/// Selects the next match, or with a prefix of n the last one of the next n; false when there is none.
class FindNextCommand : public Command {
public:
    FindNextCommand(viewers::TextViewer& target, Direction direction) : Command(target), direction_(direction) {}
    bool perform() override;

private:
    Direction direction_;
};

/// Starts an incremental search, or takes a running one to its next match.
class IncrementalFindCommand : public Command {
public:
    IncrementalFindCommand(viewers::TextViewer& target, searcher::TextSearcher::PatternType type, Direction direction,
                           searcher::IIncrementalSearchCallback* callback = nullptr)
        : Command(target), type_(type), direction_(direction), callback_(callback) {}
    bool perform() override;

private:
    searcher::TextSearcher::PatternType type_;
    Direction direction_;
    searcher::IIncrementalSearchCallback* callback_;
};

/// Marks the matching lines from the selection's beginning on. An empty region means the accessible region.
class BookmarkMatchLinesCommand : public Command {
public:
    explicit BookmarkMatchLinesCommand(viewers::TextViewer& target, const kernel::Region& region = {})
        : Command(target), region_(region) {}
    bool perform() override;
    /// Has the command start at the beginning of its region, wherever the selection is.
    BookmarkMatchLinesCommand& includeLinesBeforeSelection() noexcept {
        startsAtSelection_ = false;
        return *this;
    }
    Index numberOfMarkedLines() const noexcept { return numberOfMarkedLines_; }

private:
    kernel::Region region_;
    bool startsAtSelection_ = true;
    Index numberOfMarkedLines_ = 0;
};

/// Replaces every match, asking the callback about each when there is one. The selection follows the edits.
class ReplaceAllCommand : public Command {
public:
    ReplaceAllCommand(viewers::TextViewer& target, bool onlySelection, String replacement,
                      searcher::IInteractiveReplacementCallback* callback = nullptr)
        : Command(target), onlySelection_(onlySelection), replacement_(std::move(replacement)), callback_(callback) {}
    bool perform() override;
    /// Also tells how far a run got that ended in an exception.
    std::size_t numberOfReplacements() const noexcept { return numberOfReplacements_; }

private:
    bool onlySelection_;
    String replacement_;
    searcher::IInteractiveReplacementCallback* callback_;
    std::size_t numberOfReplacements_ = 0;
};

} // namespace tessaline::texteditor::commands
