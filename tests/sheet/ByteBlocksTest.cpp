/*
 * Checks two sets of 16-byte operations, in the namespaces plain16 and blocks16, against results
 * computed byte by byte. Each trial fills blocks with random bytes, works out the expected bytes
 * with simple loops, then runs both sets on the same input through a macro that takes the
 * namespace. Neither set is compared with the other directly: both must equal the same expected
 * values. The first test covers the operations that rearrange or split a 16 x 16 block, the second
 * the bitwise and comparing ones.
 */
#include "sheet/ByteTranspose.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace vorlith {
namespace {

using Block = std::array<std::uint8_t, 256>;

// The generator is passed by reference, so each call goes on from where the last one stopped and
// gives a new block. Each byte is the low eight bits of one draw.
Block RandomBlock(std::mt19937& random) {
    Block bytes;
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
    return bytes;
}

// The converter's form (SSE2 where the machine has it) against the definitions, which the plain
// form must meet too: a wrong lane in either shows as a wrong byte.
TEST(ByteBlocks, BothFormsTurnSplitJoinPackInterleaveAndCompareAsDefined) {
    // The seed is fixed, so each run tests the same blocks and the trial number in a failure
    // message is enough to find its input again.
    std::mt19937 random(16);
    for (int trial = 0; trial < 40; ++trial) {
        const Block bytes = RandomBlock(random);
        Block turned;
        Block high;
        Block low;
        Block joined;
        Block interleaved;
        Block packed;
        // Row i against its own byte i, so that every row has a byte equal.
        std::array<std::uint32_t, 16> equal{};
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 16; ++j) {
                const std::uint8_t b = bytes[16 * i + j];
                // The byte in row 1, column 2, at 18, goes to row 2, column 1, at 33.
                turned[16 * j + i] = b;
                // 0xA7 gives 0x0A here and 0x07 below: each half ends up in the low four bits of
                // its byte.
                high[16 * i + j] = static_cast<std::uint8_t>(b >> 4);
                low[16 * i + j] = static_cast<std::uint8_t>(b & 0x0F);
                // Row i joined with the row after it (the last with the first).
                const std::uint8_t next = bytes[16 * ((i + 1) % 16) + j];
                // This row's low half goes on top and the next row's below: 0xA7 and 0x3C give
                // 0x7C.
                joined[16 * i + j] = static_cast<std::uint8_t>(((b & 0x0F) << 4) | (next & 0x0F));
                // Bit j stands for byte j. Bit i is set in every row, since the byte is then
                // compared with itself, so a function that returned 0 would fail.
                if (b == bytes[16 * i + i]) equal[i] |= std::uint32_t{1} << j;
            }
            for (int j = 0; j < 8; ++j) {
                // Row i and the row after it as 32 pixels, two a byte: the pairs' high bits dropped.
                const std::uint8_t* row = &bytes[16 * i];
                const std::uint8_t* next = &bytes[16 * ((i + 1) % 16)];
                // Bytes 0x12 and 0x34 become 0x24: the first of the pair goes into the high half.
                // This row's eight pairs fill bytes 0 to 7, the next row's bytes 8 to 15.
                packed[16 * i + j] = static_cast<std::uint8_t>(((row[2 * j] & 0x0F) << 4) | (row[2 * j + 1] & 0x0F));
                packed[16 * i + 8 + j] =
                    static_cast<std::uint8_t>(((next[2 * j] & 0x0F) << 4) | (next[2 * j + 1] & 0x0F));
                // Rows i and i + 1 taken in turn: the first 16 into row i, the rest into row i + 1.
                if (i % 2 == 0) {
                    // For rows 0 and 1 the first result row is bytes 0, 16, 1, 17 and so on to 7,
                    // 23; the second starts with 8, 24.
                    interleaved[16 * i + 2 * j] = bytes[16 * i + j];
                    interleaved[16 * i + 2 * j + 1] = bytes[16 * (i + 1) + j];
                    interleaved[16 * (i + 1) + 2 * j] = bytes[16 * i + 8 + j];
                    interleaved[16 * (i + 1) + 2 * j + 1] = bytes[16 * (i + 1) + 8 + j];
                }
            }
        }

        // One form's functions, given by the macro below as lambdas, on the same bytes.
        const auto check = [&](auto load, auto store, auto transpose, auto highOf, auto lowOf, auto join, auto pack,
                               auto interleave, auto equalTo, const char* form) {
            using Bytes16 = decltype(load(bytes.data()));
            // The vector type differs between the forms, so it is taken from what `load` returns.
            std::array<Bytes16, 16> rows;
            for (int i = 0; i < 16; ++i) rows[i] = load(bytes.data() + 16 * i);
            transpose(rows);
            Block got;
            for (int i = 0; i < 16; ++i) store(got.data() + 16 * i, rows[i]);
            EXPECT_EQ(got, turned) << form << ", trial " << trial;

            Block gotHigh;
            Block gotLow;
            Block gotJoined;
            Block gotInterleaved;
            Block gotPacked;
            std::array<std::uint32_t, 16> gotEqual{};
            for (int i = 0; i < 16; ++i) {
                // Loaded again from the bytes, because `rows` was turned in place above.
                const Bytes16 row = load(bytes.data() + 16 * i);
                store(gotHigh.data() + 16 * i, highOf(row));
                store(gotLow.data() + 16 * i, lowOf(row));
                store(gotJoined.data() + 16 * i, join(row, load(bytes.data() + 16 * ((i + 1) % 16))));
                store(gotPacked.data() + 16 * i, pack(row, load(bytes.data() + 16 * ((i + 1) % 16))));
                gotEqual[i] = equalTo(row, bytes[16 * i + i]);
                if (i % 2 == 0) {
                    // Both start as copies of the row only so that they hold a value before they
                    // are passed by reference; the call must overwrite them to match.
                    Bytes16 lower = row;
                    Bytes16 upper = row;
                    interleave(row, load(bytes.data() + 16 * (i + 1)), lower, upper);
                    store(gotInterleaved.data() + 16 * i, lower);
                    store(gotInterleaved.data() + 16 * (i + 1), upper);
                }
            }
            EXPECT_EQ(gotHigh, high) << form << ", trial " << trial;
            EXPECT_EQ(gotLow, low) << form << ", trial " << trial;
            EXPECT_EQ(gotJoined, joined) << form << ", trial " << trial;
            EXPECT_EQ(gotInterleaved, interleaved) << form << ", trial " << trial;
            EXPECT_EQ(gotPacked, packed) << form << ", trial " << trial;
            EXPECT_EQ(gotEqual, equal) << form << ", trial " << trial;
        };
// A namespace cannot be a template argument, so a macro puts its name in front of each function.
// The lambdas give `check` one way to call either form, and #ns puts the form's name into the
// messages.
#define VORLITH_FORM(ns)                                                                     \
    check([](const std::uint8_t* p) { return ns::Load16(p); },                               \
          [](std::uint8_t* p, const ns::Bytes16& v) { ns::Store16(p, v); },                  \
          [](std::array<ns::Bytes16, 16>& r) { ns::Transpose16x16(r); },                     \
          [](const ns::Bytes16& v) { return ns::HighNibbles(v); },                           \
          [](const ns::Bytes16& v) { return ns::LowNibbles(v); },                            \
          [](const ns::Bytes16& a, const ns::Bytes16& b) { return ns::JoinNibbles(a, b); },  \
          [](const ns::Bytes16& a, const ns::Bytes16& b) { return ns::PackPairs(a, b); },    \
          [](const ns::Bytes16& a, const ns::Bytes16& b, ns::Bytes16& lo, ns::Bytes16& up) { \
              ns::Interleave(a, b, lo, up);                                                  \
          },                                                                                 \
          [](const ns::Bytes16& v, std::uint8_t value) { return ns::BytesEqualTo(v, value); }, #ns)
        // `check` reads the expected blocks without changing them, so the order of the two forms
        // does not matter.
        VORLITH_FORM(plain16);
        VORLITH_FORM(blocks16);
#undef VORLITH_FORM
    }
}

// The bytewise tests that the writer checks levels with, and sixteen copies of a byte, in both
// forms.
TEST(ByteBlocks, BothFormsAndOrCompareAndTestAsDefined) {
    std::mt19937 random(17);
    for (int trial = 0; trial < 40; ++trial) {
        const Block a = RandomBlock(random);
        Block b = RandomBlock(random);
        // Two random bytes agree only about once in 256, so without this Equal16 would hardly ever
        // meet equal bytes. It makes bytes 0, 3, 6, 9, 12 and 15 agree; only the first 16 bytes of
        // each block are used.
        for (int i = 0; i < 16; i += 3) b[i] = a[i];  // some bytes alike
        std::array<std::uint8_t, 16> both;
        std::array<std::uint8_t, 16> either;
        std::array<std::uint8_t, 16> alike;
        for (int i = 0; i < 16; ++i) {
            both[i] = a[i] & b[i];
            either[i] = a[i] | b[i];
            // An equal byte must give all ones, not just 1, so that the result can serve as a
            // mask.
            alike[i] = a[i] == b[i] ? 0xFF : 0;
        }
        const std::array<std::uint8_t, 16> none{};
        std::array<std::uint8_t, 16> one{};
        // One bit in one byte, the least that AnySet16 must notice: trial 10 sets bit 2 of byte
        // 10. Forty trials reach all sixteen bytes and all eight bits, though not every pairing.
        one[trial % 16] = static_cast<std::uint8_t>(1 << (trial % 8));
        std::array<std::uint8_t, 16> copies;
        copies.fill(a[trial % 16]);
// The body is a block of its own, so x, y and `got` can be declared once for each form. `got` is
// used again after each comparison, since every Store16 overwrites all 16 bytes.
#define VORLITH_FORM(ns)                                                                   \
    {                                                                                      \
        const ns::Bytes16 x = ns::Load16(a.data());                                        \
        const ns::Bytes16 y = ns::Load16(b.data());                                        \
        std::array<std::uint8_t, 16> got;                                                  \
        ns::Store16(got.data(), ns::And16(x, y));                                          \
        EXPECT_EQ(got, both) << #ns;                                                       \
        ns::Store16(got.data(), ns::Or16(x, y));                                           \
        EXPECT_EQ(got, either) << #ns;                                                     \
        ns::Store16(got.data(), ns::Equal16(x, y));                                        \
        EXPECT_EQ(got, alike) << #ns;                                                      \
        ns::Store16(got.data(), ns::Splat16(a[trial % 16]));                               \
        EXPECT_EQ(got, copies) << #ns;                                                     \
        EXPECT_FALSE(ns::AnySet16(ns::Load16(none.data()))) << #ns;                        \
        EXPECT_TRUE(ns::AnySet16(ns::Load16(one.data()))) << #ns << ", bit " << trial % 8; \
    }
        // No semicolon is needed, as the macro expands to a complete block.
        VORLITH_FORM(plain16)
        VORLITH_FORM(blocks16)
#undef VORLITH_FORM
    }
}

}  // namespace
}  // namespace vorlith
