// What a new user met on the command line: data lost or spoilt, each reported as success. Each
// case here failed before every mode went one road (names checked first, one loading, the
// metric options applied, the safe write) and before reads were bounded by what a file needs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cli/CliHarness.h"
#include "font/AafFile.h"
#include "support/ResavedForms.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

const std::string Prefix = "vorlith-fontconv: ";
const std::string HelpHint = "Try 'vorlith-fontconv --help' for more information.";

LevelRamp StartUpRamp() {
    LevelRamp ramp;
    MakeLevelColors(ramp);
    return ramp;
}

// Every file under `folder` with its bytes, to see that nothing changed.
std::vector<std::pair<std::string, Bytes>> Snapshot(const fs::path& folder) {
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.emplace_back(entry.path().string(), ReadFile(entry.path()));
        } else {
            files.emplace_back(entry.path().string(), Bytes{});
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct NameCase {
    const char* Name;
    std::vector<std::string> Args;  // names in the work folder, made from these files below
    const char* Output;
    const char* Needed;  // the extension the message names
    const char* Detail;
};

void PrintTo(const NameCase& row, std::ostream* os) { *os << row.Name; }

class CliOutputName : public ::testing::TestWithParam<NameCase> {
protected:
    TempFolder folder;
};

// An output named for another kind of file is refused before anything is read or written.
TEST_P(CliOutputName, IsRefusedBeforeAnythingIsReadOrWritten) {
    const NameCase& row = GetParam();
    WriteFile(folder.In("s.aaf"), SampleAafBytes());
    WriteFile(folder.In("other.aaf"), SampleAafBytes());
    ASSERT_EQ(::chmod(folder.In("other.aaf").c_str(), 0444), 0);
    WriteFile(folder.In("s.bmp"), SheetBytes(SampleFont(), StartUpRamp()));
    std::vector<std::string> args;
    for (const std::string& arg : row.Args) {
        args.push_back(arg.find('.') != std::string::npos ? folder.In(arg) : arg);
    }
    const auto before = Snapshot(folder.Work());

    const CliRun run = RunCli(folder, args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, Prefix + folder.In(row.Output) + ": Output file must end in ." + row.Needed + "!\n" +
                           row.Detail + "\n" + HelpHint + "\n");
    EXPECT_EQ(Snapshot(folder.Work()), before);
}

const char* const SheetDetail = "The input is a font, so the output is a glyph sheet: a BMP picture, named *.bmp.";
const char* const FontDetail = "The input is a glyph sheet, so the output is a Vorlith font, named *.aaf for the game.";

INSTANTIATE_TEST_SUITE_P(
    Cases, CliOutputName,
    ::testing::Values(
        NameCase{"PreviewOverAFont",
                 {"--preview", "other.aaf", "--text", "hi", "s.aaf"},
                 "other.aaf",
                 "png",
                 "A preview is a PNG picture, named *.png."},
        NameCase{"PreviewOverASheet",
                 {"--preview", "s.bmp", "s.aaf"},
                 "s.bmp",
                 "png",
                 "A preview is a PNG picture, named *.png."},
        NameCase{"SheetUnderAFontsName", {"s.aaf", "b.aaf"}, "b.aaf", "bmp", SheetDetail},
        NameCase{"SheetOverAnExistingFont", {"s.aaf", "other.aaf"}, "other.aaf", "bmp", SheetDetail},
        NameCase{"SheetUnderAnotherType", {"s.aaf", "out.sheet"}, "out.sheet", "bmp", SheetDetail},
        NameCase{"FontUnderASheetsName", {"s.bmp", "b.bmp"}, "b.bmp", "aaf", FontDetail},
        NameCase{"FontWithMetricOptions", {"--space-width", "4", "s.bmp", "b.png"}, "b.png", "aaf", FontDetail}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CliOutputNameCase, AnyLetterCaseFits) {
    TempFolder folder;
    WriteFile(folder.In("s.aaf"), SampleAafBytes());
    const CliRun run = RunCli(folder, {folder.In("s.aaf"), folder.In("S.BmP")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReadFile(folder.In("S.BmP")), SheetBytes(SampleFont(), StartUpRamp()));
}

// Two inputs that would give one output: neither is converted, both are named, the rest are.
TEST(CliBatchClash, RefusesBothBeforeEitherIsWrittenAndConvertsTheRest) {
    TempFolder folder;
    for (const char* sub : {"a", "b", "c", "out"}) {
        fs::create_directory(folder.Work() / sub);
    }
    FontModel other = SampleFont();
    other.SpaceWidth = 9;
    WriteFile(folder.In("a/x.aaf"), SampleAafBytes());
    WriteFile(folder.In("b/x.aaf"), WriteAaf(other));
    WriteFile(folder.In("c/y.aaf"), SampleAafBytes());

    const CliRun run =
        RunCli(folder, {"-d", folder.In("out"), folder.In("a/x.aaf"), folder.In("b/x.aaf"), folder.In("c/y.aaf")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, Prefix + folder.In("out/x.bmp") + ": Two inputs give the same output!\n" + folder.In("a/x.aaf") +
                           " and " + folder.In("b/x.aaf") +
                           " would both become this file, so none of them is converted; convert them into "
                           "different folders.\n");
    EXPECT_EQ(Listing(folder.Work() / "out"), std::vector<std::string>{"y.bmp"});
    EXPECT_EQ(ReadFile(folder.In("out/y.bmp")), SheetBytes(SampleFont(), StartUpRamp()));
}

TEST(CliBatchClash, OneInputNamedTwiceIsAClashToo) {
    TempFolder folder;
    fs::create_directory(folder.Work() / "out");
    WriteFile(folder.In("x.aaf"), SampleAafBytes());
    const CliRun run =
        RunCli(folder, {"-d", folder.In("out"), folder.In("x.aaf"), folder.Work().string() + "/./x.aaf"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("Two inputs give the same output!"), std::string::npos) << run.Err;
    EXPECT_TRUE(Listing(folder.Work() / "out").empty());
}

const std::string DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A sheet read by colour has lost its metrics; --fill-from loads it as a conversion does.
class CliFillFromResaved : public ::testing::Test {
protected:
    CliFillFromResaved() {
        ResavedForm form;
        form.BitCount = 24;
        WriteFile(folder.In("base.aaf"), SampleAafBytes());
        WriteFile(folder.In("rgb.bmp"), ResavedSheetOf(SampleFont(), form));
    }
    TempFolder folder;
};

TEST_F(CliFillFromResaved, TakesTheMetricsFromMetricsFrom) {
    const CliRun run = RunCli(folder, {"--fill-from", DejaVu, "--codes", "200", "--metrics-from", folder.In("base.aaf"),
                                       folder.In("rgb.bmp"), folder.In("filled.aaf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Err.find(": note: the sheet was "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("Metrics from " + folder.In("base.aaf")), std::string::npos) << run.Err;
    const Bytes filled = ReadFile(folder.In("filled.aaf"));
    EXPECT_EQ(BigEndianWordAt(filled, 6), SampleFont().HorzGap);
    EXPECT_EQ(BigEndianWordAt(filled, 8), SampleFont().SpaceWidth);
    EXPECT_EQ(BigEndianWordAt(filled, 10), SampleFont().VertGap);
}

TEST_F(CliFillFromResaved, TakesTheMetricOptionsOverMetricsFrom) {
    const CliRun run = RunCli(folder, {"--fill-from", DejaVu, "--codes", "200", "--metrics-from", folder.In("base.aaf"),
                                       "--space-width", "7", folder.In("rgb.bmp"), folder.In("filled.aaf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(BigEndianWordAt(ReadFile(folder.In("filled.aaf")), 8), 7);
}

TEST_F(CliFillFromResaved, WithoutMetricsIsRefusedAsAConversionIs) {
    const CliRun fill =
        RunCli(folder, {"--fill-from", DejaVu, "--codes", "200", folder.In("rgb.bmp"), folder.In("filled.aaf")});
    const CliRun convert = RunCli(folder, {folder.In("rgb.bmp"), folder.In("plain.aaf")});
    EXPECT_EQ(fill.ExitCode, 1);
    EXPECT_EQ(convert.ExitCode, 1);
    EXPECT_EQ(Lines(fill.Err).at(0), Prefix + folder.In("rgb.bmp") + ": The sheet's metrics were lost!");
    EXPECT_EQ(fill.Err, convert.Err);
    EXPECT_FALSE(fs::exists(folder.In("filled.aaf")));
}

// A file of `size` bytes, all zeros but `head`, that takes no room on the disk.
void WriteSparse(const std::string& path, const Bytes& head, std::uint64_t size) {
    WriteFile(path, head);
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0) << path;
}

constexpr std::uint64_t ThreeGb = std::uint64_t{3} << 30;
// Far below the file, far above what the program needs (with a sanitizer's shadow too).
constexpr long MemoryBoundKb = 200 * 1024;

TEST(CliLargeInput, AFontOfZerosIsReadOnlyAsFarAsItsDescriptorsReach) {
    TempFolder folder;
    WriteSparse(folder.In("big.aaf"), {'A', 'A', 'F', 'F'}, ThreeGb);
    const CliRun run = RunCli(folder, {folder.In("big.aaf"), folder.In("big.bmp")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_LT(run.PeakMemoryKb, MemoryBoundKb);
    EXPECT_EQ(ReadFile(folder.In("big.bmp")).size(), 153702u);
}

// One glyph of 65535 x 65535, all its 4 GB present but taking no room: a mode that does not need
// its pixels does not read them, and a conversion to a sheet refuses it by its descriptor.
TEST(CliLargeInput, AGlyphOfFourGigabytesIsReadOnlyByTheModesThatNeedIt) {
    TempFolder folder;
    Bytes head = {'A', 'A', 'F', 'F', 0, 12, 0, 1, 0, 4, 0, 2};
    head.resize(AafDescriptorsEnd, 0);
    for (const std::size_t at : {12 + 8 * 65, 12 + 8 * 65 + 1, 12 + 8 * 65 + 2, 12 + 8 * 65 + 3}) {
        head[at] = 0xFF;
    }
    WriteSparse(folder.In("huge.aaf"), head, AafDescriptorsEnd + std::uint64_t{65535} * 65535);
    WriteFile(folder.In("text.txt"), {'A', 'B', '\n'});
    struct Row {
        std::vector<std::string> Args;
        int ExitCode;
        std::string FirstLine;
    };
    const Row rows[] = {
        {{folder.In("huge.aaf"), folder.In("huge.bmp")},
         1,
         Prefix + folder.In("huge.aaf") + ": Font does not fit a glyph sheet!"},
        {{"--info", folder.In("huge.aaf")}, 0, ""},
        {{"--coverage", folder.In("huge.aaf"), folder.In("text.txt")}, 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Args.front());
        const CliRun run = RunCli(folder, row.Args);
        EXPECT_EQ(run.ExitCode, row.ExitCode) << run.Err;
        EXPECT_LT(run.PeakMemoryKb, MemoryBoundKb);
        if (!row.FirstLine.empty()) {
            EXPECT_EQ(Lines(run.Err).at(0), row.FirstLine);
        }
    }
    EXPECT_EQ(Lines(RunCli(folder, {"--info", folder.In("huge.aaf")}).Out).at(0), "Max. Height 12");
    EXPECT_EQ(Lines(RunCli(folder, {"--coverage", folder.In("huge.aaf"), folder.In("text.txt")}).Out).at(0),
              "U+0042 B  code 66 (0x42)  empty glyph  1 use");
    EXPECT_FALSE(fs::exists(folder.In("huge.bmp")));
}

TEST(CliLargeInput, ASheetLargerThanAnySheetIsRefusedByItsLengthUnread) {
    TempFolder folder;
    WriteSparse(folder.In("big.bmp"), {'B', 'M'}, ThreeGb);
    const CliRun run = RunCli(folder, {folder.In("big.bmp"), folder.In("big.aaf")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_LT(run.PeakMemoryKb, MemoryBoundKb);
    const std::vector<std::string> lines = Lines(run.Err);
    ASSERT_EQ(lines.size(), 2u) << run.Err;
    EXPECT_EQ(lines[0], Prefix + folder.In("big.bmp") + ": Not valid BMP for convert!");
    EXPECT_EQ(lines[1].rfind("The file is 3221225472 bytes long; a 640 x 480 sheet in any form is at most ", 0), 0u)
        << lines[1];
    EXPECT_FALSE(fs::exists(folder.In("big.aaf")));
}

#if defined(__SANITIZE_ADDRESS__)
#define VORLITH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLITH_ASAN 1
#endif
#endif

// A sanitizer's shadow memory does not live within an address-space limit.
#ifndef VORLITH_ASAN
TEST(CliLargeInput, AFontTooLargeForTheMemoryIsAnErrorNotAnAbort) {
    TempFolder folder;
    // 256 glyphs of 3423 x 3423: nearly 3 GB of pixels, and a file that holds them all.
    Bytes head = {'A', 'A', 'F', 'F', 0, 30, 0, 1, 0, 4, 0, 2};
    std::uint64_t offset = 0;
    for (int code = 0; code < 256; ++code) {
        for (const std::uint8_t byte : {0x0D, 0x5F, 0x0D, 0x5F}) {
            head.push_back(byte);
        }
        for (int shift = 24; shift >= 0; shift -= 8) {
            head.push_back(static_cast<std::uint8_t>(offset >> shift));
        }
        offset += std::uint64_t{3423} * 3423;
    }
    WriteSparse(folder.In("huge.aaf"), head, AafDescriptorsEnd + offset);
    WriteFile(folder.In("huge.png"), {'o', 'l', 'd'});

    // A preview draws every glyph, so it needs them all.
    const CliRun run =
        RunCliInMemory(folder, {"--preview", folder.In("huge.png"), folder.In("huge.aaf")}, std::uint64_t{1} << 30);
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(Lines(run.Err).at(0), Prefix + folder.In("huge.aaf") + ": Not enough memory!");
    EXPECT_EQ(ReadFile(folder.In("huge.png")), (Bytes{'o', 'l', 'd'}));
}
#endif

// Ctrl-C or a kill in the middle of a batch: finished outputs only, no temporary file.
TEST(CliInterrupt, LeavesFinishedOutputsOnlyAndTheSignalsStatus) {
    TempFolder folder;
    fs::create_directory(folder.Work() / "in");
    fs::create_directory(folder.Work() / "out");
    const Bytes font = SampleAafBytes();
    const Bytes sheet = SheetBytes(SampleFont(), StartUpRamp());
    std::vector<std::string> args = {"-d", folder.In("out")};
    for (int i = 0; i < 400; ++i) {
        const std::string input = folder.In("in/f" + std::to_string(i) + ".aaf");
        WriteFile(input, font);
        args.push_back(input);
    }
    // Ctrl-C, a kill, a closed terminal, Ctrl-\: each 20 times, at moments spread at random over
    // the batch.
    const std::array signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    // SIGQUIT dumps a core where it may: none for these children.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::mt19937 random(23);
    int interrupted = 0;
    for (int round = 0; round < 20 * static_cast<int>(signals.size()); ++round) {
        const int signal = signals[static_cast<std::size_t>(round) % signals.size()];
        SCOPED_TRACE(testing::Message() << "round " << round << ", signal " << signal);
        for (const auto& entry : fs::directory_iterator(folder.Work() / "out")) {
            fs::remove(entry.path());
        }
        const pid_t pid = StartCli(args);
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 180));
        ::kill(pid, signal);
        const int status = WaitForCli(pid);
        if (status == 0) {
            continue;  // the batch was done before the signal came
        }
        ++interrupted;
        EXPECT_EQ(status, 128 + signal);
        for (const std::string& name : Listing(folder.Work() / "out")) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
            EXPECT_EQ(ReadFile(folder.Work() / "out" / name), sheet) << name;
        }
    }
    EXPECT_GT(interrupted, 0) << "no round was interrupted: a slower signal or a larger batch is needed";
}

}  // namespace
}  // namespace vorlith::test
