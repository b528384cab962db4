#include "engine/ActionArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/Action.h"
#include "engine/ActionVector.h"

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

namespace {
// Counts the live elements of a list and checks that each is the one put there.
struct Item {
    static int live;
    int value = -1;
    Item() { ++live; }
    explicit Item(int v) : value(v) { ++live; }
    Item(const Item& o) : value(o.value) { ++live; }
    Item(Item&& o) noexcept : value(o.value) {
        o.value = -2;
        ++live;
    }
    Item& operator=(const Item&) = default;
    ~Item() { --live; }
};
int Item::live = 0;

template <typename List>
void expectValues(const List& list, int n) {
    ASSERT_EQ(list.size(), static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].value, i) << i;
}

// Filled past its inline room (and past the arena's largest block), moved while in place and
// while in the arena, shrunk, grown and cleared: every element is the one put there and every
// one made is destroyed once.
template <std::size_t N>
void exerciseList() {
    Item::live = 0;
    {
        engine::ActionVector<Item, N> a;
        for (int i = 0; i < 3; ++i) a.emplace_back(i);
        engine::ActionVector<Item, N> b(std::move(a));  // from the inline room when N >= 3
        EXPECT_TRUE(a.empty());
        expectValues(b, 3);
        for (int i = 3; i < 40; ++i) b.push_back(Item(i));  // 40 Items: more than 256 bytes
        expectValues(b, 40);
        a = std::move(b);
        EXPECT_TRUE(b.empty());
        expectValues(a, 40);
        EXPECT_EQ(Item::live, 40);
        a.resize(5);
        expectValues(a, 5);
        a.resize(7);
        EXPECT_EQ(a[6].value, -1);
        EXPECT_EQ(Item::live, 7);
        std::size_t room = a.capacity();
        a.clear();
        EXPECT_EQ(Item::live, 0);
        EXPECT_EQ(a.capacity(), room);  // clearing keeps the room
        b.emplace_back(9);
        b = std::move(a);  // the old element of b goes
        EXPECT_EQ(Item::live, 0);
    }
    EXPECT_EQ(Item::live, 0);
}
}  // namespace

TEST(ActionVector, KeepsItsElementsThroughGrowthMovesAndShrinking) {
    exerciseList<0>();
    exerciseList<4>();
}
