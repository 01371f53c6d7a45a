#pragma once

// The system's own conversion between a single-byte code page and Unicode: iconv on POSIX,
// the code page API on Windows.

#include <array>
#include <optional>
#include <string>

namespace vorlith {

// How each system names one code page.
struct SystemCodePage {
    std::string PosixName;       // for iconv: "CP1250", "ISO-8859-2"
    unsigned WindowsNumber = 0;  // 1250, 28592
};

struct CodePageDecoding {
    bool Known = false;  // false: the system has no such code page; Reason says why
    std::string Reason;
    // The character of each of the 256 codes; empty where the code page defines none.
    std::array<std::optional<char32_t>, 256> CodePoints{};
};

CodePageDecoding DecodeCodePage(const SystemCodePage& page);

}  // namespace vorlith
