// Turns a text viewer's mouse messages into calls of its mouse input strategy, and hides the cursor during typing.
#pragma once

#include "tessaline/viewers/mouse_input_strategy.hpp"

#include <memory>
#include <optional>

namespace tessaline::viewers {

class MouseInput {
public:
    explicit MouseInput(TextViewer& viewer) noexcept : viewer_(viewer) {}

    /// Null leaves the viewer without a strategy.
    void setStrategy(IMouseInputStrategy* strategy, bool delegateOwnership);
    void interruptMouseReaction(bool forKeyboardInput);
    /// Answers the message's result when it needs no default handling.
    std::optional<LRESULT> processMessage(UINT message, WPARAM wParam, LPARAM lParam);

    /// Hides the cursor, when the configuration asks for that and it is over a window of this thread.
    void vanishCursor();
    void restoreHiddenCursor() noexcept;

private:
    std::optional<LRESULT> processButtonMessage(UINT message, WPARAM wParam, LPARAM lParam);

    TextViewer& viewer_;
    IMouseInputStrategy* strategy_ = nullptr;
    std::unique_ptr<IMouseInputStrategy> ownedStrategy_;
    bool cursorVanished_ = false;
};

} // namespace tessaline::viewers
