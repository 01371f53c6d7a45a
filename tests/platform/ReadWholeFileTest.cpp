#include <gtest/gtest.h>

#include "platform/FileIo.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::Text;
using test::WriteBytes;

TEST(ReadWholeFile, ReadsEveryByte) {
    TempDir dir;
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{64 * 1024}, std::size_t{200 * 1024 + 3}}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
        WriteBytes(dir / "font.aaf", bytes);

        ReadResult result = ReadWholeFile(dir / "font.aaf");
        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_TRUE(result.Opened);
        EXPECT_EQ(result.Bytes, bytes);
    }
}

TEST(ReadWholeFile, StopsAtTheLimit) {
    TempDir dir;
    const std::vector<std::uint8_t> bytes = Text("0123456789");
    WriteBytes(dir / "font.aaf", bytes);
    for (std::size_t limit : {0u, 4u, 10u, 11u}) {
        SCOPED_TRACE(limit);
        ReadResult result = ReadWholeFile(dir / "font.aaf", limit);
        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_EQ(result.Bytes,
                  std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::min<std::size_t>(limit, 10)));
    }
}

// Symbolic links: MinGW's std::filesystem cannot make them.
#ifndef _WIN32
TEST(SameFile, KnowsAFileByAnyName) {
    TempDir dir;
    fs::create_directory(dir / "sub");
    WriteBytes(dir / "font.aaf", Text("same bytes"));
    WriteBytes(dir / "copy.aaf", Text("same bytes"));
    fs::create_hard_link(dir / "font.aaf", dir / "hard.aaf");
    fs::create_symlink("../font.aaf", dir / "sub" / "soft.aaf");

    EXPECT_TRUE(SameFile(dir / "font.aaf", dir / "font.aaf"));
    EXPECT_TRUE(SameFile(dir / "font.aaf", dir / "hard.aaf"));
    EXPECT_TRUE(SameFile(dir / "sub" / "soft.aaf", dir / "font.aaf"));
    EXPECT_TRUE(SameFile(dir / "sub" / ".." / "font.aaf", dir / "font.aaf"));
    EXPECT_FALSE(SameFile(dir / "font.aaf", dir / "copy.aaf"));
    EXPECT_FALSE(SameFile(dir / "font.aaf", dir / "missing.aaf"));
    EXPECT_FALSE(SameFile(dir / "missing.aaf", dir / "missing.aaf"));
}
#endif

// A file longer than allowed is refused by its length alone; one at the limit is read whole.
TEST(ReadFileAtMost, RefusesALongerFileUnreadAndTellsItsLength) {
    TempDir dir;
    WriteBytes(dir / "sheet.bmp", Text("0123456789"));
    struct Row {
        std::uintmax_t MaxSize;
        bool TooLarge;
    };
    for (const Row row : {Row{9, true}, Row{0, true}, Row{10, false}, Row{11, false}}) {
        SCOPED_TRACE(row.MaxSize);
        const ReadResult result = ReadFileAtMost(dir / "sheet.bmp", row.MaxSize);
        EXPECT_EQ(result.TooLarge, row.TooLarge);
        EXPECT_EQ(result.Ok, !row.TooLarge);
        EXPECT_TRUE(result.Opened);
        EXPECT_EQ(result.FileSize, 10u);
        EXPECT_EQ(result.Bytes, row.TooLarge ? std::vector<std::uint8_t>{} : Text("0123456789"));
    }
}

TEST(ReadWholeFile, TellsTheFilesLengthWhateverItReads) {
    TempDir dir;
    WriteBytes(dir / "font.aaf", Text("0123456789"));
    const ReadResult result = ReadWholeFile(dir / "font.aaf", 4);
    ASSERT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(result.FileSize, 10u);
    EXPECT_EQ(result.Bytes.size(), 4u);
}

}  // namespace
}  // namespace vorlith
