// Maps between a text viewer's client coordinates and the lines and characters of its document.
#pragma once

#include "rudik/win32/windows.hpp"
#include "tessaline/kernel/locations.hpp"

namespace tessaline::viewers {

class TextViewer;

enum class HitTestResult { INDICATOR_MARGIN, LINE_NUMBERS, LEADING_MARGIN, TOP_MARGIN, TEXT_AREA, NOWHERE };

constexpr bool isOverRuler(HitTestResult place) noexcept {
    return place == HitTestResult::INDICATOR_MARGIN || place == HitTestResult::LINE_NUMBERS;
}

/// A side of a character.
enum class Edge { LEADING, TRAILING };

/// The y coordinates that stand for a line out of sight, when no full search was asked for.
inline constexpr int ABOVE_WINDOW = -32768;
inline constexpr int BELOW_WINDOW = 32767;

/// A base of `TextViewer`, so these are operations of the viewer. Without a window the client area is empty.
class ViewerGeometry {
public:
    RECT clientRect() const;
    /// The widths of the four margins round the text area, the ruler included.
    RECT textAreaMargins() const;
    /// The client area less its margins.
    RECT textArea() const;
    /// The text area, and the column of pixels to its right in which the caret can still be seen.
    RECT caretArea() const;
    RECT verticalRulerRect() const;
    HitTestResult hitTest(POINT p) const;

    /// The lines and the average characters that fit wholly into the text area.
    Index numberOfVisibleLines() const;
    Index numberOfVisibleColumns() const;

    /// The x of the left edge of a line's first subline.
    int lineStartEdge(Index line) const;
    /// The visual line at `y`; any pointer may be null. `snapped` tells that `y` is outside the text area or the text.
    void mapClientYToLine(int y, Index* line, Index* subline, bool* snapped = nullptr) const;
    /// The y of the top of a line. Without `fullSearch`, one out of sight gives `ABOVE_WINDOW` or `BELOW_WINDOW`.
    int mapLineToClientY(Index line, bool fullSearch) const;
    /// The top of one side of a character; `fullSearchY` as above.
    POINT clientXYForCharacter(const kernel::Position& position, bool fullSearchY, Edge edge = Edge::LEADING) const;
    /// The position before the character under `p` (the leading edge), or the boundary nearest to `p` (the trailing
    /// edge). With `abortNoCharacter`, `Position::NONE` unless `p` is over a character.
    kernel::Position characterForClientXY(
        POINT p, Edge edge, bool abortNoCharacter = false,
        kernel::locations::CharacterUnit snapPolicy = kernel::locations::CharacterUnit::GRAPHEME_CLUSTER) const;

protected:
    explicit ViewerGeometry(const TextViewer& viewer) noexcept : viewer_(viewer) {}
    ViewerGeometry(const ViewerGeometry&) = delete;
    ~ViewerGeometry() = default;

private:
    const TextViewer& viewer_;
};

} // namespace tessaline::viewers
