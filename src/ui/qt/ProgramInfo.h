#pragma once

#include <optional>
#include <ostream>
#include <span>

namespace vorlith {

inline constexpr const char* WindowProgramName = "vorlith-fontconv-gui";

// --help and --version as the window's first argument: the text on `out`, and the exit
// status, before any window or display is touched. Anything else (a file to open, Qt's own
// options) gives nothing, and the window starts.
std::optional<int> AnswerInfoOption(std::span<char* const> arguments, std::ostream& out);

}  // namespace vorlith
