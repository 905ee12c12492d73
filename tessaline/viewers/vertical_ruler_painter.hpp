// Measures and paints the ruler at the side of a text viewer: an indicator margin and the line numbers.
#pragma once

#include "rudik/win32/gdi/dc.hpp"
#include "rudik/win32/gdi/objects.hpp"
#include "tessaline/viewers/viewer_configuration.hpp"

#include <functional>

namespace tessaline::viewers {

class TextViewer;

class VerticalRulerPainter {
public:
    /// Draws what belongs in the indicator margin beside a line.
    using IndicatorPainter = std::function<void(Index line, rudik::win32::gdi::DC& dc, const RECT& rect)>;

    VerticalRulerPainter(const TextViewer& viewer, IndicatorPainter paintIndicator);

    const VerticalRulerConfiguration& configuration() const noexcept { return configuration_; }
    void setConfiguration(const VerticalRulerConfiguration& configuration);
    /// In pixels; 0 when nothing is shown.
    int width() const noexcept { return width_; }

    /// Measures the digits again, as the font may have changed.
    void update();
    /// Follows the document's number of lines, and answers whether that changed the width.
    bool recalculateWidth();
    void paint(rudik::win32::gdi::PaintDC& dc);

private:
    /// The x in the ruler of the left side of something `width` wide that lies `offset` from the window's edge.
    int place(int offset, int width = 0) const;
    void prepareBuffer(const rudik::win32::gdi::DC& target, int height);
    void paintIndicatorMargin(const RECT& dirty);
    void paintNumberColumn(const RECT& dirty);
    int alignNumbers();
    void paintLines(const RECT& dirty);

    const TextViewer& viewer_;
    IndicatorPainter paintIndicator_;
    VerticalRulerConfiguration configuration_;
    int digitWidth_ = 0;
    int width_ = 0;
    SIZE bufferSize_{};
    rudik::win32::gdi::Bitmap bitmap_;
    rudik::win32::gdi::DC buffer_; ///< Goes before the bitmap that is selected into it.
};

} // namespace tessaline::viewers
