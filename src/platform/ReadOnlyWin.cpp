#include "platform/ReadOnly.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace vorlith {

// Only a file's attribute is ever changed: a folder named in a font's place keeps its own.
void SetReadOnly(const std::filesystem::path& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    // FILE_ATTRIBUTE_NORMAL is only valid on its own.
    SetFileAttributesW(path.c_str(), (attributes & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_READONLY);
}

void ClearReadOnly(const std::filesystem::path& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return;
    DWORD cleared = attributes & ~FILE_ATTRIBUTE_READONLY;
    SetFileAttributesW(path.c_str(), cleared != 0 ? cleared : FILE_ATTRIBUTE_NORMAL);
}

bool IsReadOnly(const std::filesystem::path& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace vorlith
