/*
 * Guards the calls that need a document, then leaves the actual division to the subclass through
 * `computePartition`.
 */
#include "tessaline/kernel/partitioner.hpp"

#include "tessaline/kernel/document.hpp"

namespace tessaline::kernel {

Partition DocumentPartitioner::partition(const Position& at) const {
    if (document_ == nullptr)
        throw IllegalStateException("the partitioner is not connected to any document.");
    // Only the document's end is checked. A column past the end of an earlier line reaches
    // `computePartition` as it is, so callers such as `contentType` clamp first.
    if (at > document_->region().second)
        throw BadPositionException(at);
    return computePartition(at);
}

void DocumentPartitioner::notifyDocument(const Region& changedRegion) const {
    if (document_ == nullptr)
        throw IllegalStateException("the partitioner is not connected any document.");
    document_->partitioningListeners_.notify(&IDocumentPartitioningListener::partitionsUpdated, changedRegion);
}

Partition NullPartitioner::computePartition(const Position&) const {
    return {DEFAULT_CONTENT_TYPE, document()->region()};
}

} // namespace tessaline::kernel
