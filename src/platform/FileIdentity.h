#pragma once

// What tells one file from another whatever name, link or spelling reaches it: the device and
// inode on POSIX, the volume serial number and file index on Windows.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace vorlith {

struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& identity) const noexcept;
};

// The identity of the existing file that `path` names, symbolic links followed; none when
// there is no such file or it cannot be asked.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

}  // namespace vorlith
