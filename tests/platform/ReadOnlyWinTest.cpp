/*
 * Checks the read-only calls against the attribute word that Windows itself reports. One test
 * steps a file through several starting attributes; the other repeats set and clear where both
 * folder and file names need UTF-16.
 */
#include <gtest/gtest.h>

#include "platform/PathText.h"
#include "platform/ReadOnly.h"
#include "platform/WinFiles.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using test::Attributes;

// Bit 0 of the real attribute word; every other attribute stays as it was.
TEST(ReadOnly, SetsAndClearsBitZeroOfTheAttributesAndKeepsTheOthers) {
    test::TempDir dir;
    const fs::path file = dir / "font.aaf";
    test::WriteBytes(file, test::Text("AAFF"));
    // The file is cleared at the end of each pass, so the next starting word is set on a writable
    // file.
    for (DWORD start : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_ARCHIVE}, DWORD{FILE_ATTRIBUTE_READONLY},
                        DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
                        DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN}}) {
        SCOPED_TRACE(testing::Message() << "attributes " << std::hex << start);
        ASSERT_TRUE(SetFileAttributesW(file.c_str(), start));
        // The file system may add bits of its own (the archive bit): those count as the others.
        const DWORD others = Attributes(file) & ~DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_NORMAL};
        EXPECT_EQ(IsReadOnly(file), (start & FILE_ATTRIBUTE_READONLY) != 0);

        SetReadOnly(file);
        // Windows reports NORMAL just when no other attribute is set, so it comes and goes with
        // the read-only bit. Masking it out lets a plain file compare as 0, then 1, then 0 again.
        EXPECT_EQ(Attributes(file) & ~DWORD{FILE_ATTRIBUTE_NORMAL}, others | FILE_ATTRIBUTE_READONLY);
        EXPECT_TRUE(IsReadOnly(file));
        SetReadOnly(file);
        EXPECT_EQ(Attributes(file) & ~DWORD{FILE_ATTRIBUTE_NORMAL}, others | FILE_ATTRIBUTE_READONLY);

        ClearReadOnly(file);
        EXPECT_EQ(Attributes(file) & ~DWORD{FILE_ATTRIBUTE_NORMAL}, others);
        EXPECT_FALSE(IsReadOnly(file));
    }
}

TEST(ReadOnly, WorksOnNamesWithSpacesAndNonAsciiLetters) {
    test::TempDir dir;
    const fs::path folder = dir / PathFromUtf8("Schriftz\xC3\xBCge \xC3\x84 \xE5\xAD\x97");  // "Schriftzüge Ä 字"
    fs::create_directory(folder);
    // The emoji lies outside the basic plane and takes two UTF-16 units in the file name.
    const fs::path file = folder / PathFromUtf8("gro\xC3\x9F \xF0\x9F\x98\x80.aaf");  // "groß 😀.aaf"
    test::WriteBytes(file, test::Text("AAFF"));

    SetReadOnly(file);
    EXPECT_NE(Attributes(file) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_TRUE(IsReadOnly(file));
    ClearReadOnly(file);
    EXPECT_EQ(Attributes(file) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_FALSE(IsReadOnly(file));
}

}  // namespace
}  // namespace vorlith
