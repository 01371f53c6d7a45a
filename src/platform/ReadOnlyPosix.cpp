#include "platform/ReadOnly.h"

#include <sys/stat.h>

namespace vorlith {
namespace {

constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

}  // namespace

// Only a regular file's bits are ever changed: a folder or a device named in a font's place keeps
// its own.
// A file already without write bits, as every font once converted is, is not changed again.
void SetReadOnly(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & WriteBits) != 0)
        ::chmod(path.c_str(), (info.st_mode & 07777) & ~WriteBits);
}

void ClearReadOnly(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR);
}

bool IsReadOnly(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

}  // namespace vorlith
