#pragma once

// A code table read from its file, wherever a table is taken in place of a code page.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "text/CodePage.h"

namespace vorlith {

// A table of 256 codes is a few kilobytes; a file past this is refused unread.
inline constexpr std::uintmax_t MaxCodeTableBytes = std::uintmax_t{1024} * 1024;

struct CodeTableFile {
    std::optional<CodePage> Page;  // named by the file's name
    std::string Message;           // where it is refused: "Cannot read the code table!", "Not a code table!"
    std::string Detail;            // "Line 7: ..." or the system's reason
    // A character given to two codes: the first is written, and a note names both lines.
    std::vector<std::string> Notes;
};

CodeTableFile ReadCodeTableFile(const std::string& path);

}  // namespace vorlith
