/*
 * Replaces the program's global operator new and delete, so that each block they hand out is added
 * to one running total and taken off again when freed, while a second total keeps the peak.
 * PeakHeap reads both totals. They are shared by the whole program, so making a second PeakHeap
 * resets the peak that an earlier one still reads.
 */
#include "bounds/HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    // Counts the block's usable size, not the size asked for: Release has only the pointer, and
    // must subtract exactly what was added here.
    const std::size_t now = inUse += malloc_usable_size(block);
    std::size_t seen = peak.load();
    // A failed exchange loads the current peak into `seen`, so the loop ends as soon as another
    // thread has stored a higher one.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return block;
}

void Release(void* block) noexcept {
    if (block == nullptr) return;
    inUse -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace vorlith::test {

// Lowering the peak to the present total makes Growth start at 0 and forget earlier peaks.
PeakHeap::PeakHeap() : start_(inUse.load()) { peak = start_; }

std::size_t PeakHeap::Growth() const { return peak.load() - start_; }

}  // namespace vorlith::test
