/*
 * Cuts thread-local slabs into 64-byte blocks for small objects and passes larger or more strictly
 * aligned requests to global new and delete. A request first takes a freed run of the same block
 * count, then bumps next through the current slab. Nothing records a run's length: deallocate
 * works it out from the size and alignment given, which must equal those of the allocation.
 */
#include "engine/ActionArena.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace engine {

namespace {
constexpr std::size_t kBlockBytes = 64;
// Objects up to kSizeClasses blocks come from the arena.
constexpr std::size_t kSizeClasses = 4;
// One huge page.
constexpr std::size_t kSlabBytes = std::size_t{2} << 20;

bool fromArena(std::size_t size, std::size_t align) {
    return kKeepFreedMemory && size <= kSizeClasses * kBlockBytes && align <= kBlockBytes;
}

struct FreeBlock {
    // The link lies in the freed object's own first bytes, so the lists take no extra memory.
    FreeBlock* next;
};

struct Arena {
    FreeBlock* free[kSizeClasses] = {};
    char* next = nullptr;
    char* end = nullptr;

    void* take(std::size_t blocks) {
        FreeBlock*& head = free[blocks - 1];
        if (head) {
            FreeBlock* b = head;
            head = b->next;
            return b;
        }
        std::size_t bytes = blocks * kBlockBytes;
        if (static_cast<std::size_t>(end - next) < bytes) newSlab();
        void* p = next;
        next += bytes;
        return p;
    }

    void give(void* p, std::size_t blocks) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = free[blocks - 1];
        free[blocks - 1] = b;
    }

    // The rest of the old slab is dropped (less than the largest object).
    void newSlab() {
        void* slab = nullptr;
        if (posix_memalign(&slab, kSlabBytes, kSlabBytes) != 0) throw std::bad_alloc();
        madvise(slab, kSlabBytes, MADV_HUGEPAGE);  // a hint: without huge pages the arena still works
        next = static_cast<char*>(slab);
        end = next + kSlabBytes;
    }
};

thread_local Arena arena;

// Rounds up, so 65 bytes take 2 blocks; whole blocks keep next on a 64-byte boundary.
std::size_t blocksFor(std::size_t size) { return (size + kBlockBytes - 1) / kBlockBytes; }
}  // namespace

void* ActionArena::allocate(std::size_t size, std::size_t align) {
    if (!fromArena(size, align)) return ::operator new(size, std::align_val_t{align});
    // Size 0 counts as 1, since zero blocks would index before the start of free.
    return arena.take(blocksFor(size == 0 ? 1 : size));
}

void ActionArena::deallocate(void* p, std::size_t size, std::size_t align) noexcept {
    if (!p) return;
    if (!fromArena(size, align)) {
        ::operator delete(p, std::align_val_t{align});
        return;
    }
    arena.give(p, blocksFor(size == 0 ? 1 : size));
}

}  // namespace engine
