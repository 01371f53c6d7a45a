#pragma once

#include <optional>
#include <string>

namespace vorlith::win32 {

// The file named first after the program on a Windows command line (as Explorer passes a file
// dropped on the program's icon), made a full path; nothing when none is named.
std::optional<std::string> FileFromCommandLine(const wchar_t* commandLine);

}  // namespace vorlith::win32
