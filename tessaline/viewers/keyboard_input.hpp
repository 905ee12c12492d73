// Turns a text viewer's keyboard messages into editor commands.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/common/types.hpp"

#include <optional>

namespace tessaline::viewers {

class MouseInput;
class TextViewer;

class KeyboardInput {
public:
    KeyboardInput(TextViewer& viewer, MouseInput& mouse) noexcept : viewer_(viewer), mouse_(mouse) {}

    /// Answers the message's result when it needs no default handling.
    std::optional<LRESULT> processMessage(UINT message, WPARAM wParam);
    /// Tells the session's input sequence checkers the keyboard layout.
    void announceKeyboardLayout() const;

private:
    bool onKeyDown(UINT key, bool alt);
    void onChar(CodePoint c);

    TextViewer& viewer_;
    MouseInput& mouse_;
    CodePoint previous_ = 0; ///< The last character that arrived, which may be the first half of a pair.
};

} // namespace tessaline::viewers
