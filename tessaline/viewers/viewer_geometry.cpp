/*
 * Converts between window pixels and document positions, using the viewer's present configuration,
 * scroll position and layouts. The client rectangle less the ruler and the margins gives the text
 * area, on which the other measurements build. Vertically, positions are counted in visual lines
 * from the scroll position; horizontally, from lineStartEdge(). clientXYForCharacter() and
 * characterForClientXY() combine the two in opposite directions. No results are stored, so they
 * hold only until the viewer scrolls or changes.
 */
#include "tessaline/viewers/viewer_geometry.hpp"

#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/line_coordinates.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>

namespace tessaline::viewers {

namespace {

using kernel::locations::CharacterUnit;
using layout::Alignment;

/// Far enough for any window, and near enough to add a line's height to.
constexpr std::int64_t FARTHEST_Y = 1 << 30;

} // namespace

// Before the window exists the rectangle is empty, and the areas derived from it have no extent.
RECT ViewerGeometry::clientRect() const {
    return viewer_.isWindow() ? viewer_.getClientRect() : RECT{};
}

RECT ViewerGeometry::textAreaMargins() const {
    const TextViewer::Configuration& configuration = viewer_.configuration();
    // An alignment that is neither left nor right, such as centred, takes its leading side from
    // the reading direction.
    const bool leadsOnRight = configuration.alignment == Alignment::ALIGN_RIGHT ||
                              (configuration.alignment != Alignment::ALIGN_LEFT && configuration.isRightToLeft());
    RECT margins{0, configuration.topMargin, 0, 0};
    (viewer_.verticalRulerConfiguration().isOnLeft() ? margins.left : margins.right) += viewer_.verticalRulerWidth();
    (leadsOnRight ? margins.right : margins.left) += configuration.leadingMargin;
    return margins;
}

RECT ViewerGeometry::textArea() const {
    const RECT client = clientRect(), margins = textAreaMargins();
    // A window smaller than its margins gives an empty area, not an inverted one: with a client
    // width of 20 and a left margin of 48, both sides are 48.
    return {margins.left, margins.top, std::max(client.right - margins.right, margins.left),
            std::max(client.bottom - margins.bottom, margins.top)};
}

RECT ViewerGeometry::caretArea() const {
    RECT area = textArea();
    // The right side of a RECT is exclusive, so a caret exactly at the text area's right edge
    // needs one more pixel to count as inside.
    ++area.right;
    return area;
}

RECT ViewerGeometry::verticalRulerRect() const {
    RECT strip = clientRect();
    if (viewer_.verticalRulerConfiguration().isOnLeft())
        strip.right = strip.left + viewer_.verticalRulerWidth();
    else
        strip.left = strip.right - viewer_.verticalRulerWidth();
    return strip;
}

HitTestResult ViewerGeometry::hitTest(POINT p) const {
    const RECT client = clientRect();
    if (!PtInRect(&client, p))
        return HitTestResult::NOWHERE;
    const VerticalRulerConfiguration& ruler = viewer_.verticalRulerConfiguration();
    // Distance 0 is the outermost pixel on either side; in a client area 200 wide with the ruler
    // on the right, that is x = 199.
    const int fromEdge = ruler.isOnLeft() ? p.x - client.left : client.right - 1 - p.x;
    // The indicator margin is part of the ruler's width, so it has to be tested first.
    if (fromEdge < ruler.indicatorMarginWidth())
        return HitTestResult::INDICATOR_MARGIN;
    if (fromEdge < viewer_.verticalRulerWidth())
        return HitTestResult::LINE_NUMBERS;
    const RECT area = textArea();
    if (p.x < area.left || p.x >= area.right)
        return HitTestResult::LEADING_MARGIN;
    return p.y < area.top ? HitTestResult::TOP_MARGIN : HitTestResult::TEXT_AREA;
}

Index ViewerGeometry::numberOfVisibleLines() const {
    const RECT area = textArea();
    // A partly visible last line is not counted: 100 pixels at a pitch of 16 give 6.
    return (area.bottom - area.top) / viewer_.textRenderer().linePitch();
}

Index ViewerGeometry::numberOfVisibleColumns() const {
    const RECT area = textArea();
    return (area.right - area.left) / viewer_.textRenderer().averageCharacterWidth();
}

int ViewerGeometry::lineStartEdge(Index line) const {
    const TextViewer::Configuration& configuration = viewer_.configuration();
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    const int columnWidth = renderer.averageCharacterWidth();
    const RECT area = textArea();
    int indent = 0;
    if (configuration.alignment != Alignment::ALIGN_LEFT && !configuration.justifiesLines) {
        // Laying the line out may change the longest line, and with it the scroll position; so it comes first.
        const int lineWidth = renderer.lineLayout(line).sublineWidth(0);
        const int areaWidth = area.right - area.left, longest = renderer.longestLineWidth();
        const bool overflows = areaWidth < longest && !configuration.wrapsAtWindowEdge();
        indent = (overflows ? longest + areaWidth % columnWidth : areaWidth) - lineWidth;
        if (configuration.alignment == Alignment::ALIGN_CENTER)
            indent /= 2;
    }
    return area.left + indent - viewer_.scrollInfo().horizontal.position * columnWidth;
}

void ViewerGeometry::mapClientYToLine(int y, Index* line, Index* subline, bool* snapped) const {
    // With neither result wanted, this returns at once and leaves `snapped` unset.
    if (line == nullptr && subline == nullptr)
        return;
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    const RECT area = textArea();
    const ScrollInfo scroll = viewer_.scrollInfo();
    layout::VisualLine found{scroll.firstVisibleLine, scroll.firstVisibleSubline};
    bool stopped = false;
    // Division truncates towards zero, so a point less than one pitch above the area still finds
    // the first visible line. That is why `snapped` also compares y with the area.
    renderer.offsetVisualLine(found, (y - area.top) / renderer.linePitch(), &stopped);
    if (line != nullptr)
        *line = found.line;
    if (subline != nullptr)
        *subline = found.subline;
    if (snapped != nullptr)
        *snapped = stopped || y < area.top || y >= area.bottom;
}

int ViewerGeometry::mapLineToClientY(Index line, bool fullSearch) const {
    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    const Index existing = std::min(line, viewer_.document().numberOfLines() - 1);
    // A line past the end is placed just below the last line's sublines, which gives callers the
    // bottom of the text.
    const std::int64_t visualLine = std::int64_t{renderer.mapLogicalLineToVisualLine(existing)} +
                                    (line > existing ? renderer.numberOfSublinesOfLine(existing) : 0);
    // A negative distance means that the line starts above the first visible row, even if its
    // later sublines are in sight.
    const std::int64_t distance = visualLine - viewer_.scrollInfo().vertical.position;
    const std::int64_t y = viewer_.configuration().topMargin + distance * renderer.linePitch();
    if (!fullSearch && distance < 0)
        return ABOVE_WINDOW;
    if (!fullSearch && distance > 0 && y >= clientRect().bottom)
        return BELOW_WINDOW;
    // The calculation has 64 bits, and the clamp makes the result fit an int in very long
    // documents.
    return static_cast<int>(std::clamp(y, -FARTHEST_Y, FARTHEST_Y));
}

POINT ViewerGeometry::clientXYForCharacter(const kernel::Position& position, bool fullSearchY, Edge edge) const {
    POINT p{};
    viewer_.textRenderer()
        .lineLayout(position.line)
        .location(position.column, edge == Edge::LEADING ? &p : nullptr, edge == Edge::LEADING ? nullptr : &p);
    p.x += lineStartEdge(position.line);
    // The first visible line may begin above the window while the character's subline is in sight.
    const bool isTopLine = position.line == viewer_.scrollInfo().firstVisibleLine;
    // The top line gets its real y for that reason. With two sublines of 16 pixels scrolled away
    // and a top margin of 1, top is -31: a character in the third subline lands at 1, while one in
    // the second lands at -15 and is reported as above the window.
    const int top = mapLineToClientY(position.line, fullSearchY || isTopLine);
    if (fullSearchY)
        p.y += top;
    else if (isTopLine)
        p.y = top + p.y < viewer_.configuration().topMargin ? ABOVE_WINDOW : top + p.y;
    else
        p.y = top == ABOVE_WINDOW || top == BELOW_WINDOW ? top : top + p.y;
    return p;
}

kernel::Position ViewerGeometry::characterForClientXY(POINT p, Edge edge, bool abortNoCharacter,
                                                      CharacterUnit snapPolicy) const {
    Index line = 0, subline = 0;
    bool outside = false;
    // Unless `abortNoCharacter` is set, a point outside the text goes on with the line found here.
    mapClientYToLine(p.y, &line, &subline, &outside);
    if (abortNoCharacter && outside)
        return kernel::Position::NONE;
    if (edge != Edge::LEADING && edge != Edge::TRAILING)
        throw UnknownValueException("edge");

    const TextViewer::Renderer& renderer = viewer_.textRenderer();
    const layout::LineLayout& layout = renderer.lineLayout(line);
    const int x = p.x - lineStartEdge(line);
    // The y passed is the top of the subline within its line, which is enough to select it;
    // `outside` now tells about the layout's own bounds.
    const auto [leading, trailing] = layout.offset(x, static_cast<int>(subline) * renderer.linePitch(), &outside);
    if (abortNoCharacter && outside)
        return kernel::Position::NONE;

    const Index column = edge == Edge::LEADING ? leading : trailing;
    return {line, snapColumn(renderer, {line, column}, x, edge, snapPolicy)};
}

} // namespace tessaline::viewers
