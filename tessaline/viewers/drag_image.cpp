/*
 * Draws the selected lines into a 32-bit picture in which the selected characters are opaque and
 * the rest is almost transparent. The selection is measured first, because the picture takes its
 * width from the region of the characters and its height from whole lines, and an empty or
 * oversized one is turned down before any bitmap is made. Lines are drawn complete, and opacity is
 * written straight into the pixels afterwards, since ordinary GDI drawing does not look after it.
 */
#include "tessaline/viewers/drag_image.hpp"

#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_area_painter.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <shobjidl.h>

#include <algorithm>
#include <new>
#include <span>
#include <vector>

namespace tessaline::viewers {

namespace {

namespace gdi = rudik::win32::gdi;

constexpr DWORD OPACITY_MASK = 0xFF000000;
/// Not quite 0, which the system would take for a picture without opacity.
constexpr DWORD FAINTEST = 0x01000000;

/// x is in client coordinates, and y counts from the top of the first selected line.
struct SelectionShape {
    gdi::Rgn characters = gdi::Rgn::createRect(0, 0, 0, 0);
    int height = 0;
};

int heightOfLine(const TextViewer::Renderer& renderer, Index line) {
    return static_cast<int>(renderer.lineLayout(line).numberOfSublines()) * renderer.linePitch();
}

/// Stops as soon as the shape is higher than `maximumHeight`.
SelectionShape measureSelection(const TextViewer& viewer, int maximumHeight) {
    const Caret& caret = viewer.caret();
    const TextViewer::Renderer& renderer = viewer.textRenderer();
    SelectionShape shape;
    for (Index line = caret.beginning().line(); line <= caret.end().line(); ++line) {
        const int top = std::exchange(shape.height, shape.height + heightOfLine(renderer, line));
        if (shape.height > maximumHeight)
            break;
        for (Index subline = 0; subline < renderer.lineLayout(line).numberOfSublines(); ++subline) {
            Index first, last;
            if (!selectedRangeOnVisualLine(caret, line, subline, first, last))
                continue;
            // The selected range may reach beyond the last character, so it is cut to the length
            // of the line.
            const gdi::Rgn part =
                renderer.lineLayout(line).blackBoxBounds(first, std::min(last, viewer.document().lineLength(line)));
            OffsetRgn(part.get(), viewer.lineStartEdge(line), top);
            CombineRgn(shape.characters.get(), shape.characters.get(), part.get(), RGN_OR);
        }
    }
    return shape;
}

/// Its rows run from the bottom up.
gdi::Bitmap createPicture(const gdi::DC& dc, SIZE size, std::span<DWORD>& pixels) {
    // The V5 header can name a mask for opacity beside those for the three colours.
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = size.cx;
    header.bV5Height = size.cy;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = OPACITY_MASK;
    void* bits = nullptr;
    gdi::Bitmap picture =
        gdi::Bitmap::createDIBSection(dc.get(), reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits);
    if (!picture)
        throw std::bad_alloc();
    // The memory belongs to the bitmap, so the span is valid only while the bitmap lives.
    pixels = {static_cast<DWORD*>(bits), static_cast<std::size_t>(size.cx) * size.cy};
    return picture;
}

void drawSelectedLines(const TextViewer& viewer, gdi::DC& dc, int left, SIZE size, bool highlight) {
    const TextViewer::Renderer& renderer = viewer.textRenderer();
    const layout::Selection selection = describeSelection(viewer);
    const RECT area{0, 0, size.cx, size.cy};
    int y = 0;
    for (Index line = viewer.caret().beginning().line(); line <= viewer.caret().end().line(); ++line) {
        // Shifts client coordinates so that the leftmost selected character lands at 0: a line
        // starting at 100 with `left` at 80 is drawn from 20.
        renderer.renderLine(line, dc, viewer.lineStartEdge(line) - left, y, area, area,
                            highlight ? &selection : nullptr);
        y += heightOfLine(renderer, line);
    }
    // GDI may hold drawing calls back in a batch; they must be carried out before the pixels are
    // touched directly.
    GdiFlush();
}

std::vector<RECT> rectanglesOf(const gdi::Rgn& region) {
    const DWORD size = GetRegionData(region.get(), 0, nullptr);
    // A vector of RECT gives the data a fitting alignment. The header takes the room of two: for
    // three rectangles the size is 32 + 48 = 80 bytes, or five elements, of which the last three
    // are answered.
    std::vector<RECT> storage(size / sizeof(RECT));
    if (storage.empty() || GetRegionData(region.get(), size, reinterpret_cast<RGNDATA*>(storage.data())) == 0)
        return {};
    static_assert(sizeof(RGNDATAHEADER) % sizeof(RECT) == 0);
    return {storage.begin() + sizeof(RGNDATAHEADER) / sizeof(RECT), storage.end()};
}

/// The region lies within the picture.
void makeOpaqueWithin(const gdi::Rgn& region, std::span<DWORD> pixels, SIZE size) {
    // A pixel 0x00123456 becomes 0x01123456 here, and 0xFF123456 if the region covers it. The
    // colour bits are kept, whatever drawing left in the top byte is not.
    for (DWORD& pixel : pixels)
        pixel = (pixel & ~OPACITY_MASK) | FAINTEST;
    for (const RECT& box : rectanglesOf(region)) {
        for (int y = box.top; y < box.bottom; ++y) {
            // Turns the row round, as the picture is stored bottom up: at a height of 60, y = 0 is
            // row 59 in memory.
            for (DWORD& pixel : pixels.subspan((size.cy - 1 - y) * size.cx + box.left, box.right - box.left))
                pixel |= OPACITY_MASK;
        }
    }
}

} // namespace

HRESULT createSelectionImage(const TextViewer& viewer, POINT cursor, bool highlightSelection, SHDRAGIMAGE& image) try {
    gdi::DC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return E_FAIL;
    const RECT client = viewer.clientRect();
    const SelectionShape shape = measureSelection(viewer, client.bottom);
    RECT bounds{};
    GetRgnBox(shape.characters.get(), &bounds);
    const SIZE size{bounds.right - bounds.left, shape.height};
    // The width is 0 when no characters are selected, as with line breaks alone. A measurement
    // that stopped early is higher than the client area and so always ends here; its incomplete
    // region is never drawn.
    if (size.cx == 0 || size.cx > client.right || size.cy > client.bottom)
        return S_FALSE;

    std::span<DWORD> pixels;
    gdi::Bitmap picture = createPicture(dc, size, pixels);
    const gdi::ScopedSelection selectedPicture(dc, picture.get());
    drawSelectedLines(viewer, dc, bounds.left, size, highlightSelection);
    // Moves the region from client x to picture x, which makeOpaqueWithin needs for its indexes.
    OffsetRgn(shape.characters.get(), -bounds.left, 0);
    makeOpaqueWithin(shape.characters, pixels, size);

    const int top = viewer.mapLineToClientY(viewer.caret().beginning().line(), true);
    // The offset is the cursor's place within the picture: a cursor at (130, 110) with the
    // selection's left edge at 80 and its first line at 100 gives (50, 10).
    image = {size, {cursor.x - bounds.left, cursor.y - top}, picture.release(), CLR_NONE};
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

} // namespace tessaline::viewers
