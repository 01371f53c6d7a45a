#pragma once

#include <iosfwd>

#include "cli/CliOptions.h"
#include "cli/TerminalNotices.h"

namespace vorlith {

// Each returns the exit status: 0 done, 1 refused or (coverage) something missing.
int RunCoverage(const CliOptions& options, TerminalNotices& notices, std::ostream& out);
int RunPreview(const CliOptions& options, TerminalNotices& notices, std::ostream& out);
int RunFillFrom(const CliOptions& options, TerminalNotices& notices, std::ostream& out);
// --fill-from with another Vorlith font or sheet as the source.
int RunFillFromFont(const CliOptions& options, TerminalNotices& notices, std::ostream& out);
int RunEncode(const CliOptions& options, TerminalNotices& notices);
int RunDecode(const CliOptions& options, TerminalNotices& notices);
int RunMakeTable(const CliOptions& options, TerminalNotices& notices, std::ostream& out);

// The usage lines and options of the three modes, for --help.
const char* TranslatorUsageText();
const char* TranslatorHelpText();

}  // namespace vorlith
