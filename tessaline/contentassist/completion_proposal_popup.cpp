#include "tessaline/contentassist/completion_proposal_popup.hpp"

#include <algorithm>

namespace tessaline::contentassist {
namespace {

constexpr DWORD STYLE = WS_CHILD | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
constexpr DWORD EXTENDED_STYLE = WS_EX_DLGMODALFRAME | WS_EX_NOPARENTNOTIFY | WS_EX_TOOLWINDOW;
constexpr int MAXIMUM_VISIBLE_ITEMS = 10;
constexpr int FRAME_WIDTH = 3;

} // namespace

bool CompletionProposalPopup::ensureWindow(HWND viewer) {
    if (isWindow())
        return true;
    if (!IsWindow(viewer) || !create(viewer, {}, nullptr, 0, STYLE, EXTENDED_STYLE))
        return false;
    subclass();
    updateFont();
    setPosition(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

void CompletionProposalPopup::setRightToLeft(bool rightToLeft) {
    setExStyle((getExStyle() & ~WS_EX_LAYOUTRTL) | (rightToLeft ? WS_EX_LAYOUTRTL : 0));
}

void CompletionProposalPopup::setProposals(const Proposals& proposals) {
    resetContent();
    for (const auto& proposal : proposals) {
        const String text = proposal->displayString();
        if (const int index = text.empty() ? LB_ERR : addString(text.c_str()); index >= 0)
            setItemData(index, reinterpret_cast<LPARAM>(proposal.get()));
    }
}

void CompletionProposalPopup::showAt(POINT anchor, int lineHeight, const RECT& bounds) {
    const int width = (bounds.right - bounds.left) / 4;
    const int itemHeight = static_cast<int>(sendMessage(LB_GETITEMHEIGHT));
    int height = itemHeight * std::min(getCount(), MAXIMUM_VISIBLE_ITEMS) + 2 * FRAME_WIDTH;
    const int x = (getExStyle() & WS_EX_LAYOUTRTL) != 0 ? anchor.x + FRAME_WIDTH - 1 - width : anchor.x - FRAME_WIDTH;
    int y = anchor.y + lineHeight;
    const int roomAbove = anchor.y - bounds.top, roomBelow = bounds.bottom - y;
    if (roomBelow < height && roomAbove > roomBelow) {
        height = std::min(roomAbove, height);
        y = anchor.y - height - 1;
    } else
        height = std::min(roomBelow, height);
    setPosition(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CompletionProposalPopup::dismiss() {
    if (!isWindow())
        return;
    hide();
    resetContent();
}

void CompletionProposalPopup::select(const ICompletionProposal* proposal) {
    int index = proposal ? getCount() - 1 : -1;
    while (index >= 0 && getItemData(index) != reinterpret_cast<LPARAM>(proposal))
        --index;
    setCurSel(index);
}

ICompletionProposal* CompletionProposalPopup::selectedProposal() const {
    const int index = isWindow() ? getCurSel() : -1;
    return index >= 0 ? reinterpret_cast<ICompletionProposal*>(getItemData(index)) : nullptr;
}

void CompletionProposalPopup::pressKey(int count, UINT forwardKey, UINT backwardKey) {
    // More presses than items move no further.
    for (auto presses = std::min<long long>(std::llabs(count), getCount()); presses > 0; --presses)
        sendMessage(WM_KEYDOWN, count > 0 ? forwardKey : backwardKey);
}

LRESULT CompletionProposalPopup::processMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_SETFOCUS:
        getParent().setFocus();
        handled = true;
        return 0;
    case WM_LBUTTONDBLCLK:
        ui_.complete();
        handled = true;
        return 0;
    case WM_LBUTTONDOWN:
        setCurSel(itemFromPoint(rudik::win32::ui::pointFromLParam(lParam)));
        break;
    case WM_SETTINGCHANGE:
        updateFont();
        break;
    }
    return ListBox::processMessage(message, wParam, lParam, handled);
}

void CompletionProposalPopup::updateFont() {
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return;
    auto font = rudik::win32::gdi::Font::create(metrics.lfStatusFont);
    setFont(font.peek());
    font_ = std::move(font);
}

} // namespace tessaline::contentassist
