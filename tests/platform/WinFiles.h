#pragma once

// Helpers for the Windows tests: the file attributes and another program's open handle, taken
// straight from the system, not through the code under test.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vorlith::test {

inline DWORD Attributes(const std::filesystem::path& path) { return GetFileAttributesW(path.c_str()); }

// A handle held open as another program would hold it, with the sharing it allows others.
class OtherProgram {
public:
    OtherProgram(const std::filesystem::path& path, DWORD access, DWORD sharing)
        : handle_(CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OtherProgram() {
        if (Holds()) CloseHandle(handle_);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// Every entry of a folder with its attributes and contents, to show that nothing changed.
inline std::map<std::wstring, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::wstring, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string what = std::to_string(Attributes(entry.path())) + " ";
        if (entry.is_regular_file()) {
            std::vector<std::uint8_t> bytes = ReadBytes(entry.path());
            what.append(bytes.begin(), bytes.end());
        }
        entries[entry.path().lexically_relative(folder).native()] = what;
    }
    return entries;
}

}  // namespace vorlith::test
