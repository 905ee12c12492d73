/*
 * Creates, places and destroys the system caret for a viewer. `recreate` drops the old caret,
 * chooses a shape from the state of composition and shows the new caret, but leaves placing it to
 * `updatePosition`. The width and orientation found while shaping are kept, because placing the
 * caret needs them.
 */
#include "tessaline/viewers/system_caret.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/caret_shape.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <cstdlib>

namespace tessaline::viewers {

namespace {

// Clamped so that the layout and length are asked only for a line that the document has.
kernel::Position caretPosition(const TextViewer& viewer) {
    return kernel::clampToDocument(viewer.document(), viewer.caret().position());
}

int characterWidthAtCaret(const TextViewer& viewer) {
    const kernel::Position at = caretPosition(viewer);
    if (at.column == viewer.document().lineLength(at.line))
        return viewer.textRenderer().averageCharacterWidth();
    POINT leading{}, trailing{};
    viewer.textRenderer().lineLayout(at.line).location(at.column, &leading, &trailing);
    // In right-to-left text the trailing edge lies left of the leading one, so the difference may
    // be negative.
    return std::abs(trailing.x - leading.x);
}

} // namespace

void SystemCaret::recreate() {
    if (!viewer_.hasFocus())
        return;
    destroy();
    const SIZE size = chooseShape();
    width_ = size.cx;
    // `CreateCaret` ignores the given size when it gets a bitmap, so the real width is the
    // bitmap's.
    if (BITMAP picture{}; bitmap_ && GetObjectW(bitmap_.get(), sizeof(picture), &picture))
        width_ = picture.bmWidth;
    exists_ = CreateCaret(viewer_.get(), bitmap_.peek(), size.cx, size.cy);
    ShowCaret(viewer_.get());
}

void SystemCaret::updatePosition() {
    if (!exists_ || viewer_.isFrozen())
        return;
    const kernel::Position at = caretPosition(viewer_);
    const RECT area = viewer_.caretArea();
    POINT p = viewer_.clientXYForCharacter(at, false);
    // `PtInRect` leaves out the right and bottom edges, so a point on either is parked too.
    if (!PtInRect(&area, p))
        p = {0, -viewer_.textRenderer().linePitch()};
    else if (orientation_ == layout::ReadingDirection::RIGHT_TO_LEFT ||
             viewer_.textRenderer().lineLayout(at.line).bidiEmbeddingLevel(at.column) % 2 != 0)
        p.x -= width_;
    SetCaretPos(p.x, p.y);
}

void SystemCaret::destroy() {
    // Hiding fails when another window has made the caret its own in the meantime.
    if (std::exchange(exists_, false) && HideCaret(viewer_.peek()))
        DestroyCaret();
    // The caret uses the bitmap while it exists, so the bitmap goes last.
    bitmap_.reset();
}

SIZE SystemCaret::chooseShape() {
    if (composition_ == Composition::IN_PLACE)
        return {characterWidthAtCaret(viewer_), viewer_.textRenderer().textHeight()};
    SIZE size{1, 1};
    if (composition_ == Composition::NONE) {
        DefaultCaretShaper shaper;
        shaper.install(viewer_.caret());
        shaper.getCaretShape(bitmap_, size, orientation_);
        shaper.uninstall();
    }
    return size;
}

} // namespace tessaline::viewers
