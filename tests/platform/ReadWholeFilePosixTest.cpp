#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/FileIo.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::Text;
using test::WriteBytes;

TEST(ReadWholeFile, ReadsAFileNobodyMayWrite) {
    TempDir dir;
    WriteBytes(dir / "font.aaf", Text("AAFF"));
    ASSERT_EQ(::chmod((dir / "font.aaf").c_str(), 0444), 0);
    ReadResult result = ReadWholeFile(dir / "font.aaf");
    ASSERT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(result.Bytes, Text("AAFF"));
}

TEST(ReadWholeFile, RefusesWhatIsNoRegularFile) {
    TempDir dir;
    fs::create_directory(dir / "folder.aaf");
    ASSERT_EQ(::mkfifo((dir / "fifo.aaf").c_str(), 0644), 0);
    struct Row {
        fs::path Path;
        std::string Why;
    };
    // The FIFO has no writer: a read that waited for one would never return.
    for (const Row& row : {Row{dir / "folder.aaf", std::strerror(EISDIR)}, Row{dir / "fifo.aaf", "Not a regular file"},
                           Row{dir / "missing.aaf", std::strerror(ENOENT)}}) {
        SCOPED_TRACE(row.Path);
        ReadResult result = ReadWholeFile(row.Path);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Opened);
        EXPECT_TRUE(result.Bytes.empty());
        EXPECT_EQ(result.Reason, row.Path.string() + ": " + row.Why);
    }
}

// A file that reports no length, as those of /proc do, is read on past it whole; its text is
// longer than the first look past the reported end takes.
TEST(ReadWholeFile, ReadsOnPastTheLengthAFileReports) {
    const fs::path status = "/proc/self/status";
    ReadResult result = ReadWholeFile(status);
    ASSERT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(result.FileSize, 0u);
    ASSERT_GT(result.Bytes.size(), 1024u);
    const std::string text(result.Bytes.begin(), result.Bytes.end());
    EXPECT_EQ(text.rfind("Name:", 0), 0u);
    EXPECT_NE(text.find("\nVmPeak:"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace vorlith
