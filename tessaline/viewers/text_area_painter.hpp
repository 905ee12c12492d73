// Paints the lines of a text viewer, its selection and the blank margins round them.
#pragma once

namespace rudik::win32::gdi {
class PaintDC;
}

namespace tessaline::viewers {

class TextViewer;

void paintTextArea(const TextViewer& viewer, rudik::win32::gdi::PaintDC& dc);

} // namespace tessaline::viewers
