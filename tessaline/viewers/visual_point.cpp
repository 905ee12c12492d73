/*
 * Keeps a document point aware of where its viewer shows it. Two values are computed when first
 * asked for and then cached: the visual line with its subline, dropped when the point moves or the
 * lines above or at it change, and the x, which survives vertical motions so that the caret
 * returns to its column after a short line. A vertical motion takes two steps:
 * `verticalDestination` finds the place, and `moveTo` with its proxy goes there. The viewer and
 * the point know each other, and either may go first.
 */
#include "tessaline/viewers/visual_point.hpp"

#include "tessaline/common/raised_flag.hpp"
#include "tessaline/kernel/document.hpp"
#include "tessaline/viewers/line_coordinates.hpp"
#include "tessaline/viewers/text_viewer.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tessaline::viewers {

using kernel::Position;

namespace {

/// A wrapped line counts as one visual line until it is laid out, so the lines that a count will cross are laid out
/// first. The limit keeps them all in the renderer's cache.
void layOutNeighbours(const TextViewer& viewer, Index line, Direction direction, Index visualLines) {
    constexpr Index LIMIT = 128;
    if (!viewer.configuration().wrapsLines())
        return;
    const bool forward = direction == Direction::FORWARD;
    const Index lastLine = forward ? viewer.document().numberOfLines() - 1 : 0;
    // Counting starts at the neighbour, not at the line itself. To cross 5 visual lines over
    // neighbours of 3 and 4 sublines, two are laid out: the count goes from 0 to 3 to 7.
    for (Index crossed = 0; line != lastLine && crossed < std::min(visualLines, LIMIT);)
        crossed += viewer.textRenderer().lineLayout(forward ? ++line : --line).numberOfSublines();
}

/// The first visible column that shows `x`; -1 when the present one does.
int firstColumnShowing(const TextViewer& viewer, int x) {
    const int width = viewer.textRenderer().averageCharacterWidth();
    const int columns = static_cast<int>(viewer.numberOfVisibleColumns());
    const int first = viewer.scrollInfo().horizontal.position;
    if (x > width * first && x < width * (first + columns))
        return -1;
    // Scrolling leaves room around the point. With 80 visible columns 8 pixels wide, x 800 beyond
    // the right edge gives 100 - 60 = 40, three quarters across; x 400 at the left edge of column
    // 50 gives 50 - 20 = 30, a quarter across. At x 0 with column 0 in front, the result equals
    // the present column, hence -1.
    const int wanted = std::max(x / width - (x <= width * first ? columns : 3 * columns) / 4, 0);
    return wanted == first ? -1 : wanted;
}

/// The first visible line that shows `p`; -1 when the present one does.
int firstLineShowing(const TextViewer& viewer, const VisualPoint& p) {
    const int lines = static_cast<int>(viewer.numberOfVisibleLines());
    // Must come before `visualLine`, whose result grows as wrapped lines above the point are laid
    // out.
    layOutNeighbours(viewer, p.line(), Direction::BACKWARD, lines);
    const int line = static_cast<int>(p.visualLine());
    const int first = viewer.scrollInfo().vertical.position;
    if (line < first)
        return line;
    return lines > 0 && line - first >= lines ? line - lines + 1 : -1;
}

} // namespace

VisualPoint::VisualPoint(TextViewer& viewer, const Position& position, kernel::IPointListener* listener)
    : Point(viewer.document(), position, listener), viewer_(&viewer) {
    viewer.addNewPoint(*this);
    viewer.textRenderer().addVisualLinesListener(*this);
}

VisualPoint::~VisualPoint() {
    if (viewer_ != nullptr) {
        viewer_->removePoint(*this);
        viewer_->textRenderer().removeVisualLinesListener(*this);
    }
}

TextViewer& VisualPoint::textViewer() const {
    if (isTextViewerDisposed())
        throw TextViewerDisposedException();
    return *viewer_;
}

// Has to run while the renderer still exists, since the point unregisters from it here. The null
// pointer then makes the destructor skip its removals and `textViewer` throw.
void VisualPoint::viewerDisposed() noexcept {
    viewer_->textRenderer().removeVisualLinesListener(*this);
    viewer_ = nullptr;
    place_.reset();
}

Index VisualPoint::visualLine() const {
    return place().line;
}

Index VisualPoint::visualSubline() const {
    return place().subline;
}

// Counts from the edge the lines are aligned to; centred lines take the side where reading starts.
// Right-aligned, a width of 800 and an x of 720 leave 80 pixels, or column 10 at 8 pixels each.
// The x is the remembered one, so after a vertical motion the column may lie beyond the line's
// text.
Index VisualPoint::visualColumn() const {
    const auto& settings = textViewer().configuration();
    const auto& renderer = textViewer().textRenderer();
    const bool fromLeft = settings.alignment == layout::Alignment::ALIGN_LEFT ||
                          (settings.alignment != layout::Alignment::ALIGN_RIGHT && !settings.isRightToLeft());
    return std::max(fromLeft ? lastX() : renderer.width() - lastX(), 0) / renderer.averageCharacterWidth();
}

VerticalDestinationProxy VisualPoint::verticalDestination(Direction direction, Index lines) const {
    const auto& renderer = textViewer().textRenderer();
    const Position from = kernel::clampToDocument(document(), position());
    const int x = lastX();
    layOutNeighbours(textViewer(), from.line, direction, lines);
    const layout::VisualLine start{from.line, renderer.lineLayout(from.line).subline(from.column)};
    layout::VisualLine row = start;
    // `Index` is unsigned, so the count is widened before it is negated.
    renderer.offsetVisualLine(row, direction == Direction::FORWARD ? std::int64_t{lines} : -std::int64_t{lines});
    // No other row to go to: the point stays at its column instead of being placed anew by its x.
    if (row == start)
        return VerticalDestinationProxy(from);
    const Index column = columnAt(renderer, row, x, Edge::TRAILING);
    return VerticalDestinationProxy(kernel::clampToAccessible(document(), keepInSubline(renderer, row, column)));
}

void VisualPoint::moveTo(const VerticalDestinationProxy& to) {
    // Called for its effect: it fixes the x while the point is still at its old place. From x 300
    // through a line that ends at 100, the next long line is then entered at 300 again.
    lastX();
    const RaisedFlag crossing(crossingLines_);
    moveTo(to.position());
}

void VisualPoint::adaptToEdit(const kernel::DocumentEdit& edit) {
    // Without its viewer the point cannot move, which must not break the edit.
    if (!isTextViewerDisposed())
        Point::adaptToEdit(edit);
}

void VisualPoint::willMoveTo(Position&) {
    if (isTextViewerDisposed())
        throw TextViewerDisposedException();
}

void VisualPoint::didMoveFrom(const Position&) {
    place_.reset();
    // Lowering the flag here limits it to one move; any other move forgets the x.
    if (!std::exchange(crossingLines_, false))
        lastX_.reset();
}

int VisualPoint::lastX() const {
    const auto& renderer = textViewer().textRenderer();
    if (!lastX_)
        lastX_ = xOfPosition(renderer, kernel::clampToDocument(document(), position()));
    return *lastX_;
}

const VisualPoint::Place& VisualPoint::place() const {
    if (!place_) {
        const auto& renderer = textViewer().textRenderer();
        const Position at = kernel::clampToDocument(document(), position());
        const Index subline = renderer.lineLayout(at.line).subline(at.column);
        place_ = Place{renderer.mapLogicalLineToVisualLine(at.line) + subline, subline};
    }
    return *place_;
}

void VisualPoint::visualLinesDeleted(Index, Index, Index, bool) {
    place_.reset();
}

void VisualPoint::visualLinesInserted(Index, Index) {
    place_.reset();
}

void VisualPoint::visualLinesModified(Index first, Index, int, bool, bool) {
    // A change that begins below the point's line cannot shift its visual line.
    if (first <= line())
        place_.reset();
}

void utils::showPoint(const VisualPoint& p) {
    TextViewer& viewer = p.textViewer();
    const Position at = kernel::clampToDocument(p.document(), p.position());
    if (!viewer.isWindow())
        return;
    const LONG height = viewer.clientRect().bottom;
    const int line = firstLineShowing(viewer, p);
    const int column = viewer.configuration().wrapsAtWindowEdge()
                           ? -1
                           : firstColumnShowing(viewer, xOfPosition(viewer.textRenderer(), at));
    // A -1 leaves its axis where it is.
    if (line != -1 || column != -1)
        viewer.scrollTo(column, line, true);
    // A long line that came into view has brought up the horizontal scroll bar, perhaps over the point.
    if (viewer.clientRect().bottom < height)
        viewer.scrollTo(-1, firstLineShowing(viewer, p), true);
}

} // namespace tessaline::viewers
