/*
 * Implements the longer drawing calls and the two kinds of borrowed context. Queries fill a zeroed
 * structure, so a failed call answers zeros, while the constructors throw. Borrowed handles are
 * attached, not owned: `PaintDC` ends the painting in its destructor, and `WindowRelatedDC` leaves
 * the return to a shared loan.
 */
#include "rudik/win32/gdi/dc.hpp"

namespace rudik::win32::gdi {

TEXTMETRICW DC::getTextMetrics() const {
    TEXTMETRICW metrics{};
    GetTextMetricsW(get(), &metrics);
    return metrics;
}

SIZE DC::getTextExtent(const wchar_t* text, int length) const {
    SIZE extent{};
    GetTextExtentPoint32W(get(), text, length, &extent);
    return extent;
}

POINT DC::moveTo(int x, int y) {
    POINT previous{};
    MoveToEx(get(), x, y, &previous);
    return previous;
}

void DC::fillSolidRect(int x, int y, int width, int height, COLORREF color) {
    fillSolidRect({x, y, x + width, y + height}, color);
}

void DC::fillSolidRect(const RECT& rect, COLORREF color) {
    const COLORREF previous = setBkColor(color);
    // Opaque output of no characters fills the rectangle with the background colour, so no brush
    // is needed.
    extTextOut(0, 0, ETO_OPAQUE | ETO_IGNORELANGUAGE, &rect, L"", 0, nullptr);
    setBkColor(previous);
}

SIZE DC::tabbedTextOut(int x, int y, const wchar_t* text, int length, int tabCount, const int* tabStops,
                       int tabOrigin) {
    const LONG extent = TabbedTextOutW(get(), x, y, text, length, tabCount, tabStops, tabOrigin);
    // The size comes packed in one number: 0x00100040 means 64 wide and 16 high.
    return {LOWORD(extent), HIWORD(extent)};
}

PaintDC::PaintDC(HWND window) : window_(window) {
    if (!IsWindow(window))
        throw std::invalid_argument("window");
    reset(BeginPaint(window, &paint_), Ownership::ATTACHED);
    if (!*this)
        throw std::runtime_error("BeginPaint failed.");
}

// The loan is made before the checks, so a throw from the body still gives the context back. The
// deleter also runs for a null handle, hence its test.
internal::WindowRelatedDC::WindowRelatedDC(HWND window, HDC dc)
    : DC(dc, Ownership::ATTACHED), loan_(dc, [window](HDC lent) {
          if (lent)
              ReleaseDC(window, lent);
      }) {
    if (window && !IsWindow(window))
        throw std::invalid_argument("window");
    if (!dc)
        throw std::invalid_argument("handle");
}

} // namespace rudik::win32::gdi
