#include "tessaline/viewers/keyboard_input.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/text/utf16.hpp"
#include "tessaline/texteditor/edit_commands.hpp"
#include "tessaline/texteditor/session.hpp"
#include "tessaline/viewers/key_table.hpp"
#include "tessaline/viewers/mouse_input.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <utility>

namespace tessaline::viewers {

std::optional<LRESULT> KeyboardInput::processMessage(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_KEYDOWN:
        if (onKeyDown(static_cast<UINT>(wParam), false))
            return 0;
        break;
    case WM_SYSKEYDOWN:
        onKeyDown(static_cast<UINT>(wParam), true);
        break;
    case WM_SYSKEYUP:
        mouse_.restoreHiddenCursor();
        mouse_.interruptMouseReaction(true);
        break;
    case WM_SYSCHAR:
        mouse_.restoreHiddenCursor();
        break;
    case WM_CHAR:
        onChar(static_cast<CodePoint>(wParam));
        break;
    case WM_UNICHAR:
        // Default handling would post the character again, as WM_CHAR.
        if (wParam != UNICODE_NOCHAR)
            onChar(static_cast<CodePoint>(wParam));
        return wParam == UNICODE_NOCHAR;
    case WM_INPUTLANGCHANGE:
        if (viewer_.hasFocus())
            announceKeyboardLayout();
        break;
    }
    return std::nullopt;
}

void KeyboardInput::announceKeyboardLayout() const {
    const texteditor::Session* const session = viewer_.document().session();
    if (session != nullptr && session->inputSequenceCheckers() != nullptr)
        session->inputSequenceCheckers()->setKeyboardLayout(GetKeyboardLayout(0));
}

bool KeyboardInput::onKeyDown(UINT key, bool alt) {
    mouse_.interruptMouseReaction(true);
    if (!handleKey(viewer_, key, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0, alt))
        return false;
    // The system has translated Ctrl+I into a tab as well, which would be the second one typed.
    MSG next;
    if (key == 'I' && PeekMessageW(&next, viewer_.peek(), WM_CHAR, WM_CHAR, PM_NOREMOVE) && next.wParam == L'\t')
        PeekMessageW(&next, viewer_.peek(), WM_CHAR, WM_CHAR, PM_REMOVE);
    return true;
}

void KeyboardInput::onChar(CodePoint c) {
    const CodePoint previous = std::exchange(previous_, c);
    if (text::utf16::isHighSurrogate(previous) && text::utf16::isLowSurrogate(c))
        c = text::utf16::decodeSurrogatePair(previous, c);
    if (text::utf16::isSurrogate(c) || c > text::MAXIMUM_CODE_POINT)
        return;
    if (texteditor::commands::CharacterInputCommand(viewer_, c).execute())
        mouse_.vanishCursor();
}

} // namespace tessaline::viewers
