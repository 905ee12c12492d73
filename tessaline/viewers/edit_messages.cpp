/*
 * Maps the messages of an edit control onto the viewer: the text messages read or replace the
 * whole document, the others run menu commands. An empty answer tells the caller that the message
 * is not one of these.
 */
#include "tessaline/viewers/edit_messages.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/menu_commands.hpp"
#include "tessaline/viewers/text_viewer.hpp"

namespace tessaline::viewers {

namespace {

/// Reads no more of the document than fits, and answers the length copied.
std::size_t copyText(const kernel::Document& document, Char* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0)
        return 0;
    std::size_t length = 0;
    // One place is kept for the terminator. With a capacity of 5 and the lines "ab" and "cd", "ab"
    // and the line break fill four places, the loop stops, and the zero goes into the fifth.
    const auto append = [&](StringView text) { length += text.copy(buffer + length, capacity - 1 - length); };
    for (Index line = 0; line < document.numberOfLines() && length + 1 < capacity; ++line) {
        if (line > 0)
            append(L"\r\n");
        append(document.line(line));
    }
    buffer[length] = L'\0';
    return length;
}

void replaceText(TextViewer& viewer, const Char* text) {
    // Selecting everything first makes the replacement cover the whole document; a null text
    // empties it.
    performMenuCommand(viewer, COMMAND_SELECT_ALL);
    try {
        replaceSelection(viewer.caret(), text != nullptr ? text : L"");
    } catch (const kernel::DocumentCantChangeException&) {
        viewer.beep();
    }
}

} // namespace

std::optional<LRESULT> processEditMessage(TextViewer& viewer, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETTEXT:
        return copyText(viewer.document(), reinterpret_cast<Char*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        // Counts two characters for a line break, as copyText writes them, and leaves out the
        // terminator.
        return viewer.document().length(kernel::Newline::CR_LF);
    case WM_SETTEXT:
        replaceText(viewer, reinterpret_cast<const Char*>(lParam));
        return 0;
    case WM_CLEAR:
        performMenuCommand(viewer, GetKeyState(VK_SHIFT) < 0 ? COMMAND_CUT : COMMAND_DELETE);
        return 0;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_UNDO:
        // These message numbers serve directly as command identifiers.
        performMenuCommand(viewer, message);
        return 0;
    default:
        return std::nullopt;
    }
}

} // namespace tessaline::viewers
