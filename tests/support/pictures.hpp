// What a window shows on the screen, for tests that compare pixels.
#pragma once

#include "rudik/win32/gdi/objects.hpp"
#include "rudik/win32/ui/window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tessaline::test {

/// The client area as it is now, without the system caret. Nothing is painted for it.
class Picture {
public:
    // Copies the window's pixels into a bitmap whose memory can be read directly, then keeps its
    // own copy, as that memory goes with the bitmap.
    explicit Picture(const rudik::win32::ui::Window& window) {
        namespace gdi = rudik::win32::gdi;
        const RECT client = window.getClientRect();
        width_ = client.right;
        BITMAPINFO info{};
        // The negative height stores the top row first, and 32-bit pixels need no padding, so a
        // pixel is at y * width + x.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        const gdi::ClientDC source = window.getDC();
        void* bits = nullptr;
        const gdi::Bitmap bitmap = gdi::Bitmap::createDIBSection(source.get(), &info, DIB_RGB_COLORS, &bits);
        gdi::DC copy = source.createCompatibleDC();
        copy.selectObject(bitmap.get());
        // Succeeds only if this window owns the caret. Hiding is cumulative, so ShowCaret() must
        // follow exactly when it did.
        const bool hidden = HideCaret(window.get());
        copy.bitBlt(0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
        if (hidden)
            ShowCaret(window.get());
        // GDI may batch its calls; the copy must be finished before the memory is read.
        GdiFlush();
        const auto* const first = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(first, first + client.right * client.bottom);
    }

    COLORREF at(POINT p) const {
        const std::uint32_t pixel = pixels_.at(p.y * width_ + p.x);
        // The bitmap keeps red in the high byte and COLORREF in the low one: 0x00FF8000 becomes
        // RGB(255, 128, 0).
        return RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
    }

    // The right and bottom edges are not counted, as usual for a RECT.
    int count(const RECT& rect, COLORREF color) const {
        int found = 0;
        for (LONG y = rect.top; y < rect.bottom; ++y) {
            for (LONG x = rect.left; x < rect.right; ++x)
                found += at({x, y}) == color;
        }
        return found;
    }

    testing::AssertionResult equals(const Picture& other) const {
        if (pixels_ == other.pixels_)
            return testing::AssertionSuccess();
        // Turned back into a point below: at width 100, index 250 is x 50, y 2.
        const auto index = std::ranges::mismatch(pixels_, other.pixels_).in1 - pixels_.begin();
        return testing::AssertionFailure()
               << "The pictures differ from x " << index % width_ << ", y " << index / width_;
    }

private:
    int width_;
    std::vector<std::uint32_t> pixels_;
};

/// Lets the window paint what it has invalidated, and compares the outcome with painting it whole over a foreign
/// colour.
inline testing::AssertionResult equalsFullRepaint(rudik::win32::ui::Window& window) {
    window.update();
    const Picture incremental(window);
    const bool hidden = HideCaret(window.get());
    // Painted straight onto the window, so whatever the full repaint leaves out stays in this
    // colour and shows up as a difference.
    window.getDC().fillSolidRect(window.getClientRect(), RGB(255, 0, 255));
    if (hidden)
        ShowCaret(window.get());
    // False leaves the background unerased, which would otherwise cover the foreign colour before
    // painting.
    window.invalidateRect(nullptr, false);
    window.update();
    return incremental.equals(Picture(window));
}

} // namespace tessaline::test
