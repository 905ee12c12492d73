/*
 * Drives a tooltip control that fetches its text on demand. `show` stores the text and starts a
 * timer on the owner; when it fires, the control is told to update and asks for the text through
 * `onNotify`. The owner therefore has to pass its timer messages, notifications and size changes
 * on to this object.
 */
#include "tessaline/viewers/viewer_tool_tip.hpp"

namespace tessaline::viewers {

namespace {

constexpr UINT_PTR TIMER_ID = 0;
constexpr UINT_PTR TOOL_ID = 1;
constexpr LPARAM MILLISECONDS_SHOWN = 30'000;
constexpr LPARAM MAXIMUM_WIDTH = 1000;

} // namespace

ViewerToolTip::ViewerToolTip(rudik::win32::ui::Window& owner) : owner_(owner) {
    if (!window_.create(owner.get()))
        return;
    sendTool(TTM_ADDTOOLW);
    RECT margins{1, 1, 1, 1};
    window_.sendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, MILLISECONDS_SHOWN);
    window_.sendMessage(TTM_SETMARGIN, 0, &margins);
    window_.activate();
}

void ViewerToolTip::show(const String& text, DWORD delay) {
    hide();
    text_ = text;
    SetTimer(owner_.get(), TIMER_ID, delay, nullptr);
}

void ViewerToolTip::hide() {
    if (!text_.empty()) {
        text_.clear();
        refresh();
    }
}

void ViewerToolTip::onOwnerResized() {
    sendTool(TTM_NEWTOOLRECTW);
}

void ViewerToolTip::onTimer(UINT_PTR id) {
    if (id == TIMER_ID)
        refresh();
}

bool ViewerToolTip::onNotify(NMHDR& header) {
    if (!window_ || header.hwndFrom != window_.peek() || header.code != TTN_GETDISPINFOW)
        return false;
    // A maximum width is what lets the control break a text into several lines.
    window_.sendMessage(TTM_SETMAXTIPWIDTH, 0, MAXIMUM_WIDTH);
    reinterpret_cast<NMTTDISPINFOW&>(header).lpszText = text_.data();
    return true;
}

void ViewerToolTip::sendTool(UINT message) {
    TOOLINFOW tool = window_.toolInfo(owner_.get(), TOOL_ID);
    tool.uFlags = TTF_SUBCLASS;
    tool.rect = owner_.getClientRect();
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    if (window_)
        window_.sendMessage(message, 0, &tool);
}

void ViewerToolTip::refresh() {
    // A window timer repeats until it is killed, so this makes the delay run once. `hide` comes
    // here too, which cancels a text still waiting.
    KillTimer(owner_.get(), TIMER_ID);
    if (window_)
        window_.sendMessage(TTM_UPDATE);
}

} // namespace tessaline::viewers
