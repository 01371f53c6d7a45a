/*
 * Checks reading, writing and file identity by round trips through temporary folders: bytes are
 * made from a formula or a short text, stored, fetched through the calls under test and compared.
 * The writing tests read their output back with ReadWholeFile, so a break in reading shows up
 * there as well. The tests of piecewise calls cut one long run of patterned bytes into pieces and
 * keep a running offset into it, which gives the expected contents without a second copy. The
 * symbolic link test is built only outside Windows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/FileIo.h"
#include "platform/ReadOnly.h"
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
        // Mixing in i >> 8 makes neighbouring 256-byte blocks differ: byte 0 is 0 but byte 256 is
        // 1, so a block read twice or left out does not go unnoticed.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
        WriteBytes(dir / "font.aaf", bytes);

        ReadResult result = ReadWholeFile(dir / "font.aaf");
        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_TRUE(result.Opened);
        EXPECT_EQ(result.Bytes, bytes);
    }
}

TEST(WritePiecesSafely, WritesThePiecesOneAfterAnother) {
    // Pieces cut from one run of bytes: a few, none, empty ones among them, more than one call
    // takes (a font is 257), and pieces that cross the most one call writes.
    std::vector<std::uint8_t> run(std::size_t{3} * 1024 * 1024 + 17);
    // The product binds tighter than the ^, so this is (i * 7) ^ (i >> 9); the shifted part keeps
    // the pattern from simply repeating every 256 bytes.
    for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<std::uint8_t>(i * 7 ^ (i >> 9));
    struct Case {
        const char* Name;
        std::vector<std::size_t> Sizes;
    };
    // The sizes of a case must add up to no more than the run holds, 3,145,745 bytes. The largest,
    // the last, takes 2,900 KiB and one byte, 2,969,601.
    std::vector<Case> cases = {
        {"none", {}},
        {"only empty ones", {0, 0, 0}},
        {"a font's", {2060}},
        {"empty among them", {0, 5, 0, 0, 900, 0}},
        {"2,500 pieces", std::vector<std::size_t>(2500, 901)},
        {"crossing a call's most", {std::size_t{700} * 1024, std::size_t{700} * 1024, 1, 0, std::size_t{1500} * 1024}},
    };
    // Index 3 is the case "empty among them": its six sizes grow to 300 with 294 pieces of 30
    // bytes, 9,725 bytes in all. A case put in before it would shift the index.
    cases[3].Sizes.resize(300, 30);
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::span<const std::uint8_t>> pieces;
        std::size_t at = 0;
        for (std::size_t size : c.Sizes) {
            // The pieces are views that lie end to end in the run, so the file expected is just
            // the run's first `at` bytes; with no pieces that is an empty file.
            pieces.emplace_back(run.data() + at, size);
            at += size;
        }
        const WriteResult written = WritePiecesSafely(dir / "font.aaf", pieces);
        ASSERT_TRUE(written.Ok) << written.Reason;
        const ReadResult back = ReadWholeFile(dir / "font.aaf");
        ASSERT_TRUE(back.Ok) << back.Reason;
        EXPECT_TRUE(std::equal(back.Bytes.begin(), back.Bytes.end(), run.begin(), run.begin() + at) &&
                    back.Bytes.size() == at);
    }
}

// A read-only output is refused or written over, and the new file left read-only, as asked; a
// refused one is kept as it was, and nothing of the write stays behind.
TEST(WritePiecesSafely, RefusesOrLeavesTheReadOnlyStateAsAsked) {
    struct Case {
        const char* Name;
        bool Exists;
        bool WasReadOnly;
        WriteOptions Options;
        bool Written;
        bool ReadOnlyAfter;
    };
    // The order of the three flags is refuse, leave, backup; the table below relies on it, since
    // the bare true and false do not tell them apart.
    const auto options = [](bool refuse, bool leave, bool backup) {
        WriteOptions o;
        o.RefuseReadOnly = refuse;
        o.LeaveReadOnly = leave;
        o.KeepBackup = backup;
        return o;
    };
    const Case cases[] = {
        {"refused: a read-only file", true, true, options(true, false, false), false, true},
        {"refused: read-only, with a backup asked for", true, true, options(true, false, true), false, true},
        {"not refused: a writable file", true, false, options(true, false, false), true, false},
        {"not refused: a new file", false, false, options(true, false, false), true, false},
        {"left read-only: a new file", false, false, options(false, true, false), true, true},
        {"left read-only: a writable file", true, false, options(false, true, false), true, true},
        {"left read-only: a read-only file", true, true, options(false, true, false), true, true},
        {"left read-only: with a backup", true, true, options(false, true, true), true, true},
        {"neither: a read-only file is written over and stays so", true, true, options(false, false, false), true,
         true},
    };
    const std::vector<std::uint8_t> older = Text("the older output");
    const std::vector<std::uint8_t> newer = Text("new");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own folder, so the count of files at the end sees nothing from an
        // earlier case.
        TempDir dir;
        const fs::path out = dir / "out.bmp";
        if (c.Exists) WriteBytes(out, older);
        // Made read-only only after the older bytes are in, as the attribute would stand in the
        // way of writing them.
        if (c.WasReadOnly) SetReadOnly(out);
        const std::span<const std::uint8_t> pieces[] = {newer};

        const WriteResult written = WritePiecesSafely(out, pieces, c.Options);

        EXPECT_EQ(written.Ok, c.Written) << written.Reason;
        // ReadOnly in the result means that the write was refused for it, not the state of the
        // file: the "left read-only" cases expect it false although their file ends read-only.
        EXPECT_EQ(written.ReadOnly, !c.Written);
        if (!c.Written) {
            EXPECT_EQ(written.Reason, test::Utf8Text(out) + ": the file is read-only");
        }
        EXPECT_EQ(ReadWholeFile(out).Bytes, c.Written ? newer : older);
        EXPECT_EQ(IsReadOnly(out), c.ReadOnlyAfter);
        // A backup needs all three: a write that went through, a file to replace, and the option.
        // The refused case that asks for one must therefore leave none.
        const bool backedUp = c.Written && c.Exists && c.Options.KeepBackup;
        if (backedUp) {
            EXPECT_EQ(ReadWholeFile(BackupPathOf(out)).Bytes, older);
        }
        std::size_t files = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path())) files += entry.is_regular_file() ? 1 : 0;
        // One file for the output, one more for a backup; a temporary file left behind would raise
        // the count.
        EXPECT_EQ(files, backedUp ? 2u : c.Exists || c.Written ? 1u : 0u);
    }
}

TEST(FileReader, TellsWhetherTheFileWasReadOnly) {
    TempDir dir;
    WriteBytes(dir / "font.aaf", Text("AAFF"));
    // The reader is a temporary, gone before the file is made read-only; the second check opens
    // the file anew and so sees the new state.
    EXPECT_FALSE(FileReader(dir / "font.aaf").WasReadOnly());
    SetReadOnly(dir / "font.aaf");
    EXPECT_TRUE(FileReader(dir / "font.aaf").WasReadOnly());
}

TEST(FileReader, FillsPiecesInTurnAndGoesOnRightAfterThem) {
    std::vector<std::uint8_t> run(std::size_t{3} * 1024 * 1024 + 17);
    for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<std::uint8_t>(i * 13 ^ (i >> 11));
    TempDir dir;
    WriteBytes(dir / "font.aaf", run);
    // A font's glyphs, empty pieces among them, more than one call takes, pieces larger than a
    // buffer, and pieces that cross the most one call reads.
    const std::vector<std::vector<std::size_t>> cases = {
        {},
        {0, 0},
        std::vector<std::size_t>(256, 900),
        {0, 30, 0, 0, 100 * 1024, 5, 0},
        std::vector<std::size_t>(2500, 33),
        {std::size_t{700} * 1024, std::size_t{700} * 1024, 1, std::size_t{1500} * 1024},
    };
    for (const std::vector<std::size_t>& sizes : cases) {
        SCOPED_TRACE(sizes.size());
        FileReader file(dir / "font.aaf");
        ASSERT_TRUE(file.Opened()) << file.Reason();
        // Seven bytes read first let the pieces start at an odd offset, and show that ReadPieces
        // goes on from where Read stopped.
        std::array<std::uint8_t, 7> first{};
        ASSERT_TRUE(file.Read(first));
        std::vector<std::vector<std::uint8_t>> held;
        // The filler 0xEE makes bytes that were never filled stand out against the run.
        for (std::size_t size : sizes) held.emplace_back(size, std::uint8_t{0xEE});
        std::vector<std::span<std::uint8_t>> pieces(held.begin(), held.end());
        ASSERT_TRUE(file.ReadPieces(pieces)) << file.Reason();
        std::size_t at = first.size();
        for (const std::vector<std::uint8_t>& piece : held) {
            ASSERT_TRUE(std::equal(piece.begin(), piece.end(), run.begin() + static_cast<std::ptrdiff_t>(at)));
            at += piece.size();
        }
        // Ten more bytes prove that the position is right after the last piece and that nothing
        // was read ahead and lost. Even the largest case leaves enough of the file for them.
        std::array<std::uint8_t, 10> next{};
        ASSERT_TRUE(file.Read(next)) << file.Reason();
        EXPECT_TRUE(std::equal(next.begin(), next.end(), run.begin() + static_cast<std::ptrdiff_t>(at)));
    }
    // Pieces that the file ends within: false, and where it ended.
    FileReader file(dir / "font.aaf");
    // The first piece takes all but 5 bytes, so the second finds 5 where it wants 10. The reason
    // must name the file's full length, 3,145,745, not the start of the piece that fell short.
    std::vector<std::uint8_t> most(run.size() - 5);
    std::vector<std::uint8_t> beyond(10);
    const std::span<std::uint8_t> pieces[] = {most, beyond};
    EXPECT_FALSE(file.ReadPieces(pieces));
    EXPECT_NE(file.Reason().find("the file ended at byte " + std::to_string(run.size())), std::string::npos)
        << file.Reason();
}

TEST(ReadWholeFile, StopsAtTheLimit) {
    TempDir dir;
    const std::vector<std::uint8_t> bytes = Text("0123456789");
    WriteBytes(dir / "font.aaf", bytes);
    // Below, at and above the length of 10. Being cut short is no failure, and a limit of 0 gives
    // an empty result that is still Ok.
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
    // Equal contents under another name: SameFile must go by the file's identity, not its bytes.
    WriteBytes(dir / "copy.aaf", Text("same bytes"));
    fs::create_hard_link(dir / "font.aaf", dir / "hard.aaf");
    // A relative target counts from the folder that holds the link, so "../font.aaf" in sub leads
    // to the font beside it.
    fs::create_symlink("../font.aaf", dir / "sub" / "soft.aaf");

    EXPECT_TRUE(SameFile(dir / "font.aaf", dir / "font.aaf"));
    EXPECT_TRUE(SameFile(dir / "font.aaf", dir / "hard.aaf"));
    EXPECT_TRUE(SameFile(dir / "sub" / "soft.aaf", dir / "font.aaf"));
    EXPECT_TRUE(SameFile(dir / "sub" / ".." / "font.aaf", dir / "font.aaf"));
    EXPECT_FALSE(SameFile(dir / "font.aaf", dir / "copy.aaf"));
    EXPECT_FALSE(SameFile(dir / "font.aaf", dir / "missing.aaf"));
    // A missing file is not even the same as itself.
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
    // A limit of 0 really means no bytes, not "no limit".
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
    // FileSize and the number of bytes read are separate: with a limit of 4 the length told is
    // still 10.
    const ReadResult result = ReadWholeFile(dir / "font.aaf", 4);
    ASSERT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(result.FileSize, 10u);
    EXPECT_EQ(result.Bytes.size(), 4u);
}

}  // namespace
}  // namespace vorlith
