// The commands that move the caret or change the selection.
#pragma once

#include "tessaline/texteditor/command.hpp"
#include "tessaline/viewers/visual_locations.hpp"

#include <variant>

namespace tessaline::texteditor::commands {

/// One of the motions of kernel::locations and viewers::locations.
using Motion =
    std::variant<kernel::Position (*)(const kernel::Point&), kernel::Position (*)(const kernel::Point&, Index),
                 kernel::Position (*)(const kernel::Point&, kernel::locations::CharacterUnit, Index),
                 kernel::Position (*)(const viewers::VisualPoint&),
                 kernel::Position (*)(const viewers::VisualPoint&, Index),
                 kernel::Position (*)(const viewers::VisualPoint&, kernel::locations::CharacterUnit, Index),
                 viewers::VerticalDestinationProxy (*)(const viewers::VisualPoint&, Index)>;

/// A negative prefix reverses a motion that takes a count. Throws std::invalid_argument for an unknown procedure.
class CaretMovementCommand : public Command {
public:
    CaretMovementCommand(viewers::TextViewer& target, Motion procedure, bool extendSelection = false);
    bool perform() override;

private:
    Motion procedure_;
    bool extendSelection_;
};

/// Extends the selection, making an empty one rectangular first. Takes the counted motions of viewers::locations.
class RowSelectionExtensionCommand : public Command {
public:
    RowSelectionExtensionCommand(viewers::TextViewer& target, Motion procedure);
    bool perform() override;

private:
    Motion procedure_;
};

/// Goes to the partner of the bracket after the caret, or selects both brackets and what lies between.
class MatchBracketCommand : public Command {
public:
    explicit MatchBracketCommand(viewers::TextViewer& target, bool extendSelection = false)
        : Command(target), extendSelection_(extendSelection) {}
    bool perform() override;

private:
    bool extendSelection_;
};

class EntireDocumentSelectionCreationCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

/// Selects the word at the caret. Always answers false.
class WordSelectionCreationCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

/// Closes the completion popup, aborts an incremental search and clears the selection.
class CancelCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

} // namespace tessaline::texteditor::commands
