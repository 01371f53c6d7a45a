/*
 * Turns UTF-8 text into a UTF-16 path and back, each way with two calls: the first measures, the
 * second fills a string of that length.
 */
#include "platform/PathText.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace vorlith {

// Windows names are UTF-16; invalid UTF-8 becomes U+FFFD rather than an exception.
std::filesystem::path PathFromUtf8(const std::string& text) {
    // A length of 0 makes the converter fail.
    if (text.empty()) return {};
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return std::filesystem::path(wide);
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) return {};
    // An unpaired surrogate in a name becomes U+FFFD, so that path does not survive the round
    // trip.
    int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace vorlith
