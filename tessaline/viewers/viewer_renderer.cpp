/*
 * Supplies the layout of one viewer's lines with that viewer's configuration, device context and
 * wrapping width. `settingsChanged` records the width before it invalidates the layouts, and
 * `rewrapIfNeeded` compares against that record, so a resize that leaves the width alone costs no
 * new layout.
 */
#include "tessaline/viewers/viewer_renderer.hpp"

#include "tessaline/viewers/text_viewer.hpp"

namespace tessaline::viewers {

namespace gdi = rudik::win32::gdi;

ViewerRenderer::ViewerRenderer(const TextViewer& viewer) : TextRenderer(viewer.presentation(), true), viewer_(viewer) {}

ViewerRenderer::ViewerRenderer(const ViewerRenderer& other, const TextViewer& viewer)
    : TextRenderer(other), viewer_(viewer) {}

std::unique_ptr<gdi::DC> ViewerRenderer::deviceContext() const {
    if (viewer_.isWindow())
        return std::make_unique<gdi::ClientDC>(viewer_.get());
    return std::make_unique<gdi::ScreenDC>();
}

const layout::LayoutSettings& ViewerRenderer::layoutSettings() const {
    return viewer_.configuration();
}

int ViewerRenderer::width() const {
    const layout::LayoutSettings& settings = layoutSettings();
    // The maximum is the last column counted from 0, hence the 1: a maximum of 99 and characters 8
    // pixels wide give 800.
    if (!settings.wrapsLines())
        return (viewer_.scrollInfo().horizontal.maximum + 1) * averageCharacterWidth();
    if (!settings.wrapsAtWindowEdge())
        return settings.lineWrapWidth;
    const RECT area = viewer_.textArea();
    return area.right - area.left;
}

void ViewerRenderer::settingsChanged() {
    wrappedWidth_ = width();
    invalidate();
}

void ViewerRenderer::rewrapIfNeeded() {
    if (layoutSettings().wrapsLines() && width() != wrappedWidth_)
        settingsChanged();
}

} // namespace tessaline::viewers
