// What the mouse does in a text viewer unless the application says otherwise: it places the caret, selects, follows
// hyperlinks, scrolls, and drags text.
#pragma once

#include "tessaline/presentation/hyperlink.hpp"
#include "tessaline/viewers/auto_scroller.hpp"
#include "tessaline/viewers/mouse_input_strategy.hpp"
#include "tessaline/viewers/selection_extender.hpp"
#include "tessaline/viewers/text_drag_and_drop.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace tessaline::viewers {

/// Decides which gesture an event begins or belongs to. At most one is under way: each beginning cancels the others.
class DefaultMouseInputStrategy : public IMouseInputStrategy, public TextDragAndDrop {
public:
    explicit DefaultMouseInputStrategy(DragAndDropLevel level = DragAndDropLevel::WITH_HIGHLIGHTED_IMAGE)
        : TextDragAndDrop(level) {}

    void install(TextViewer& viewer) override;
    void uninstall() override;
    void captureChanged() override;
    void interruptMouseReaction(bool forKeyboardInput) override;
    bool mouseButtonInput(Button button, Action action, POINT position, UINT keyState) override;
    void mouseMoved(POINT position, UINT keyState) override;
    void mouseWheelRotated(int delta, POINT position, UINT keyState) override;
    bool showCursor(POINT position) override;

protected:
    // A derived strategy answers true for the events that it takes.
    virtual bool handleLeftButtonDoubleClick(POINT /*position*/, UINT /*keyState*/) { return false; }
    virtual bool handleRightButton(Action, POINT /*position*/, UINT /*keyState*/) { return false; }
    virtual bool handleX1Button(Action, POINT /*position*/, UINT /*keyState*/) { return false; }
    virtual bool handleX2Button(Action, POINT /*position*/, UINT /*keyState*/) { return false; }

private:
    using HyperlinkPointer = std::shared_ptr<const presentation::hyperlink::IHyperlink>;

    void cancelGestures();
    void handleLeftButtonPressed(POINT p, UINT keyState);
    void handleLeftButtonReleased(POINT p);
    bool handleLeftButtonDoubleClicked(POINT p, UINT keyState);
    void handleMiddleButton(Action action, POINT p);
    void beginLineSelection(POINT p, UINT keyState);
    void beginTextSelection(POINT p, UINT keyState);
    bool followHyperlink(POINT p);

    TextViewer* viewer_ = nullptr;
    std::optional<SelectionExtender> extender_;
    std::optional<AutoScroller> autoScroller_;
    HyperlinkPointer lastHyperlink_;  ///< The one whose tip is shown.
    std::int64_t unusedRotation_ = 0; ///< Of the wheel; `WHEEL_DELTA` makes a line.
};

} // namespace tessaline::viewers
