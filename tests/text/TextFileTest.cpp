/*
 * Checks ReadUtf8File on real files written to a temporary folder. The reader hands decoded
 * characters to a sink piece by piece, and its TextRead tells how the read ended: done, stopped by
 * the sink, not UTF-8, UTF-16 or unreadable. ReadAll joins the pieces for the tests that need the
 * whole text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "text/TextFile.h"

namespace vorlith {
namespace {

using test::TempDir;

// The sink asks for more by returning true each time. Whatever was handed over before a failure is
// returned too, so look at read.Kind as well.
std::u32string ReadAll(const std::filesystem::path& path, TextRead& read) {
    std::u32string chars;
    read = ReadUtf8File(path, [&](std::span<const char32_t> piece) {
        chars.append(piece.begin(), piece.end());
        return true;
    });
    return chars;
}

TEST(TextFile, DropsALeadingByteOrderMarkOnly) {
    TempDir dir;
    // The first EF BB BF is the mark and goes; the second, after ż, is text and comes out as
    // U+FEFF. The line end stays CR LF.
    test::WriteBytes(dir / "bom.txt", test::Text("\xEF\xBB\xBFż\xEF\xBB\xBF\r\n"));
    TextRead read;
    EXPECT_EQ(ReadAll(dir / "bom.txt", read), U"ż\uFEFF\r\n");
    EXPECT_EQ(read.Kind, TextReadKind::Done);
}

// Longer than one piece of the read, with a letter split between two pieces.
TEST(TextFile, ReadsALongFileWholeAcrossItsPieces) {
    TempDir dir;
    // 65535 letters leave one byte of the first 64 KiB, so the two bytes of ą fall on either side
    // of its end. They still make one character, at index 65535.
    std::string text(64 * 1024 - 1, 'a');
    text += "ą";
    text += std::string(100000, 'b');
    test::WriteBytes(dir / "long.txt", test::Text(text));
    TextRead read;
    const std::u32string chars = ReadAll(dir / "long.txt", read);
    EXPECT_EQ(read.Kind, TextReadKind::Done);
    ASSERT_EQ(chars.size(), 64u * 1024 + 100000);
    EXPECT_EQ(chars[64 * 1024 - 1], U'ą');
}

TEST(TextFile, ABadByteIsFoundPastTheFirstPiece) {
    TempDir dir;
    std::string text(70000, 'x');
    text[50000] = '\n';
    text[69999] = '\xFE';
    test::WriteBytes(dir / "bad.txt", test::Text(text));
    TextRead read;
    ReadAll(dir / "bad.txt", read);
    ASSERT_EQ(read.Kind, TextReadKind::NotUtf8);
    EXPECT_EQ(read.Error->Line, 2u);
    EXPECT_EQ(read.Error->ByteOffset, 69999u);
}

struct Utf16Case {
    const char* Name;
    std::string Bytes;
    TextReadKind Kind;
};

void PrintTo(const Utf16Case& row, std::ostream* os) { *os << row.Name; }

class Utf16Texts : public ::testing::TestWithParam<Utf16Case> {};

// Windows' Notepad saves "Unicode" as UTF-16 with a byte order mark; other programs leave
// it out. Either is refused as a whole, before any of it is taken for UTF-8.
TEST_P(Utf16Texts, AreRefusedBeforeAnythingIsHandedOn) {
    TempDir dir;
    test::WriteBytes(dir / "text.txt", test::Text(GetParam().Bytes));
    TextRead read;
    const std::u32string chars = ReadAll(dir / "text.txt", read);
    EXPECT_EQ(read.Kind, GetParam().Kind);
    if (GetParam().Kind == TextReadKind::Utf16) {
        EXPECT_EQ(chars, U"");
    }
}

// The lengths are given because the texts hold zero bytes, at which a plain C string would end.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf16Texts,
    ::testing::Values(Utf16Case{"LittleEndianMark", std::string("\xFF\xFEZ\0a\0\x7C\x01", 8), TextReadKind::Utf16},
                      Utf16Case{"BigEndianMark", std::string("\xFE\xFF\0Z\0a", 6), TextReadKind::Utf16},
                      Utf16Case{"LittleEndianNoMark", std::string("O\0k\0\n\0", 6), TextReadKind::Utf16},
                      Utf16Case{"BigEndianNoMark", std::string("\0O\0k", 4), TextReadKind::Utf16},
                      // Zeros alone, or here and there, are UTF-8 as they are.
                      Utf16Case{"ZerosAlone", std::string("\0\0\0\0", 4), TextReadKind::Done},
                      Utf16Case{"AZeroInUtf8", std::string("ab\0cd", 5), TextReadKind::Done}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TextFile, AMissingFileOrAFolderCannotBeRead) {
    TempDir dir;
    // The empty name leaves the path of the temporary folder itself.
    for (const char* name : {"missing.txt", ""}) {
        TextRead read;
        ReadAll(dir / name, read);
        EXPECT_EQ(read.Kind, TextReadKind::CannotRead) << name;
        EXPECT_FALSE(read.Reason.empty());
    }
}

TEST(TextFile, ASinkThatHasEnoughStopsTheRead) {
    TempDir dir;
    test::WriteBytes(dir / "big.txt", test::Text(std::string(300000, 'q')));
    std::size_t seen = 0;
    const TextRead read = ReadUtf8File(dir / "big.txt", [&](std::span<const char32_t> piece) {
        seen += piece.size();
        return false;
    });
    EXPECT_EQ(read.Kind, TextReadKind::Stopped);
    // The sink refuses at its first call, so it has seen at most one piece of the 300000 bytes.
    EXPECT_LE(seen, 64u * 1024);
}

}  // namespace
}  // namespace vorlith
