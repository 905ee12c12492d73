/*
 * Paints the invalid part of a viewer in two passes: first the lines in the text area, then the
 * blanks round them. The line pass works down from the first dirty line and tells where it
 * stopped, which is where the blank under the text begins. The selection reaches the renderer as
 * two colours and a function that it can ask for the selected columns of a subline.
 */
#include "tessaline/viewers/text_area_painter.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/layout/system_settings.hpp"
#include "tessaline/viewers/selection.hpp"
#include "tessaline/viewers/text_viewer.hpp"

namespace tessaline::viewers {

namespace {

using layout::colorOrSystemColor;
using rudik::win32::gdi::PaintDC;

/// Answers the y below the last line drawn. `dirty` is the part of the text area to paint.
int paintLines(const TextViewer& viewer, PaintDC& dc, const RECT& area, const RECT& dirty) {
    const TextViewer::Renderer& renderer = viewer.textRenderer();
    const std::optional selection =
        viewer.caret().isSelectionEmpty() ? std::nullopt : std::optional(describeSelection(viewer));
    Index line = 0;
    // Starts at the top of the line that holds the first dirty pixel, which may be above the dirty
    // part; `band` cuts that off.
    viewer.mapClientYToLine(dirty.top, &line, nullptr);
    int y = viewer.mapLineToClientY(line, true);
    for (const Index lines = viewer.document().numberOfLines(); y < dirty.bottom && line < lines; ++line) {
        // A wrapped line is as high as all its sublines: three at a pitch of 16 from y = 32 end at
        // 80. The next line starts there even if this one is not drawn.
        const int bottom = y + static_cast<int>(renderer.lineLayout(line).numberOfSublines()) * renderer.linePitch();
        // The paint rectangle only bounds the invalid region, which may be two lines far apart.
        const RECT band{dirty.left, std::max<LONG>(y, dirty.top), dirty.right, std::min<LONG>(bottom, dirty.bottom)};
        if (RectVisible(dc.get(), &band))
            renderer.renderLine(line, dc, viewer.lineStartEdge(line), y, dirty, area,
                                selection ? &*selection : nullptr);
        y = bottom;
    }
    return y;
}

} // namespace

// The answer refers to the viewer's caret and reads it at each call, so it must not outlive the
// viewer.
layout::Selection describeSelection(const TextViewer& viewer) {
    const presentation::Colors& colors = viewer.configuration().selectionColor;
    const bool focused = viewer.hasFocus();
    return {colorOrSystemColor(colors.foreground, focused ? COLOR_HIGHLIGHTTEXT : COLOR_INACTIVECAPTIONTEXT),
            colorOrSystemColor(colors.background, focused ? COLOR_HIGHLIGHT : COLOR_INACTIVECAPTION),
            [&caret = viewer.caret()](Index line, Index subline, Index& first, Index& last) {
                return selectedRangeOnVisualLine(caret, line, subline, first, last);
            }};
}

void paintTextArea(const TextViewer& viewer, PaintDC& dc) {
    const RECT client = viewer.clientRect(), ruler = viewer.verticalRulerRect(), area = viewer.textArea();
    const RECT& invalid = dc.getPaintStruct().rcPaint;
    const bool rulerOnLeft = viewer.verticalRulerConfiguration().isOnLeft();

    // Kept when no part of the text area is invalid, so that the last blank then starts below the
    // area.
    int textBottom = area.bottom;
    if (RECT dirty; IntersectRect(&dirty, &invalid, &area)) {
        // Restores the clipping at the end of the block; otherwise the blanks outside the text
        // area could not be filled.
        const rudik::win32::gdi::ScopedState state(dc);
        IntersectClipRect(dc.get(), area.left, area.top, area.right, area.bottom);
        textBottom = paintLines(viewer, dc, area, dirty);
    }

    const COLORREF background = colorOrSystemColor(viewer.configuration().color.background, COLOR_WINDOW);
    // The side strips stop at the ruler and never cover it. With a ruler over 0 to 40 on the left,
    // text from 45 to 600 and a client width of 610, they are 40 to 45 and 600 to 610.
    const RECT blanks[] = {{rulerOnLeft ? ruler.right : client.left, client.top, area.left, client.bottom},
                           {area.right, client.top, rulerOnLeft ? client.right : ruler.left, client.bottom},
                           {area.left, client.top, area.right, area.top},
                           {area.left, textBottom, area.right, client.bottom}};
    for (const RECT& blank : blanks) {
        if (RECT dirty; IntersectRect(&dirty, &invalid, &blank))
            dc.fillSolidRect(dirty, background);
    }
}

} // namespace tessaline::viewers
