#include "rudik/memory/fixed_size_pool.hpp"

#include <utility>

namespace rudik {

void FixedSizePool::expand() {
    // A batch opens with the link to the previous batch, padded so that the blocks keep the heap's alignment.
    constexpr std::size_t HEADER_SIZE = alignof(std::max_align_t);
    auto* const batch = static_cast<std::byte*>(::operator new(HEADER_SIZE + BLOCKS_PER_BATCH * blockSize_));
    batches_ = ::new (batch) Link{batches_};
    for (std::size_t i = BLOCKS_PER_BATCH; i-- > 0;)
        free_ = ::new (batch + HEADER_SIZE + i * blockSize_) Link{free_};
}

void FixedSizePool::trim() noexcept {
    if (blocksInUse_ != 0)
        return;
    free_ = nullptr;
    while (batches_ != nullptr)
        ::operator delete(std::exchange(batches_, batches_->next));
}

} // namespace rudik
