// Storage for action objects.
//
// Actions are small (one to a few cache lines) and a running action tree is read every frame, so
// they come from a bump arena of 64-byte blocks: the actions made together (an action and its
// inner actions) sit next to each other, and the arena's slabs ask for huge pages, which keeps
// the frame step's cache and TLB misses down when tens of thousands of actions run. A freed block
// goes to a free list of its size and is reused. Each thread has its own arena (actions, like
// every engine object, live on the thread that made them); slabs are kept for the process's life.
// Sanitizer builds use the global allocator instead, so that a use after free is still caught.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define SLIME_KEEP_FREED_MEMORY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLIME_KEEP_FREED_MEMORY 0
#endif
#endif
#ifndef SLIME_KEEP_FREED_MEMORY
#define SLIME_KEEP_FREED_MEMORY 1
#endif

namespace engine {

// Whether the engine keeps freed memory for its own reuse (this arena, the particle systems'
// spares): not under the address sanitizer, which then still sees every use after free.
constexpr bool kKeepFreedMemory = SLIME_KEEP_FREED_MEMORY;

class ActionArena {
public:
    // Memory for one object of `size` bytes aligned to `align` (at most a cache line is served
    // from the arena; larger or more aligned objects go to the global allocator).
    static void* allocate(std::size_t size, std::size_t align);
    // Gives back memory from allocate() with the same size and alignment.
    static void deallocate(void* p, std::size_t size, std::size_t align) noexcept;
};

}  // namespace engine
