// The commands that reach a text viewer by number: from its context menu, its key table and the edit messages.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"

#include <span>

namespace tessaline::viewers {

class TextViewer;

enum MenuCommand : UINT {
    COMMAND_CUT = WM_CUT,
    COMMAND_COPY = WM_COPY,
    COMMAND_PASTE = WM_PASTE,
    COMMAND_DELETE = WM_CLEAR,
    COMMAND_UNDO = WM_UNDO,
    COMMAND_REDO = 0x8001,
    COMMAND_SELECT_ALL,
    COMMAND_SHOW_SHAPING_CONTROLS,
    COMMAND_TOGGLE_READING_DIRECTION,
    COMMAND_TOGGLE_INPUT_METHOD,
    COMMAND_TOGGLE_SOFT_KEYBOARD,
    COMMAND_RECONVERT,
    /// One command follows for each of `insertableCharacters`, in order.
    COMMAND_INSERT_FIRST_CONTROL = 0x8008,
    COMMAND_INSERT_FIRST_ANNOTATION = 0x801A,
    COMMAND_INSERT_FIRST_SPACE = 0x801D,
    COMMAND_INSERT_FIRST_NEWLINE = 0x8030,
    COMMAND_OPEN_HYPERLINK = 0x8033
};

struct InsertableCharacter {
    CodePoint codePoint;
    const Char* caption;
};

std::span<const InsertableCharacter> insertableCharacters() noexcept;

/// Answers whether `id` names a command. A refusal that the document or the clipboard throws becomes a beep.
bool performMenuCommand(TextViewer& viewer, UINT id);

} // namespace tessaline::viewers
