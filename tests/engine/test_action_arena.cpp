#include "engine/ActionArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Action.h"

using engine::ActionArena;

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kArenaOn = false;
#else
constexpr bool kArenaOn = true;
#endif

struct Block {
    void* p;
    std::size_t size;
    std::size_t align;
};
}  // namespace

// Blocks of every size (arena sizes and the ones passed on to the global allocator) are aligned,
// hold their contents apart from each other, and a freed block of a size is the next one given
// out for that size.
TEST(ActionArena, BlocksAreAlignedSeparateAndReused) {
    const std::vector<std::pair<std::size_t, std::size_t>> kinds = {
        {1, 8}, {64, 64}, {65, 64}, {128, 64}, {200, 64}, {256, 64}, {257, 64}, {1000, 64}, {64, 128}};
    std::vector<Block> blocks;
    for (int round = 0; round < 50; ++round)
        for (auto [size, align] : kinds) {
            void* p = ActionArena::allocate(size, align);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % align, 0u) << size;
            std::memset(p, static_cast<int>(blocks.size() & 0xff), size);
            blocks.push_back({p, size, align});
        }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i].p);
        for (std::size_t k = 0; k < blocks[i].size; ++k)
            ASSERT_EQ(bytes[k], i & 0xff) << "block " << i << " byte " << k;
    }
    if (kArenaOn) {
        for (std::size_t size : {64u, 128u, 200u}) {
            void* p = ActionArena::allocate(size, 64);
            ActionArena::deallocate(p, size, 64);
            EXPECT_EQ(ActionArena::allocate(size, 64), p) << size;
            ActionArena::deallocate(p, size, 64);
        }
    }
    for (const Block& b : blocks) ActionArena::deallocate(b.p, b.size, b.align);
}

// Actions are made in the arena and give their block back, with their own size, when freed.
TEST(ActionArena, ActionsComeFromTheArena) {
    if (!kArenaOn) GTEST_SKIP() << "the arena is off in sanitizer builds";
    void* block = nullptr;
    {
        engine::RefPtr<engine::MoveBy> move = engine::MoveBy::create(1.0f, {1, 0});
        engine::ReleasePool::instance().drain();
        block = move.get();
    }
    void* next = ActionArena::allocate(sizeof(engine::MoveBy), alignof(engine::MoveBy));
    EXPECT_EQ(next, block);
    ActionArena::deallocate(next, sizeof(engine::MoveBy), alignof(engine::MoveBy));
}
