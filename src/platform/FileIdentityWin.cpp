#include "platform/FileIdentity.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace vorlith {

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path) {
    // No access asked and every sharing mode allowed, so that a file open elsewhere still
    // answers; FILE_FLAG_BACKUP_SEMANTICS lets a folder answer too. Links are followed.
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    const BOOL known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace vorlith
