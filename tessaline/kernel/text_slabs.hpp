// Large blocks of memory shared by many lines, so that loading a file takes few allocations.
#pragma once

#include "tessaline/common/types.hpp"

#include <memory>
#include <vector>

namespace tessaline::kernel {

/// Room is handed out from the end of the newest slab, and a slab is freed when its last user has gone.
class TextSlabs {
public:
    using Id = std::uint32_t;
    static constexpr int ID_BITS = 22;

    /// A stretch of a slab, which counts as one user while the lease lives.
    class Lease {
    public:
        Lease(TextSlabs& slabs, std::size_t length);
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { slabs_.release(slab_); }

        Char* data() const noexcept { return data_; }
        StringView text() const noexcept { return {data_, length_}; }
        Id slab() const noexcept { return slab_; }
        /// Gives back all but the first `length` units.
        void shrink(std::size_t length) noexcept;

    private:
        TextSlabs& slabs_;
        Id slab_;
        Char* data_;
        std::size_t length_;
    };

    void retain(Id slab) noexcept { ++slabs_[slab].users; }
    void release(Id slab) noexcept;
    /// Frees the newest slab too, if it has no users.
    void trim() noexcept;

private:
    struct Slab {
        std::unique_ptr<Char[]> units;
        std::size_t capacity = 0;
        std::size_t used = 0;
        std::size_t users = 0;
    };

    Id slabWithRoom(std::size_t length);
    void discard(Slab& slab) noexcept;

    std::vector<Slab> slabs_;
    Id newest_ = 0;
    std::size_t totalCapacity_ = 0;
};

} // namespace tessaline::kernel
