#pragma once

// The sheet's numbers are little-endian; these assemble them byte by byte.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vorlith {

inline void AppendLe16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void AppendLe32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    AppendLe16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    AppendLe16(out, static_cast<std::uint16_t>(value >> 16));
}

// The caller has checked that the bytes are there.
inline std::uint16_t ReadLe16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

inline std::uint32_t ReadLe32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return ReadLe16(bytes, offset) | (static_cast<std::uint32_t>(ReadLe16(bytes, offset + 2)) << 16);
}

}  // namespace vorlith
