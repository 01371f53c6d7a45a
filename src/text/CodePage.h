#pragma once

// The code pages a Vorlith font can be written for: the 256 codes of the font are the bytes
// of the game's texts in one of them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/SystemCodePage.h"

namespace vorlith {

inline const std::string DefaultCodePage = "cp1252";

// A code page by the name the user gave: "cp1250", "windows-1250", "iso-8859-2", any case.
struct CodePageName {
    std::string Name;  // as we print it: "cp1250", "iso-8859-2"
    SystemCodePage System;
};

// One of Windows 874, 1250 to 1258 and ISO-8859-1, -2, -5, -15; empty for any other name.
std::optional<CodePageName> FindCodePage(const std::string& name);

// "cp874, cp1250 to cp1258, iso-8859-1, -2, -5 and -15", for messages.
std::string KnownCodePages();

class CodePage {
public:
    // From the system's conversion of each code.
    CodePage(std::string name, const CodePageDecoding& decoding);

    const std::string& Name() const { return name_; }
    std::optional<char32_t> CharOf(int code) const { return chars_[code]; }
    std::optional<std::uint8_t> CodeOf(char32_t c) const;
    // The characters the page writes `c` with: `c` itself where the page has it, or else, as
    // the system's conversion writes a letter the page lacks, a letter of the page and
    // combining marks that together are its canonical decomposition: the letter that carries
    // most of its marks, then the other marks (cp1258 writes ế as ê and U+0301, Ậ as Â and
    // U+0323; cp1255 writes U+FB2E as alef and patah). Empty where the page cannot write it.
    std::optional<std::u32string> WritingOf(char32_t c) const;
    // A character a glyph can show: defined, no control character and not the space,
    // which the game draws SpaceWidth wide whatever its glyph.
    bool IsPrintable(int code) const;
    // Texts are written with `code` for its character, where two codes show the same one.
    void PreferForWriting(std::uint8_t code);

private:
    std::string name_;
    std::array<std::optional<char32_t>, 256> chars_;
    std::array<std::u32string, 256> decomposed_;  // of each code's character
    std::unordered_map<char32_t, std::uint8_t> codes_;
};

struct CodePageLoad {
    std::optional<CodePage> Page;
    std::string Reason;  // why the system could not give it
};

CodePageLoad LoadCodePage(const CodePageName& name);

inline bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace vorlith
