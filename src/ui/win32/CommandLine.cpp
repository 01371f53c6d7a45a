/*
 * Turns a raw Windows command line into the full UTF-8 path of its first argument, or nothing if
 * there is none.
 */
#include "ui/win32/CommandLine.h"

#include <vector>

#include "ui/win32/WideText.h"
#include "ui/win32/Win32.h"

namespace vorlith::win32 {

namespace {

std::wstring FullPath(const wchar_t* name) {
    // This call returns the size with the closing NUL, the next one the length without it, so
    // success means length < room.
    const DWORD room = GetFullPathNameW(name, 0, nullptr, nullptr);
    if (room == 0) return name;
    std::vector<wchar_t> full(room, L'\0');
    const DWORD length = GetFullPathNameW(name, room, full.data(), nullptr);
    if (length == 0 || length >= room) return name;
    return std::wstring(full.data(), length);
}

}  // namespace

std::optional<std::string> FileFromCommandLine(const wchar_t* commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr) return std::nullopt;
    std::optional<std::string> file;
    if (count > 1 && arguments[1][0] != L'\0') file = Utf8(FullPath(arguments[1]));
    LocalFree(arguments);
    return file;
}

}  // namespace vorlith::win32
