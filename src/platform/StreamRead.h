#pragma once

// Reading a file of any size piece by piece, so that what it costs in memory does not grow
// with the file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace vorlith {

struct StreamReadResult {
    bool Ok = false;
    bool Opened = false;  // false: the file could not be opened at all, or is a folder
    std::string Reason;   // "<path>: <system reason>" when not Ok
};

// Hands the file at `path` to `sink` from start to end, in pieces of at most 64 KiB.
// A sink that returns false stops the read; the result is then Ok. A FIFO is read as it comes.
StreamReadResult ReadInPieces(const std::filesystem::path& path,
                              const std::function<bool(std::span<const std::uint8_t>)>& sink);

}  // namespace vorlith
