/*
 * Grows a selection by characters, words or lines while the mouse is captured. Each way to begin
 * stores an anchor and starts a timer, whose ticks scroll towards a mouse outside the text area
 * and then extend the selection to it, so it grows even while the mouse rests. Callers may also
 * extend to a position of their own. Regions built here run from the anchor to the moving end, so
 * they are reversed when the selection goes backwards.
 */
#include "tessaline/viewers/selection_extender.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_viewer.hpp"
#include "tessaline/viewers/word_breaks.hpp"

#include <algorithm>

namespace tessaline::viewers {

using kernel::Position;
using kernel::Region;

namespace {

constexpr UINT SCROLL_INTERVAL = 100;

/// The steps of size `unit` by which `at` lies outside [first, last), rounded away from zero.
int stepsOutside(int at, int first, int last, int unit) {
    // With a unit of 16 and `first` at 0, -1 gives -1 and -16 gives -2. At the other end `last`
    // itself is already outside and gives 1.
    if (at < first)
        return (at - first) / unit - 1;
    return at >= last ? (at - last) / unit + 1 : 0;
}

} // namespace

SelectionExtender::SelectionExtender(TextViewer& viewer) : viewer_(viewer), timer_([this] { scrollTowardsMouse(); }) {}

void SelectionExtender::beginByCharacters() {
    begin(State::EXTENDING_CHARACTER, {});
}

void SelectionExtender::beginByWords() {
    selectWord(viewer_.caret());
    begin(State::EXTENDING_WORD, viewer_.caret().selectedRegion().normalized());
}

void SelectionExtender::beginByLines(Index anchorLine) {
    begin(State::EXTENDING_LINE, Region({anchorLine, 0}));
}

void SelectionExtender::extendSelection(const Position* to) {
    if (!isExtending())
        throw IllegalStateException("not extending the selection.");
    // Found before the state is tested below, because following the mouse can change the state.
    const Position destination = to != nullptr ? *to : followMouse();
    // The text may have been edited since the button went down.
    const kernel::Document& document = viewer_.document();
    anchor_ = {kernel::clampToDocument(document, anchor_.first), kernel::clampToDocument(document, anchor_.second)};
    if (state_ == State::EXTENDING_CHARACTER)
        viewer_.caret().extendSelection(destination);
    else
        viewer_.caret().select(state_ == State::EXTENDING_WORD ? wordsUpTo(destination) : linesUpTo(destination.line));
}

void SelectionExtender::cancel() noexcept {
    timer_.stop();
    state_ = State::NONE;
}

void SelectionExtender::begin(State state, const Region& anchor) {
    viewer_.setCapture(); // Before the state is set, because a change of capture cancels.
    state_ = state;
    anchor_ = anchor;
    timer_.start(SCROLL_INTERVAL);
}

Position SelectionExtender::followMouse() {
    const POINT mouse = viewer_.getCursorPosition();
    // Leaving the ruler turns a selection by lines into one by characters, and coming back does
    // not undo that before the next `begin`.
    if (state_ == State::EXTENDING_LINE && !isOverRuler(viewer_.hitTest(mouse)))
        state_ = State::EXTENDING_CHARACTER;
    const RECT area = viewer_.textArea();
    return viewer_.characterForClientXY(
        {std::clamp(mouse.x, area.left, area.right), std::clamp(mouse.y, area.top, area.bottom)}, Edge::TRAILING);
}

Region SelectionExtender::wordsUpTo(const Position& to) const {
    if (anchor_.includes(to))
        return anchor_;
    const kernel::Document& document = viewer_.document();
    WordBreaks breaks = wordBreaksAt(document, to, WordBreaks::BOUNDARY_OF_WORD);
    // Going backwards, the region starts at the anchor's end so that the whole anchor word stays
    // selected. The limit keeps a break on an earlier line from pulling the moving end off the
    // line of `to`.
    if (to < anchor_.first)
        return {anchor_.second, std::max((--breaks)->position(), Position(to.line, 0))};
    return {anchor_.first, std::min((++breaks)->position(), Position(to.line, document.lineLength(to.line)))};
}

Region SelectionExtender::linesUpTo(Index line) const {
    // The last line has no line after it, so its end is the end of the document.
    const auto after = [end = viewer_.document().region().second](Index n) {
        return std::min(Position(n + 1, 0), end);
    };
    const Index anchorLine = anchor_.first.line;
    return line < anchorLine ? Region(after(anchorLine), {line, 0}) : Region({anchorLine, 0}, after(line));
}

void SelectionExtender::scrollTowardsMouse() {
    const POINT mouse = viewer_.getCursorPosition();
    const RECT area = viewer_.textArea();
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    if (const int dy = stepsOutside(mouse.y, area.top, area.bottom, renderer.linePitch()))
        viewer_.scroll(0, dy, true);
    else if (const int dx = stepsOutside(mouse.x, area.left, area.right, renderer.averageCharacterWidth()))
        viewer_.scroll(dx, 0, true);
    // Tested after the scroll, because `extendSelection` throws when nothing is being extended.
    if (isExtending())
        extendSelection(nullptr);
}

} // namespace tessaline::viewers
