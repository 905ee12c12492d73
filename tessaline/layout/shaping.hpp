// Turns the runs of a line into placed glyphs, each run in the font that shows it best.
#pragma once

namespace rudik::win32::gdi {
class DC;
}

namespace tessaline::layout {

class ILayoutInformationProvider;
struct ShapedLine;

/// Gives an itemised `line` its glyphs, and each run but the tabs its width. Characters that no font has come out as
/// default glyphs.
void shape(ShapedLine& line, const ILayoutInformationProvider& provider, rudik::win32::gdi::DC& dc);

} // namespace tessaline::layout
