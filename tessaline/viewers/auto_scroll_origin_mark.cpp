#include "tessaline/viewers/auto_scroll_origin_mark.hpp"

#include "rudik/win32/gdi/objects.hpp"
#include "rudik/win32/handles.hpp"
#include "tessaline/common/exceptions.hpp"

#include <array>
#include <cstdlib>

namespace tessaline::viewers {

namespace {

namespace gdi = rudik::win32::gdi;
using CursorType = AutoScrollOriginMark::CursorType;

constexpr int MARK_SIZE = 29;
constexpr int CURSOR_SIZE = 32;
constexpr int HOT_SPOT = CURSOR_SIZE / 2;

/// Whether a pixel, counted from the hot spot, belongs to the centre dot or to an arrow.
bool isInk(CursorType type, int x, int y) {
    constexpr int ARROW_BASE = 6, ARROW_TIP = 11;
    if (x * x + y * y <= 5)
        return true;
    const bool hasArrow = type != (y < 0 ? CursorType::DOWNWARD : CursorType::UPWARD);
    return hasArrow && std::abs(y) >= ARROW_BASE && std::abs(x) + std::abs(y) <= ARROW_TIP;
}

/// Black with a white outline, so that it shows on any background.
rudik::win32::Cursor makeCursor(CursorType type) {
    std::array<BYTE, CURSOR_SIZE * CURSOR_SIZE / 8> transparent{}, white{};
    for (int i = 0; i < CURSOR_SIZE * CURSOR_SIZE; ++i) {
        const int x = i % CURSOR_SIZE - HOT_SPOT, y = i / CURSOR_SIZE - HOT_SPOT;
        if (isInk(type, x, y))
            continue;
        const bool outline =
            isInk(type, x - 1, y) || isInk(type, x + 1, y) || isInk(type, x, y - 1) || isInk(type, x, y + 1);
        (outline ? white : transparent)[i / 8] |= 0x80 >> i % 8;
    }
    return rudik::win32::Cursor(CreateCursor(GetModuleHandleW(nullptr), HOT_SPOT, HOT_SPOT, CURSOR_SIZE, CURSOR_SIZE,
                                             transparent.data(), white.data()));
}

} // namespace

AutoScrollOriginMark::AutoScrollOriginMark(HWND owner) {
    if (!create(owner, {0, 0, MARK_SIZE, MARK_SIZE}, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                WS_EX_TOOLWINDOW))
        return;
    setExStyle(getExStyle() | WS_EX_LAYERED);
    if (gdi::Rgn outline(CreateEllipticRgn(0, 0, MARK_SIZE, MARK_SIZE)); SetWindowRgn(get(), outline.peek(), FALSE))
        outline.release();
    SetLayeredWindowAttributes(get(), GetSysColor(COLOR_WINDOW), 0, LWA_COLORKEY);
}

rudik::win32::ui::WindowClass AutoScrollOriginMark::windowClass() {
    return {L"AutoScrollOriginMark", CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW, IDC_IBEAM, COLOR_WINDOW};
}

HCURSOR AutoScrollOriginMark::cursor(CursorType type) {
    static const std::array cursors{makeCursor(CursorType::NEUTRAL), makeCursor(CursorType::UPWARD),
                                    makeCursor(CursorType::DOWNWARD)};
    const auto index = static_cast<std::size_t>(type);
    if (index >= cursors.size())
        throw UnknownValueException("type");
    return cursors[index].peek();
}

void AutoScrollOriginMark::showAt(POINT screenCentre) {
    if (isWindow())
        setPosition(HWND_TOP, screenCentre.x - MARK_SIZE / 2, screenCentre.y - MARK_SIZE / 2, 0, 0,
                    SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void AutoScrollOriginMark::paint(gdi::PaintDC& dc) {
    static constexpr POINT ARROWS[][4] = {{{13, 3}, {7, 9}, {20, 9}, {14, 3}}, {{13, 24}, {7, 18}, {20, 18}, {14, 24}}};
    static constexpr POINT DOT_LINES[][2] = {
        {{13, 12}, {15, 12}}, {{12, 13}, {16, 13}}, {{12, 14}, {16, 14}}, {{13, 15}, {15, 15}}};

    const COLORREF color = GetSysColor(COLOR_APPWORKSPACE);
    const gdi::Pen pen = gdi::Pen::create(PS_SOLID, 1, color);
    const gdi::Brush brush = gdi::Brush::createSolid(color);
    const gdi::ScopedSelection selectedPen(dc, pen.get()), selectedBrush(dc, brush.get());
    for (const auto& arrow : ARROWS)
        Polygon(dc.get(), arrow, std::size(arrow));
    for (const auto& line : DOT_LINES)
        Polyline(dc.get(), line, std::size(line));
}

} // namespace tessaline::viewers
