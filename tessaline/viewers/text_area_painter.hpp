// Paints the lines of a text viewer, its selection and the blank margins round them.
#pragma once

#include "tessaline/layout/selection.hpp"

namespace rudik::win32::gdi {
class PaintDC;
}

namespace tessaline::viewers {

class TextViewer;

/// The viewer's selection, in the colours that it is shown in.
layout::Selection describeSelection(const TextViewer& viewer);

void paintTextArea(const TextViewer& viewer, rudik::win32::gdi::PaintDC& dc);

} // namespace tessaline::viewers
