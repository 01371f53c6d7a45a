#pragma once

// The one road of every mode: the command line and the output names are checked first (by
// ParseCommandLine), then the input is loaded here, --metrics-from and the metric options
// applied, then the mode does its work and writes through the safe write.

#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/TerminalNotices.h"
#include "ui/Converter.h"
#include "ui/InputFiles.h"

namespace vorlith {

// Every file that the command reads: its inputs, the font of --metrics-from, the text of
// --text-file and the TrueType font of --fill-from. No output may be one of them.
std::vector<std::string> CommandInputs(const CliOptions& options);

// Refuses (with the message, about `output`) an output that is one of `inputs`; true when
// refused.
bool RefuseOutputIsInput(const InputFiles& inputs, const std::string& input, const std::string& output,
                         TerminalNotices& notices);

// With -n, an output that exists (a file, a link, anything by that name) is left alone before
// anything is read: true after the message saying which.
bool KeepExistingOutput(const CliOptions& options, const std::string& input, const std::string& output,
                        TerminalNotices& notices);

// Loads `input` into `converter` from the start-up state plus the options, as the window loads
// it (a font, or a sheet by palette or by colour with its note), then applies --metrics-from and
// the metric options. A sheet that lost its metrics is refused when `writesFontOrSheet` and the
// options do not give them back; otherwise its note is printed. False after the message.
// `need` says how much of a font input the mode needs (a sheet is always read whole).
bool LoadWithOptions(Converter& converter, const CliOptions& options, const std::string& input,
                     const std::string& output, TerminalNotices& notices, bool writesFontOrSheet,
                     FontNeed need = FontNeed::Whole);

// Converts `input` into `output`; false (after the message) when the input or the output was
// refused. The output must not be one of `inputs`.
bool ConvertFile(const CliOptions& options, const InputFiles& inputs, const std::string& input,
                 const std::string& output, TerminalNotices& notices);

// Each mode's exit status: 0 done, 1 an input or output refused.
int RunConvert(const CliOptions& options, TerminalNotices& notices);
int RunBatch(const CliOptions& options, TerminalNotices& notices);
int RunInfo(const CliOptions& options, TerminalNotices& notices, std::ostream& out);

// DIR/<base name of input>.bmp for a font, .aaf for a sheet (and for an input of unknown type,
// which is refused anyway).
std::string BatchOutputName(const std::string& dir, const std::string& input);

}  // namespace vorlith
