#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/CliHarness.h"
#include "cli/TranslatorFixture.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

const std::string Prefix = "vorlith-fontconv: ";
const Bytes OldOutput = {'o', 'l', 'd'};

// Each mode that writes a file, its arguments with OUT for the output.
struct WritingMode {
    const char* Name;
    std::vector<std::string> Args;  // "S" the sample font, "OUT" the output, "DIR" its folder
    const char* Output;             // the output's name in DIR
};

void PrintTo(const WritingMode& row, std::ostream* os) { *os << row.Name; }

class CliReplace : public TranslatorTest, public ::testing::WithParamInterface<WritingMode> {
protected:
    // The mode's arguments with `options` first, the output already holding OldOutput.
    std::vector<std::string> Args(const std::vector<std::string>& options) {
        fs::create_directory(folder.Work() / "out");
        output = folder.In("out/" + std::string(GetParam().Output));
        WriteFile(output, OldOutput);
        std::vector<std::string> args = options;
        for (const std::string& arg :
             Expand(GetParam().Args, {{"S", sample}, {"OUT", output}, {"DIR", folder.In("out")}})) {
            args.push_back(arg);
        }
        return args;
    }

    std::string output;
};

// -n: the existing output stays as it was, the message names it, and nothing is read.
TEST_P(CliReplace, NoClobberLeavesAnExistingOutputAloneAndSaysWhich) {
    for (const char* option : {"-n", "--no-clobber"}) {
        SCOPED_TRACE(option);
        const CliRun run = RunCli(folder, Args({option}));
        EXPECT_EQ(run.ExitCode, 1) << run.Err;
        EXPECT_EQ(run.Err, Prefix + output +
                               ": Output exists, left as it was!\n"
                               "--no-clobber leaves every existing output alone; nothing was read or "
                               "written.\n");
        EXPECT_EQ(ReadFile(output), OldOutput);
        EXPECT_EQ(Listing(folder.Work() / "out"), std::vector<std::string>{GetParam().Output});
    }
}

// --backup: the old output is kept as NAME~, the new one takes its place, and a second run keeps
// the first run's output as the backup.
TEST_P(CliReplace, BackupKeepsTheOldOutputAsItsNameWithATilde) {
    const CliRun first = RunCli(folder, Args({"--backup"}));
    EXPECT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_EQ(ReadFile(output + "~"), OldOutput);
    const Bytes written = ReadFile(output);
    EXPECT_NE(written, OldOutput);

    std::vector<std::string> again = Args({"--backup"});
    WriteFile(output, written);
    const CliRun second = RunCli(folder, again);
    EXPECT_EQ(second.ExitCode, 0) << second.Err;
    EXPECT_EQ(ReadFile(output + "~"), written);
    EXPECT_EQ(Listing(folder.Work() / "out"),
              (std::vector<std::string>{GetParam().Output, std::string(GetParam().Output) + "~"}));
}

std::vector<WritingMode> WritingModes() {
    std::vector<WritingMode> modes = {
        {"Conversion", {"S", "OUT"}, "sheet.bmp"},
        {"Batch", {"-d", "DIR", "S"}, "sample.bmp"},
        {"Preview", {"--preview", "OUT", "S"}, "preview.png"},
    };
    modes.push_back({"Fill", {"--fill-from", DejaVuSans, "S", "OUT"}, "filled.aaf"});
    return modes;
}

INSTANTIATE_TEST_SUITE_P(Modes, CliReplace, ::testing::ValuesIn(WritingModes()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CliReplaceOptions, NoClobberAndBackupDoNotGoTogetherNorWithInfo) {
    TempFolder folder;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-n", "--backup", "a.aaf", "a.bmp"},
                                                 {"--info", "-n", "a.aaf"},
                                                 {"--backup", "--coverage", "a.aaf", "t.txt"},
                                                 {"-d", "x", "-d", "y", "a.aaf"}}) {
        SCOPED_TRACE(args.front() + " " + args[1]);
        const CliRun run = RunCli(folder, args);
        EXPECT_EQ(run.ExitCode, 2) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

}  // namespace
}  // namespace vorlith::test
