/*
 * Ties a position to a document: construction registers the point and keeps the key with which
 * destruction removes it. Edits go through `moveTo` as explicit moves do, so both reach the same
 * hooks and listener.
 */
#include "tessaline/kernel/point.hpp"

#include "tessaline/kernel/document.hpp"

#include <utility>

namespace tessaline::kernel {

Point::Point(Document& document, const Position& position, IPointListener* listener)
    : document_(&document), position_(clampToDocument(document, position)), listener_(listener) {
    if (!document.region().includes(position))
        throw BadPositionException(position);
    // Registers last, since a constructor that throws runs no destructor to remove the point
    // again.
    key_ = document.addNewPoint(*this);
}

Point::Point(const Point& other)
    : document_(&other.document()),
      position_(other.position_),
      adapting_(other.adapting_),
      gravity_(other.gravity_),
      listener_(other.listener_),
      key_(document_->addNewPoint(*this)) {}

Point::~Point() {
    // Listeners are told first, while the point is still registered, and also when the document is
    // already gone.
    lifeCycleListeners_.notify(&IPointLifeCycleListener::pointDisposed);
    if (!isDocumentDisposed())
        document_->removePoint(key_);
}

void Point::moveTo(Position to) {
    if (to > document().region().second)
        throw BadPositionException(to);
    willMoveTo(to);
    // `willMoveTo` may have changed the destination after the check, so the clamp is what keeps
    // the result inside the document.
    const Position from = std::exchange(position_, clampToDocument(document(), to));
    didMoveFrom(from);
    if (listener_ != nullptr && position_ != from)
        listener_->positionUpdated(*this, from);
}

Point& Point::setGravity(Direction gravity) {
    if (isDocumentDisposed())
        throw DocumentDisposedException();
    gravity_ = gravity;
    return *this;
}

void Point::adaptToEdit(const DocumentEdit& edit) {
    if (isDocumentDisposed() || !adapting_)
        return;
    // A point that has missed earlier edits may lie outside the document, which must not make this one fail.
    const Position to = adjustPositionForEdit(position_, edit, gravity_);
    if (to != position_)
        moveTo(std::min(to, document_->region().second));
}

ContentTypeId contentType(const Point& point) {
    const Document& document = point.document();
    return document.partitioner().partition(clampToDocument(document, point.position())).contentType;
}

} // namespace tessaline::kernel
