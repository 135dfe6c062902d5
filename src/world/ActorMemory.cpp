/*
 * Hands out actor memory in sizes rounded up to 64-byte lines. A request takes a freed room of its
 * size class first, otherwise the next piece of the current 2 MiB block, and opens a new block
 * when the rest is too short. Release needs the byte count used for the allocation, since that
 * alone picks the free list or the general heap.
 */
#include "world/ActorMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define QTR_ACTORS_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QTR_ACTORS_ON_THE_HEAP 1
#endif
#endif

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kBlockBytes = std::size_t{2} << 20; // one huge page
constexpr std::size_t kLargest = 4096;                    // bigger objects use the general heap
constexpr std::size_t kClasses = kLargest / kLine;

// Rounds up to whole lines, counted from 0: 64 bytes give class 0, 65 give class 1 and 4096 give
// 63, the last.
std::size_t classOf(std::size_t bytes) { return (bytes + kLine - 1) / kLine - 1; }

struct FreeRoom {
    FreeRoom* next;
};

struct Pool {
    FreeRoom* free[kClasses] = {};
    char* cursor = nullptr;
    char* end = nullptr;
    // The blocks stay until the process ends: an actor in a static may be
    // destroyed after any pool would be.
    std::vector<void*> blocks;
};

Pool& pool()
{
    static Pool* p = new Pool;
    return *p;
}

bool newBlock(Pool& p)
{
    void* block = std::aligned_alloc(kBlockBytes, kBlockBytes);
    if (!block) return false;
#ifdef MADV_HUGEPAGE
    madvise(block, kBlockBytes, MADV_HUGEPAGE);
#endif
    p.blocks.push_back(block);
    p.cursor = static_cast<char*>(block);
    p.end = p.cursor + kBlockBytes;
    return true;
}

} // namespace

void* allocateActorMemory(std::size_t bytes)
{
#ifndef QTR_ACTORS_ON_THE_HEAP
    if (bytes > 0 && bytes <= kLargest) {
        Pool& p = pool();
        const std::size_t c = classOf(bytes);
        if (FreeRoom* room = p.free[c]) {
            p.free[c] = room->next;
            return room;
        }
        const std::size_t size = (c + 1) * kLine;
        // cursor and end both start null, so the first request finds no space and opens a block.
        if (static_cast<std::size_t>(p.end - p.cursor) < size && !newBlock(p)) throw std::bad_alloc();
        void* room = p.cursor;
        p.cursor += size;
        return room;
    }
#endif
    return ::operator new(bytes);
}

void releaseActorMemory(void* memory, std::size_t bytes)
{
    if (!memory) return;
#ifndef QTR_ACTORS_ON_THE_HEAP
    if (bytes > 0 && bytes <= kLargest) {
        Pool& p = pool();
        const std::size_t c = classOf(bytes);
        // The link lives in the freed room itself, which is at least one line long and so has
        // space for it.
        p.free[c] = new (memory) FreeRoom{p.free[c]};
        return;
    }
#endif
    ::operator delete(memory);
}

std::size_t actorMemoryBlocks() { return pool().blocks.size(); }
