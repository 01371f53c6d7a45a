#pragma once

#include <string>

#include "cli/CliOptions.h"
#include "ui/InputFiles.h"
#include "cli/TerminalNotices.h"
#include "ui/Converter.h"

namespace vorlith {

// Converts `input` into `output` from the start-up state plus `options`; false (after the
// message) when the input or the output was refused. An output that is one of the command's
// inputs (`input` among them) is refused before anything is read or written.
bool ConvertFile(const CliOptions& options, const std::string& input, const std::string& output,
                 TerminalNotices& notices);
// The same with the command's inputs taken once, for a batch; `inputs` must hold `input`.
bool ConvertFile(const CliOptions& options, const InputFiles& inputs, const std::string& input,
                 const std::string& output, TerminalNotices& notices);

// The start-up state plus the colour and reading options, `input` chosen and loaded as the
// window loads it; false (after the message) when it was refused.
bool LoadInput(Converter& converter, Notices& notices, const CliOptions& options, const std::string& input);

// Loads `input` and gives the status-bar texts in `notices`, the metric options applied.
bool LoadForInfo(const CliOptions& options, const std::string& input, TerminalNotices& notices);

// DIR/<base name of input>.bmp for a font, .aaf for a sheet (and for an input of unknown type,
// which is refused anyway).
std::string BatchOutputName(const std::string& dir, const std::string& input);

}  // namespace vorlith
