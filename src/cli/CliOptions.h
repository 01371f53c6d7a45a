#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/TranslatorOptions.h"
#include "sheet/LevelRamp.h"

namespace vorlith {

enum class CliMode { Convert, Batch, Info, Help, Version, Coverage, Preview, FillFrom, Encode, Decode, MakeTable };

struct CliOptions {
    CliMode Mode = CliMode::Convert;
    std::vector<std::string> Inputs;
    std::string Output;     // Convert, Preview (the picture) and FillFrom only
    std::string OutputDir;  // Batch only
    TColor LowColor = 0x000000;
    TColor HighColor = 0x00FF00;
    std::optional<std::uint16_t> SpaceWidth;
    std::optional<std::uint16_t> HorzGap;
    std::optional<std::uint16_t> VertGap;
    // For sheets saved again by other programs: take a pixel of none of the sheet's colours as
    // the nearest of them, and the metrics from a font where the sheet lost them.
    bool Nearest = false;
    std::optional<std::string> MetricsFrom;
    // An existing output: left alone (-n, --no-clobber), or kept as NAME~ before it is replaced
    // (--backup), as cp has them.
    bool NoClobber = false;
    bool Backup = false;
    TranslatorOptions Translator;
};

struct ParsedCommandLine {
    std::optional<CliOptions> Options;
    // Set when Options is empty: "MESSAGE", or "PATH: MESSAGE" for an output of the wrong name,
    // and then a line of detail.
    std::string UsageError;
    std::string UsageDetail;
};

// The arguments after the program name. Options may stand anywhere; "--" ends them. Every
// option is checked against the one table of options (its value and the modes it goes with),
// and every output's name against what it will hold, before anything is read or written.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// "RRGGBB" or "#RRGGBB", red first, as $00BBGGRR.
std::optional<TColor> ParseWebColour(std::string_view text);

// Plain decimal digits (no sign, no spaces) of a number from `low` to `high`.
std::optional<int> ParseNumber(std::string_view text, int low, int high);
// The same with an optional minus sign and a fraction: "-0.5", "1.25".
std::optional<double> ParseDecimal(std::string_view text, int low, int high);

}  // namespace vorlith
