/*
 * Looks up and removes partition records around a movable gap. Records before the gap hold their
 * true lines, while those after it lack the shared offset, so renumbering them all takes one
 * addition. Removal erases forward from the gap, which openAt must have placed first.
 */
#include "tessaline/rules/partition_list.hpp"

namespace tessaline::rules {

PartitionList::Record PartitionList::operator[](std::size_t index) const noexcept {
    Record record = records_[index];
    if (index >= gap_)
        record.line += lineOffset_;
    return record;
}

std::size_t PartitionList::find(kernel::Position at) const noexcept {
    std::size_t low = 0, high = size();
    // Record 0 starts at the document's beginning, so `low` is always a valid answer so far. Of
    // records with equal starts, the last wins.
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        ((*this)[middle].start() <= at ? low : high) = middle;
    }
    return low;
}

std::size_t PartitionList::find(kernel::Position at, std::size_t hint) const noexcept {
    const auto holds = [&](std::size_t index) {
        // The bound is checked first, so a hint left from a longer list falls through to the full
        // search.
        return index < size() && (*this)[index].start() <= at &&
               (index + 1 == size() || (*this)[index + 1].start() > at);
    };
    if (holds(hint))
        return hint;
    return holds(hint + 1) ? hint + 1 : find(at);
}

kernel::ContentTypeId PartitionList::openAt(Index line) noexcept {
    while (gap_ > 1 && records_[gap_ - 1].line >= line)
        records_[--gap_].line -= lineOffset_;
    while (gap_ < size() && (*this)[gap_].line < line)
        records_[gap_++].line += lineOffset_;
    return records_[gap_ - 1].contentType;
}

kernel::ContentTypeId PartitionList::cutAt(Index line) noexcept {
    const kernel::ContentTypeId contentType = openAt(line);
    records_.erase(gap_, size() - gap_);
    return contentType;
}

kernel::ContentTypeId PartitionList::removeThrough(Index line, kernel::ContentTypeId contentType) noexcept {
    std::size_t end = gap_;
    for (; end < size() && (*this)[end].line <= line; ++end)
        contentType = records_[end].contentType;
    records_.erase(gap_, end - gap_);
    return contentType;
}

} // namespace tessaline::rules
