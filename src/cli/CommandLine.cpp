/*
 * Takes one invocation from its arguments to its exit status. The arguments are parsed first, and
 * a usage error ends the run before any mode starts. Otherwise the parsed mode selects one
 * function, which does the work, reports through notices built on the error stream and returns a
 * status. Modes that print to standard output have that status passed through a last check of the
 * stream, which can replace it. Running out of memory is caught around the whole run and becomes
 * an ordinary refusal.
 */
#include "cli/CommandLine.h"

#include <new>
#include <ostream>

#include "cli/CliOptions.h"
#include "cli/FileConversion.h"
#include "cli/TerminalNotices.h"
#include "cli/TranslatorModes.h"
#include "ui/Limits.h"

#ifndef VORLITH_VERSION
// Used when the build defines no version; --version then prints "unknown".
#define VORLITH_VERSION "unknown"
#endif

namespace vorlith {

namespace {

// Scripts depend on these numbers, and HelpExitText states them to the user, so the two must
// change together.
constexpr int ExitConverted = 0;
constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

// Kept apart from HelpText because the translator modes' usage lines are printed between the two;
// the indentation carries one list across all three pieces.
constexpr const char* HelpUsageText =
    "Usage: vorlith-fontconv [OPTIONS] INPUT OUTPUT      convert one file\n"
    "       vorlith-fontconv [OPTIONS] -d DIR INPUT...   convert each INPUT into DIR\n"
    "       vorlith-fontconv --info INPUT                show the font's metrics\n";

// The metric options' ranges come from the table that the properties dialog takes them from.
const std::string& HelpText() {
    // Built on the first call and kept, so the returned reference stays valid. Starting from a
    // std::string is what makes each + below join text, as two literals cannot be added.
    static const std::string text =
        std::string(
            "       vorlith-fontconv --help | --version\n"
            "\n"
            "Converts Vorlith AAF fonts into 640x480 BMP glyph sheets and back. An INPUT ending\n"
            "in \"aaf\" is written as a sheet, one ending in \"bmp\" as a font (any letter case).\n"
            "With -d, each output keeps its input's base name with the other extension.\n"
            "\n"
            "Options:\n"
            "  --low RRGGBB         colour of level 0 in a sheet (default 000000)\n"
            "  --high RRGGBB        colour of level 9 in a sheet (default 00FF00)\n"
            "  --space-width N      set the space width, ") +
        RangeText(SpaceWidthRange) +
        "\n"
        "  --horz-gap N         set the horizontal gap, " +
        RangeText(GapRange) +
        "\n"
        "  --vert-gap N         set the vertical gap, " +
        RangeText(GapRange) +
        "\n"
        "  --nearest            take a sheet pixel of none of the sheet's colours as the\n"
        "                       nearest of them instead of refusing the sheet\n"
        "  --metrics-from FONT  take the space width and both gaps from the AAF file FONT\n"
        "                       (for a sheet saved again without its palette)\n"
        "  -d DIR               write the outputs into DIR\n"
        "  -n, --no-clobber     leave every existing output alone, and say which (exit 1)\n"
        "  --backup             keep an existing output as NAME~ before it is replaced\n"
        "  --info               print Max. Height, Horizontal Gap, Vertical Gap, Space Width\n"
        "  -h, --help           show this help\n"
        "  --version            show the version\n"
        "\n"
        "Colours are web colours, red first; a leading '#' is allowed. The metric options\n"
        "apply after the input is read and before the output is written.\n";
    return text;
}

constexpr const char* HelpExitText =
    "\n"
    "A sheet saved again by another paint program is read by its palette where the\n"
    "palette still holds the sheet, else by colour (against --low/--high, or the ramp\n"
    "found in the picture); a note on standard error says how. A sheet read by colour\n"
    "has lost its metrics: give --metrics-from or all three metric options.\n"
    "\n"
    "Exit status: 0 all converted, 1 an input or output was refused, 2 usage error\n"
    "(also an OUTPUT not named for what it holds: *.bmp for a sheet, *.aaf for a font,\n"
    "*.png for a preview). --coverage: 0 all covered, 1 some missing, 2 an error.\n"
    "Ctrl-C, a kill, a closed terminal or Ctrl-\\ ends a batch with 128 + the signal's\n"
    "number (130, 143, 129, 131): the temporary file being written is removed, an old\n"
    "output of that name stays as it was, and the outputs finished before stay.\n";

// An empty detail prints no blank line. The result is always ExitUsage, so a caller can return the
// call itself.
int UsageError(std::ostream& err, const std::string& message, const std::string& detail) {
    err << ProgramName << ": " << message << '\n';
    if (!detail.empty()) {
        err << detail << '\n';
    }
    err << "Try '" << ProgramName << " --help' for more information.\n";
    return ExitUsage;
}

// A failed write to standard output must not pass for success. `failed` is the mode's status
// for it: --coverage's 1 means "something missing", so its report lost is an error, 2.
int FinishOutput(std::ostream& out, std::ostream& err, int status, int failed = ExitRefused) {
    // Output may still sit in the buffer, and a full disk or closed pipe may show only when it is
    // flushed, so the flush has to precede the test.
    out.flush();
    if (!out) {
        err << ProgramName << ": cannot write to standard output\n";
        // With the default `failed` of 1, a status of 0 becomes 1, while a status that already
        // tells of a failure is kept. With 2, as coverage passes, every status becomes 2.
        return failed == ExitRefused && status != ExitConverted ? status : failed;
    }
    return status;
}

// Options are dereferenced only past the parse check; when they are empty, the two usage strings
// hold the reason.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.Options) {
        return UsageError(err, parsed.UsageError, parsed.UsageDetail);
    }
    const CliOptions& options = *parsed.Options;
    TerminalNotices notices(err);

    // Every enumerator has a case and there is no default, so a compiler can warn when a new mode
    // is left out. The return after the switch serves only a value outside the enumeration.
    switch (options.Mode) {
        case CliMode::Help:
            // The order matters: both usage pieces, then both option lists, then the notes on exit
            // status.
            out << HelpUsageText << TranslatorUsageText() << HelpText() << TranslatorHelpText() << HelpExitText;
            return FinishOutput(out, err, ExitConverted);
        case CliMode::Version:
            out << ProgramName << ' ' << VORLITH_VERSION << '\n';
            return FinishOutput(out, err, ExitConverted);
        case CliMode::Info:
            return FinishOutput(out, err, RunInfo(options, notices, out));
        case CliMode::Convert:
            // This mode is not handed `out`, so there is no standard output to check; the same
            // holds for batch, encode and decode.
            return RunConvert(options, notices);
        case CliMode::Coverage:
            // A lost report must give 2 here, because 1 would read as "some characters missing".
            return FinishOutput(out, err, RunCoverage(options, notices, out), ExitUsage);
        case CliMode::Preview:
            return FinishOutput(out, err, RunPreview(options, notices, out));
        case CliMode::FillFrom:
            return FinishOutput(out, err, RunFillFrom(options, notices, out));
        case CliMode::Batch:
            return RunBatch(options, notices);
        case CliMode::Encode:
            return RunEncode(options, notices);
        case CliMode::Decode:
            return RunDecode(options, notices);
        case CliMode::MakeTable:
            return FinishOutput(out, err, RunMakeTable(options, notices, out));
    }
    return ExitUsage;
}

}  // namespace

// Only an allocation failure is caught; other exceptions pass to the caller. By the time the
// handler runs, Run's locals are destroyed and their memory is released, which leaves room for the
// message.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        return Run(args, out, err);
    } catch (const std::bad_alloc&) {
        // Whatever was written is whole: every output goes through the safe write.
        err << ProgramName << ": " << OutOfMemoryMessage << '\n'
            << "The system did not give the converter the memory it needed.\n";
        return ExitRefused;
    }
}

}  // namespace vorlith
