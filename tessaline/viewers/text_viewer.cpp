/*
 * Implements the text viewer window: setup, message handling, freezing, painting, and letting go
 * when the presentation ends. A window message passes `preProcessMessage` first, which answers for
 * a detached viewer and for edit messages, and then `processMessage`, which hands the rest to the
 * keyboard, the input method and the mouse in that order. Changes of size, font, configuration or
 * document meet in `updateTextArea` and `followDocument`, which bring wrapping, ruler width,
 * scroll bars and caret back into agreement. `presentation_` doubles as the life flag: once
 * `detach` has cleared it, `document()` and `textRenderer()` throw. While the viewer is frozen,
 * document changes are left for `thaw` to catch up with.
 */
#include "tessaline/viewers/text_viewer.hpp"

#include "rudik/win32/guard.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/texteditor/transient_modes.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/context_menu.hpp"
#include "tessaline/viewers/current_line_highlighter.hpp"
#include "tessaline/viewers/default_mouse_input_strategy.hpp"
#include "tessaline/viewers/edit_messages.hpp"
#include "tessaline/viewers/input_method_handler.hpp"
#include "tessaline/viewers/javascript_setup.hpp"
#include "tessaline/viewers/keyboard_input.hpp"
#include "tessaline/viewers/menu_commands.hpp"
#include "tessaline/viewers/mouse_input.hpp"
#include "tessaline/viewers/redrawer.hpp"
#include "tessaline/viewers/system_caret.hpp"
#include "tessaline/viewers/text_area_painter.hpp"
#include "tessaline/viewers/vertical_ruler_painter.hpp"
#include "tessaline/viewers/viewer_accessibility.hpp"
#include "tessaline/viewers/viewer_tool_tip.hpp"
#include "tessaline/viewers/viewport.hpp"

#include <functional>
#include <utility>

namespace tessaline::viewers {

namespace {

using layout::Alignment;
using presentation::Color;

// Serves both as the bits that `toggleReadingDirection` sets and as the mask by which
// WM_STYLECHANGED decides whether the configuration must follow.
constexpr DWORD RIGHT_TO_LEFT_STYLES = WS_EX_RIGHT | WS_EX_RTLREADING;
/// Fires once the viewer is idle after a paint that left lines laid out only as far as they were shown, or scroll bars
/// out of date. The tool tip's timer is 0.
constexpr UINT_PTR LAYOUT_TIMER = 1;

VerticalRulerConfiguration standardRuler() {
    VerticalRulerConfiguration ruler;
    ruler.indicatorMargin.visible = ruler.lineNumbers.visible = true;
    ruler.lineNumbers.textColor = ruler.lineNumbers.borderColor = Color(0, 128, 128);
    ruler.lineNumbers.backgroundColor = Color(255, 255, 255);
    ruler.lineNumbers.borderStyle = VerticalRulerConfiguration::BorderStyle::DOTTED;
    return ruler;
}

// Returns early when nothing would change, so no style messages are sent and the frame is not
// recalculated. SWP_FRAMECHANGED is needed because Windows caches frame data, and a new style
// alone would not move the scroll bar.
void setExStyleBits(TextViewer& viewer, DWORD bits, bool set) {
    const DWORD old = viewer.getExStyle(), style = set ? old | bits : old & ~bits;
    if (style == old)
        return;
    viewer.setExStyle(style);
    viewer.setPosition(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

// Turns "no result" into `handled == false`. A result of 0 still counts as handled: `answer(0,
// handled)` sets the flag and returns 0, while an empty optional clears it and also returns 0.
LRESULT answer(std::optional<LRESULT> result, bool& handled) {
    handled = result.has_value();
    return result.value_or(0);
}

} // namespace

TextViewer::TextViewer(presentation::Presentation& presentation) : TextViewer(presentation, nullptr) {}

TextViewer::TextViewer(const TextViewer& other) : TextViewer(other.presentation(), &other) {}

// Members are initialized in the order of their declaration in the class, and the order matters:
// the viewport takes the redrawer, the input method handler takes the system caret, and the
// keyboard takes the mouse input, so each of those must exist first. No window exists yet;
// `create` makes it and the parts that need one.
TextViewer::TextViewer(presentation::Presentation& presentation, const TextViewer* original)
    : ViewerGeometry(*this),
      presentation_(&presentation),
      renderer_(original != nullptr ? std::make_unique<Renderer>(original->textRenderer(), *this)
                                    : std::make_unique<Renderer>(*this)),
      redrawer_(std::make_unique<Redrawer>(*this)),
      ruler_(std::make_unique<VerticalRulerPainter>(*this, std::bind_front(&TextViewer::drawIndicatorMargin, this))),
      viewport_(std::make_unique<Viewport>(*this, *redrawer_)),
      systemCaret_(std::make_unique<SystemCaret>(*this)),
      inputMethod_(std::make_unique<InputMethodHandler>(*this, *systemCaret_)),
      mouse_(std::make_unique<MouseInput>(*this)),
      keyboard_(std::make_unique<KeyboardInput>(*this, *mouse_)),
      caret_(std::make_unique<Caret>(*this)) {
    // Registration waits until every collaborator exists, since a notification may reach any of
    // them. The presentation and document registrations are undone in `detach`.
    caret_->addListener(*this);
    caret_->addStateListener(*this);
    renderer_->addListener(*this);
    renderer_->addVisualLinesListener(*viewport_);
    presentation.addTextViewer(*this);
    document().addListener(*this);
    document().addStateListener(*this);
    document().addRollbackListener(*this);
}

TextViewer::~TextViewer() {
    detach();
}

// Lets go of everything that needs the presentation. From then on the window only gets default handling.
void TextViewer::detach() noexcept {
    // Makes a second call harmless: after `presentationDisposed` has detached the viewer, the
    // destructor comes here again and finds nothing to do.
    if (presentation_ == nullptr)
        return;
    // Runs while `presentation_` is still set, so that closing the popup and uninstalling the
    // content assistant can still reach the document.
    rudik::win32::guardRecurring("closing a text viewer", [this] {
        onDestroy();
        setContentAssistant(nullptr);
    });
    currentLineHighlighter_.reset();
    // `document()` goes through `presentation_`, so these removals have to precede the exchange at
    // the end.
    document().removeRollbackListener(*this);
    document().removeStateListener(*this);
    document().removeListener(*this);
    // The list is emptied before the points are told. A point that answers by calling
    // `removePoint` then searches an empty vector instead of changing the one being iterated.
    for (VisualPoint* const point : std::exchange(points_, {}))
        point->viewerDisposed();
    renderer_.reset();
    // The pointer is cleared before the call, so anything that comes back to the viewer during the
    // removal already finds it detached.
    std::exchange(presentation_, nullptr)->removeTextViewer(*this);
}

// CS_DBLCLKS is what makes Windows send double-click messages to the window at all.
rudik::win32::ui::WindowClass TextViewer::windowClass() {
    return {L"tessaline:text-viewer", CS_DBLCLKS | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW, IDC_IBEAM, COLOR_WINDOW};
}

// The window is created without WS_VISIBLE and shown only at the end, so it never appears half set
// up. Messages already arrive during creation, before the tool tip and the accessibility object
// exist, which is why their users check for null.
bool TextViewer::create(HWND parent, const RECT& rect, DWORD style, DWORD exStyle) {
    if (isWindow() || !CustomControl::create(parent, rect, nullptr, style & ~WS_VISIBLE, exStyle))
        return false;
    toolTip_ = std::make_unique<ViewerToolTip>(*this);
    accessibility_ = std::make_unique<ViewerAccessibility>(*this);
    // Has to follow the creation of the window, without which `setMouseInputStrategy` throws.
    setMouseInputStrategy(nullptr, true);
    setUpJavaScript(*this);
    currentLineHighlighter_ = std::make_unique<CurrentLineHighlighter>(
        *caret_, presentation::Colors{.background = Color::fromCOLORREF(layout::systemColor(COLOR_INFOBK))});
    renderer_->settingsChanged();
    const VerticalRulerConfiguration ruler = standardRuler();
    setConfiguration(nullptr, &ruler);
    if (style & WS_VISIBLE)
        show();
    return true;
}

// The presentation may also hold other implementations of `ITextViewer`; the cast leaves them out.
std::vector<TextViewer*> TextViewer::peers() const {
    std::vector<TextViewer*> viewers;
    for (presentation::ITextViewer* const viewer : presentation().textViewers()) {
        if (auto* const peer = dynamic_cast<TextViewer*>(viewer))
            viewers.push_back(peer);
    }
    return viewers;
}

const VerticalRulerConfiguration& TextViewer::verticalRulerConfiguration() const noexcept {
    return ruler_->configuration();
}

int TextViewer::verticalRulerWidth() const noexcept {
    return ruler_->width();
}

void TextViewer::setConfiguration(const Configuration* general, const VerticalRulerConfiguration* verticalRuler) {
    if (verticalRuler != nullptr) {
        // Checked before anything is changed, so an invalid ruler leaves both configurations as
        // they were, even when `general` was given too.
        const bool hasSide = verticalRuler->isOnLeft() || verticalRuler->alignment == Alignment::ALIGN_RIGHT;
        if (!hasSide || !verticalRuler->hasValidMargins())
            throw std::invalid_argument("The content of `verticalRuler' is invalid.");
        ruler_->setConfiguration(*verticalRuler);
    }
    if (general != nullptr) {
        // Mirrors the scroll position only when the text changes sides. Left to right mirrors;
        // left to centre, centre to right and left to left do not.
        const Alignment from = configuration_.alignment, to = general->alignment;
        if (from != to && from != Alignment::ALIGN_CENTER && to != Alignment::ALIGN_CENTER)
            viewport_->mirror();
        // Stored before the renderer is told and the style changes, so that code reading
        // `configuration()` in response sees the new values.
        configuration_ = *general;
        textRenderer().settingsChanged();
        // This also raises WM_STYLECHANGED, but WS_EX_LEFTSCROLLBAR is outside
        // RIGHT_TO_LEFT_STYLES, so the handler does not call back into `setConfiguration`.
        if (isWindow())
            setExStyleBits(*this, WS_EX_LEFTSCROLLBAR, to == Alignment::ALIGN_RIGHT);
    }
    redrawer_->redrawAll();
    updateTextArea();
    if (general != nullptr)
        recreateCaret();
}

// Turns the ruler directly, but the text by way of the window styles: changing them raises
// WM_STYLECHANGED, whose handler calls `followExStyle`, and that sets alignment and reading
// direction.
void TextViewer::toggleReadingDirection() {
    const bool rightToLeft = !configuration_.isRightToLeft();
    VerticalRulerConfiguration ruler = verticalRulerConfiguration();
    ruler.alignment = rightToLeft ? Alignment::ALIGN_RIGHT : Alignment::ALIGN_LEFT;
    // Numbers aligned towards the text follow the ruler's side by themselves; a fixed alignment
    // has to be flipped here.
    if (ruler.lineNumbers.alignment != ruler.lineNumbers.ALIGN_TOWARDS_TEXT)
        ruler.lineNumbers.alignment = rightToLeft ? Alignment::ALIGN_LEFT : Alignment::ALIGN_RIGHT;
    setConfiguration(nullptr, &ruler);
    // Suppose `setConfiguration` made the text right-to-left while the style bits stayed clear.
    // `rightToLeft` is then false, the bits are already clear and no message is sent; the
    // configuration still reads right-to-left, so the check below applies the styles by hand.
    setExStyleBits(*this, RIGHT_TO_LEFT_STYLES, rightToLeft);
    // A direction that came from `setConfiguration` is not in the styles, so they may not have changed.
    if (configuration_.isRightToLeft() != rightToLeft)
        followExStyle(getExStyle());
}

void TextViewer::setMouseInputStrategy(IMouseInputStrategy* strategy, bool delegateOwnership) {
    if (!isWindow())
        throw IllegalStateException("The window is not created yet.");
    if (strategy != nullptr)
        mouse_->setStrategy(strategy, delegateOwnership);
    else
        mouse_->setStrategy(std::make_unique<DefaultMouseInputStrategy>().release(), true);
}

void TextViewer::interruptMouseReaction(bool forKeyboardInput) {
    mouse_->interruptMouseReaction(forKeyboardInput);
}

// The old assistant is uninstalled before it is destroyed by the assignment, and the new one is
// already stored when it is installed, so `contentAssistant()` answers with it from then on.
void TextViewer::setContentAssistant(std::unique_ptr<contentassist::ContentAssistant> newAssistant) {
    if (contentAssistant_ != nullptr)
        contentAssistant_->uninstall();
    contentAssistant_ = std::move(newAssistant);
    if (contentAssistant_ != nullptr)
        contentAssistant_->install(*this);
}

// Freezes are counted, so each call needs an `unfreeze` with the same argument.
void TextViewer::freeze(bool forAllViewers) {
    for (TextViewer* const viewer : forAllViewers ? peers() : std::vector{this})
        viewer->redrawer_->freeze();
}

void TextViewer::unfreeze(bool forAllViewers) {
    // Every count drops before any viewer catches up, so that a failure there leaves none of them frozen.
    std::vector<TextViewer*> viewers = forAllViewers ? peers() : std::vector{this};
    // `unfreeze` on the redrawer answers whether the last freeze ended. A viewer frozen twice is
    // dropped from the list here and stays frozen; one frozen once is kept and thawed below.
    std::erase_if(viewers, [](TextViewer* viewer) { return !viewer->redrawer_->unfreeze(); });
    for (TextViewer* const viewer : viewers)
        viewer->thaw();
}

bool TextViewer::isFrozen() const noexcept {
    return redrawer_->isFrozen();
}

bool TextViewer::isPainting() const noexcept {
    return redrawer_->isPainting();
}

// Makes up for what was skipped while frozen: pending redraws first, then ruler and scroll bars,
// then the caret. The closing `caretMoved` gets the current selection as the old one; it is called
// to place the system caret and to paint at once.
void TextViewer::thaw() {
    redrawer_->catchUp();
    followDocument();
    caret_->viewerUnfrozen();
    caretMoved(*caret_, caret_->selectedRegion());
}

// After a change of the window's size, the margins or the font.
void TextViewer::updateTextArea() {
    // Wrapping comes first because it decides how many visual lines there are, from which the
    // scroll ranges and then the bars follow. The caret is placed last, when the layout has
    // settled.
    textRenderer().rewrapIfNeeded();
    viewport_->updateScrollRanges();
    viewport_->updateScrollBars();
    updateCaretPosition();
}

// Brings the ruler's width and the scroll bars up to date with the document's lines.
void TextViewer::followDocument() {
    // A new ruler width shifts the text and changes the room left for it, so everything is redrawn
    // and the text area brought up to date.
    if (ruler_->recalculateWidth()) {
        redrawer_->redrawAll();
        updateTextArea();
    }
    viewport_->updateScrollBars();
}

void TextViewer::redrawLines(Index first, Index last) {
    redrawer_->redrawLines(first, last);
}

void TextViewer::redrawVerticalRuler() {
    redrawer_->redrawRect(verticalRulerRect());
}

ScrollInfo TextViewer::scrollInfo() const {
    return viewport_->scrollInfo();
}

void TextViewer::scroll(int dx, int dy, bool redraw) {
    viewport_->scroll(dx, dy, redraw);
}

void TextViewer::scrollTo(int x, int y, bool redraw) {
    viewport_->scrollTo(x, y, redraw);
}

void TextViewer::scrollLike(const TextViewer& other) {
    viewport_->copyPosition(*other.viewport_);
    updateTextArea();
}

void TextViewer::onHScroll(UINT code) {
    viewport_->onScroll(SB_HORZ, code);
}

void TextViewer::onVScroll(UINT code) {
    viewport_->onScroll(SB_VERT, code);
}

void TextViewer::lockScroll() noexcept {
    viewport_->lock();
}

void TextViewer::unlockScroll() noexcept {
    viewport_->unlock();
}

void TextViewer::addViewportListener(IViewportListener& listener) {
    viewport_->listeners().add(listener);
}

void TextViewer::removeViewportListener(IViewportListener& listener) {
    viewport_->listeners().remove(listener);
}

void TextViewer::recreateCaret() {
    systemCaret_->recreate();
    updateCaretPosition();
}

// The composition window of the input method belongs at the caret, so the two are moved together.
void TextViewer::updateCaretPosition() {
    systemCaret_->updatePosition();
    inputMethod_->updateIMECompositionWindowPosition();
}

void TextViewer::showToolTip(const String& text, DWORD timeToWait, DWORD) {
    // The double-click time is also the default initial delay of Windows' own tool tips.
    if (toolTip_ != nullptr)
        toolTip_->show(text, timeToWait == DEFAULT_TIME ? GetDoubleClickTime() : timeToWait);
}

void TextViewer::hideToolTip() {
    if (toolTip_ != nullptr)
        toolTip_->hide();
}

void TextViewer::beep() {
    MessageBeep(MB_OK);
}

HRESULT TextViewer::accessibleObject(IAccessible*& out) {
    out = nullptr;
    return accessibility_ != nullptr ? accessibility_->accessibleObject(out) : E_FAIL;
}

void TextViewer::addNewPoint(VisualPoint& point) {
    points_.push_back(&point);
}

// Removing a point that is not in the list does nothing, so a point may still call this after
// `detach` has emptied it.
void TextViewer::removePoint(VisualPoint& point) noexcept {
    std::erase(points_, &point);
}

LRESULT TextViewer::preProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    // A detached viewer has no renderer and no document. Answering here marks the message as
    // handled and keeps it away from `processMessage`, which would need both.
    if (presentation_ == nullptr)
        return answer(callDefaultProcedure(message, wParam, lParam), handled);
    if (message == WM_GETOBJECT && accessibility_ != nullptr)
        return answer(accessibility_->onGetObject(wParam, lParam), handled);
    // Whatever this invalidates still joins the paint, which has not begun.
    if (message == WM_PAINT && !isFrozen()) {
        // The ruler's width is settled before the lines are laid out, because it determines the
        // space they get.
        followDocument();
        viewport_->layOutVisibleLines();
    }
    return answer(processEditMessage(*this, message, wParam, lParam), handled);
}

// Cases that only `break` leave `handled` as it came and return 0; the others decide it
// themselves.
LRESULT TextViewer::processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_NCCREATE:
        // The viewer turns its own text round, and must not be mirrored with its parent.
        setExStyle(getExStyle() & ~WS_EX_LAYOUTRTL);
        break;
    case WM_STYLECHANGING:
        // Edits the style before Windows applies it. WM_NCCREATE covers creation, and this covers
        // every later change.
        if (static_cast<int>(wParam) == GWL_EXSTYLE)
            reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew &= ~WS_EX_LAYOUTRTL;
        break;
    case WM_STYLECHANGED:
        // XOR leaves the bits that differ. If only WS_EX_LEFTSCROLLBAR (0x4000) changed, masking
        // with 0x3000 gives 0 and nothing follows; if WS_EX_RIGHT (0x1000) changed, the
        // configuration is updated.
        if (const auto& [old, now] = *reinterpret_cast<STYLESTRUCT*>(lParam);
            static_cast<int>(wParam) == GWL_EXSTYLE && ((old ^ now) & RIGHT_TO_LEFT_STYLES) != 0)
            followExStyle(now);
        break;
    case WM_DESTROY:
        onDestroy();
        break;
    case WM_SIZE:
        onSize(static_cast<UINT>(wParam));
        break;
    case WM_SETFOCUS:
        onSetFocus(reinterpret_cast<HWND>(wParam));
        return answer(0, handled);
    case WM_KILLFOCUS:
        onKillFocus(reinterpret_cast<HWND>(wParam));
        break;
    case WM_GETFONT:
        return answer(reinterpret_cast<LRESULT>(textRenderer().primaryFont()), handled);
    case WM_HSCROLL:
    case WM_VSCROLL:
        viewport_->onScroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        break;
    case WM_CONTEXTMENU:
        mouse_->restoreHiddenCursor();
        handled = showContextMenu(*this, rudik::win32::ui::pointFromLParam(lParam));
        break;
    case WM_COMMAND:
        handled = performMenuCommand(*this, LOWORD(wParam));
        break;
    case WM_NOTIFY:
        handled = toolTip_ != nullptr && toolTip_->onNotify(*reinterpret_cast<NMHDR*>(lParam));
        break;
    case WM_TIMER:
        if (wParam == LAYOUT_TIMER) {
            // Windows timers repeat until killed, so this makes it a single shot. A later paint
            // sets it again if there is more to do.
            KillTimer(get(), LAYOUT_TIMER);
            textRenderer().completeLayouts();
            // Those that a paint made stale had no paint to bring them up to date, as no paint can be asked for in one.
            followDocument();
        } else if (toolTip_ != nullptr)
            toolTip_->onTimer(wParam);
        break;
    default:
        // The first collaborator to return a result ends the search. The mouse comes last, and its
        // answer decides `handled` for whatever is left.
        if (const std::optional<LRESULT> result = keyboard_->processMessage(message, wParam))
            return answer(result, handled);
        if (const std::optional<LRESULT> result = inputMethod_->processMessage(message, wParam, lParam))
            return answer(result, handled);
        return answer(mouse_->processMessage(message, wParam, lParam), handled);
    }
    return 0;
}

void TextViewer::paint(rudik::win32::gdi::PaintDC& dc) {
    // The system takes the window for painted, so a frozen viewer has to remember that it is not.
    if (isFrozen())
        return redrawer_->redrawAll();
    // Held until the function returns, so `isPainting()` stays true while the ruler and the text
    // are drawn.
    const RaisedFlag painting = redrawer_->beginPainting();
    ruler_->paint(dc);
    paintTextArea(*this, dc);
    // The rest of a long line is laid out when nothing else waits, and the scroll bars then follow it; so they do a
    // line that this paint has laid out whole.
    if (textRenderer().hasIncompleteLayouts() || viewport_->hasStaleScrollBars())
        SetTimer(get(), LAYOUT_TIMER, USER_TIMER_MINIMUM, nullptr);
}

// Reached from WM_DESTROY and from `detach`. The mouse input is given null directly, since
// `setMouseInputStrategy` would replace null by a new default strategy. The tool tip and the
// accessibility object are left null, for which their users check.
void TextViewer::onDestroy() {
    accessibility_.reset();
    mouse_->restoreHiddenCursor();
    mouse_->setStrategy(nullptr, false);
    utils::closeCompletionProposalsPopup(*this);
    toolTip_.reset();
}

void TextViewer::onSize(UINT type) {
    utils::closeCompletionProposalsPopup(*this);
    // A minimized window has no client area worth following; updating would rewrap the text to
    // that size.
    if (type == SIZE_MINIMIZED)
        return;
    if (toolTip_ != nullptr)
        toolTip_->onOwnerResized();
    // A ruler that is not on the left moves with the window's right edge, so its old and new
    // places both need painting.
    if (!verticalRulerConfiguration().isOnLeft())
        redrawer_->redrawAll();
    updateTextArea();
}

// Starts from a copy, so settings other than alignment and direction survive. The two bits are
// read separately: WS_EX_RIGHT alone gives right-aligned text that still reads left to right.
// Centred text does not survive, as the styles yield only left or right.
void TextViewer::followExStyle(DWORD exStyle) {
    using layout::ReadingDirection;
    Configuration configuration = configuration_;
    configuration.alignment = exStyle & WS_EX_RIGHT ? Alignment::ALIGN_RIGHT : Alignment::ALIGN_LEFT;
    configuration.readingDirection =
        exStyle & WS_EX_RTLREADING ? ReadingDirection::RIGHT_TO_LEFT : ReadingDirection::LEFT_TO_RIGHT;
    setConfiguration(&configuration, nullptr);
}

void TextViewer::onSetFocus(HWND previous) {
    // When the focus comes from this same window, the system caret is still there, because
    // `onKillFocus` kept it.
    if (previous != peek()) {
        recreateCaret();
        keyboard_->announceKeyboardLayout();
    }
    redrawer_->redrawLines(caret_->selectedRegion());
    redrawer_->update();
}

void TextViewer::onKillFocus(HWND next) {
    mouse_->restoreHiddenCursor();
    mouse_->interruptMouseReaction(false);
    texteditor::abortIncrementalSearch(*this);
    inputMethod_->cancelComposition();
    // Windows keeps one caret per message queue, so it has to be given up for the next window that
    // takes the focus.
    if (next != peek())
        systemCaret_->destroy();
    redrawer_->redrawLines(caret_->selectedRegion());
    redrawer_->update();
}

void TextViewer::caretMoved(const Caret& self, const kernel::Region& oldRegion) {
    // Nothing can be seen without a visible window, so the caret and the selection are not
    // followed here.
    if (!isWindow() || !isVisible())
        return;
    updateCaretPosition();
    redrawer_->redrawSelectionChange(oldRegion, self.selectedRegion(), self.isSelectionRectangle());
    redrawer_->update();
}

// Both pairs are needed: the new one to gain its highlight and the old one to lose it.
void TextViewer::matchBracketsChanged(const Caret& self, const BracketPair& oldPair, bool) {
    redrawer_->redrawBrackets(self.matchBrackets());
    redrawer_->redrawBrackets(oldPair);
}

void TextViewer::selectionShapeChanged(const Caret& self) {
    if (!self.isSelectionEmpty())
        redrawer_->redrawLines(self.selectedRegion());
}

// The incremental search ends even when frozen; the rest is then left to `thaw`, which calls
// `followDocument` and places the caret itself.
void TextViewer::afterChange(const kernel::Document&, const kernel::DocumentEdit&) {
    texteditor::abortIncrementalSearch(*this);
    if (isFrozen())
        return;
    followDocument();
    updateCaretPosition();
}

void TextViewer::accessibleRegionUpdated(const kernel::Document&) {
    redrawer_->redrawAll();
}

void TextViewer::rollbackStarted(const kernel::Document&) {
    // Freezes only this viewer, as each one listens to the document and is told of the rollback
    // itself.
    freeze(false);
}

void TextViewer::rollbackFinished(const kernel::Document&, const kernel::Position& resultPosition) {
    // Undoes the freeze of `rollbackStarted` before the caret moves, so the move acts on a viewer
    // that has caught up. Only the viewer with the focus jumps to the result; in the others, or
    // when the position is `NONE`, the caret is not moved here.
    unfreeze(false);
    if (resultPosition != kernel::Position::NONE && hasFocus()) {
        utils::closeCompletionProposalsPopup(*this);
        caret_->moveTo(resultPosition);
    }
}

void TextViewer::fontChanged() {
    ruler_->update();
    redrawer_->redrawAll();
    updateTextArea();
    recreateCaret();
}

void TextViewer::lineStylesChanged(Index first, Index last) {
    renderer_->invalidate(first, last);
}

void TextViewer::presentationDisposed() noexcept {
    // Detaching first means that the messages of the window's destruction meet a null
    // `presentation_` and get default handling. `onDestroy` does not need them, as `detach` has
    // already called it.
    detach();
    destroy();
}

AutoFreeze::AutoFreeze(TextViewer* viewer, bool forAllViewers) : viewer_(viewer), forAllViewers_(forAllViewers) {
    if (viewer_ != nullptr)
        viewer_->freeze(forAllViewers_);
}

// Unfreezing can run layout and painting, which may fail, and an exception must not leave a
// destructor; hence the guard. The viewer has to outlive this object.
AutoFreeze::~AutoFreeze() {
    if (viewer_ != nullptr)
        rudik::win32::guardRecurring("unfreezing a text viewer", [this] { viewer_->unfreeze(forAllViewers_); });
}

} // namespace tessaline::viewers
