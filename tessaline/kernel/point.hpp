// A position that follows the edits of its document, and may outlive it.
#pragma once

#include "tessaline/common/listeners.hpp"
#include "tessaline/kernel/exceptions.hpp"
#include "tessaline/kernel/partitioner.hpp"

namespace tessaline::kernel {

class Point;

class IPointListener {
public:
    virtual ~IPointListener() = default;
    virtual void positionUpdated(const Point& self, const Position& oldPosition) = 0;
};

class IPointLifeCycleListener {
public:
    virtual ~IPointLifeCycleListener() = default;
    virtual void pointDisposed() = 0;
};

/// Whatever needs the document throws `DocumentDisposedException` once that is gone.
class Point {
public:
    /// Throws `BadPositionException` past the document's end.
    explicit Point(Document& document, const Position& position = Position::ORIGIN, IPointListener* listener = nullptr);
    /// Copies everything but the life-cycle listeners.
    Point(const Point& other);
    Point& operator=(const Point&) = delete;
    virtual ~Point();

    Document& document() const {
        if (isDocumentDisposed())
            throw DocumentDisposedException();
        return *document_;
    }
    bool isDocumentDisposed() const noexcept { return document_ == nullptr; }
    const Position& position() const noexcept { return position_; }
    Index line() const noexcept { return position_.line; }
    Index column() const noexcept { return position_.column; }
    /// Throws `BadPositionException` past the document's end; a column past the end of an earlier line is clamped.
    void moveTo(Position to);

    bool adaptsToDocument() const noexcept { return adapting_; }
    Point& adaptToDocument(bool adapt) noexcept {
        adapting_ = adapt;
        return *this;
    }
    Direction gravity() const noexcept { return gravity_; }
    Point& setGravity(Direction gravity);
    /// Moves the point through an edit, if it adapts. The document calls this.
    virtual void adaptToEdit(const DocumentEdit& edit);

    void addLifeCycleListener(IPointLifeCycleListener& listener) { lifeCycleListeners_.add(listener); }
    void removeLifeCycleListener(IPointLifeCycleListener& listener) { lifeCycleListeners_.remove(listener); }

protected:
    /// Called before each move; may change the destination.
    virtual void willMoveTo(Position& /*to*/) {}
    /// Called after each move, even one that went nowhere.
    virtual void didMoveFrom(const Position& /*from*/) {}

private:
    friend class Document;

    Document* document_;
    Position position_;
    bool adapting_ = true;
    Direction gravity_ = Direction::FORWARD;
    IPointListener* listener_;
    Listeners<IPointLifeCycleListener> lifeCycleListeners_;
    std::uint64_t key_ = 0;
};

/// The content type of the partition in which the point lies.
ContentTypeId contentType(const Point& point);

} // namespace tessaline::kernel
