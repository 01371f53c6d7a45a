#include <iostream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/FileConversion.h"
#include "cli/TerminalNotices.h"
#include "cli/TranslatorModes.h"
#include "platform/FreedMemory.h"

#ifdef _WIN32
#include <filesystem>

#include "platform/Console.h"
#include "platform/PathText.h"
#endif

namespace vorlith {

namespace {

constexpr int ExitConverted = 0;
constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

constexpr const char* HelpUsageText =
    "Usage: vorlith-fontconv [OPTIONS] INPUT OUTPUT      convert one file\n"
    "       vorlith-fontconv [OPTIONS] -d DIR INPUT...   convert each INPUT into DIR\n"
    "       vorlith-fontconv --info INPUT                show the font's metrics\n";

constexpr const char* HelpText =
    "       vorlith-fontconv --help | --version\n"
    "\n"
    "Converts Vorlith AAF fonts into 640x480 BMP glyph sheets and back. An INPUT ending\n"
    "in \"aaf\" is written as a sheet, one ending in \"bmp\" as a font (any letter case).\n"
    "With -d, each output keeps its input's base name with the other extension.\n"
    "\n"
    "Options:\n"
    "  --low RRGGBB         colour of level 0 in a sheet (default 000000)\n"
    "  --high RRGGBB        colour of level 9 in a sheet (default 00FF00)\n"
    "  --space-width N      set the space width, 1 to 30\n"
    "  --horz-gap N         set the horizontal gap, 0 to 30\n"
    "  --vert-gap N         set the vertical gap, 0 to 30\n"
    "  --nearest            take a sheet pixel of none of the sheet's colours as the\n"
    "                       nearest of them instead of refusing the sheet\n"
    "  --metrics-from FONT  take the space width and both gaps from the AAF file FONT\n"
    "                       (for a sheet saved again without its palette)\n"
    "  -d DIR               write the outputs into DIR\n"
    "  --info               print Max. Height, Horizontal Gap, Vertical Gap, Space Width\n"
    "  -h, --help           show this help\n"
    "  --version            show the version\n"
    "\n"
    "Colours are web colours, red first; a leading '#' is allowed. The metric options\n"
    "apply after the input is read and before the output is written.\n";

constexpr const char* HelpExitText =
    "\n"
    "A sheet saved again by another paint program is read by its palette where the\n"
    "palette still holds the sheet, else by colour (against --low/--high, or the ramp\n"
    "found in the picture); a note on standard error says how. A sheet read by colour\n"
    "has lost its metrics: give --metrics-from or all three metric options.\n"
    "\n"
    "Exit status: 0 all converted, 1 an input or output was refused, 2 usage error.\n";

int UsageError(const std::string& message) {
    std::cerr << ProgramName << ": " << message << '\n' << "Try '" << ProgramName << " --help' for more information.\n";
    return ExitUsage;
}

// A failed write to standard output must not pass for success.
int FinishOutput(int status) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << ProgramName << ": cannot write to standard output\n";
        return status == ExitConverted ? ExitRefused : status;
    }
    return status;
}

int Run(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.Options) {
        return UsageError(parsed.UsageError);
    }
    const CliOptions& options = *parsed.Options;
    TerminalNotices notices(std::cerr);

    switch (options.Mode) {
        case CliMode::Help:
            std::cout << HelpUsageText << TranslatorUsageText() << HelpText << TranslatorHelpText() << HelpExitText;
            return FinishOutput(ExitConverted);
        case CliMode::Version:
            std::cout << ProgramName << ' ' << VORLITH_VERSION << '\n';
            return FinishOutput(ExitConverted);
        case CliMode::Info: {
            if (!LoadForInfo(options, options.Inputs.front(), notices) || !notices.Panels()) {
                return ExitRefused;
            }
            for (const std::string& panel : *notices.Panels()) {
                std::cout << panel << '\n';
            }
            return FinishOutput(ExitConverted);
        }
        case CliMode::Convert:
            return ConvertFile(options, options.Inputs.front(), options.Output, notices) ? ExitConverted : ExitRefused;
        case CliMode::Coverage:
            return FinishOutput(RunCoverage(options, notices, std::cout));
        case CliMode::Preview:
            return FinishOutput(RunPreview(options, notices, std::cout));
        case CliMode::FillFrom:
            return FinishOutput(RunFillFrom(options, notices, std::cout));
        case CliMode::Batch: {
            int status = ExitConverted;
            const InputFiles inputs(options.Inputs);
            for (const std::string& input : options.Inputs) {
                // A fresh converter for each file, so nothing carries over.
                if (!ConvertFile(options, inputs, input, BatchOutputName(options.OutputDir, input), notices)) {
                    status = ExitRefused;
                }
            }
            return status;
        }
    }
    return ExitUsage;
}

}  // namespace

}  // namespace vorlith

#ifdef _WIN32
// The wide arguments, so that any path reaches the program as UTF-8.
int wmain(int argc, wchar_t** argv) {
    vorlith::KeepFreedMemory();
    vorlith::ShowUtf8OnConsole();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(vorlith::Utf8FromPath(std::filesystem::path(argv[i])));
    }
    return vorlith::Run(args);
}
#else
int main(int argc, char** argv) {
    vorlith::KeepFreedMemory();
    return vorlith::Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
