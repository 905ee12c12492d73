// A renderer without a window, and a bitmap for it to draw on.
#pragma once

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/kernel/exceptions.hpp"
#include "tessaline/layout/text_renderer.hpp"
#include "tessaline/presentation/presentation.hpp"
#include "tests/support/documents.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace tessaline::layout {

namespace gdi = rudik::win32::gdi;

// Answers the three questions the base class leaves open from plain public members, so a test
// changes the layout conditions by assigning to them.
class TestRenderer : public TextRenderer {
public:
    using TextRenderer::TextRenderer;

    std::unique_ptr<gdi::DC> deviceContext() const override { return std::make_unique<gdi::ScreenDC>(); }
    const LayoutSettings& layoutSettings() const override { return settings; }
    int width() const override { return wrapWidth; }

    LayoutSettings settings;
    int wrapWidth = 400;
};

/// Gives every line the same styles, and counts the lines that were laid out.
struct FixedStyles : presentation::ILineStyleDirector {
    presentation::LineStyle queryLineStyle(Index) const override {
        ++queries;
        return style;
    }

    presentation::LineStyle style;
    // Mutable because the query is const. Tests reset it to zero and read it later to learn how
    // many layouts a step cost.
    mutable int queries = 0;
};

class Canvas {
public:
    // A colour that text drawing is not expected to produce, so a pixel still holding it was not
    // painted.
    static constexpr COLORREF BLANK = RGB(255, 0, 255);

    Canvas(int width, int height) : bounds{0, 0, width, height} {
        BITMAPINFO info{};
        // The negative height makes the rows run from the top down, so the first pixel in memory
        // is the top left one. At 32 bits a pixel, the rows need no padding.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_ = gdi::Bitmap::createDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits);
        pixels_ = {static_cast<const std::uint32_t*>(bits), static_cast<std::size_t>(width * height)};
        dc.selectObject(bitmap_.get());
        dc.fillSolidRect(bounds, BLANK);
    }

    COLORREF at(int x, int y) const { return GetPixel(dc.get(), x, y); }
    std::vector<std::uint32_t> pixels() const {
        // GDI may still hold drawing calls in a batch, and reading the bitmap's memory directly
        // does not wait for them.
        GdiFlush();
        std::vector<std::uint32_t> colors;
        // The bitmap stores red in the high byte and COLORREF stores it in the low one: 0x00FF0000
        // in memory becomes 0x000000FF.
        for (const std::uint32_t pixel : pixels_)
            colors.push_back(RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
        return colors;
    }
    int count(COLORREF color) const { return static_cast<int>(std::ranges::count(pixels(), color)); }

private:
    // Declared before the device context and so destroyed after it, since GDI does not delete a
    // bitmap that is still selected into one.
    gdi::Bitmap bitmap_;
    std::span<const std::uint32_t> pixels_;

public:
    const RECT bounds;
    gdi::DC dc{CreateCompatibleDC(nullptr)};
};

/// Lays text out in a fixed-pitch font whose characters are `cell` wide.
class LayoutTest : public testing::Test {
protected:
    LayoutTest() {
        presentation.setLineStyleDirector(styles);
        renderer.setFont(L"Courier New", -20, nullptr);
        // Measured after the font is set. A test that changes the font later keeps this old width.
        cell = renderer.averageCharacterWidth();
    }

    /// Replaces the document's text, and answers the layout of its first line.
    const LineLayout& layOut(StringView text) {
        document.replace(document.region(), text);
        return renderer.lineLayout(0);
    }

    // Only assigns the fields and lays nothing out, so call it before the text is laid out.
    void wrapAt(int width) {
        settings.lineWrapMode = 1;
        renderer.wrapWidth = width;
    }

    static Selection selectionOf(Index first, Index last) {
        return {RGB(255, 255, 0), RGB(0, 0, 255), [=](Index, Index, Index& from, Index& to) {
                    from = first;
                    to = last;
                    return true;
                }};
    }

    kernel::Document document;
    presentation::Presentation presentation{document};
    std::shared_ptr<FixedStyles> styles = std::make_shared<FixedStyles>();
    TestRenderer renderer{presentation, false};
    // Refers into the renderer and must therefore be declared after it.
    LayoutSettings& settings = renderer.settings;
    int cell;
};

} // namespace tessaline::layout
