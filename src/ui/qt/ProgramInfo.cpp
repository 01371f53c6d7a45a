/*
 * Answers the information options on the given stream and turns the stream's state into the exit
 * status, so that a caller can leave before the window starts.
 */
#include "ui/qt/ProgramInfo.h"

#include <string_view>

#ifndef VORLITH_VERSION
// Stands in when the build defines no version, so that --version still prints a full line.
#define VORLITH_VERSION "unknown"
#endif

namespace vorlith {

namespace {

constexpr const char* HelpText =
    "Usage: vorlith-fontconv-gui [FILE]\n"
    "       vorlith-fontconv-gui --help | --version\n"
    "\n"
    "Opens the window of the Vorlith font converter, which converts Vorlith AAF fonts\n"
    "into 640x480 BMP glyph sheets and back. FILE, an AAF font or a BMP glyph sheet, is\n"
    "taken as the input, as if Input file had chosen it.\n"
    "\n"
    "Options:\n"
    "  --help     show this help\n"
    "  --version  show the version\n"
    "\n"
    "The same conversions, for batch work and scripts, are made by vorlith-fontconv.\n";

}  // namespace

std::optional<int> AnswerInfoOption(std::span<char* const> arguments, std::ostream& out) {
    // Only the first argument counts: `FILE --help` gives nothing.
    if (arguments.size() < 2 || arguments[1] == nullptr) return std::nullopt;
    const std::string_view first = arguments[1];
    if (first == "--help") {
        out << HelpText;
    } else if (first == "--version") {
        out << WindowProgramName << ' ' << VORLITH_VERSION << '\n';
    } else {
        return std::nullopt;
    }
    // Flushed before the test, so that a write that fails late, as on a full disk, gives 1.
    out.flush();
    return out ? 0 : 1;
}

}  // namespace vorlith
