// Lays out and draws the lines of one presentation, directly or through an off-screen bitmap.
#pragma once

#include "tessaline/layout/font_selector.hpp"
#include "tessaline/layout/layout_information_provider.hpp"
#include "tessaline/layout/layout_settings.hpp"
#include "tessaline/layout/line_layout_buffer.hpp"
#include "tessaline/layout/selection.hpp"

#include <memory>

namespace tessaline::layout {

/// A derived renderer supplies `deviceContext`, `layoutSettings` and `width`.
class TextRenderer : public LineLayoutBuffer, public FontSelector, public ILayoutInformationProvider {
public:
    TextRenderer(presentation::Presentation& presentation, bool enableDoubleBuffering);
    /// Copies the fonts; the cache starts empty.
    TextRenderer(const TextRenderer& other);
    ~TextRenderer() override;

    const FontSelector& fontSelector() const final { return *this; }
    presentation::Presentation& presentation() const final { return presentation_; }
    ISpecialCharacterRenderer* specialCharacterRenderer() const final { return specialCharacterRenderer_; }
    void setSpecialCharacterRenderer(ISpecialCharacterRenderer* renderer, bool delegateOwnership);

    /// How far the alignment moves a subline from the left edge of `width()`.
    int lineIndent(Index line, Index subline = 0) const;
    /// Draws the sublines of a line that meet `paintRect`. (x, y) is the top left of its first subline.
    void renderLine(Index line, rudik::win32::gdi::DC& dc, int x, int y, const RECT& paintRect, const RECT& clipRect,
                    const Selection* selection) const;

private:
    struct OffScreenBuffer;

    const ILayoutInformationProvider& layoutInformationProvider() const final { return *this; }
    void fontChanged() final;
    OffScreenBuffer& offScreenBuffer(int width) const;

    presentation::Presentation& presentation_;
    const bool enablesDoubleBuffering_;
    mutable std::unique_ptr<OffScreenBuffer> offScreenBuffer_;
    ISpecialCharacterRenderer* specialCharacterRenderer_ = nullptr;
    std::unique_ptr<ISpecialCharacterRenderer> ownedSpecialCharacterRenderer_;
};

} // namespace tessaline::layout
