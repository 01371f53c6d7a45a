/*
 * Starts the program on either platform: sets up memory, interrupts and, on Windows, the console,
 * then gives the arguments to RunCommandLine, whose result is the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "platform/FreedMemory.h"
#include "platform/Interrupt.h"

#ifdef _WIN32
#include <filesystem>

#include "platform/Console.h"
#include "platform/PathText.h"
#endif

#ifdef _WIN32
// The wide arguments, so that any path reaches the program as UTF-8.
int wmain(int argc, wchar_t** argv) {
    vorlith::KeepFreedMemory();
    vorlith::RemoveTempFileOnInterrupt();
    vorlith::ShowUtf8OnConsole();
    std::vector<std::string> args;
    // Starts at 1, as argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        args.push_back(vorlith::Utf8FromPath(std::filesystem::path(argv[i])));
    }
    return vorlith::RunCommandLine(args, std::cout, std::cerr);
}
#else
int main(int argc, char** argv) {
    vorlith::KeepFreedMemory();
    vorlith::RemoveTempFileOnInterrupt();
    // The range leaves out argv[0], so argc must be at least 1.
    return vorlith::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
#endif
