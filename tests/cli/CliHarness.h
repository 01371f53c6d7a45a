#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "font/FontModel.h"
#include "sheet/LevelRamp.h"
#include "support/TempDir.h"

namespace vorlith::test {

using Bytes = std::vector<std::uint8_t>;

struct CliRun {
    int ExitCode = -1;  // 128 + the signal's number for a program that a signal ended
    std::string Out;
    std::string Err;
    long PeakMemoryKb = 0;  // the program's largest resident set
};

// A fresh folder for one test, removed with everything in it afterwards. Files go into
// Work(); the captured output streams live beside it, so Work() holds only what the
// program made.
class TempFolder {
public:
    TempFolder();

    const std::filesystem::path& Root() const { return root_.Path(); }
    std::filesystem::path Work() const { return root_ / "work"; }
    // Work()/name as text, ready to pass on the command line.
    std::string In(const std::string& name) const;

private:
    TempDir root_;
};

// Runs the real vorlith-fontconv with `args`; `fileSizeLimit` sets RLIMIT_FSIZE for it,
// with SIGXFSZ ignored so that a write past the limit fails instead of killing it.
CliRun RunCli(const TempFolder& folder, const std::vector<std::string>& args,
              std::optional<std::uint64_t> fileSizeLimit = std::nullopt);
// The same with RLIMIT_AS at `addressSpaceLimit`, so that an allocation past it fails.
CliRun RunCliInMemory(const TempFolder& folder, const std::vector<std::string>& args, std::uint64_t addressSpaceLimit);

// Starts the real vorlith-fontconv with `args`, its output streams thrown away; the process id.
pid_t StartCli(const std::vector<std::string>& args);
// Waits for it: its exit status, 128 + the signal's number when a signal ended it.
int WaitForCli(pid_t pid);

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);
// The lines of `text`, without their line ends.
std::vector<std::string> Lines(const std::string& text);
// The names in `folder`, sorted.
std::vector<std::string> Listing(const std::filesystem::path& folder);

// A font whose every glyph is at least 1 x 1 and at most 30 x 30, of levels 0 to 9, with
// MaxHeight its largest height and metrics below 256: it comes back from a sheet byte for byte.
FontModel SampleFont();
Bytes SampleAafBytes();
// The sheet the engine makes of `font` with `ramp`.
Bytes SheetBytes(const FontModel& font, const LevelRamp& ramp);

std::uint16_t BigEndianWordAt(const Bytes& bytes, std::size_t offset);
// Palette entry k of a sheet as $00BBGGRR, for a 40-byte info header.
TColor PaletteColour(const Bytes& sheet, int k);

}  // namespace vorlith::test
