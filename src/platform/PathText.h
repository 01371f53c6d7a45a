#pragma once

// Paths travel through the program as UTF-8 text, as the file dialogs and the command line give them.

#include <filesystem>
#include <string>

namespace vorlith {

std::filesystem::path PathFromUtf8(const std::string& text);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace vorlith
