#include "rudik/memory/fixed_size_pool.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace rudik {
namespace {

struct Small : FastArenaObject<Small> {
    virtual ~Small() = default;
    int value = 0;
};

struct Large : Small {
    std::array<int, 64> more{};
};

// Made before the pool's exit handler is registered, and so destroyed after that has run.
std::unique_ptr<Small> survivor;

TEST(FixedSizePool, HandsOutSeparateBlocksAcrossBatches) {
    std::vector<std::unique_ptr<Small>> objects;
    for (int i = 0; i < 200; ++i) {
        objects.push_back(i % 7 == 0 ? std::make_unique<Large>() : std::make_unique<Small>());
        objects.back()->value = i;
    }
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(objects[i]->value, i);
    survivor = std::move(objects[1]);
}

TEST(FixedSizePool, ReusesTheLastBlockAndKeepsThoseInUseThroughATrim) {
    FixedSizePool pool(1);
    void* const first = pool.allocate();
    void* const second = pool.allocate();
    pool.deallocate(first);
    pool.deallocate(nullptr);
    pool.trim();
    EXPECT_EQ(pool.allocate(), first);
    pool.deallocate(first);
    pool.deallocate(second);
    pool.trim();
    pool.deallocate(pool.allocate());
    pool.trim();
}

} // namespace
} // namespace rudik
