// The tip that a text viewer shows at the mouse cursor after a delay.
#pragma once

#include "rudik/win32/ui/common_controls.hpp"
#include "tessaline/common/types.hpp"

namespace tessaline::viewers {

/// The whole client area is one tool, which shows nothing while its text is empty.
class ViewerToolTip {
public:
    explicit ViewerToolTip(rudik::win32::ui::Window& owner);

    void show(const String& text, DWORD delay);
    void hide();

    void onOwnerResized();
    void onTimer(UINT_PTR id);
    /// Answers whether the notification was the tip asking for its text.
    bool onNotify(NMHDR& header);

private:
    void sendTool(UINT message);
    void refresh();

    rudik::win32::ui::Window& owner_;
    rudik::win32::ui::ToolTipCtrl window_;
    String text_;
};

} // namespace tessaline::viewers
