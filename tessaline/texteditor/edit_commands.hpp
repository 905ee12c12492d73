// The commands that change the text. They answer false when the document is read-only or its input refuses.
#pragma once

#include "tessaline/common/types.hpp"
#include "tessaline/texteditor/command.hpp"

#include <utility>

namespace tessaline::viewers {
class Caret;
}

namespace tessaline::texteditor::commands {

/// Types a character, into the pattern while an incremental search runs. Throws std::invalid_argument unless it is
/// a Unicode scalar value.
class CharacterInputCommand : public Command {
public:
    CharacterInputCommand(viewers::TextViewer& target, CodePoint c);
    bool perform() override;

private:
    CodePoint c_;
};

/// Types the character that stands below or above the caret.
class CharacterInputFromNextLineCommand : public Command {
public:
    CharacterInputFromNextLineCommand(viewers::TextViewer& target, bool fromPreviousLine)
        : Command(target), fromPreviousLine_(fromPreviousLine) {}
    bool perform() override;

private:
    bool fromPreviousLine_;
};

class TextInputCommand : public Command {
public:
    TextInputCommand(viewers::TextViewer& target, String text) : Command(target), text_(std::move(text)) {}
    bool perform() override;

private:
    String text_;
};

/// Breaks the line, or opens one above it; first of all accepts a completion proposal or ends an incremental search.
class NewlineCommand : public Command {
public:
    explicit NewlineCommand(viewers::TextViewer& target, bool insertPrevious = false)
        : Command(target), insertPrevious_(insertPrevious) {}
    bool perform() override;

private:
    bool insertPrevious_;
};

/// Deletes grapheme clusters forward and code points backward; a selection counts as one.
class CharacterDeletionCommand : public Command {
public:
    CharacterDeletionCommand(viewers::TextViewer& target, Direction direction)
        : Command(target), direction_(direction) {}
    bool perform() override;

private:
    Direction direction_;
};

class WordDeletionCommand : public Command {
public:
    WordDeletionCommand(viewers::TextViewer& target, Direction direction) : Command(target), direction_(direction) {}
    bool perform() override;

private:
    Direction direction_;
};

/// Replaces the character before the selection's end by its code point in hexadecimal.
class CharacterToCodePointConversionCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

/// Replaces the hexadecimal digits before the selection's end, and a "U+" before them, by their character.
class CodePointToCharacterConversionCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

/// Throws std::invalid_argument unless given viewers::transposeCharacters, transposeWords or transposeLines.
class TranspositionCommand : public Command {
public:
    using Procedure = bool (*)(viewers::Caret&);

    TranspositionCommand(viewers::TextViewer& target, Procedure procedure);
    bool perform() override;

private:
    Procedure procedure_;
};

class PasteCommand : public Command {
public:
    PasteCommand(viewers::TextViewer& target, bool useKillRing) : Command(target), useKillRing_(useKillRing) {}
    bool perform() override;

private:
    bool useKillRing_;
};

class UndoCommand : public Command {
public:
    enum class Result { COMPLETED, INCOMPLETE, INDETERMINATE };

    UndoCommand(viewers::TextViewer& target, bool redo) : Command(target), redo_(redo) {}
    bool perform() override;
    /// Whether the last run undid or redid all it set out to; narrowing can stop it early.
    Result lastResult() const noexcept { return lastResult_; }

private:
    bool redo_;
    Result lastResult_ = Result::INDETERMINATE;
};

class OvertypeModeToggleCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

class CompletionProposalPopupCommand : public Command {
public:
    using Command::Command;
    bool perform() override;
};

} // namespace tessaline::texteditor::commands
