#pragma once

// The read-only attribute. On Windows the real attribute; on POSIX, setting it removes every
// write permission bit and clearing it gives the owner write permission back. A file that does
// not exist is left alone.

#include <filesystem>

namespace vorlith {

void SetReadOnly(const std::filesystem::path& path);
void ClearReadOnly(const std::filesystem::path& path);
// Whether the file exists and its owner may not write it (POSIX), or it has the attribute.
bool IsReadOnly(const std::filesystem::path& path);

}  // namespace vorlith
