// A document point that knows its viewer, and so the visual line and the pixel column that it stands at.
#pragma once

#include "tessaline/kernel/point.hpp"
#include "tessaline/layout/visual_lines_listener.hpp"

#include <optional>
#include <stdexcept>

namespace tessaline::viewers {

class TextViewer;

/// Thrown by an operation that needs the viewer of a point which has outlived it.
class TextViewerDisposedException : public std::logic_error {
public:
    TextViewerDisposedException() : std::logic_error("The text viewer the object connecting to has been disposed.") {}
};

/// The destination of a vertical motion. A point that moves to it keeps its remembered pixel column.
class VerticalDestinationProxy {
public:
    const kernel::Position& position() const noexcept { return position_; }

private:
    friend class VisualPoint;
    explicit VerticalDestinationProxy(const kernel::Position& position) noexcept : position_(position) {}

    kernel::Position position_;
};

class VisualPoint : public kernel::Point, private layout::IVisualLinesListener {
public:
    explicit VisualPoint(TextViewer& viewer, const kernel::Position& position = kernel::Position::ORIGIN,
                         kernel::IPointListener* listener = nullptr);
    VisualPoint(const VisualPoint&) = delete;
    VisualPoint& operator=(const VisualPoint&) = delete;
    ~VisualPoint() override;

    /// Throws TextViewerDisposedException when the viewer is gone.
    TextViewer& textViewer() const;
    bool isTextViewerDisposed() const noexcept { return viewer_ == nullptr; }
    /// Called by a viewer that is being destroyed, while its renderer still exists.
    void viewerDisposed() noexcept;

    /// The line that holds the point, counting every subline of the wrapped lines above it.
    Index visualLine() const;
    /// The subline of its own line that holds the point.
    Index visualSubline() const;
    /// The remembered pixel column, in average character widths from the side where lines start.
    Index visualColumn() const;
    /// The place `lines` visual lines away that is nearest to the remembered pixel column.
    VerticalDestinationProxy verticalDestination(Direction direction, Index lines) const;

    using Point::moveTo;
    void moveTo(const VerticalDestinationProxy& to);
    void adaptToEdit(const kernel::DocumentEdit& edit) override;

protected:
    void willMoveTo(kernel::Position& to) override;
    void didMoveFrom(const kernel::Position& from) override;

private:
    struct Place {
        Index line;
        Index subline;
    };

    int lastX() const;
    const Place& place() const;

    void visualLinesDeleted(Index first, Index last, Index sublines, bool longestLineChanged) override;
    void visualLinesInserted(Index first, Index last) override;
    void visualLinesModified(Index first, Index last, int sublinesDifference, bool documentChanged,
                             bool longestLineChanged) override;

    TextViewer* viewer_;
    mutable std::optional<int> lastX_;
    mutable std::optional<Place> place_;
    bool crossingLines_ = false; ///< A vertical motion is moving the point, so lastX_ survives.
};

namespace utils {

/// Scrolls the point's viewer so that the point is visible.
void showPoint(const VisualPoint& p);

} // namespace utils

} // namespace tessaline::viewers
