/*
 * Puts each handle from a GDI creation call straight into a holder that deletes it; the stock
 * brush is only attached. Creation failures are not checked here, so a null handle passes into the
 * holder. The factories that take another holder are not noexcept, because reading an empty one
 * throws.
 */
#include "rudik/win32/gdi/objects.hpp"

#include "rudik/win32/gdi/dc.hpp"

namespace rudik::win32::gdi {

Font Font::create(const LOGFONTW& description) noexcept {
    return Font(CreateFontIndirectW(&description));
}

LOGFONTW Font::describe(HFONT font) {
    LOGFONTW description{};
    // The type is tested first because GetObjectW also accepts pens, brushes and bitmaps, and
    // would fill the buffer with their data.
    if (GetObjectType(font) != OBJ_FONT || GetObjectW(font, sizeof(description), &description) == 0)
        throw InvalidHandleException("font");
    return description;
}

Bitmap Bitmap::create(int width, int height, UINT planes, UINT bitCount, const void* bits) noexcept {
    return Bitmap(CreateBitmap(width, height, planes, bitCount, bits));
}

// A memory context starts with a monochrome bitmap selected, so pass a window or screen context to
// get a colour bitmap.
Bitmap Bitmap::createCompatible(const DC& dc, int width, int height) {
    return Bitmap(CreateCompatibleBitmap(dc.get(), width, height));
}

Bitmap Bitmap::createTrueColor(int width, int height) noexcept {
    BITMAPINFO info{};
    // The negative height puts the top row first in memory. At 32 bits a row needs no padding: 10
    // by 4 pixels take 160 bytes.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits;
    return Bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
}

Bitmap Bitmap::createDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                DWORD offset) noexcept {
    return Bitmap(CreateDIBSection(dc, info, usage, bits, section, offset));
}

Brush Brush::createSolid(COLORREF color) noexcept {
    return Brush(CreateSolidBrush(color));
}

Brush Brush::createPattern(const Bitmap& pattern) {
    return Brush(CreatePatternBrush(pattern.get()));
}

Brush Brush::getStock(int index) noexcept {
    return Brush(static_cast<HBRUSH>(GetStockObject(index)), Ownership::ATTACHED);
}

Pen Pen::create(int style, int width, COLORREF color) noexcept {
    return Pen(CreatePen(style, width, color));
}

Pen Pen::createExtended(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                        const DWORD* styles) noexcept {
    return Pen(ExtCreatePen(style, width, brush, styleCount, styles));
}

Rgn Rgn::createRect(int left, int top, int right, int bottom) noexcept {
    return Rgn(CreateRectRgn(left, top, right, bottom));
}

Rgn Rgn::createPolyPolygon(const POINT* points, const int* counts, int polygonCount, int fillMode) noexcept {
    return Rgn(CreatePolyPolygonRgn(points, counts, polygonCount, fillMode));
}

} // namespace rudik::win32::gdi
