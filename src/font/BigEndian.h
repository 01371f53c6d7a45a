#pragma once

// Big-endian integers, most significant byte first, as the AAF file holds them.
// The readers take a position that the caller has checked against the buffer's size.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vorlith {

inline std::uint16_t ReadWord(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

inline std::uint32_t ReadLong(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// Writers of the same, into place at `at` and the bytes after it.
inline void PutWord(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 8);
    at[1] = static_cast<std::uint8_t>(value);
}

inline void PutLong(std::uint8_t* at, std::uint32_t value) {
    PutWord(at, static_cast<std::uint16_t>(value >> 16));
    PutWord(at + 2, static_cast<std::uint16_t>(value));
}

}  // namespace vorlith
