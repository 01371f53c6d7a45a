#include "font/GlyphBlocks.h"

#include <array>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLITH_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VORLITH_ASAN 1
#endif
#if defined(VORLITH_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace vorlith {

#if !defined(__GLIBC__)

void* TakeGlyphBlock(std::size_t bytes) { return ::operator new(bytes); }

void GiveGlyphBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

#else

namespace {

// Sizes go up in steps of 16 bytes, so that a block kept for one size serves every size of its
// step; the first bytes of a kept block link it to the next kept one of its step.
constexpr std::size_t Step = 16;
constexpr std::size_t Steps = MostKeptBytes / Step;
// What one thread keeps at most: a full font's glyphs and some, so that a conversion after
// another takes nothing from the heap, while a thread that freed many fonts keeps no more.
constexpr std::size_t MostKeptInAll = std::size_t{512} * 1024;

struct Kept {
    Kept* Next;
};

// A kept block is out of bounds for the address checker, as a freed one would be, so that a
// glyph's levels read after the glyph is gone are still caught.
void Hide(void* block, std::size_t bytes) {
#if defined(VORLITH_ASAN)
    ASAN_POISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

void Show(void* block, std::size_t bytes) {
#if defined(VORLITH_ASAN)
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block;
    (void)bytes;
#endif
}

std::size_t StepOf(std::size_t bytes) { return (bytes + Step - 1) / Step; }

// Set when a thread's store is gone: a glyph freed after that, by a thread-local or static
// object destroyed later, goes straight back to the heap.
thread_local bool storeGone = false;

class Store {
public:
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        for (std::size_t step = 1; step <= Steps; ++step) {
            while (void* block = Take(step)) ::operator delete(block);
        }
        storeGone = true;
    }

    void* Take(std::size_t step) {
        Kept* block = heads_[step - 1];
        if (block == nullptr) return nullptr;
        Show(block, step * Step);
        heads_[step - 1] = block->Next;
        keptBytes_ -= step * Step;
        return block;
    }

    bool Keep(void* place, std::size_t step) {
        if (keptBytes_ + step * Step > MostKeptInAll) return false;
        Kept* block = ::new (place) Kept{heads_[step - 1]};
        heads_[step - 1] = block;
        keptBytes_ += step * Step;
        Hide(block, step * Step);
        return true;
    }

private:
    std::array<Kept*, Steps> heads_{};
    std::size_t keptBytes_ = 0;
};

thread_local Store store;

}  // namespace

void* TakeGlyphBlock(std::size_t bytes) {
    if (bytes == 0 || bytes > MostKeptBytes) return ::operator new(bytes);
    // The whole step, even on a thread that keeps nothing any more: the block may be given back
    // on another that does.
    const std::size_t step = StepOf(bytes);
    if (!storeGone) {
        if (void* block = store.Take(step)) return block;
    }
    const std::size_t whole = step * Step;
    return ::operator new(whole);
}

void GiveGlyphBlock(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0 || bytes > MostKeptBytes || storeGone || !store.Keep(block, StepOf(bytes))) {
        ::operator delete(block);
    }
}

#endif

}  // namespace vorlith
