#pragma once

// What the benchmark's cases share: giving up, and running a program in a process of its own.

#include <string>
#include <vector>

namespace vorlith {

[[noreturn]] void Fail(const std::string& what);

struct ChildUsage {
    double CpuMilliseconds = 0;  // user + system
    double PeakMegabytes = 0;
};

// Runs args[0] with `args` (args[0] included as its name), waits for it and gives what it cost.
// A child that cannot start or does not exit with 0 ends the benchmark with `what`.
ChildUsage RunChild(const std::vector<std::string>& args, const std::string& what);

}  // namespace vorlith
