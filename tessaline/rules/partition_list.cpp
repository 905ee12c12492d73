#include "tessaline/rules/partition_list.hpp"

namespace tessaline::rules {

void PartitionList::clear() {
    before_.assign(1, Record{0, 0, false, kernel::DEFAULT_CONTENT_TYPE});
    after_.clear();
}

PartitionList::Record PartitionList::operator[](std::size_t index) const noexcept {
    if (index < before_.size())
        return before_[index];
    Record record = after_[index - before_.size()];
    record.line += lineOffset_;
    return record;
}

std::size_t PartitionList::find(kernel::Position at) const noexcept {
    std::size_t low = 0, high = size();
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        ((*this)[middle].start() <= at ? low : high) = middle;
    }
    return low;
}

kernel::ContentTypeId PartitionList::openAt(Index line) {
    while (before_.size() > 1 && before_.back().line >= line) {
        after_.emplace_front(before_.back()).line -= lineOffset_;
        before_.pop_back();
    }
    while (!after_.empty() && firstLineAfterGap() < line) {
        before_.emplace_back(after_.front()).line += lineOffset_;
        after_.pop_front();
    }
    return before_.back().contentType;
}

kernel::ContentTypeId PartitionList::removeThrough(Index line, kernel::ContentTypeId contentType) noexcept {
    for (; !after_.empty() && firstLineAfterGap() <= line; after_.pop_front())
        contentType = after_.front().contentType;
    return contentType;
}

} // namespace tessaline::rules
