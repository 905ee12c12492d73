// A pool of equal-sized memory blocks, and a base class that takes a class's objects from one.
#pragma once

#include <cstddef>
#include <new>

namespace rudik {

/// Hands out blocks last in, first out. It has no destructor, so that a static pool stays usable to the very end of the
/// process; `trim` gives its memory back.
class FixedSizePool {
public:
    static constexpr std::size_t BLOCKS_PER_BATCH = 33;

    constexpr explicit FixedSizePool(std::size_t blockSize) noexcept
        : blockSize_(blockSize == 0 ? sizeof(Link) : (blockSize + sizeof(Link) - 1) / sizeof(Link) * sizeof(Link)) {}
    FixedSizePool(const FixedSizePool&) = delete;
    FixedSizePool& operator=(const FixedSizePool&) = delete;

    /// Throws `std::bad_alloc` when the heap is exhausted; the pool stays usable.
    void* allocate() {
        if (free_ == nullptr)
            expand();
        Link* const block = free_;
        free_ = block->next;
        ++blocksInUse_;
        return block;
    }

    void deallocate(void* block) noexcept {
        if (block == nullptr)
            return;
        free_ = ::new (block) Link{free_};
        --blocksInUse_;
    }

    /// Returns all memory to the heap, unless a block is still in use.
    void trim() noexcept;

private:
    struct Link {
        Link* next;
    };

    void expand();

    std::size_t blockSize_;
    std::size_t blocksInUse_ = 0;
    Link* free_ = nullptr;
    Link* batches_ = nullptr;
};

/// Gives `T` a pool of its own. Objects of larger, derived classes come from the heap.
template <typename T>
class FastArenaObject {
public:
    static void* operator new(std::size_t size) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        static const ExitHandler exitHandler;
        return size == sizeof(T) ? pool().allocate() : ::operator new(size);
    }

    static void operator delete(void* object, std::size_t size) noexcept {
        if (size == sizeof(T))
            pool().deallocate(object);
        else
            ::operator delete(object);
    }

private:
    struct ExitHandler {
        ~ExitHandler() { pool().trim(); }
    };

    static FixedSizePool& pool() noexcept {
        static constinit FixedSizePool instance(sizeof(T));
        return instance;
    }
};

} // namespace rudik
