/*
 * On POSIX a path holds raw bytes, so text that is not valid UTF-8 passes both conversions
 * unchanged.
 */
#include <gtest/gtest.h>

#include "platform/PathText.h"

namespace vorlith {
namespace {

TEST(PathText, BytesThatAreNoUtf8StayAsTheyAre) {
    const std::string text = "/tmp/\xFF\xFE-font.aaf";
    EXPECT_EQ(PathFromUtf8(text).native(), text);
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(text)), text);
}

}  // namespace
}  // namespace vorlith
