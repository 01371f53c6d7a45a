#pragma once

#include <filesystem>

namespace vorlith {

// A name for a temporary file beside `target`, hidden and unlikely to exist:
// ".<name>.<random hex>.tmp" in the target's folder. The caller creates it exclusively
// and asks again if it was taken.
std::filesystem::path TempPathBeside(const std::filesystem::path& target);

}  // namespace vorlith
