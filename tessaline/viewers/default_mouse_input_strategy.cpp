/*
 * Turns a viewer's mouse events into gestures: the left button selects, drags or follows a
 * hyperlink, while the middle button and the wheel scroll. A left press cancels what was under way
 * and picks a gesture by what lies under the pointer; moves then feed either the selection
 * extender or the waiting drag, and the release finishes it. The extender and the auto scroller
 * exist from install to uninstall, and the button, move, wheel and cursor handlers need them, so
 * those events may come only in between.
 */
#include "tessaline/viewers/default_mouse_input_strategy.hpp"

#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/pointed_hyperlink.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <climits>

namespace tessaline::viewers {

using kernel::Position;
using kernel::locations::CharacterUnit;

namespace {

constexpr DWORD TIP_DELAY = 1000;
constexpr DWORD TIP_DURATION = 30'000;

auto hyperlinkAt(const TextViewer& viewer, POINT p, CharacterUnit unit) {
    const Position at = viewer.characterForClientXY(p, Edge::TRAILING, true, unit);
    return at != Position::NONE ? utils::getPointedHyperlink(viewer.presentation(), at) : nullptr;
}

UINT linesPerNotch(const TextViewer& viewer) {
    UINT lines = 0;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        return 3;
    // WHEEL_PAGESCROLL is the system's mark for a page per notch, not a count, so it has to be
    // turned into lines before anything is multiplied by it.
    return lines == WHEEL_PAGESCROLL ? viewer.numberOfVisibleLines() : lines;
}

bool setSystemCursor(const wchar_t* name) {
    SetCursor(LoadCursorW(nullptr, name));
    return true;
}

} // namespace

void DefaultMouseInputStrategy::install(TextViewer& viewer) {
    // Installing again starts from nothing, so the drop target of an earlier viewer is revoked
    // before the new one is registered.
    uninstall();
    extender_.emplace(viewer);
    autoScroller_.emplace(viewer);
    registerDropTarget(viewer);
    // Set last, because captureChanged and interruptMouseReaction take a non-null viewer as the
    // sign that the extender and the scroller exist.
    viewer_ = &viewer;
}

void DefaultMouseInputStrategy::uninstall() {
    revokeDropTarget();
    autoScroller_.reset();
    extender_.reset();
    lastHyperlink_.reset();
    viewer_ = nullptr;
}

void DefaultMouseInputStrategy::captureChanged() {
    if (viewer_ != nullptr)
        cancelGestures();
}

void DefaultMouseInputStrategy::interruptMouseReaction(bool) {
    if (viewer_ != nullptr)
        autoScroller_->endAutoScroll();
}

bool DefaultMouseInputStrategy::mouseButtonInput(Button button, Action action, POINT position, UINT keyState) {
    // A press that ends auto scrolling is used up by that and begins nothing else. A release is
    // let through, since it may belong to the very press that began the scrolling;
    // handleMiddleButton passes it on to the scroller.
    if (action != Action::RELEASED && autoScroller_->endAutoScroll())
        return true;
    switch (button) {
    case Button::LEFT:
        if (action == Action::DOUBLE_CLICKED)
            return handleLeftButtonDoubleClicked(position, keyState);
        if (action == Action::PRESSED)
            handleLeftButtonPressed(position, keyState);
        else
            handleLeftButtonReleased(position);
        break;
    case Button::MIDDLE:
        handleMiddleButton(action, position);
        break;
    case Button::RIGHT:
        return handleRightButton(action, position, keyState);
    case Button::X1:
        return handleX1Button(action, position, keyState);
    case Button::X2:
        return handleX2Button(action, position, keyState);
    }
    return false;
}

void DefaultMouseInputStrategy::mouseMoved(POINT position, UINT keyState) {
    autoScroller_->mouseMoved(position);
    if (extender_->isExtending())
        extender_->extendSelection(nullptr);
    else
        mouseMovedBeforeDrag(position, keyState);
}

void DefaultMouseInputStrategy::mouseWheelRotated(int delta, POINT, UINT) {
    if (autoScroller_->endAutoScroll())
        return;
    // Touchpads and fine wheels turn by less than a line at a time.
    if (unusedRotation_ * delta < 0)
        unusedRotation_ = 0;
    // At 3 lines a notch and a WHEEL_DELTA of 120, a turn of 30 adds 90, which is no line yet; a
    // second makes 180, which scrolls by -1 and leaves 60. The divisor is negative because a
    // positive turn, away from the user, goes towards the start of the document.
    unusedRotation_ += std::int64_t{delta} * linesPerNotch(*viewer_);
    const std::int64_t lines = unusedRotation_ / -WHEEL_DELTA;
    unusedRotation_ %= WHEEL_DELTA;
    viewer_->scroll(0, static_cast<int>(std::clamp<std::int64_t>(lines, -INT_MAX, INT_MAX)), true);
}

// Answers true when it has set the cursor itself, and false to leave the choice to the caller.
bool DefaultMouseInputStrategy::showCursor(POINT position) {
    const HitTestResult place = viewer_->hitTest(position);
    if (isOverRuler(place) || canDragFrom(position))
        return setSystemCursor(IDC_ARROW);
    const HyperlinkPointer link =
        place == HitTestResult::TEXT_AREA ? hyperlinkAt(*viewer_, position, CharacterUnit::UTF16_CODE_UNIT) : nullptr;
    // The branch for Control returns before lastHyperlink_ is updated, so a link first met with
    // the key down still gets its tip once the key is up. Otherwise a link's tip is asked for
    // once, not again at every move over it.
    if (link == nullptr)
        viewer_->hideToolTip();
    else if (GetAsyncKeyState(VK_CONTROL) < 0)
        return setSystemCursor(IDC_HAND);
    else if (link != lastHyperlink_)
        viewer_->showToolTip(link->getTipText(), TIP_DELAY, TIP_DURATION);
    lastHyperlink_ = link;
    return false;
}

void DefaultMouseInputStrategy::cancelGestures() {
    extender_->cancel();
    autoScroller_->cancel();
    cancelDrag();
}

void DefaultMouseInputStrategy::handleLeftButtonPressed(POINT p, UINT keyState) {
    cancelGestures();
    utils::closeCompletionProposalsPopup(*viewer_);
    texteditor::endIncrementalSearch(*viewer_);
    // The order decides: a ruler first, then text that can be dragged, then links. A Control click
    // where no link can be followed falls through to a selection by words.
    if (isOverRuler(viewer_->hitTest(p)))
        beginLineSelection(p, keyState);
    else if (canDragFrom(p))
        approachDrag(p);
    else if ((keyState & MK_CONTROL) == 0 || !followHyperlink(p))
        beginTextSelection(p, keyState);
    viewer_->setFocus();
}

void DefaultMouseInputStrategy::handleLeftButtonReleased(POINT p) {
    buttonReleasedBeforeDrag(p);
    // This comes before ReleaseCapture, which sends WM_CAPTURECHANGED. If that reaches
    // captureChanged, all gestures are cancelled, and the caret would no longer be scrolled into
    // view here.
    if (extender_->isExtending()) {
        extender_->cancel();
        utils::showPoint(viewer_->caret());
    }
    ReleaseCapture();
}

bool DefaultMouseInputStrategy::handleLeftButtonDoubleClicked(POINT p, UINT keyState) {
    texteditor::abortIncrementalSearch(*viewer_);
    // A derived strategy has the first say. After that, a double click on a ruler or outside every
    // area stays unhandled and leaves the gestures alone.
    if (handleLeftButtonDoubleClick(p, keyState))
        return true;
    const HitTestResult place = viewer_->hitTest(viewer_->getCursorPosition());
    if (isOverRuler(place) || place == HitTestResult::NOWHERE)
        return false;
    cancelGestures();
    extender_->beginByWords();
    return true;
}

void DefaultMouseInputStrategy::handleMiddleButton(Action action, POINT p) {
    if (action == Action::RELEASED) {
        autoScroller_->buttonReleased();
    } else if (action == Action::PRESSED && autoScroller_->buttonPressed(p)) {
        extender_->cancel();
        cancelDrag();
        showCursor(p);
    }
}

void DefaultMouseInputStrategy::beginLineSelection(POINT p, UINT keyState) {
    Caret& caret = viewer_->caret();
    const Position to = viewer_->characterForClientXY(p, Edge::LEADING);
    caret.endRectangleSelection();
    extender_->beginByLines((keyState & MK_SHIFT) != 0 ? caret.anchor().line() : to.line);
    extender_->extendSelection(&to);
}

void DefaultMouseInputStrategy::beginTextSelection(POINT p, UINT keyState) {
    Caret& caret = viewer_->caret();
    const Position to = viewer_->characterForClientXY(p, Edge::TRAILING);
    const bool extends = (keyState & MK_SHIFT) != 0;
    if ((keyState & MK_CONTROL) != 0) {
        // Selecting by words starts at the caret, so with Shift the caret first returns to the
        // anchor and the selection then grows from there to the clicked point.
        caret.moveTo(extends ? caret.anchor().position() : to);
        extender_->beginByWords();
    } else {
        // With Shift the caret is not moved here, which would lose the anchor that the selection
        // is to be extended from.
        if (!extends)
            caret.moveTo(to);
        extender_->beginByCharacters();
    }
    if (extends)
        extender_->extendSelection(&to);
    // The key state that comes with a mouse message has no flag for Alt, so the keyboard is asked.
    if (GetKeyState(VK_MENU) < 0)
        caret.beginRectangleSelection();
    else
        caret.endRectangleSelection();
}

/// Answers whether there was one to follow.
bool DefaultMouseInputStrategy::followHyperlink(POINT p) {
    const HyperlinkPointer link = hyperlinkAt(*viewer_, p, CharacterUnit::GRAPHEME_CLUSTER);
    // A link under the selection is not followed, and the press goes on as an ordinary one.
    if (link == nullptr || isPointOverSelection(viewer_->caret(), p))
        return false;
    link->invoke();
    return true;
}

} // namespace tessaline::viewers
