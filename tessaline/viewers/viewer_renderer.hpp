// The text renderer of one viewer: lays lines out by the viewer's configuration and the size of its window.
#pragma once

#include "tessaline/layout/text_renderer.hpp"

namespace tessaline::viewers {

class TextViewer;

class ViewerRenderer final : public layout::TextRenderer {
public:
    explicit ViewerRenderer(const TextViewer& viewer);
    /// Copies the fonts of another viewer's renderer.
    ViewerRenderer(const ViewerRenderer& other, const TextViewer& viewer);

    std::unique_ptr<rudik::win32::gdi::DC> deviceContext() const override;
    const layout::LayoutSettings& layoutSettings() const override;
    /// The width to wrap at, or the scrollable width when lines do not wrap.
    int width() const override;

    /// Lays every line out again.
    void settingsChanged();
    /// Does the same when lines wrap and the width to wrap at is no longer the one they were laid out for.
    void rewrapIfNeeded();

private:
    const TextViewer& viewer_;
    int wrappedWidth_ = 0;
};

} // namespace tessaline::viewers
