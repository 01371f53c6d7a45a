// Files that are not what they should be, and paths that are awkward, through the real binary:
// each refusal names the file and says what is wrong, the earlier output stays byte for byte
// and no temporary file is left behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliHarness.h"
#include "sheet/LevelRamp.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

// Stands in the output's place before a run; finding it unchanged afterwards shows that a refused
// conversion did not even empty the file.
const Bytes OldOutput = {'o', 'l', 'd'};

// Keeps the colours that a LevelRamp starts with and derives the levels from them. These must
// equal the program's defaults, because sheets written without colour options are compared with
// it.
LevelRamp StartUpRamp() {
    LevelRamp ramp;
    MakeLevelColors(ramp);
    return ramp;
}

Bytes SampleSheetBytes() { return SheetBytes(SampleFont(), StartUpRamp()); }

// Works on its own copy, so the caller's bytes stay whole. The size must not exceed the length, or
// resize would add zeros instead of cutting.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Opening a FIFO normally waits for the other end, so a program that did not look at the file type
// first would hang here instead of failing. A failed ASSERT leaves this helper only, not the case
// that called it.
void MakeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path; }

// Opens as a regular file of length 0 whose every read fails with an I/O error.
void MakeUnreadable(const std::string& path) { fs::create_symlink("/proc/self/mem", path); }

// One refused conversion. The expected error text is put together from Message, then Reason with
// the path before it, then Detail, and a null pointer leaves its line out.
struct FaultCase {
    const char* Name;
    const char* Input;
    const char* Output;
    // Makes the input and, where the case is about it, the output; any other output holds OldOutput.
    std::function<void(const TempFolder&)> Prepare;
    bool AboutOutput;  // the refusal names the output, else the input
    const char* Message;
    // The detail line: "PATH: REASON" with the system's reason for the file named, or a line of
    // the program's own; nullptr: no such line.
    const char* Reason;
    const char* Detail = nullptr;
};

void PrintTo(const FaultCase& row, std::ostream* os) { *os << row.Name; }

class CliFault : public ::testing::TestWithParam<FaultCase> {
protected:
    TempFolder folder;
};

TEST_P(CliFault, IsRefusedClearlyAndLeavesEverythingAsItWas) {
    const FaultCase& row = GetParam();
    // Must run before the output is looked at, since some cases put a folder or a FIFO in its
    // place.
    row.Prepare(folder);
    const std::string output = folder.In(row.Output);
    // symlink_status looks at the path itself without following a link, so whatever the case put
    // there counts as existing and is not overwritten.
    if (!fs::exists(fs::symlink_status(output))) {
        WriteFile(output, OldOutput);
    }
    // Noted before the run, because the final comparison is for regular files only: reading a FIFO
    // would wait for a writer, and a folder has no bytes to compare.
    const bool outputIsFile = fs::is_regular_file(fs::symlink_status(output));
    // Taken once input and output are both in place, so any difference afterwards comes from the
    // run.
    const std::vector<std::string> before = Listing(folder.Work());

    const CliRun run = RunCli(folder, {folder.In(row.Input), output});

    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    // The whole of standard error is compared, so an extra line fails as much as a missing one.
    std::string expected =
        "vorlith-fontconv: " + (row.AboutOutput ? output : folder.In(row.Input)) + ": " + row.Message + "\n";
    if (row.Reason != nullptr) {
        expected += (row.AboutOutput ? output : folder.In(row.Input)) + ": " + row.Reason + "\n";
    }
    if (row.Detail != nullptr) {
        expected += std::string(row.Detail) + "\n";
    }
    EXPECT_EQ(run.Err, expected);
    EXPECT_EQ(Listing(folder.Work()), before) << "nothing made, nothing removed, no temporary file";
    if (outputIsFile) {
        EXPECT_EQ(ReadFile(output), OldOutput);
    }
}

const char* const CannotWrite = "Cannot write the output file!";
// Also the answer when a font cannot be opened or is empty, not just when its content is something
// else.
const char* const NotAFont = "Not a Vorlith Font File!";
// For a font that was opened but whose data cannot be read in full: one cut short after its
// signature, or one whose reading fails. Sheets have no such second message and give NotASheet in
// both situations.
const char* const Damaged = "Font file is damaged!";
const char* const NotASheet = "Not valid BMP for convert!";

// The cut sizes pick the stage that fails. A font of 4 bytes still has its signature, so it counts
// as damaged and not as foreign, and so does one of 1000 bytes, which ends before byte 2060. A
// sheet of 60 bytes has both BMP headers, which take 54, but stops inside the palette, before the
// pixels at byte 102. One byte less than a full sheet leaves 153599 of the 153600 pixel bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliFault,
    ::testing::Values(
        FaultCase{"SheetIntoAFifo", "font.aaf", "out.bmp",
                  [](const TempFolder& f) {
                      WriteFile(f.In("font.aaf"), SampleAafBytes());
                      MakeFifo(f.In("out.bmp"));
                  },
                  true, CannotWrite, "Not a regular file"},
        FaultCase{"FontIntoAFifo", "sheet.bmp", "out.aaf",
                  [](const TempFolder& f) {
                      WriteFile(f.In("sheet.bmp"), SampleSheetBytes());
                      MakeFifo(f.In("out.aaf"));
                  },
                  true, CannotWrite, "Not a regular file"},
        FaultCase{"FontOntoAFolder", "sheet.bmp", "out.aaf",
                  [](const TempFolder& f) {
                      WriteFile(f.In("sheet.bmp"), SampleSheetBytes());
                      // A folder cannot be replaced by a file, so the run has to report it and
                      // leave it standing.
                      fs::create_directory(f.In("out.aaf"));
                  },
                  true, CannotWrite, "Is a directory"},
        FaultCase{"FontInputIsAFolder", "dir.aaf", "out.bmp",
                  [](const TempFolder& f) { fs::create_directory(f.In("dir.aaf")); }, false, NotAFont,
                  "Is a directory"},
        FaultCase{"SheetInputIsAFolder", "dir.bmp", "out.aaf",
                  [](const TempFolder& f) { fs::create_directory(f.In("dir.bmp")); }, false, NotASheet,
                  "Is a directory"},
        FaultCase{"FontInputIsAFifo", "pipe.aaf", "out.bmp", [](const TempFolder& f) { MakeFifo(f.In("pipe.aaf")); },
                  false, NotAFont, "Not a regular file"},
        FaultCase{"FontInputIsMissing", "absent.aaf", "out.bmp", [](const TempFolder&) {}, false, NotAFont,
                  "No such file or directory"},
        FaultCase{"SheetInputIsMissing", "absent.bmp", "out.aaf", [](const TempFolder&) {}, false, NotASheet,
                  "No such file or directory"},
        FaultCase{"FontInputIsEmpty", "empty.aaf", "out.bmp",
                  [](const TempFolder& f) { WriteFile(f.In("empty.aaf"), {}); }, false, NotAFont, nullptr,
                  "The file is empty."},
        FaultCase{"SheetInputIsEmpty", "empty.bmp", "out.aaf",
                  [](const TempFolder& f) { WriteFile(f.In("empty.bmp"), {}); }, false, NotASheet, nullptr,
                  "The file is empty."},
        FaultCase{"SheetInputIsAFifo", "pipe.bmp", "out.aaf", [](const TempFolder& f) { MakeFifo(f.In("pipe.bmp")); },
                  false, NotASheet, "Not a regular file"},
        FaultCase{"FontInputFailsToRead", "mem.aaf", "out.bmp",
                  [](const TempFolder& f) { MakeUnreadable(f.In("mem.aaf")); }, false, Damaged, "Input/output error"},
        FaultCase{"SheetInputFailsToRead", "mem.bmp", "out.aaf",
                  [](const TempFolder& f) { MakeUnreadable(f.In("mem.bmp")); }, false, NotASheet, "Input/output error"},
        FaultCase{"FontCutInsideItsDescriptors", "cut.aaf", "out.bmp",
                  [](const TempFolder& f) { WriteFile(f.In("cut.aaf"), Cut(SampleAafBytes(), 1000)); }, false, Damaged,
                  nullptr, "The file ends at byte 1000, inside the character descriptors, which end at byte 2060."},
        FaultCase{"FontCutAfterItsSignature", "cut.aaf", "out.bmp",
                  [](const TempFolder& f) { WriteFile(f.In("cut.aaf"), Cut(SampleAafBytes(), 4)); }, false, Damaged,
                  nullptr, "The file ends at byte 4, inside the character descriptors, which end at byte 2060."},
        FaultCase{"SheetCutInsideItsHeaders", "cut.bmp", "out.aaf",
                  [](const TempFolder& f) { WriteFile(f.In("cut.bmp"), Cut(SampleSheetBytes(), 60)); }, false,
                  NotASheet, nullptr, "Its pixel data would begin at byte 102, past the end of the file (60 bytes)."},
        FaultCase{"SheetCutByOneByte", "cut.bmp", "out.aaf",
                  [](const TempFolder&
                         f) { WriteFile(f.In("cut.bmp"), Cut(SampleSheetBytes(), SampleSheetBytes().size() - 1)); },
                  false, NotASheet, nullptr, "The pixel data end after 153599 of 153600 bytes."}),
    [](const auto& info) { return std::string(info.param.Name); });

// Uses EXPECT because ASSERT works only in functions that return nothing. The struct starts out
// zeroed, so a failing stat gives mode 0. The mask drops the file type and keeps the permission
// bits.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Font and Sheet are file names inside Folder; the font's name is used a second time for the file
// that comes back.
struct PathCase {
    const char* Name;
    const char* Folder;  // under the work folder, made by the test
    const char* Font;
    const char* Sheet;
};

void PrintTo(const PathCase& row, std::ostream* os) { *os << row.Name; }

class CliPaths : public ::testing::TestWithParam<PathCase> {
protected:
    TempFolder folder;
};

// Font to sheet and back through names as users give them; a read-only input is read all the same.
TEST_P(CliPaths, CarryBothWaysAndReadOnlyInputsLoad) {
    const PathCase& row = GetParam();
    const fs::path place = folder.Work() / row.Folder;
    fs::create_directories(place);
    const std::string font = (place / row.Font).string();
    const std::string sheet = (place / row.Sheet).string();
    // The prefix goes in front so that the extension, which decides the direction of the
    // conversion, stays at the end. It also puts a space into the output name of every case.
    const std::string back = (place / (std::string("back ") + row.Font)).string();
    WriteFile(font, SampleAafBytes());
    // The font is read-only before it is loaded, so the run must neither need write access to it
    // nor give the bits back.
    ASSERT_EQ(::chmod(font.c_str(), 0444), 0);

    CliRun run = RunCli(folder, {font, sheet});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReadFile(sheet), SampleSheetBytes());
    EXPECT_EQ(ModeOf(font), 0444u) << "a loaded font is left read-only";

    // Loading a sheet does not change its mode, so the write bits are taken away here to try a
    // read-only sheet as input.
    ASSERT_EQ(::chmod(sheet.c_str(), 0444), 0);
    run = RunCli(folder, {sheet, back});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReadFile(back), SampleAafBytes());
    EXPECT_EQ(ModeOf(sheet), 0444u) << "a sheet's bits are left alone";
    // Only the write bits are tested; which read bits a new file gets is left open.
    EXPECT_EQ(ModeOf(back) & 0222, 0u) << "a written font is read-only";

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(place)) {
        names.push_back(entry.path().filename().string());
    }
    // The font, the sheet and the font that came back.
    EXPECT_EQ(names.size(), 3u) << "no temporary file is left behind";
}

// The last two rows mix letters of several scripts, and the last one also has spaces at the ends
// of the folder name and extensions in capitals, which must still be recognised.
INSTANTIATE_TEST_SUITE_P(Cases, CliPaths,
                         ::testing::Values(PathCase{"Plain", "plain", "font.aaf", "sheet.bmp"},
                                           PathCase{"Spaces", "my fonts", "big font.aaf", "big sheet.bmp"},
                                           PathCase{"NonAscii", "Schriftzüge ÄÖÜ", "ß字体.aaf", "Übersicht ñ.bmp"},
                                           PathCase{"SpacesAndNonAsciiWithUpperCaseTypes", " Ünï cødé 字 ", " ä b.AAF",
                                                    "ø ü.BMP"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith::test
