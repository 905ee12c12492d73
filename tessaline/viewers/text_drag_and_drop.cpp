/*
 * Lets the selection be dragged out of a viewer and text be dropped into it, acting as both source
 * and target of OLE drag and drop. A press on the selection only approaches a drag; moving past
 * the threshold starts `DoDragDrop`, which runs until the drag ends and calls back into this
 * object. `state_` tells a drag of the viewer's own text from a foreign one, and so decides
 * whether a drop moves the selection or inserts new text. `rectangleLines_` must be set before the
 * mouse is followed, since it says how many lines a rectangle would touch.
 */
#include "tessaline/viewers/text_drag_and_drop.hpp"

#include "rudik/win32/guard.hpp"
#include "tessaline/common/scope_exit.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/caret_edits.hpp"
#include "tessaline/viewers/drag_image.hpp"
#include "tessaline/viewers/drag_threshold.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_data_object.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <shlobj.h>

#include <algorithm>

namespace tessaline::viewers {

using kernel::Position;
using rudik::win32::guardCom;

namespace {

Index countNewlines(StringView text) {
    Index count = 0;
    // The search goes on after the whole newline, so CR+LF counts once: "a\r\nb\n" is found at 1
    // and 4 and gives 2.
    for (std::size_t at = kernel::findNewline(text); at < text.size(); ++count)
        at = kernel::findNewline(text, at + kernel::newlineString(kernel::leadingNewline(text.substr(at))).size());
    return count;
}

bool hasBidirectionalLine(const TextViewer& viewer, Index first, Index count) {
    // Stops at the end of the document, which a rectangle dropped near it may pass. Plain text
    // comes with a count of 0, so no line is looked at.
    const Index last = first + std::min(count, viewer.document().numberOfLines() - first);
    for (Index line = first; line < last; ++line) {
        if (viewer.textRenderer().lineLayout(line).isBidirectional())
            return true;
    }
    return false;
}

/// -1 in the zone at the beginning of [0, length), +1 in the zone at its end, else 0.
int edgeZoneAt(int at, int length, int firstZone, int lastZone) {
    if (at < 0 || at >= length)
        return 0;
    // With a length of 100 and zones of 10, 5 gives -1, 50 gives 0 and 95 gives +1. Where the
    // zones of a small window overlap, the first wins.
    return at < firstZone ? -1 : at >= length - lastZone;
}

/// Answers whether `p` is near enough to an edge to scroll.
bool scrollNearEdge(TextViewer& viewer, POINT p) {
    constexpr int COLUMNS_PER_STEP = 3;
    const RECT client = viewer.clientRect(), margins = viewer.textAreaMargins();
    const LONG width = viewer.textRenderer().averageCharacterWidth(), height = viewer.textRenderer().linePitch() / 2;
    // A zone is as wide as the margin but at least one average character, or half a line
    // vertically, so that a viewer without margins can still scroll.
    const int dx = edgeZoneAt(p.x, client.right, std::max(margins.left, width), std::max(margins.right, width));
    const int dy = edgeZoneAt(p.y, client.bottom, std::max(margins.top, height), std::max(margins.bottom, height));
    if (dx == 0 && dy == 0)
        return false;
    // In a corner only the vertical scroll is done.
    viewer.scroll(dy == 0 ? dx * COLUMNS_PER_STEP : 0, dy, true);
    return true;
}

void placeCaret(Caret& caret, const Position& at) {
    caret.endRectangleSelection();
    caret.moveTo(at);
}

/// Makes the edits one undo unit, and answers false when the document refuses them.
template <typename Edits>
bool editAtOnce(TextViewer& viewer, Edits edits) try {
    const AutoFreeze freeze(&viewer);
    viewer.caret().closeTypingUnit();
    viewer.document().insertUndoBoundary();
    edits();
    viewer.document().insertUndoBoundary();
    return true;
} catch (const kernel::DocumentCantChangeException&) {
    return false;
}

void insertAndSelect(Caret& caret, const Position at, StringView text, bool rectangle) {
    placeCaret(caret, at);
    replaceSelection(caret, text, rectangle);
    // Relies on the caret standing at the end of the inserted text.
    caret.select(at, caret.position());
}

DWORD dropForeignText(TextViewer& viewer, IDataObject& data, const Position& at) {
    Caret& caret = viewer.caret();
    placeCaret(caret, at);
    bool rectangle = false;
    const std::pair<HRESULT, String> text = utils::getTextFromDataObject(&data, &rectangle);
    if (FAILED(text.first) || !editAtOnce(viewer, [&] { insertAndSelect(caret, at, text.second, rectangle); }))
        return DROPEFFECT_NONE;
    // Has to follow the insertion, because placing the caret there ends any rectangle.
    if (rectangle)
        caret.beginRectangleSelection();
    return DROPEFFECT_COPY;
}

DWORD dropOwnSelection(TextViewer& viewer, const Position& at, bool copy) {
    Caret& caret = viewer.caret();
    // Copied before the edits, since both erasing and placing the caret lose the selection.
    const String text = selectedString(caret);
    const bool rectangle = caret.isSelectionRectangle();
    const AutoShowSuspension keepScrollPosition(caret);
    const bool done = editAtOnce(viewer, [&] {
        // Erasing first, the old text cannot take any of the new with it, and a refusal leaves no copy behind.
        const kernel::Point destination(viewer.document(), at);
        if (!copy)
            eraseSelection(caret);
        // The position is read after the erasing, because `destination` moves with the text. In
        // "abcdef", dropping "abc" at column 5 leaves "def" with the destination at 2, and the
        // result is "deabcf".
        insertAndSelect(caret, destination.position(), text, rectangle);
        if (rectangle && !copy)
            caret.beginRectangleSelection();
    });
    if (!done)
        return DROPEFFECT_NONE;
    return copy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

} // namespace

TextDragAndDrop::TextDragAndDrop(DragAndDropLevel level) : level_(level) {
    if (level < DragAndDropLevel::WITH_IMAGE ||
        FAILED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(dragImageSource_.address()))))
        return;
    // Both interfaces are kept or neither, so a drag image is never attached that this target
    // could not draw.
    if (FAILED(dragImageSource_->QueryInterface(IID_PPV_ARGS(dragImageTarget_.address()))))
        dragImageSource_.reset();
}

TextDragAndDrop::~TextDragAndDrop() {
    revokeDropTarget();
}

void TextDragAndDrop::registerDropTarget(TextViewer& viewer) {
    RegisterDragDrop(viewer.get(), this);
    viewer_ = &viewer;
}

void TextDragAndDrop::revokeDropTarget() noexcept {
    // Clearing `viewer_` first makes a second call do nothing, so the destructor may follow an
    // explicit call.
    if (const TextViewer* const viewer = std::exchange(viewer_, nullptr))
        RevokeDragDrop(viewer->peek());
    state_ = State::NONE;
}

bool TextDragAndDrop::canDragFrom(POINT p) const {
    return isEnabled() && isPointOverSelection(viewer_->caret(), p);
}

// Only remembers the press. Whether it becomes a drag or a click is decided by the next movement
// or release.
void TextDragAndDrop::approachDrag(POINT p) noexcept {
    state_ = State::APPROACHING_DND;
    pressPoint_ = p;
}

void TextDragAndDrop::mouseMovedBeforeDrag(POINT p, UINT keyState) {
    if (state_ != State::APPROACHING_DND)
        return;
    // The mouse is not captured yet, so the button may have gone up over another window.
    if (viewer_->caret().isSelectionEmpty() || (keyState & MK_LBUTTON) == 0)
        state_ = State::NONE;
    else if (isBeyondDragThreshold(pressPoint_, p))
        beginDragAndDrop(p);
}

// Without a drag, the press was a click on the selection, so the caret goes to that place as it
// would after a click elsewhere.
void TextDragAndDrop::buttonReleasedBeforeDrag(POINT p) {
    if (state_ != State::APPROACHING_DND && state_ != State::DND_SOURCE)
        return;
    state_ = State::NONE;
    placeCaret(viewer_->caret(), viewer_->characterForClientXY(p, Edge::TRAILING));
    SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
}

HRESULT TextDragAndDrop::QueryContinueDrag(BOOL escapePressed, DWORD keyState) noexcept {
    // Cancelling is tested first, so it wins when the left button goes up at the same moment.
    if (escapePressed || (keyState & MK_RBUTTON) != 0)
        return DRAGDROP_S_CANCEL;
    return (keyState & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
}

HRESULT TextDragAndDrop::DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) noexcept {
    if (data == nullptr)
        return E_INVALIDARG;
    if (effect == nullptr)
        return E_POINTER;
    // Set to nothing at once, so that each early return below refuses the drag.
    const DWORD allowedEffects = std::exchange(*effect, DROPEFFECT_NONE);
    return guardCom("IDropTarget::DragEnter", [&] {
        if (!acceptsText() || !utils::offersText(*data))
            return S_OK;
        // A drag that began here already has its state and `rectangleLines_`, so it is not
        // examined again, even when it comes back after leaving.
        if (state_ != State::DND_SOURCE) {
            if (!examineForeignData(*data))
                return S_OK;
            state_ = State::DND_TARGET;
            // Must be read before the viewer takes the focus, because `DragLeave` gives it back to
            // this window.
            focusBeforeDrag_ = GetFocus();
        }
        viewer_->setFocus();
        if (POINT p{pt.x, pt.y}; dragImageTarget_)
            dragImageTarget_->DragEnter(viewer_->get(), data, &p, *effect);
        *effect = allowedEffects;
        // `DragOver` takes the allowed effects from `effect`, which is why they are put back just
        // before.
        return DragOver(keyState, pt, effect);
    });
}

HRESULT TextDragAndDrop::DragOver(DWORD keyState, POINTL pt, DWORD* effect) noexcept {
    if (effect == nullptr)
        return E_POINTER;
    const DWORD allowedEffects = std::exchange(*effect, DROPEFFECT_NONE);
    return guardCom("IDropTarget::DragOver", [&] {
        POINT p{pt.x, pt.y};
        if (isDragOverViewer())
            *effect = followDrag(viewer_->screenToClient(p), keyState, allowedEffects);
        if (viewer_ != nullptr && dragImageTarget_) {
            viewer_->lockScroll();
            dragImageTarget_->DragOver(&p, *effect);
            viewer_->unlockScroll();
        }
        return S_OK;
    });
}

HRESULT TextDragAndDrop::DragLeave() noexcept {
    if (dragImageTarget_)
        dragImageTarget_->DragLeave();
    return guardCom("IDropTarget::DragLeave", [this] {
        // The state stays `DND_SOURCE` here, so that a return is known as the viewer's own drag. A
        // foreign drag is over for this viewer, so its caret and the former focus are restored.
        if (state_ == State::DND_SOURCE) {
            SetFocus(nullptr); // Until the drag ends or comes back.
        } else if (state_ == State::DND_TARGET) {
            state_ = State::NONE;
            viewer_->updateCaretPosition();
            SetFocus(focusBeforeDrag_);
        }
        return S_OK;
    });
}

HRESULT TextDragAndDrop::Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) noexcept {
    if (POINT p{pt.x, pt.y}; dragImageTarget_)
        dragImageTarget_->Drop(data, &p, effect != nullptr ? *effect : DROPEFFECT_NONE);
    if (data == nullptr)
        return E_INVALIDARG;
    if (effect == nullptr)
        return E_POINTER;
    *effect = DROPEFFECT_NONE;
    return guardCom("IDropTarget::Drop", [&] {
        // Runs at the end and not before, because `dropAt` still needs the state to tell whose
        // text it is.
        const ScopeExit finish([this] { state_ = State::NONE; });
        if (isDragOverViewer()) {
            *effect = dropAt(viewer_->screenToClient({pt.x, pt.y}), *data, keyState);
            viewer_->updateCaretPosition(); // It has been following the mouse.
        }
        return S_OK;
    });
}

HRESULT TextDragAndDrop::beginDragAndDrop(POINT p) {
    const ScopeExit finish([this] { state_ = State::NONE; });
    const Caret& caret = viewer_->caret();
    rudik::com::ComPtr<IDataObject> data;
    if (const HRESULT result = caret.createTextObject(true, *data.address()); FAILED(result))
        return result;
    rectangleLines_ = caret.isSelectionRectangle() ? caret.end().line() - caret.beginning().line() + 1 : 0;
    attachDragImage(*data, p);

    state_ = State::DND_SOURCE;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(data.get(), this, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_SCROLL, &effect);
    // Messages are handled while the drag runs, so the viewer may have been revoked by now.
    if (viewer_ != nullptr && viewer_->isVisible())
        viewer_->setFocus();
    return result;
}

void TextDragAndDrop::attachDragImage(IDataObject& data, POINT p) {
    SHDRAGIMAGE image{};
    if (dragImageSource_ &&
        createSelectionImage(*viewer_, p, level_ == DragAndDropLevel::WITH_HIGHLIGHTED_IMAGE, image) == S_OK &&
        FAILED(dragImageSource_->InitializeFromBitmap(&image, &data)))
        DeleteObject(image.hbmpDragImage);
}

bool TextDragAndDrop::acceptsText() const {
    return isEnabled() && !viewer_->document().isReadOnly();
}

/// Answers whether the viewer can take the data.
bool TextDragAndDrop::examineForeignData(IDataObject& data) {
    rectangleLines_ = 0;
    // Plain text is accepted without fetching it; only a rectangle has to be read to count its
    // lines.
    if (!utils::offersRectangle(data))
        return true;
    if (viewer_->configuration().alignment != layout::Alignment::ALIGN_LEFT)
        return false;
    rectangleLines_ = countNewlines(utils::getTextFromDataObject(&data).second);
    return true;
}

/// Shows where the text would go, and answers what a drop there would do.
DWORD TextDragAndDrop::followDrag(POINT p, DWORD keyState, DWORD allowedEffects) {
    const Position at = viewer_->characterForClientXY(p, Edge::TRAILING);
    const POINT caret = viewer_->clientXYForCharacter(at, true);
    // Moves only the system caret. The viewer's own caret and selection stay, since a drop still
    // needs them, and `updateCaretPosition` later brings the two together again.
    SetCaretPos(caret.x, caret.y);
    if (hasBidirectionalLine(*viewer_, at.line, rectangleLines_))
        return DROPEFFECT_NONE;
    // The mask drops other flags such as scrolling. A source that allows copy and move gets a move
    // unless Ctrl is held, and one that allows only copying always gets a copy.
    const bool onlyCopies = (allowedEffects & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) == DROPEFFECT_COPY;
    const DWORD effect = onlyCopies || (keyState & MK_CONTROL) != 0 ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return scrollNearEdge(*viewer_, p) ? effect | DROPEFFECT_SCROLL : effect;
}

DWORD TextDragAndDrop::dropAt(POINT p, IDataObject& data, DWORD keyState) {
    const Position at = viewer_->characterForClientXY(p, Edge::TRAILING);
    if (!viewer_->document().accessibleRegion().includes(at))
        return DROPEFFECT_NONE;
    if (state_ == State::DND_TARGET)
        return dropForeignText(*viewer_, data, at);
    // Dropping the selection on itself edits nothing and just places the caret, like a click.
    if (!isPointOverSelection(viewer_->caret(), p))
        return dropOwnSelection(*viewer_, at, (keyState & MK_CONTROL) != 0);
    placeCaret(viewer_->caret(), at);
    return DROPEFFECT_NONE;
}

} // namespace tessaline::viewers
