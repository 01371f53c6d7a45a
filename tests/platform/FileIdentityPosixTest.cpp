/*
 * Checks that a file's identity follows the file itself, not its path or its contents. Links and
 * roundabout paths to one file must give equal identities, a copy a different one, and a path that
 * reaches no file none at all.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/FileIdentity.h"
#include "platform/ReadOnly.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::Text;
using test::WriteBytes;

TEST(IdentityOf, IsOneFileWhateverNameReachesIt) {
    TempDir dir;
    fs::create_directory(dir / "sub");
    WriteBytes(dir / "font.aaf", Text("same bytes"));
    // Equal bytes in a second file, so an identity taken from contents would fail below.
    WriteBytes(dir / "copy.aaf", Text("same bytes"));
    fs::create_hard_link(dir / "font.aaf", dir / "hard.aaf");
    // A relative target is resolved from the link's own folder, here sub.
    fs::create_symlink("../font.aaf", dir / "sub" / "soft.aaf");
    fs::create_symlink("soft.aaf", dir / "sub" / "chain.aaf");
    fs::create_directory_symlink(dir.Path(), dir / "alias");

    const std::optional<FileIdentity> font = IdentityOf(dir / "font.aaf");
    ASSERT_TRUE(font);
    for (const fs::path& name : {dir / "hard.aaf", dir / "sub" / "soft.aaf", dir / "sub" / "chain.aaf",
                                 dir / "sub" / ".." / "font.aaf", dir / "." / "font.aaf", dir / "alias" / "font.aaf"}) {
        SCOPED_TRACE(name.string());
        EXPECT_EQ(IdentityOf(name), font);
        // Equal identities must hash alike, or hashed containers would miss them.
        EXPECT_EQ(FileIdentityHash{}(*IdentityOf(name)), FileIdentityHash{}(*font));
    }
    EXPECT_NE(IdentityOf(dir / "copy.aaf"), font);

    // Taking away the write bits, as a converted font gets, leaves it the same file.
    SetReadOnly(dir / "font.aaf");
    EXPECT_EQ(IdentityOf(dir / "font.aaf"), font);
    ClearReadOnly(dir / "font.aaf");
}

TEST(IdentityOf, IsNoneWhereNoFileIs) {
    TempDir dir;
    fs::create_symlink("missing.aaf", dir / "dangling.aaf");
    WriteBytes(dir / "plain.aaf", Text("a file"));

    EXPECT_FALSE(IdentityOf(dir / "missing.aaf"));
    EXPECT_FALSE(IdentityOf(dir / "dangling.aaf"));
    // Here a plain file stands where a folder is needed.
    EXPECT_FALSE(IdentityOf(dir / "plain.aaf" / "below.aaf"));
    EXPECT_FALSE(IdentityOf(fs::path()));
}

}  // namespace
}  // namespace vorlith
