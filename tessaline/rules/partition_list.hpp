// Where the partitions of a document begin, kept so that an edit does not touch those after it.
#pragma once

#include "tessaline/common/gap_array.hpp"
#include "tessaline/kernel/partitioner.hpp"

#include <cstddef>

namespace tessaline::rules {

/// The partitions in document order, with a gap where the last edit was. Those after the gap share one line offset.
class PartitionList {
public:
    struct Record {
        kernel::Position start() const noexcept { return kernel::Position(line, column); }

        Index line;
        Index column : 31;
        /// The transition was the end of the line itself, which has no text.
        Index openedByLineEnd : 1;
        kernel::ContentTypeId contentType;
    };

    /// The first partition, of the default content type, is always there and always before the gap.
    PartitionList() { append({0, 0, false, kernel::DEFAULT_CONTENT_TYPE}); }

    void reserve(std::size_t capacity) { records_.reserve(capacity); }

    std::size_t size() const noexcept { return records_.size(); }
    Record operator[](std::size_t index) const noexcept;
    Record back() const noexcept { return (*this)[size() - 1]; }
    /// The index of the last partition that does not start after the position.
    std::size_t find(kernel::Position at) const noexcept;
    /// Like `find`, but first tries `hint` and the partition after it, as when the partitions are walked in order.
    std::size_t find(kernel::Position at, std::size_t hint) const noexcept;

    /// Moves the gap to the beginning of a line and answers the content type in effect there.
    kernel::ContentTypeId openAt(Index line) noexcept;
    /// Like `openAt`, but also removes all the partitions after the gap.
    kernel::ContentTypeId cutAt(Index line) noexcept;
    /// Removes the partitions between the gap and the end of a line. Answers the content type of the last one removed,
    /// or `contentType` when there is none.
    kernel::ContentTypeId removeThrough(Index line, kernel::ContentTypeId contentType) noexcept;
    /// Renumbers the lines after the gap so that `from` becomes `to`.
    void shiftLines(Index from, Index to) noexcept { lineOffset_ += to - from; }
    /// Adds a partition just before the gap.
    void append(const Record& record) {
        records_.insert(gap_, record);
        ++gap_;
    }

private:
    tessaline::internal::GapArray<Record> records_;
    /// The index of the first partition after the gap.
    std::size_t gap_ = 0;
    /// Added to the lines after the gap, modulo 2^32.
    Index lineOffset_ = 0;
};

} // namespace tessaline::rules
