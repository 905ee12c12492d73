// Selects by characters, words or lines while the left button is held, scrolling when the mouse leaves the text area.
#pragma once

#include "rudik/win32/thread_timer.hpp"
#include "tessaline/kernel/position.hpp"

namespace tessaline::viewers {

class TextViewer;

/// Each `begin` captures the mouse.
class SelectionExtender {
public:
    explicit SelectionExtender(TextViewer& viewer);

    /// Extends from the selection's anchor.
    void beginByCharacters();
    /// Selects the word at the caret, which then stays selected.
    void beginByWords();
    /// `anchorLine` stays selected.
    void beginByLines(Index anchorLine);
    bool isExtending() const noexcept { return state_ != State::NONE; }
    /// Null stands for the place of the mouse. Throws `IllegalStateException` unless an extension has begun.
    void extendSelection(const kernel::Position* to);
    /// Leaves the selection and the mouse capture as they are.
    void cancel() noexcept;

private:
    enum class State { NONE, EXTENDING_CHARACTER, EXTENDING_WORD, EXTENDING_LINE };

    void begin(State state, const kernel::Region& anchor);
    kernel::Position followMouse();
    kernel::Region wordsUpTo(const kernel::Position& to) const;
    kernel::Region linesUpTo(Index line) const;
    void scrollTowardsMouse();

    TextViewer& viewer_;
    State state_ = State::NONE;
    kernel::Region anchor_; ///< The word, or a place in the line, that stays selected.
    rudik::win32::ThreadTimer timer_;
};

} // namespace tessaline::viewers
