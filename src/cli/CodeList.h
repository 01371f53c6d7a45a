#pragma once

// The codes that --codes names, resolved once the whole command line is read.

#include <optional>
#include <vector>

#include "cli/TerminalNotices.h"
#include "ui/CodeList.h"

namespace vorlith {

// The same for --codes, with the notes and the refusal on standard error; empty after a refusal.
std::optional<std::vector<int>> ResolveCodeList(const std::vector<CodeListItem>& items, const CodePage& page,
                                                TerminalNotices& notices);

}  // namespace vorlith
