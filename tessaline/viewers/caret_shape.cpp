/*
 * Describes a solid, left-to-right caret by the system's caret width and the viewer's text height,
 * which it reads through the installed caret; install must therefore come first.
 */
#include "tessaline/viewers/caret_shape.hpp"

#include "tessaline/viewers/caret.hpp"
#include "tessaline/viewers/text_viewer.hpp"

namespace tessaline::viewers {

void DefaultCaretShaper::getCaretShape(rudik::win32::gdi::Bitmap& bitmap, SIZE& solidSize,
                                       layout::ReadingDirection& orientation) {
    DWORD width = 0;
    // One pixel stands in when the query fails.
    if (!SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0))
        width = 1;
    bitmap.reset();
    solidSize = {static_cast<LONG>(width), caret_->textViewer().textRenderer().textHeight()};
    orientation = layout::ReadingDirection::LEFT_TO_RIGHT;
}

} // namespace tessaline::viewers
