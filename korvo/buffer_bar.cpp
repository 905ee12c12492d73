/*
 * Shows the open buffers as a row of toolbar buttons, inside a pager that scrolls them, inside a
 * band of the rebar. The bar follows the buffer list: `update` matches the number, texts and
 * images of the buttons to it, and `check` marks one button and scrolls it into view. User actions
 * come back through `handleNotification`, which sorts them by sender and passes them to the list
 * as a buffer to show or move. A button's index, its command and its buffer's index are one
 * number, and nearly everything here relies on that.
 */
#include "korvo/buffer_bar.hpp"

#include "korvo/buffer_list.hpp"
#include "korvo/korvo.hpp"
#include "resources/resource_ids.hpp"
#include "rudik/win32/handles.hpp"

#include <objbase.h>
#include <shellapi.h>

#include <utility>

namespace korvo {
namespace {

using rudik::win32::Icon;
using rudik::win32::ui::DEFAULT_RECT;
using rudik::win32::ui::ImageList;
using rudik::win32::ui::PopupMenu;
using rudik::win32::ui::Rebar;
using rudik::win32::ui::Window;

constexpr DWORD CHILD_STYLE = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int BAND_HEIGHT = 22;
constexpr int SCROLL_STEP = 20;
constexpr std::size_t LONGEST_TOOL_TIP = 499;
// An index of -1 tells the toolbar to show no mark.
constexpr TBINSERTMARK NO_INSERT_MARK{-1, 0};
/// The first image, for a buffer without a file.
constexpr int PROGRAM_IMAGE = 0;

// Doubles ampersands, since a menu takes a single one as the sign of a mnemonic: "R&D.txt" becomes
// "R&&D.txt" and is shown as "R&D.txt". The toolbar has prefixes switched off and takes labels as
// they are.
std::wstring menuCaption(const std::wstring& text) {
    std::wstring caption;
    for (const wchar_t c : text)
        caption.append(c == L'&' ? 2 : 1, c);
    return caption;
}

} // namespace

bool BufferBar::create(Rebar& rebar) {
    rebar_ = &rebar;
    // Not const, because the band structure wants a pointer to writable text.
    std::wstring caption = Korvo::loadMessage(MSG_BUFFER_BAR_CAPTION);
    if (pager_.create(rebar.get(), DEFAULT_RECT, nullptr, IDC_BUFFER_BAR_PAGER,
                      CHILD_STYLE | PGS_HORZ | PGS_DRAGNDROP) &&
        toolbar_.create(pager_.get(), DEFAULT_RECT, nullptr, IDC_BUFFER_BAR,
                        CHILD_STYLE | TBSTYLE_TRANSPARENT | TBSTYLE_REGISTERDROP | TBSTYLE_LIST | TBSTYLE_FLAT |
                            TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_TOP,
                        WS_EX_TOOLWINDOW)) {
        // Without this style a tool tip would swallow the ampersands of a file name.
        if (const Window toolTips(reinterpret_cast<HWND>(toolbar_.sendMessage(TB_GETTOOLTIPS))); toolTips)
            SetWindowLongPtrW(toolTips.get(), GWL_STYLE, toolTips.getStyle() | TTS_NOPREFIX);
        // Wine measures a label without its ampersands' special meaning, but does not draw it so.
        toolbar_.sendMessage(TB_SETDRAWTEXTFLAGS, DT_NOPREFIX, DT_NOPREFIX);
        createImageList();
        pager_.setChild(toolbar_.get());

        REBARBANDINFOW band = Rebar::bandInfo(RBBIM_ID | RBBIM_STYLE | RBBIM_TEXT | RBBIM_CHILD | RBBIM_CHILDSIZE);
        band.wID = IDC_BUFFER_BAR;
        // The chevron also needs the ideal width that `recalculateBarSize` sets.
        band.fStyle = RBBS_BREAK | RBBS_GRIPPERALWAYS | RBBS_USECHEVRON;
        band.lpText = caption.data();
        band.hwndChild = pager_.get();
        band.cyMinChild = BAND_HEIGHT;
        if (rebar.appendBand(band))
            return true;
    }
    // Reached when any step failed. The toolbar is a child of the pager and goes first.
    toolbar_.destroy();
    pager_.destroy();
    return false;
}

// A button's command is its index, so buttons stay where they are and only their texts and images move.
void BufferBar::update(std::size_t first, std::size_t last) {
    // Calls made before the bar exists do nothing.
    if (!toolbar_.isWindow())
        return;
    const int count = static_cast<int>(buffers_.numberOfBuffers());
    // Buttons are removed from the end, so the remaining commands still equal their indices: with
    // five buttons and three buffers, 4 goes and then 3.
    for (int i = toolbar_.getButtonCount(); i > count; --i)
        toolbar_.deleteButton(i - 1);
    for (int i = toolbar_.getButtonCount(); i < count; ++i) {
        TBBUTTON button{};
        button.idCommand = i;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_GROUP | BTNS_AUTOSIZE | BTNS_NOPREFIX;
        // Only a placeholder. The caller's range must include new buttons for them to get a text
        // and an image below.
        button.iString = reinterpret_cast<INT_PTR>(L"");
        toolbar_.insertButton(i, button);
    }
    // `last` is included, and a range beyond the end is cut: with four buffers, 1 to 9 refreshes
    // 1, 2 and 3. `std::cmp_less_equal` compares the signed and unsigned values without
    // conversion.
    for (int i = static_cast<int>(first); i < count && std::cmp_less_equal(i, last); ++i) {
        const Buffer& buffer = buffers_.at(i);
        toolbar_.sendMessage(TB_CHANGEBITMAP, i, imageOf(buffer.textFile().fileName()));
        toolbar_.setButtonText(i, buffer.label().c_str());
    }
    recalculateBarSize();
}

void BufferBar::check(std::ptrdiff_t index) {
    if (!toolbar_.isWindow() || index < 0)
        return;
    // Visits all buttons so that the previous one is released as well.
    for (int i = 0, count = toolbar_.getButtonCount(); i < count; ++i)
        toolbar_.checkButton(i, i == index);
    if (!pager_.isVisible())
        return;
    // Scrolls no further than needed. With position 100 and width 200, a button from 280 to 340
    // moves the pager to 140, and one from 60 to 120 moves it to 60.
    const RECT button = toolbar_.getItemRect(static_cast<int>(index));
    const int position = pager_.getPos(), width = pager_.getClientRect().right;
    if (button.left < position)
        pager_.setPos(button.left);
    else if (button.right > position + width)
        pager_.setPos(button.right - width);
}

// Senders are told apart by window: a tool tip's request carries its button's number where a control has its own.
void BufferBar::handleNotification(NMHDR& header) {
    if (!toolbar_.isWindow())
        return;
    if (header.hwndFrom == toolbar_.get())
        handleBarNotification(header);
    else if (header.hwndFrom == pager_.peek())
        handlePagerNotification(header);
    else if (header.code == TTN_GETDISPINFOW)
        giveToolTip(reinterpret_cast<NMTTDISPINFOW&>(header));
    else if (header.code == RBN_CHEVRONPUSHED)
        showChevronMenu(reinterpret_cast<NMREBARCHEVRON&>(header));
}

void BufferBar::createImageList() {
    const int width = GetSystemMetrics(SM_CXSMICON), height = GetSystemMetrics(SM_CYSMICON);
    images_ = ImageList::create(width, height, ILC_COLOR32 | ILC_MASK, 1, 1);
    const Icon icon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_KORVO), IMAGE_ICON, width, height, 0)));
    // This must be the first icon added, so that its index is `PROGRAM_IMAGE`.
    images_.addIcon(icon.peek());
    toolbar_.setImageList(images_.get());
}

int BufferBar::imageOf(const std::wstring& fileName) {
    // The program's image is entered before the shell is asked, so a file whose icon cannot be had
    // keeps it and the shell is not asked again for that name.
    const auto [file, isNewFile] = imagesByFile_.emplace(fileName, PROGRAM_IMAGE);
    SHFILEINFOW info{};
    if (isNewFile && !fileName.empty() &&
        SHGetFileInfoW(fileName.c_str(), 0, &info, sizeof(info), SHGFI_ICON | SHGFI_SMALLICON) &&
        info.hIcon != nullptr) {
        // The shell hands over ownership of this icon. Its `iIcon` serves as a key: two text files
        // with the same shell icon share one image instead of adding two.
        const Icon icon(info.hIcon);
        if (!imagesByShellIcon_.contains(info.iIcon))
            imagesByShellIcon_[info.iIcon] = images_.addIcon(icon.get());
        file->second = imagesByShellIcon_[info.iIcon];
    }
    return file->second;
}

/// The rebar shows its chevron while the band is narrower than its ideal width.
void BufferBar::recalculateBarSize() {
    // The pager asks for its child's size with PGN_CALCSIZE, which `handlePagerNotification`
    // answers from the toolbar.
    pager_.recalcSize();
    REBARBANDINFOW band = Rebar::bandInfo(RBBIM_IDEALSIZE);
    // The right edge of the last button is the width at which all of them fit.
    band.cxIdeal = toolbar_.getItemRect(toolbar_.getButtonCount() - 1).right;
    rebar_->setBandInfo(rebar_->idToIndex(IDC_BUFFER_BAR), band);
    rebar_->sendMessage(WM_SIZE);
}

void BufferBar::handleBarNotification(NMHDR& header) {
    switch (header.code) {
    case NM_RCLICK:
        // A click beside the buttons reports -1, which is huge as an unsigned number and fails
        // this test. The buffer is shown first, so that the menu opens over the buffer it was
        // asked for.
        if (const auto& click = reinterpret_cast<NMMOUSE&>(header); click.dwItemSpec < buffers_.numberOfBuffers()) {
            buffers_.show(click.dwItemSpec);
            contextMenu_.trackPopup(TPM_LEFTBUTTON, toolbar_.clientToScreen(click.pt), rebar_->getParent().get());
        }
        break;
    case TBN_ENDDRAG:
        dropButton(reinterpret_cast<NMTOOLBARW&>(header).iItem);
        break;
    case TBN_GETOBJECT: {
        // Sent when something is dragged over a button. The toolbar offers no drop target, but the
        // button's buffer comes to the front while the drag goes on.
        auto& request = reinterpret_cast<NMOBJECTNOTIFY&>(header);
        request.pObject = nullptr;
        request.hResult = E_NOINTERFACE;
        buffers_.show(request.iItem);
        break;
    }
    case TBN_HOTITEMCHANGE:
        moveInsertMark(reinterpret_cast<NMTBHOTITEM&>(header));
        break;
    }
}

void BufferBar::handlePagerNotification(NMHDR& header) {
    if (header.code == PGN_CALCSIZE) {
        auto& request = reinterpret_cast<NMPGCALCSIZE&>(header);
        SIZE size{};
        // Asks for the size of all buttons together, not of the part in view; only the dimension
        // requested is filled in.
        toolbar_.sendMessage(TB_GETMAXSIZE, 0, &size);
        if (request.dwFlag == PGF_CALCWIDTH)
            request.iWidth = size.cx;
        else if (request.dwFlag == PGF_CALCHEIGHT)
            request.iHeight = size.cy;
    } else if (header.code == PGN_SCROLL) {
        auto& scroll = *reinterpret_cast<NMPGSCROLL*>(static_cast<void*>(&header));
        // A plain click scrolls by 20, Shift by -20, Control by 40 and both by -40.
        scroll.iScroll = SCROLL_STEP * (scroll.fwKeys & PGK_SHIFT ? -1 : 1) * (scroll.fwKeys & PGK_CONTROL ? 2 : 1);
    }
}

void BufferBar::giveToolTip(NMTTDISPINFOW& request) {
    if (request.hdr.idFrom >= buffers_.numberOfBuffers())
        return;
    const Buffer& buffer = buffers_.at(request.hdr.idFrom);
    // The text lives in a member because the tool tip reads it through the pointer after this
    // method has returned.
    toolTip_ = buffer.textFile().isBoundToFile() ? buffer.textFile().fileName() : buffer.name();
    toolTip_.resize(std::min(toolTip_.size(), LONGEST_TOOL_TIP));
    request.lpszText = toolTip_.data();
}

void BufferBar::moveInsertMark(const NMTBHOTITEM& change) {
    const int count = toolbar_.getButtonCount();
    // The mark moves only during a drag, when the toolbar has captured the mouse, and only if
    // there are two buttons to reorder.
    if (count < 2 || GetCapture() != toolbar_.get() || (change.dwFlags & HICF_MOUSE) == 0)
        return;
    // Past the buttons the mark goes behind the last one; otherwise it stands before the button
    // under the mouse, whose command is its index.
    if (change.dwFlags & HICF_LEAVING)
        toolbar_.setInsertMark({count - 1, TBIMHT_AFTER});
    else
        toolbar_.setInsertMark({change.idNew, 0});
}

void BufferBar::dropButton(int index) {
    TBINSERTMARK mark = NO_INSERT_MARK;
    // The mark must be read before it is cleared, as it alone records where the button was
    // dropped.
    toolbar_.sendMessage(TB_GETINSERTMARK, 0, &mark);
    toolbar_.setInsertMark(NO_INSERT_MARK);
    // The target is a gap counted before the move: behind the last of four buttons it is 3 + 1 =
    // 4, and before button 2 it is 2.
    if (mark.iButton >= 0 && index >= 0)
        buffers_.move(index, mark.iButton + (mark.dwFlags & TBIMHT_AFTER ? 1 : 0));
}

/// The chosen item reaches the main window as the command of the buffer's button.
void BufferBar::showChevronMenu(const NMREBARCHEVRON& chevron) {
    const RECT shown = pager_.getWindowRect();
    PopupMenu menu;
    for (int i = 0; i < toolbar_.getButtonCount(); ++i) {
        RECT button = toolbar_.getItemRect(i);
        // Both corners are converted to screen coordinates, to be comparable with the pager's
        // rectangle.
        MapWindowPoints(toolbar_.get(), nullptr, reinterpret_cast<POINT*>(&button), 2);
        // A button that is cut off counts as hidden: with 100 to 400 in view, one from 380 to 450
        // is listed.
        if (button.left < shown.left || button.right > shown.right)
            menu.appendItem(i, menuCaption(buffers_.at(i).label()).c_str());
    }
    menu.trackPopup(TPM_LEFTBUTTON, rebar_->clientToScreen({chevron.rc.left, chevron.rc.bottom}),
                    rebar_->getParent().get());
}

} // namespace korvo
