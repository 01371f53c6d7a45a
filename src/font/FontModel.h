#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "font/GlyphBlocks.h"

namespace vorlith {

// One byte per pixel: 0 is the background, 9 full ink. Nothing clamps it.
using Level = std::uint8_t;

// An allocator whose elements made without a value are left as the memory held them: for
// levels that a reader fills whole right away, so that they are not cleared first.
template <typename T>
struct LeftUnset : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = LeftUnset<U>;
    };
    LeftUnset() = default;
    template <typename U>
    explicit LeftUnset(const LeftUnset<U>&) {}

    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            ::new (static_cast<void*>(place)) U;
        } else {
            ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
        }
    }
};

// A glyph's levels, left unset as LeftUnset leaves them, in blocks kept for reuse by size.
template <typename T>
struct GlyphBlockAllocator : LeftUnset<T> {
    template <typename U>
    struct rebind {
        using other = GlyphBlockAllocator<U>;
    };
    GlyphBlockAllocator() = default;
    template <typename U>
    explicit GlyphBlockAllocator(const GlyphBlockAllocator<U>&) {}

    T* allocate(std::size_t count) { return static_cast<T*>(TakeGlyphBlock(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { GiveGlyphBlock(block, count * sizeof(T)); }
};

// Height rows of Width levels each, row 0 at the top, kept in one block row after row:
// a glyph costs its pixels and nothing per row, so no descriptor can make rows cost more
// memory than the file's bytes.
class TGlyph {
public:
    TGlyph() = default;
    // `height` rows of `width` zero levels.
    TGlyph(std::uint16_t width, std::uint16_t height);
    // `height` rows of `width` levels left unset, for a reader that fills every one at once.
    static TGlyph ToFill(std::uint16_t width, std::uint16_t height);
    // Rows given one by one, all of the same length; ragged rows throw std::invalid_argument.
    TGlyph(std::initializer_list<std::initializer_list<Level>> rows);

    // The number of rows, as for a sequence of rows.
    std::size_t size() const { return height_; }
    bool empty() const { return height_ == 0; }
    std::uint16_t Width() const { return width_; }
    std::uint16_t Height() const { return height_; }

    std::span<Level> operator[](std::size_t row) { return {levels_.data() + row * width_, width_}; }
    std::span<const Level> operator[](std::size_t row) const { return {levels_.data() + row * width_, width_}; }

    // Every level, row after row.
    std::span<Level> Levels() { return levels_; }
    std::span<const Level> Levels() const { return levels_; }
    Level* data() { return levels_.data(); }
    const Level* data() const { return levels_.data(); }

    bool operator==(const TGlyph&) const = default;

private:
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    std::vector<Level, GlyphBlockAllocator<Level>> levels_;
};

struct TSHeader {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint32_t Offset = 0;  // as read from the last AAF file; never used to position a read
    TGlyph Glyph;

    // Sets Width and Height and gives the glyph exactly `height` rows of `width` zero levels,
    // releasing what was there.
    void Resize(std::uint16_t width, std::uint16_t height);
    // The same with the levels left unset, for a reader that fills every one at once.
    void ResizeToFill(std::uint16_t width, std::uint16_t height);

    bool operator==(const TSHeader&) const = default;
};

inline constexpr int CharCount = 256;

struct FontModel {
    std::array<TSHeader, CharCount> Headers;
    std::uint16_t MaxHeight = 0;
    std::uint16_t HorzGap = 0;
    std::uint16_t VertGap = 0;
    std::uint16_t SpaceWidth = 0;

    bool operator==(const FontModel&) const = default;
};

}  // namespace vorlith
