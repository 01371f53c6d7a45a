#pragma once

// Batches of full fonts through the real vorlith-fontconv, each run in a process of its own,
// against a durable copy of the same bytes, also in a process of its own.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorlith {

inline constexpr const char* DurableCopyFlag = "--durable-copy";

// In the child: `args` are SIZE OUTDIR INPUT...; reads each input whole and writes SIZE bytes
// for it into OUTDIR/<its base name>.bmp the safe way (temporary file, flush, rename, flush of
// the folder). What every converter that keeps its outputs safe pays at the least.
int DurableCopy(const std::vector<std::string>& args);

// Converts batches of 1, 150 and 600 copies of `font` with `cli` -d, checks that every output is
// `sheet`, and prints CPU time per file of both processes, their ratio, peak memory and how the
// cost per file grows from 150 to 600 files. `self` is this program, for the copying child.
void BatchCase(const std::string& self, const std::string& cli, const std::filesystem::path& folder,
               const std::vector<std::uint8_t>& font, const std::vector<std::uint8_t>& sheet, int runs);

}  // namespace vorlith
