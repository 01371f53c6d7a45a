#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vorlith {

// The whole command line: `args` are the arguments after the program name (UTF-8), `out` and
// `err` standard output and standard error. Returns the exit status; an allocation failure
// anywhere is an error with a message (status 1), never an abort.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vorlith
