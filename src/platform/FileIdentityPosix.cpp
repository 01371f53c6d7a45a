/*
 * Identifies a file by the device and inode that stat reports for it; where stat fails, there is
 * none.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace vorlith {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace vorlith
