#include "rudik/win32/ui/splitter_base.hpp"

#include "rudik/win32/gdi/objects.hpp"

#include <algorithm>

namespace rudik::win32::ui {
namespace {

constexpr const char* FOREIGN_PANE = "Specified pane does not belong to this splitter.";

bool holdsFocus(const AbstractPane& pane) {
    return pane.getWindow() && pane.getWindow() == GetFocus();
}

void giveFocus(const AbstractPane& pane) {
    if (pane.getWindow() && !holdsFocus(pane))
        SetFocus(pane.getWindow());
}

} // namespace

WindowClass SplitterBase::windowClass() noexcept {
    return {L"rudik:splitter-root", CS_DBLCLKS, nullptr, COLOR_BTNFACE};
}

// Moving the focus and destroying a window both call back into the splitter, so the tree and the default active pane
// are brought up to date first and the pane is destroyed last.
void SplitterBase::unsplit(AbstractPane& pane) {
    if (!leafOf(pane))
        throw std::invalid_argument(FOREIGN_PANE);
    Node* const parent = root_->parentOf(pane);
    if (!parent)
        throw std::invalid_argument("Specified pane is not split.");
    stopDragging();
    parent->collapse(pane);
    AbstractPane& successor = *parent->leaves().front()->pane;
    if (defaultActivePane_ == &pane)
        defaultActivePane_ = &successor;
    if (holdsFocus(pane))
        giveFocus(successor);
    discard(pane);
    adjustPanes();
}

void SplitterBase::unsplitAll() {
    AbstractPane& kept = activePane();
    const std::vector<AbstractPane*> panes = orderedPanes();
    stopDragging();
    *root_ = {};
    root_->pane = defaultActivePane_ = &kept;
    if (IsChild(peek(), GetFocus()))
        giveFocus(kept);
    for (AbstractPane* pane : panes) {
        if (pane != &kept)
            discard(*pane);
    }
    adjustPanes();
}

void SplitterBase::setDefaultActivePane(AbstractPane& pane) {
    if (!leafOf(pane))
        throw std::invalid_argument(FOREIGN_PANE);
    defaultActivePane_ = &pane;
}

void SplitterBase::adjustPanes() {
    if (isWindow())
        layOut(*root_, getClientRect());
}

std::vector<AbstractPane*> SplitterBase::orderedPanes() const {
    std::vector<AbstractPane*> panes;
    for (const Node* leaf : root_->leaves())
        panes.push_back(leaf->pane);
    return panes;
}

AbstractPane& SplitterBase::activePane() const {
    for (const Node* leaf : root_->leaves()) {
        if (holdsFocus(*leaf->pane))
            return *leaf->pane;
    }
    if (!defaultActivePane_)
        throw std::logic_error("There are no panes.");
    return *defaultActivePane_;
}

void SplitterBase::insertFirst(AbstractPane& pane) {
    if (pane.getWindow())
        SetParent(pane.getWindow(), get());
    root_->pane = defaultActivePane_ = &pane;
}

void SplitterBase::insertBeside(const AbstractPane& pane, AbstractPane& clone, bool below) {
    Node* const leaf = leafOf(pane);
    if (!leaf)
        throw std::invalid_argument("The specified pane does not belong to this splitter.");
    leaf->split(clone, below);
}

void SplitterBase::removeAllPanes() {
    const std::vector<AbstractPane*> panes = orderedPanes();
    stopDragging();
    *root_ = {};
    defaultActivePane_ = nullptr;
    for (AbstractPane* pane : panes)
        discard(*pane);
}

LRESULT SplitterBase::processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_SIZE:
        if (!isMinimized())
            adjustPanes();
        break;
    case WM_SETFOCUS:
        if (defaultActivePane_)
            giveFocus(*defaultActivePane_);
        handled = true;
        break;
    case WM_SETCURSOR:
        handled = reinterpret_cast<HWND>(wParam) == get() && LOWORD(lParam) == HTCLIENT && showSizingCursor();
        return TRUE;
    case WM_LBUTTONDOWN:
        beginDrag(pointFromLParam(lParam));
        break;
    case WM_MOUSEMOVE:
        continueDrag(pointFromLParam(lParam));
        break;
    case WM_LBUTTONUP:
        stopDragging();
        break;
    case WM_CAPTURECHANGED:
        endDrag();
        break;
    case WM_LBUTTONDBLCLK:
        unsplitAt(pointFromLParam(lParam));
        break;
    case WM_DESTROY:
        for (AbstractPane* pane : orderedPanes())
            announceRemoval(*pane);
        break;
    }
    return 0;
}

void SplitterBase::paint(gdi::PaintDC& dc) {
    paintBars(dc, *root_);
}

SplitterBase::Node* SplitterBase::leafOf(const AbstractPane& pane) const {
    const std::vector<Node*> leaves = root_->leaves();
    const auto found = std::ranges::find(leaves, &pane, &Node::pane);
    return found != leaves.end() ? *found : nullptr;
}

void SplitterBase::activateNeighbor(bool next) {
    const std::vector<AbstractPane*> panes = orderedPanes();
    const std::size_t current = std::ranges::find(panes, &activePane()) - panes.begin();
    defaultActivePane_ = panes[(current + (next ? 1 : panes.size() - 1)) % panes.size()];
    giveFocus(*defaultActivePane_);
}

void SplitterBase::layOut(Node& node, const RECT& area) {
    node.layOut(area, bar_);
    for (const Node* leaf : node.leaves()) {
        if (Window window(leaf->pane->getWindow()); window)
            window.move(leaf->rect);
    }
    invalidateRect();
}

void SplitterBase::paintBars(const gdi::DC& dc, const Node& node) const {
    if (!node.isSplit())
        return;
    const RECT band = node.barRect(node.ratio, bar_);
    FillRect(dc.get(), &band, GetSysColorBrush(COLOR_BTNFACE));
    paintBars(dc, *node.first);
    paintBars(dc, *node.second);
}

bool SplitterBase::isMinimized() const {
    for (HWND window = get(); window; window = GetParent(window)) {
        if (IsIconic(window))
            return true;
    }
    return false;
}

bool SplitterBase::showSizingCursor() {
    const Node* const node = root_->splitAt(getCursorPosition());
    if (node)
        SetCursor(LoadCursorW(nullptr, node->stacked ? IDC_SIZENS : IDC_SIZEWE));
    return node != nullptr;
}

void SplitterBase::unsplitAt(POINT point) {
    if (const Node* const node = root_->splitAt(point)) {
        if (AbstractPane* const pane = node->first->pane ? node->first->pane : node->second->pane)
            unsplit(*pane);
    }
}

void SplitterBase::beginDrag(POINT point) {
    Node* const node = root_->splitAt(point);
    if (!node || drag_)
        return;
    setCapture();
    drag_ = {node, std::nullopt};
    BOOL fullWindows = FALSE;
    SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullWindows, 0);
    if (!fullWindows) {
        drag_->trackedRatio = node->ratio;
        invertTrackingBar(*node, node->ratio);
    }
    sendToPanes(WM_ENTERSIZEMOVE);
}

void SplitterBase::continueDrag(POINT point) {
    if (!drag_)
        return;
    Node& node = *drag_->node;
    const double ratio = node.ratioAt(point, bar_, minimumPane_);
    if (drag_->trackedRatio) {
        invertTrackingBar(node, std::exchange(*drag_->trackedRatio, ratio));
        invertTrackingBar(node, ratio);
    } else {
        node.ratio = ratio;
        layOut(node, node.rect);
    }
}

void SplitterBase::endDrag() {
    const std::optional<Drag> drag = std::exchange(drag_, std::nullopt);
    if (!drag)
        return;
    sendToPanes(WM_EXITSIZEMOVE);
    if (drag->trackedRatio) {
        invertTrackingBar(*drag->node, *drag->trackedRatio);
        drag->node->ratio = *drag->trackedRatio;
        layOut(*drag->node, drag->node->rect);
    }
}

void SplitterBase::stopDragging() {
    if (drag_)
        ReleaseCapture();
    drag_.reset();
}

void SplitterBase::invertTrackingBar(const Node& node, double ratio) {
    constexpr WORD CHEQUERS[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    const gdi::Bitmap pattern = gdi::Bitmap::create(8, 8, 1, 1, CHEQUERS);
    const gdi::Brush brush = gdi::Brush::createPattern(pattern);
    gdi::WindowDC dc = getWindowDC();
    const gdi::ScopedSelection selection(dc, brush.get());
    const RECT band = node.barRect(ratio, bar_);
    dc.patBlt(band.left, band.top, band.right - band.left, band.bottom - band.top, PATINVERT);
}

void SplitterBase::sendToPanes(UINT message) {
    for (const AbstractPane* pane : orderedPanes()) {
        if (pane->getWindow())
            SendMessageW(pane->getWindow(), message, 0, 0);
    }
}

} // namespace rudik::win32::ui
