#include "rudik/win32/gdi/dc.hpp"

#include "rudik/win32/gdi/objects.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace rudik::win32::gdi {
namespace {

TEST(DC, FillsExactlyTheRectangleAndKeepsItsState) {
    const ScreenDC screen;
    DC dc = screen.createCompatibleDC();
    const Bitmap bitmap = Bitmap::createCompatible(screen, 8, 8);
    const HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_BITMAP);
    {
        const ScopedSelection selection(dc, bitmap.get());
        dc.patBlt(0, 0, 8, 8, BLACKNESS);
        dc.setBkColor(RGB(0, 255, 0));
        dc.fillSolidRect(2, 3, 2, 1, RGB(255, 0, 0));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                EXPECT_EQ(GetPixel(dc.get(), x, y), y == 3 && (x == 2 || x == 3) ? RGB(255, 0, 0) : 0) << x << ' ' << y;
        }
    }
    EXPECT_EQ(GetBkColor(dc.get()), RGB(0, 255, 0));
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);

    const SIZE drawn = dc.tabbedTextOut(0, 0, L"text", 4, 0, nullptr, 0), measured = dc.getTextExtent(L"text", 4);
    EXPECT_EQ(drawn.cx, measured.cx);
    EXPECT_EQ(drawn.cy, measured.cy);
}

TEST(DC, ALentContextIsGivenBackWithItsLastCopy) {
    std::optional<ScreenDC> first(std::in_place), copy(first);
    const HDC handle = first->get();
    first.reset();
    EXPECT_EQ(WindowFromDC(handle), GetDesktopWindow());
    copy.reset();
    EXPECT_EQ(WindowFromDC(handle), nullptr);
}

TEST(DC, RefusesBadHandles) {
    const auto dead = reinterpret_cast<HWND>(0x7FF0);
    EXPECT_THROW(PaintDC{dead}, std::invalid_argument);
    EXPECT_THROW(ClientDC{dead}, std::invalid_argument);
    EXPECT_THROW(DC().lineTo(1, 1), std::logic_error);
    EXPECT_THROW(Font::describe(reinterpret_cast<HFONT>(Brush::createSolid(0).get())), InvalidHandleException);
}

TEST(GDIObjects, AFactorysObjectGoesWithItsHolder) {
    std::optional<Pen> pen = Pen::create(PS_SOLID, 1, 0);
    const HPEN handle = pen->get();
    EXPECT_EQ(GetObjectType(handle), DWORD{OBJ_PEN});
    pen.reset();
    EXPECT_EQ(GetObjectType(handle), 0u);
    EXPECT_FALSE(Brush::getStock(WHITE_BRUSH).manages());
}

} // namespace
} // namespace rudik::win32::gdi
