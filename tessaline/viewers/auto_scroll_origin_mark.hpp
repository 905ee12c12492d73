// The round mark that shows where an auto-scroll began, and the mouse cursors that show which way it goes.
#pragma once

#include "rudik/win32/ui/custom_control.hpp"

namespace tessaline::viewers {

class AutoScrollOriginMark final : public rudik::win32::ui::CustomControl<AutoScrollOriginMark> {
public:
    enum class CursorType { NEUTRAL, UPWARD, DOWNWARD };

    /// The mark starts hidden. When the system refuses its window, it never shows.
    explicit AutoScrollOriginMark(HWND owner);

    static rudik::win32::ui::WindowClass windowClass();
    /// Good for the life of the process.
    static HCURSOR cursor(CursorType type);

    void showAt(POINT screenCentre);

private:
    void paint(rudik::win32::gdi::PaintDC& dc) override;
};

} // namespace tessaline::viewers
