/*
 * Starts the real program as a child process for the tests and hands back its exit code, output
 * and peak memory, with helpers for files, text and a sample font. Run does the work for RunCli
 * and RunCliInMemory: it sends both streams to files, lowers a resource limit just around the
 * spawn, waits, and then reads the files. StartCli only starts the program, so a test can signal
 * it, and WaitForCli must follow to collect it.
 */
#include "cli/CliHarness.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "font/AafFile.h"
#include "sheet/SheetWriter.h"

// POSIX leaves this declaration to the program; it passes the tests' own environment on to the
// child.
extern char** environ;

namespace vorlith::test {

// Creates one level only, so it relies on root_ having made its folder first, which holds as
// members are initialised before the body.
TempFolder::TempFolder() { std::filesystem::create_directory(Work()); }

std::string TempFolder::In(const std::string& name) const { return (Work() / name).string(); }

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// ReadFile cannot tell a missing file from an empty one.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds a process-wide setting for the length of one spawn; the child inherits it.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::optional<std::uint64_t> limit, int resource = RLIMIT_FSIZE)
        : active_(limit.has_value()), resource_(resource) {
        if (!active_) {
            return;
        }
        getrlimit(resource_, &saved_);
        if (resource_ == RLIMIT_FSIZE) {
            // An ignored signal stays ignored across exec, which is how the child gets this
            // setting.
            savedSignal_ = signal(SIGXFSZ, SIG_IGN);
        }
        rlimit lowered = saved_;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        lowered.rlim_cur = static_cast<rlim_t>(*limit);
        setrlimit(resource_, &lowered);
    }
    ~ScopedFileSizeLimit() {
        if (active_) {
            setrlimit(resource_, &saved_);
            if (resource_ == RLIMIT_FSIZE) {
                signal(SIGXFSZ, savedSignal_);
            }
        }
    }
    // A copy would put the saved limit back a second time, at the wrong moment.
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    bool active_;
    int resource_;
    rlimit saved_{};
    sighandler_t savedSignal_ = SIG_DFL;
};

// The pointers lead into the strings of argvText, which must outlive the result and not be changed
// meanwhile. The closing null pointer marks the end for the spawn call.
std::vector<char*> Argv(std::vector<std::string>& argvText) {
    std::vector<char*> argv;
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

CliRun Run(const TempFolder& folder, const std::vector<std::string>& args, std::optional<std::uint64_t> fileSizeLimit,
           std::optional<std::uint64_t> addressSpaceLimit) {
    // Both files have fixed names and are truncated at the next run, so runs that share a folder
    // must follow one another.
    const std::string outPath = (folder.Root() / "stdout.txt").string();
    const std::string errPath = (folder.Root() / "stderr.txt").string();

    std::vector<std::string> argvText = {VORLITH_CLI_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv = Argv(argvText);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    pid_t pid = 0;
    int spawned = 0;
    {
        // The limits hold for the test process too, so this block ends right after the spawn,
        // before anything else is written or allocated.
        ScopedFileSizeLimit limit(fileSizeLimit);
        ScopedFileSizeLimit memory(addressSpaceLimit, RLIMIT_AS);
        spawned = posix_spawn(&pid, VORLITH_CLI_PATH, &actions, nullptr, argv.data(), environ);
    }
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, 0 for success.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " VORLITH_CLI_PATH);
    }

    int status = 0;
    rusage usage{};
    // wait4 also gives the resource use of this one child; the loop repeats a wait that a signal
    // interrupted.
    while (wait4(pid, &status, 0, &usage) < 0) {
    }
    CliRun run;
    // A child killed by SIGKILL, signal 9, gives 137.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read only after the child has ended, when its output is complete.
    run.Out = Slurp(outPath);
    run.Err = Slurp(errPath);
    run.PeakMemoryKb = usage.ru_maxrss;
    return run;
}

}  // namespace

CliRun RunCli(const TempFolder& folder, const std::vector<std::string>& args,
              std::optional<std::uint64_t> fileSizeLimit) {
    return Run(folder, args, fileSizeLimit, std::nullopt);
}

CliRun RunCliInMemory(const TempFolder& folder, const std::vector<std::string>& args, std::uint64_t addressSpaceLimit) {
    return Run(folder, args, std::nullopt, addressSpaceLimit);
}

pid_t StartCli(const std::vector<std::string>& args) {
    std::vector<std::string> argvText = {VORLITH_CLI_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv = Argv(argvText);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The signals as a fresh terminal has them, whatever the test runner ignores or holds (nohup).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&defaults, signal);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without these flags the signal set and the mask stored above would have no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, VORLITH_CLI_PATH, &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " VORLITH_CLI_PATH);
    }
    return pid;
}

// Call it once for a process: the wait collects it, and its id is no longer valid afterwards.
int WaitForCli(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Also catches a path that could not be opened, as the stream is then already in a failed
    // state.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

Bytes ReadFile(const std::filesystem::path& path) {
    const std::string text = Slurp(path);
    return Bytes(text.begin(), text.end());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a\n\nb" gives "a", an empty line and "b"; a line end at the very end adds no empty line,
    // and an empty text gives no lines.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator has no defined order, so the sort makes comparisons repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

FontModel SampleFont() {
    FontModel font;
    for (int c = 0; c < CharCount; ++c) {
        // Sizes follow from the code alone: for 65 the width is 1 + 455 % 30 = 6 and the height 1
        // + 715 % 30 = 26. The remainder keeps both within 1 to 30.
        const auto width = static_cast<std::uint16_t>(1 + (c * 7) % 30);
        const auto height = static_cast<std::uint16_t>(1 + (c * 11) % 30);
        TSHeader& header = font.Headers[c];
        header.Resize(width, height);
        for (int r = 0; r < height; ++r) {
            for (int k = 0; k < width; ++k) {
                header.Glyph[r][k] = static_cast<Level>((r * 3 + k * 5 + c) % 10);
            }
        }
        font.MaxHeight = std::max(font.MaxHeight, height);
    }
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = 5;
    return font;
}

Bytes SampleAafBytes() { return WriteAaf(SampleFont()); }

Bytes SheetBytes(const FontModel& font, const LevelRamp& ramp) {
    SheetImage image;
    DrawSheet(font, ramp, image);
    return EncodeSheet(image);
}

std::uint16_t BigEndianWordAt(const Bytes& bytes, std::size_t offset) {
    // at() throws when either byte lies past the end; the bytes 0x01 0x02 give 258.
    return static_cast<std::uint16_t>((bytes.at(offset) << 8) | bytes.at(offset + 1));
}

TColor PaletteColour(const Bytes& sheet, int k) {
    // 54 is the 14-byte file header plus the 40-byte info header. Entries are four bytes, stored
    // blue, green, red, unused: entry 2 starts at 62, with its red at 64.
    const std::size_t at = 54 + 4 * static_cast<std::size_t>(k);
    return MakeColor(sheet.at(at + 2), sheet.at(at + 1), sheet.at(at));
}

}  // namespace vorlith::test
