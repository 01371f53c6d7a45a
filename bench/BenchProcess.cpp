/*
 * Starts a program with posix_spawn, waits for it with wait4 and turns the usage handed back into
 * CPU time and peak memory; a failure on the way ends the whole benchmark through Fail.
 */
#include "BenchProcess.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace vorlith {

void Fail(const std::string& what) {
    std::fprintf(stderr, "vorlith-bench: %s\n", what.c_str());
    std::exit(1);
}

namespace {

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

}  // namespace

ChildUsage RunChild(const std::vector<std::string>& args, const std::string& what) {
    // posix_spawn takes pointers to writable characters, so argv points into these copies, which
    // must stay unchanged until the call returns.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& arg : copies) {
        argv.push_back(arg.data());
    }
    // The null pointer marks the end of the list.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        Fail("cannot start " + args[0]);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Fail(what);
    }
    ChildUsage child;
    child.CpuMilliseconds = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    child.PeakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
    return child;
}

}  // namespace vorlith
