#pragma once

// What the raw-bytes sheet targets read: the fuzzer's bytes as a BMP file whose pixel data may
// be given in part. Where the input is shorter than the length its file header gives (bfSize,
// at most the longest sheet), the bytes from its pixel offset on are repeated up to that
// length: one row of cells stands for a whole sheet, and the fuzzer copies, hashes and stores
// a few kilobytes an input where a whole file would be up to 1.3 MB. Any file is still an
// input: one at least as long as its header says is read as it is, and the reader takes no
// length from bfSize, so a file cut short is reached by a smaller bfSize.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "sheet/LittleEndian.h"
#include "sheet/SheetReader.h"

namespace vorlith::fuzz {

inline std::span<const std::uint8_t> WholeSheet(std::span<const std::uint8_t> input) {
    constexpr std::size_t FileHeaderSize = 14;
    if (input.size() < FileHeaderSize) return input;
    const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(ReadLe32(input, 2), MaxSheetFileBytes));
    const std::size_t pixels = ReadLe32(input, 10);
    if (input.size() >= length || pixels >= input.size()) return input;
    // Taken once at the longest sheet's size, so that no input takes or clears a buffer.
    static std::vector<std::uint8_t> file(MaxSheetFileBytes);
    std::memcpy(file.data(), input.data(), input.size());
    // What lies from `pixels` to `filled` is whole periods, so copying it on keeps the period.
    for (std::size_t filled = input.size(); filled < length;) {
        const std::size_t n = std::min(filled - pixels, length - filled);
        std::memcpy(file.data() + filled, file.data() + pixels, n);
        filled += n;
    }
    return std::span<const std::uint8_t>(file).first(length);
}

}  // namespace vorlith::fuzz
