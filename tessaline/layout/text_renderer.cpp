/*
 * Draws the visual lines of a document and works out how far alignment shifts them. Drawing
 * fetches a line's layout, skips to the first subline inside the visible area and paints from
 * there down. Each subline goes straight to the target context or, with double buffering, into a
 * bitmap from which its visible strip is copied. That bitmap is made when first needed, kept
 * between calls and dropped when the font changes.
 */
#include "tessaline/layout/text_renderer.hpp"

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/layout/special_character_renderer.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/presentation/presentation.hpp"

#include <algorithm>

namespace tessaline::layout {
namespace {

namespace gdi = rudik::win32::gdi;

constexpr std::size_t CACHED_LINES = 256;

// Goes up to the next multiple of 32, which an exact multiple already is: 33 gives 64, and 64
// stays 64.
int roundUpBitmapSize(int size) {
    return (size + 31) / 32 * 32;
}

} // namespace

/// A bitmap for one visual line.
struct TextRenderer::OffScreenBuffer {
    OffScreenBuffer(const gdi::DC& model, SIZE bitmapSize)
        : size(bitmapSize), bitmap(gdi::Bitmap::createTrueColor(size.cx, size.cy)), dc(model.createCompatibleDC()) {
        dc.selectObject(bitmap.get());
    }

    // Stands before `bitmap`, whose initialiser reads it: members are initialised in the order
    // they are declared.
    SIZE size;
    gdi::Bitmap bitmap; ///< Outlives the context that it is selected into.
    gdi::DC dc;
};

TextRenderer::TextRenderer(presentation::Presentation& presentation, bool enableDoubleBuffering)
    : LineLayoutBuffer(presentation.document(), CACHED_LINES, true),
      presentation_(presentation),
      enablesDoubleBuffering_(enableDoubleBuffering) {
    setFont(nullptr, 0, &defaultAssociations());
    if (isCJKLanguage(userInterfaceLanguage()))
        enableFontLinking(true);
}

// The special character renderer is not taken over, so a copy has none until one is set.
TextRenderer::TextRenderer(const TextRenderer& other)
    : LineLayoutBuffer(other.presentation_.document(), CACHED_LINES, true),
      FontSelector(other),
      ILayoutInformationProvider(),
      presentation_(other.presentation_),
      enablesDoubleBuffering_(other.enablesDoubleBuffering_) {}

// Defined here, where `OffScreenBuffer` is complete, as its `unique_ptr` needs in order to delete
// it.
TextRenderer::~TextRenderer() = default;

void TextRenderer::setSpecialCharacterRenderer(ISpecialCharacterRenderer* renderer, bool delegateOwnership) {
    // Without this, setting the owned renderer again would make `reset` delete the very object
    // that is being kept.
    if (renderer == ownedSpecialCharacterRenderer_.get())
        static_cast<void>(ownedSpecialCharacterRenderer_.release());
    ownedSpecialCharacterRenderer_.reset(delegateOwnership ? renderer : nullptr);
    specialCharacterRenderer_ = renderer;
    // `wrapWidthOf` subtracts the width of the renderer's wrapping mark, so another renderer may
    // move the breaks.
    invalidate();
}

int TextRenderer::lineIndent(Index line, Index subline) const {
    const LayoutSettings& settings = layoutSettings();
    if (settings.alignment == Alignment::ALIGN_LEFT || settings.justifiesLines)
        return 0;
    // Laying the line out may change the width to align in, so it comes first.
    const int sublineWidth = lineLayout(line).sublineWidth(subline);
    return settings.indentFor(width() - sublineWidth);
}

void TextRenderer::renderLine(Index line, gdi::DC& dc, int x, int y, const RECT& paintRect, const RECT& clipRect,
                              const Selection* selection) const {
    const LineLayout& layout = lineLayout(line);
    RECT visible;
    if (!IntersectRect(&visible, &paintRect, &clipRect))
        return;
    const int pitch = linePitch();
    // With y = -50, a visible top of 0 and a pitch of 20, two sublines are skipped and drawing
    // begins with the third at y = -10.
    Index subline = y < visible.top ? (visible.top - y) / pitch : 0;
    for (y += subline * pitch; subline < layout.numberOfSublines() && y < visible.bottom; ++subline, y += pitch) {
        if (!enablesDoubleBuffering_) {
            layout.draw(subline, dc, x, y, paintRect, visible, selection);
            continue;
        }
        const int top = std::max<int>(y, visible.top), bottom = std::min<int>(y + pitch, visible.bottom);
        // In the bitmap's coordinates, where the subline's top is row 0. For y = -10 and a pitch
        // of 20, rows 10 to 19 are drawn and copied to the target's row 0.
        const RECT area = {0, top - y, visible.right - visible.left, bottom - y};
        gdi::DC& buffer = offScreenBuffer(area.right).dc;
        layout.draw(subline, buffer, x - visible.left, 0, area, area, selection);
        dc.bitBlt(visible.left, top, area.right, bottom - top, buffer, 0, area.top, SRCCOPY);
    }
}

void TextRenderer::fontChanged() {
    offScreenBuffer_.reset();
    invalidate();
}

TextRenderer::OffScreenBuffer& TextRenderer::offScreenBuffer(int width) const {
    // A buffer that is large enough serves narrower requests too, so it is replaced only to grow.
    if (!offScreenBuffer_ || offScreenBuffer_->size.cx < width || offScreenBuffer_->size.cy < linePitch()) {
        const std::unique_ptr<gdi::DC> dc = deviceContext();
        // At least as wide as the device, so that areas of differing widths seldom need a new
        // bitmap.
        const SIZE size = {roundUpBitmapSize(std::max(width, dc->getDeviceCaps(HORZRES))),
                           roundUpBitmapSize(linePitch())};
        offScreenBuffer_ = std::make_unique<OffScreenBuffer>(*dc, size);
    }
    return *offScreenBuffer_;
}

} // namespace tessaline::layout
