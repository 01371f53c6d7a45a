#include "platform/PathText.h"

namespace vorlith {

// POSIX names are bytes; UTF-8 text is taken and given as it is, valid or not.
std::filesystem::path PathFromUtf8(const std::string& text) { return std::filesystem::path(text); }

std::string Utf8FromPath(const std::filesystem::path& path) { return path.native(); }

}  // namespace vorlith
