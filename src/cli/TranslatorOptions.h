#pragma once

// The options of the translators' tools: --coverage, --preview, --fill-from and the code tables.

#include <optional>
#include <string>
#include <vector>

#include "cli/CodeList.h"

namespace vorlith {

struct TranslatorOptions {
    bool Coverage = false;
    std::optional<std::string> PreviewOut;
    std::optional<std::string> FillFrom;      // the TrueType font, or another Vorlith font or sheet
    std::optional<std::string> FromEncoding;  // the other Vorlith font's code page; the --encoding's by default
    std::optional<std::string> Encoding;      // as given; the default is cp1252
    std::optional<std::string> Text;
    std::optional<std::string> TextFile;
    std::optional<int> Scale;
    std::optional<std::string> Align;  // "bottom" or "top"
    std::optional<int> Size;
    std::optional<int> Baseline;
    std::vector<CodeListItem> Codes;  // as given: resolved in the --encoding
    bool CodesGiven = false;
    bool Replace = false;
    bool Compose = true;
    std::optional<std::string> Accents;  // "fit", "rise" or "cut"; the default is rise
    std::optional<double> Weight;        // pixels added to the stems; empty: matched to the font
    bool Verbose = false;
    // --marks apart: letters that the code page writes in parts are counted as those parts.
    bool MarksApart = false;
    // --visual: --encode writes each line's right-to-left runs in the order they are seen.
    bool Visual = false;
    // Code tables: --encode TEXT and --decode BYTES through --encoding, --make-table BASE for
    // the texts, each written to -o OUT; --font FONT for the codes whose glyph is empty.
    std::optional<std::string> Encode;
    std::optional<std::string> Decode;
    std::optional<std::string> MakeTable;
    std::optional<std::string> OutputFile;
    std::optional<std::string> Font;
};

}  // namespace vorlith
