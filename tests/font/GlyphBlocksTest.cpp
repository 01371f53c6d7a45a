#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "font/FontModel.h"
#include "font/GlyphBlocks.h"

namespace vorlith {
namespace {

// Each block filled to its last byte with a mark of its own, so that two blocks handed out at
// once for overlapping memory, or a block too small for its size, show as a changed mark
// (and under the address checker as an overflow).
struct Taken {
    void* Block;
    std::size_t Bytes;
    std::uint8_t Mark;
};

bool MarkHolds(const Taken& taken) {
    const auto* bytes = static_cast<const std::uint8_t*>(taken.Block);
    for (std::size_t i = 0; i < taken.Bytes; ++i) {
        if (bytes[i] != taken.Mark) return false;
    }
    return true;
}

TEST(GlyphBlocks, GivenBackBlocksServeLaterTakesOfTheirSizeWhole) {
    // Sizes at each step's edges, both ends of the kept range, and past it.
    const std::vector<std::size_t> sizes = {1,   15,  16,  17,   31,   32,   33,   96,   100, 899,
                                            900, 912, 913, 1008, 1009, 1023, 1024, 1025, 4096};
    for (int round = 0; round < 3; ++round) {
        std::vector<Taken> taken;
        for (int copy = 0; copy < 300; ++copy) {
            for (std::size_t bytes : sizes) {
                const auto mark = static_cast<std::uint8_t>(taken.size() * 7 + 1);
                taken.push_back({TakeGlyphBlock(bytes), bytes, mark});
                std::memset(taken.back().Block, mark, bytes);
            }
        }
        for (const Taken& block : taken) {
            ASSERT_TRUE(MarkHolds(block)) << block.Bytes << " bytes, round " << round;
        }
        // Given back in another order than taken, sizes mixed.
        for (std::size_t i = taken.size(); i-- > 0;) {
            if (i % 2 == 0) GiveGlyphBlock(taken[i].Block, taken[i].Bytes);
        }
        for (std::size_t i = 0; i < taken.size(); ++i) {
            if (i % 2 == 1) GiveGlyphBlock(taken[i].Block, taken[i].Bytes);
        }
    }
}

TEST(GlyphBlocks, ABlockOfOneSizeIsNotHandedOutForALargerOne) {
    if (!KeepsGlyphBlocks) GTEST_SKIP() << "blocks go straight to the heap here";
    // On a thread of its own, which keeps nothing yet whatever the other tests gave back.
    std::thread([] {
        void* small = TakeGlyphBlock(40);  // 48 bytes
        GiveGlyphBlock(small, 40);
        void* larger = TakeGlyphBlock(49);  // 64 bytes: not the one just kept
        std::memset(larger, 1, 49);
        void* same = TakeGlyphBlock(48);
        std::memset(same, 2, 48);
        EXPECT_NE(larger, small);
        EXPECT_EQ(same, small);
        GiveGlyphBlock(larger, 49);
        GiveGlyphBlock(same, 48);
    }).join();
}

TEST(GlyphBlocks, GlyphsMadeAndFreedOnOtherThreadsKeepTheirLevels) {
    // Glyphs made on a thread that ends before they are freed here, and the other way round.
    std::vector<TGlyph> made(256);
    std::thread maker([&] {
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = TGlyph(static_cast<std::uint16_t>(1 + i % 30), 30);
            for (Level& level : made[i].Levels()) level = static_cast<Level>(i % 16);
        }
    });
    maker.join();
    for (std::size_t i = 0; i < made.size(); ++i) {
        for (Level level : made[i].Levels()) ASSERT_EQ(level, i % 16);
    }
    std::thread freer([&] { made.clear(); });
    freer.join();
    TGlyph here(30, 30);
    for (Level level : here.Levels()) EXPECT_EQ(level, 0);
}

}  // namespace
}  // namespace vorlith
