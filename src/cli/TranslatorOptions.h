#pragma once

// The options of the translators' tools: --coverage, --preview and --fill-from.

#include <optional>
#include <string>
#include <vector>

namespace vorlith {

struct CliOptions;
struct ParsedCommandLine;

struct TranslatorOptions {
    bool Coverage = false;
    std::optional<std::string> PreviewOut;
    std::optional<std::string> FillFrom;  // the TrueType font
    std::optional<std::string> Encoding;  // as given; the default is cp1252
    std::optional<std::string> Text;
    std::optional<std::string> TextFile;
    std::optional<int> Scale;
    std::optional<std::string> Align;  // "bottom" or "top"
    std::optional<int> Size;
    std::optional<int> Baseline;
    std::vector<int> Codes;
    bool CodesGiven = false;
    bool Replace = false;
    bool Given = false;  // any of these options

    bool AnyMode() const { return Coverage || PreviewOut || FillFrom; }
};

// Whether --fill-from is in this build (it needs a TrueType rasteriser).
bool HasFillFrom();

bool IsTranslatorFlag(const std::string& name);
bool IsTranslatorOption(const std::string& name);
void SetTranslatorFlag(const std::string& name, TranslatorOptions& options);
// An empty text, or what is wrong with the value.
std::string SetTranslatorOption(const std::string& name, const std::string& value, TranslatorOptions& options);

// The mode that the translator options and the files ask for, or the usage error.
ParsedCommandLine ChooseTranslatorMode(CliOptions options, const std::vector<std::string>& files, bool batch,
                                       bool info);

// "185,202,0xB9,160-175": codes 0 to 255, sorted; empty on a list that is not one.
std::optional<std::vector<int>> ParseCodeList(const std::string& text);

}  // namespace vorlith
