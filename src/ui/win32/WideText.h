#pragma once

#include <filesystem>
#include <string>

#include "platform/PathText.h"

namespace vorlith::win32 {

// The window's text is UTF-16 where it meets Windows and UTF-8 everywhere else; it crosses
// over where paths do, so that a name reads the same in a label as in a file call.
inline std::wstring Wide(const std::string& text) { return PathFromUtf8(text).native(); }
inline std::string Utf8(const std::wstring& text) { return Utf8FromPath(std::filesystem::path(text)); }

}  // namespace vorlith::win32
