/*
 * Takes a UTF-8 name with two-, three-byte and ASCII characters through a path into a real file
 * and back out of the folder's listing.
 */
#include <gtest/gtest.h>

#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

TEST(PathText, NonAsciiNamesReachTheFileSystemAsTyped) {
    test::TempDir dir;
    const std::string name = "Schrift \xC3\xA4\xE2\x82\xAC \xE6\x96\x87.aaf";  // "Schrift ä€ 文.aaf"
    const std::string text = Utf8FromPath(dir.Path()) + "/" + name;

    std::filesystem::path path = PathFromUtf8(text);
    EXPECT_EQ(Utf8FromPath(path), text);
    ASSERT_TRUE(WriteFileSafely(path, test::Text("AAFF")).Ok);
    ASSERT_TRUE(std::filesystem::exists(dir / PathFromUtf8(name)));
    // Dereferencing the iterator needs an entry in the folder; the assertion above has made sure
    // of one.
    EXPECT_EQ(Utf8FromPath(std::filesystem::directory_iterator(dir.Path())->path().filename()), name);
}

}  // namespace
}  // namespace vorlith
