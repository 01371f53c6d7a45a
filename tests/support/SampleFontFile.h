#pragma once

#include <filesystem>

namespace vorlith::test {

// samples/vorlith-sample.aaf in the source tree (VORLITH_TEST_DATA is its tests/data folder),
// taken apart by name, not through "..": a fresh checkout has no tests/data to step out of.
inline std::filesystem::path SampleFontFile() {
    return std::filesystem::path(VORLITH_TEST_DATA).parent_path().parent_path() / "samples" / "vorlith-sample.aaf";
}

}  // namespace vorlith::test
