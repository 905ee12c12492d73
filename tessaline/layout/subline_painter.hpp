// Draws one subline: backgrounds, glyphs, decorations, the selection and special characters.
#pragma once

#include "rudik/win32/gdi/dc.hpp"
#include "tessaline/layout/shaped_line.hpp"

namespace tessaline::layout {

class ILayoutInformationProvider;
class ISpecialCharacterRenderer;
struct Selection;

/// What a selection covers of a subline, as it answers when asked.
struct SelectedColumns {
    /// `selection` may be null.
    SelectedColumns(const Selection* selection, Index line, Index subline);

    const Selection* selection; ///< Null when nothing on the subline is selected.
    Index first = 0;
    Index last = 0;
};

class SublinePainter {
public:
    /// `origin` is the top left of the subline's text.
    SublinePainter(const ILayoutInformationProvider& provider, const ShapedLine& shaped, Index line, Index subline,
                   rudik::win32::gdi::DC& dc, POINT origin, const SelectedColumns& selected);

    /// Paints what lies in `area`, and leaves the device context as it was.
    void paint(const RECT& area);

private:
    std::span<const Index> runsNear(const RECT& area) const;
    RECT rectOf(Extent extent) const;
    RECT selectedRectOf(const Run& run) const;
    void paintBackgrounds(std::span<const Index> runs, const RECT& area);
    void paintUnselectedText(std::span<const Index> runs);
    void paintSelectedText(std::span<const Index> runs);
    void paintRun(const Run& run, COLORREF color);
    void paintDecorations(const Run& run, COLORREF color);
    void paintSpecialCharacters(const ISpecialCharacterRenderer& renderer, const Run& run);
    void paintEndMark(const ISpecialCharacterRenderer& renderer);

    const ILayoutInformationProvider& provider_;
    const ShapedLine& shaped_;
    const Index line_;
    const Index subline_;
    rudik::win32::gdi::DC& dc_;
    const POINT origin_;
    const int pitch_;
    const int baseline_;
    const presentation::Colors lineColors_;
    const Selection* selection_; ///< Null when nothing on the subline is selected.
    const Index firstSelected_;
    const Index lastSelected_;
};

} // namespace tessaline::layout
