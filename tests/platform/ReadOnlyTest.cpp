/*
 * For a path with no file, setting and clearing create nothing, and the query answers false.
 */
#include <gtest/gtest.h>

#include "platform/ReadOnly.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;

TEST(ReadOnly, AMissingFileIsLeftAlone) {
    test::TempDir dir;
    const fs::path file = dir / "missing.aaf";
    SetReadOnly(file);
    ClearReadOnly(file);
    EXPECT_FALSE(IsReadOnly(file));
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace vorlith
