#pragma once

// What the translators' tools share: the font, the code page, the texts, and the rule that
// an output names none of the inputs.

#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/TerminalNotices.h"
#include "text/CodePage.h"
#include "text/TextFile.h"
#include "ui/Converter.h"

namespace vorlith {

inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;

// "vorlith-fontconv: SUBJECT: MESSAGE" and the detail line.
void ReportError(TerminalNotices& notices, const std::string& subject, const std::string& message,
                 const std::string& detail);

// Reads `path` as a font or a sheet by its name, from the start-up state plus the colour
// options, into `converter`. False after the message.
bool LoadFontInput(Converter& converter, const CliOptions& options, const std::string& path, TerminalNotices& notices);

// The --encoding's code page as the system gives it; empty after the message.
std::optional<CodePage> LoadEncoding(const CliOptions& options, TerminalNotices& notices);

// The first INPUT into `converter`, then the code page; empty after the message.
std::optional<CodePage> LoadFontAndCodePage(Converter& converter, const CliOptions& options, TerminalNotices& notices);

// Refuses (with the message) an output that is any of `inputs`, by whatever name.
bool OutputIsAnInput(const std::string& output, const std::vector<std::string>& inputs, TerminalNotices& notices);

// The message for a text that could not be read; false when it was read.
bool ReportTextRead(const TextRead& read, const std::string& path, TerminalNotices& notices);

}  // namespace vorlith
