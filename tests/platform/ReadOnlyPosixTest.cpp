/*
 * Walks one file through set, set again and clear for several starting modes, comparing the mode
 * bits that stat reports with a table in octal.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/ReadOnly.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;

unsigned Permissions(const fs::path& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    return info.st_mode & 07777;
}

TEST(ReadOnly, SettingTakesEveryWriteBitAndClearingGivesTheOwnersBack) {
    struct Row {
        unsigned Start;
        unsigned AfterSet;
        unsigned AfterClear;
    };
    test::TempDir dir;
    const fs::path file = dir / "font.aaf";
    test::WriteBytes(file, test::Text("AAFF"));
    // Clearing does not restore the start: 0666 becomes 0444 and then 0644, and 0620 becomes 0400
    // and then 0600, as group and others stay without write.
    for (Row row : {Row{0644, 0444, 0644}, Row{0666, 0444, 0644}, Row{0777, 0555, 0755}, Row{0600, 0400, 0600},
                    Row{0444, 0444, 0644}, Row{0620, 0400, 0600}}) {
        SCOPED_TRACE(testing::Message() << std::oct << row.Start);
        ASSERT_EQ(::chmod(file.c_str(), row.Start), 0);
        EXPECT_EQ(IsReadOnly(file), (row.Start & S_IWUSR) == 0);

        SetReadOnly(file);
        EXPECT_EQ(Permissions(file), row.AfterSet);
        EXPECT_TRUE(IsReadOnly(file));
        SetReadOnly(file);
        EXPECT_EQ(Permissions(file), row.AfterSet);

        ClearReadOnly(file);
        EXPECT_EQ(Permissions(file), row.AfterClear);
        EXPECT_FALSE(IsReadOnly(file));
    }
}

}  // namespace
}  // namespace vorlith
