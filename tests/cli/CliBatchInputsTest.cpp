/*
 * Runs the converter on a batch in which the output of one input, title.aaf, is itself another
 * input under some other name. Each case prepares that name in a fresh folder, and the test sets
 * forty ordinary fonts between the two, so a comparison of neighbours alone would not find the
 * clash. It then checks the refusal, what is left at the output's path, and that the forty other
 * fonts were still converted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliHarness.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

const std::string Prefix = "vorlith-fontconv: ";
constexpr int Fillers = 40;

// The expected sheets are drawn with this ramp, so the checks hold only while the converter's runs
// use the same level colours.
LevelRamp StartUpRamp() {
    LevelRamp ramp;
    MakeLevelColors(ramp);
    return ramp;
}

// Spell runs after the output file has been written, if it is to exist; the hard link case depends
// on that order, since a hard link needs a file to link to.
struct OtherInputCase {
    const char* Name;
    bool OutputExists;  // out/title.bmp is there before the batch
    // Makes what the spelling needs and returns the input that names out/title.bmp.
    std::function<std::string(const TempFolder&)> Spell;
};

void PrintTo(const OtherInputCase& row, std::ostream* os) { *os << row.Name; }

class CliBatchInputs : public ::testing::TestWithParam<OtherInputCase> {
protected:
    TempFolder folder;
};

// -d out title.aaf, with another input of the batch that is out/title.bmp by some name, far
// from title.aaf in the list: that output is refused, every other file is converted.
TEST_P(CliBatchInputs, RefuseAnOutputThatIsAnyOtherInput) {
    const OtherInputCase& row = GetParam();
    // `sub` has to exist because some spellings go through it: the system resolves
    // out/sub/../title.bmp only if out/sub is there.
    fs::create_directories(folder.Work() / "out" / "sub");
    // One pixel differs from the sample font, so this sheet is not what converting title.aaf would
    // give, and an overwrite would show in the comparison below.
    const Bytes edited = [] {
        FontModel font = SampleFont();
        font.Headers['A'].Glyph[0][0] = 9;
        return SheetBytes(font, StartUpRamp());
    }();
    if (row.OutputExists) {
        WriteFile(folder.Work() / "out" / "title.bmp", edited);
    }
    WriteFile(folder.In("title.aaf"), SampleAafBytes());
    const std::string other = row.Spell(folder);

    // The order is the clashing input, filler-0 to filler-39, then title.aaf: 42 inputs, with the
    // clash between the first and the last.
    std::vector<std::string> args = {"-d", folder.In("out"), other};
    for (int i = 0; i < Fillers; ++i) {
        const std::string name = "filler-" + std::to_string(i) + ".aaf";
        WriteFile(folder.In(name), SampleAafBytes());
        args.push_back(folder.In(name));
    }
    args.push_back(folder.In("title.aaf"));

    const CliRun run = RunCli(folder, args);
    EXPECT_EQ(run.ExitCode, 1);
    const std::string refusal =
        Prefix + (folder.Work() / "out" / "title.bmp").string() + ": Output is the input file!\n";
    // Only searched for, because an input that does not exist may add a message of its own; where
    // the file is there, the refusal must be the whole of the error output.
    EXPECT_NE(run.Err.find(refusal), std::string::npos) << run.Err;
    if (row.OutputExists) {
        EXPECT_EQ(ReadFile(folder.Work() / "out" / "title.bmp"), edited);
        EXPECT_EQ(run.Err, refusal);
    } else {
        // The refused output must not appear at all, not even as an empty file.
        EXPECT_FALSE(fs::exists(folder.Work() / "out" / "title.bmp"));
    }
    for (int i = 0; i < Fillers; ++i) {
        const fs::path sheet = folder.Work() / "out" / ("filler-" + std::to_string(i) + ".bmp");
        EXPECT_EQ(ReadFile(sheet), SheetBytes(SampleFont(), StartUpRamp())) << sheet;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliBatchInputs,
    ::testing::Values(
        OtherInputCase{"SamePath", true, [](const TempFolder& f) { return f.In("out/title.bmp"); }},
        OtherInputCase{"OtherSpelling", true, [](const TempFolder& f) { return f.In("out/sub/.././title.bmp"); }},
        OtherInputCase{"SymbolicLink", true,
                       [](const TempFolder& f) {
                           // The target comes first and the new link second, here and in the other
                           // link cases.
                           fs::create_symlink(f.Work() / "out" / "title.bmp", f.Work() / "link.bmp");
                           return f.In("link.bmp");
                       }},
        OtherInputCase{"HardLink", true,
                       [](const TempFolder& f) {
                           // A hard link is a second name for the same file with no trace in its
                           // path, so resolving paths cannot reveal it; the files themselves have
                           // to be compared.
                           fs::create_hard_link(f.Work() / "out" / "title.bmp", f.Work() / "hard.bmp");
                           return f.In("hard.bmp");
                       }},
        OtherInputCase{"LinkedFolder", true,
                       [](const TempFolder& f) {
                           fs::create_directory_symlink(f.Work() / "out", f.Work() / "alias");
                           return f.In("alias/title.bmp");
                       }},
        OtherInputCase{"NotThereYet", false, [](const TempFolder& f) { return f.In("out/sub/../title.bmp"); }},
        OtherInputCase{"NotThereYetThroughALinkedFolder", false,
                       [](const TempFolder& f) {
                           // With no file at either name there is nothing to compare but the
                           // paths, and these match only once the linked folder is resolved.
                           fs::create_directory_symlink(f.Work() / "out", f.Work() / "alias");
                           return f.In("alias/title.bmp");
                       }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith::test
