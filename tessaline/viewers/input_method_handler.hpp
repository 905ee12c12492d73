// A text viewer's side of the input method manager: composition, its window, and the results.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/kernel/point.hpp"

#include <optional>

namespace tessaline::viewers {

class SystemCaret;
class TextViewer;

class InputMethodHandler {
public:
    InputMethodHandler(TextViewer& viewer, SystemCaret& systemCaret) noexcept
        : viewer_(viewer), systemCaret_(systemCaret) {}

    /// Answers nothing for a message that needs default handling, or that is not the input method's.
    std::optional<LRESULT> processMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /// Puts the window of an open composition at the selection, in the viewer's font.
    void updateIMECompositionWindowPosition();
    /// Has the input method give an open composition up.
    void cancelComposition();

private:
    /// A character that the input method is composing in the document, and will replace.
    struct ComposingCharacter {
        kernel::Point place;
        Char value;
    };

    void startComposition();
    bool onComposition(Char c, LPARAM flags);
    bool takeResult(Char c);
    void composeInPlace(Char c, bool leaveCaret);
    void finishInPlace(StringView text);
    std::optional<kernel::Region> composingRegion() const;
    void reshapeCaret();

    TextViewer& viewer_;
    SystemCaret& systemCaret_;
    bool imeCompositionActivated_ = false;
    /// Outlasts the composition's end, which some input methods announce before the result.
    std::optional<ComposingCharacter> imeComposingCharacter_;
};

} // namespace tessaline::viewers
