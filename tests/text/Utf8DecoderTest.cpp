/*
 * Checks Utf8Decoder with broken and with sound UTF-8, fed whole or cut into single bytes. Feed
 * appends the characters it completes to a vector and keeps an unfinished sequence for the next
 * call; Finish must come last, as only it can tell that the text ends inside a sequence. Once a
 * byte is bad, Error holds its line, column, offset and value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "text/Utf8Decoder.h"

namespace vorlith {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct BadCase {
    const char* Name;
    std::string Text;
    std::uint64_t Line;
    std::uint64_t Column;  // in characters, from 1
    // Counted in bytes from 0, while Line counts from 1.
    std::uint64_t Offset;
    std::uint8_t Byte;
};

void PrintTo(const BadCase& row, std::ostream* os) { *os << row.Name; }

class BadUtf8 : public ::testing::TestWithParam<BadCase> {};

// Fed whole and fed a byte at a time, the first bad byte is found at the same place.
TEST_P(BadUtf8, NamesTheLineColumnAndOffsetOfTheFirstBadByte) {
    for (const bool bytewise : {false, true}) {
        Utf8Decoder decoder;
        std::vector<char32_t> chars;
        const std::vector<std::uint8_t> bytes = Bytes(GetParam().Text);
        bool ok = true;
        if (bytewise) {
            for (const std::uint8_t byte : bytes) {
                // Feed stands before ok so that it is called for each byte, even after a failure:
                // the bytes that follow must not replace the first error.
                ok = decoder.Feed({&byte, 1}, chars) && ok;
            }
        } else {
            ok = decoder.Feed(bytes, chars);
        }
        // Finish is what fails CutAtTheEnd: its last byte, C5, opens a sequence of two bytes whose
        // second never comes.
        ok = decoder.Finish() && ok;
        EXPECT_FALSE(ok);
        ASSERT_TRUE(decoder.Error().has_value());
        EXPECT_EQ(decoder.Error()->Line, GetParam().Line) << bytewise;
        EXPECT_EQ(decoder.Error()->Column, GetParam().Column) << bytewise;
        EXPECT_EQ(decoder.Error()->ByteOffset, GetParam().Offset) << bytewise;
        EXPECT_EQ(decoder.Error()->Byte, GetParam().Byte) << bytewise;
    }
}

// A broken sequence is reported at its first byte, even where a later one gives it away: ED A0 80
// after x gives offset 1 and ED, not A0. In AfterATab the second line is a tab, ą and ę, so 80 is
// character 4, while its offset is 3 + 1 + 2 + 2 = 8.
INSTANTIATE_TEST_SUITE_P(Table, BadUtf8,
                         ::testing::Values(BadCase{"StrayContinuation", "ab\n\x80z", 2, 1, 3, 0x80},
                                           BadCase{"ByteFF", "one\ntwo\nthr\xFF", 3, 4, 11, 0xFF},
                                           BadCase{"Latin1Letter", "Za\xBF\xF3\xB3", 1, 3, 2, 0xBF},
                                           BadCase{"OverlongSlash", "a\xC0\xAF", 1, 2, 1, 0xC0},
                                           BadCase{"OverlongThreeBytes", "\xE0\x80\x80", 1, 1, 0, 0xE0},
                                           BadCase{"Surrogate", "x\xED\xA0\x80", 1, 2, 1, 0xED},
                                           BadCase{"PastU10FFFF", "\xF4\x90\x80\x80", 1, 1, 0, 0xF4},
                                           BadCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", 1, 1, 0, 0xF8},
                                           BadCase{"CutByAscii",
                                                   "\xC4"
                                                   "A",
                                                   1, 1, 0, 0xC4},
                                           BadCase{"CutByLineFeed", "ok\n\xC5\nnext", 2, 1, 3, 0xC5},
                                           BadCase{"CutAtTheEnd", "za\xC5", 1, 3, 2, 0xC5},
                                           // Columns count characters, however many bytes each.
                                           BadCase{"AfterLettersOfTwoBytes", "Żółw\xFF", 1, 5, 7, 0xFF},
                                           BadCase{"AfterATab", "\tx\n\tąę\x80", 2, 4, 8, 0x80}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Utf8Decoder, JoinsSequencesSplitBetweenPieces) {
    const std::string text = "Zażółć Жж ก €\n𝄞";
    const std::u32string expected = U"Zażółć Жж ก €\n𝄞";
    Utf8Decoder decoder;
    std::vector<char32_t> chars;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // A sequence that is still unfinished is no error: the three bytes of € must pass one by
        // one.
        ASSERT_TRUE(decoder.Feed({&byte, 1}, chars));
    }
    EXPECT_TRUE(decoder.Finish());
    EXPECT_EQ(std::u32string(chars.begin(), chars.end()), expected);
}

}  // namespace
}  // namespace vorlith
