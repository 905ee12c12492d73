/*
 * Keeps the newest text at the front of a deque and reads it as a ring, starting from a current
 * index that each addition resets.
 */
#include "tessaline/texteditor/kill_ring.hpp"

#include "tessaline/common/exceptions.hpp"

#include <utility>

namespace tessaline::texteditor {

void KillRing::addNew(String text, bool rectangle, bool replace) {
    Entry entry{std::move(text), rectangle};
    if (replace && !entries_.empty())
        entries_.front() = std::move(entry);
    else
        entries_.push_front(std::move(entry));
    if (entries_.size() > capacity_)
        entries_.pop_back();
    current_ = 0;
    listeners_.notify(&IKillRingListener::killRingChanged);
}

const KillRing::Entry& KillRing::rotate(std::ptrdiff_t offset) {
    current_ = indexOf(offset);
    return entries_[current_];
}

std::size_t KillRing::indexOf(std::ptrdiff_t offset) const {
    if (entries_.empty())
        throw IllegalStateException("the kill ring is empty.");
    const std::ptrdiff_t size = std::ssize(entries_);
    // Adding size keeps a negative remainder from wrapping: with 3 entries, current 0 and offset
    // -1, -1 + 3 gives index 2, the oldest.
    return (current_ + static_cast<std::size_t>(offset % size + size)) % entries_.size();
}

} // namespace tessaline::texteditor
