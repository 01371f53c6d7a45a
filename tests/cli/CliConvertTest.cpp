/*
 * Runs the converter as a command and checks what it leaves behind: exit code, standard output,
 * standard error and the bytes of the files it writes. A test puts its inputs into a temporary
 * folder of its own, passes that folder and the arguments to RunCli, and compares the results with
 * bytes built directly from SampleFont, a ramp or WriteAaf. Conversions go both ways, singly and
 * in batches with -d, while the metric and colour options run through tables of cases. Sheets made
 * without colour options are expected in StartUpRamp, so a change of the default colours shows up
 * in several tests at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliHarness.h"
#include "font/AafFile.h"
#include "support/SampleFontFile.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

// Starts an error line; the tests append the path of the file concerned, a colon and the message.
const std::string Prefix = "vorlith-fontconv: ";

// Both ends must be set before MakeLevelColors, which derives the levels between them. A colour
// number has red in its lowest byte, so 0x0000FF is red and 0x00FF00 green, the reverse of the
// RRGGBB order that --low and --high take.
LevelRamp Ramp(TColor low, TColor high) {
    LevelRamp ramp;
    ramp.LowColor = low;
    ramp.HighColor = high;
    MakeLevelColors(ramp);
    return ramp;
}

// Black to green, the colours a run uses when neither --low nor --high is given; the Defaults case
// of CliColours checks the same two ends.
const LevelRamp StartUpRamp = Ramp(0x000000, 0x00FF00);

// Looks at the mode bits instead of trying to open the file, because root may write to a file that
// has none of them. One write bit, be it the owner's, the group's or the others', is enough for
// true.
bool HasWriteBits(const fs::path& path) {
    const fs::perms p = fs::status(path).permissions();
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
}

// "vorlith-fontconv MAJOR.MINOR.PATCH" and a line end.
bool IsVersionLine(const std::string& text) {
    const std::string name = "vorlith-fontconv ";
    // The size test asks for at least one character between the name and the line end, which keeps
    // the length passed to substr below from wrapping round. The name has 17 characters, so
    // "vorlith-fontconv 1.2.3\n" has 23 and leaves 23 - 17 - 1 = 5 for "1.2.3".
    if (text.rfind(name, 0) != 0 || text.size() < name.size() + 2 || text.back() != '\n') {
        return false;
    }
    const std::string number = text.substr(name.size(), text.size() - name.size() - 1);
    int dots = 0;
    // Tells whether the character just read was a digit. A dot is accepted only after one, which
    // refuses ".1.2" and "1..2"; the final test needs it too, since "1.2." has its two dots but
    // ends without a digit.
    bool digitBefore = false;
    for (const char c : number) {
        if (c == '.') {
            if (!digitBefore) {
                return false;
            }
            ++dots;
            digitBefore = false;
        } else if (c >= '0' && c <= '9') {
            digitBefore = true;
        } else {
            return false;
        }
    }
    return dots == 2 && digitBefore;
}

class CliTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so names such as font.aaf can be used again
    // without meeting files of an earlier test.
    TempFolder folder;
};

TEST_F(CliTest, FontToSheetAndBackGivesTheSameFont) {
    WriteFile(folder.In("font.aaf"), SampleAafBytes());

    const CliRun toSheet = RunCli(folder, {folder.In("font.aaf"), folder.In("sheet.bmp")});
    EXPECT_EQ(toSheet.ExitCode, 0);
    EXPECT_EQ(toSheet.Out, "");
    EXPECT_EQ(toSheet.Err, "");
    // No colour option was given, so the sheet must match one built in StartUpRamp, headers and
    // palette included.
    EXPECT_EQ(ReadFile(folder.In("sheet.bmp")), SheetBytes(SampleFont(), StartUpRamp));

    const CliRun toFont = RunCli(folder, {folder.In("sheet.bmp"), folder.In("back.aaf")});
    EXPECT_EQ(toFont.ExitCode, 0);
    EXPECT_EQ(toFont.Out, "");
    EXPECT_EQ(toFont.Err, "");
    EXPECT_EQ(ReadFile(folder.In("back.aaf")), SampleAafBytes());

    // The whole folder is compared, so a leftover temporary file would fail here as well as a
    // missing output.
    EXPECT_EQ(Listing(folder.Work()), (std::vector<std::string>{"back.aaf", "font.aaf", "sheet.bmp"}));
    // Fonts read or written are left read-only; a sheet's attributes are its own.
    EXPECT_FALSE(HasWriteBits(folder.In("font.aaf")));
    EXPECT_FALSE(HasWriteBits(folder.In("back.aaf")));
    EXPECT_TRUE(HasWriteBits(folder.In("sheet.bmp")));
}

TEST_F(CliTest, SampleFontComesBackFromItsSheet) {
    const fs::path sample = SampleFontFile();
    // The run works on a copy, because loading a font takes away its write bits and the sample
    // itself should keep its own.
    fs::copy_file(sample, folder.In("sample.aaf"));

    // ASSERT stops the test here if the first step fails, since the second reads the sheet it
    // makes.
    ASSERT_EQ(RunCli(folder, {folder.In("sample.aaf"), folder.In("sheet.bmp")}).ExitCode, 0);
    ASSERT_EQ(RunCli(folder, {folder.In("sheet.bmp"), folder.In("back.aaf")}).ExitCode, 0);
    EXPECT_EQ(ReadFile(folder.In("back.aaf")), ReadFile(sample));
}

// A sheet that cannot keep all of a font is written with a note that says what will not come
// back, and what comes back is what the note says.
TEST_F(CliTest, ASheetThatDropsPartOfTheFontSaysWhat) {
    FontModel font = SampleFont();
    // Gives the space a width of 5 but no rows. Such a glyph has no pixels to draw on a sheet, so
    // its width is what gets lost.
    font.Headers[32].Resize(5, 0);
    WriteFile(folder.In("font.aaf"), WriteAaf(font));
    const CliRun run = RunCli(folder, {folder.In("font.aaf"), folder.In("sheet.bmp")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + folder.In("font.aaf") +
                           ": note: the sheet does not keep all of the font: character 32 (5 x 0) comes back 0 x 0, "
                           "since a sheet keeps no size for a glyph without pixels.\n");
    ASSERT_EQ(RunCli(folder, {folder.In("sheet.bmp"), folder.In("back.aaf")}).ExitCode, 0);
    // Puts into the model exactly the loss the note announced, 5 x 0 becoming 0 x 0. Comparing
    // whole files then proves that nothing else changed on the way.
    font.Headers[32].Resize(0, 0);
    EXPECT_EQ(ReadFile(folder.In("back.aaf")), WriteAaf(font));
}

TEST_F(CliTest, BatchGoesOnPastABadFileAndStartsEachFileAfresh) {
    // A sheet in red first: its level colours must not reach the font's sheet after it.
    WriteFile(folder.In("red.bmp"), SheetBytes(SampleFont(), Ramp(0x000000, 0x0000FF)));
    // Long enough to hold all the descriptors, which end at byte 2060, but the zeros at its start
    // are not the AAFF signature. That makes it no font at all, not a damaged one.
    WriteFile(folder.In("broken.aaf"), Bytes(2060, 0));
    WriteFile(folder.In("font.aaf"), SampleAafBytes());
    fs::create_directory(folder.Work() / "out");

    const CliRun run =
        RunCli(folder, {"-d", folder.In("out"), folder.In("red.bmp"), folder.In("broken.aaf"), folder.In("font.aaf")});
    // One refused file is enough for exit code 1, although the files before and after it were
    // converted.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, Prefix + folder.In("broken.aaf") + ": Not a Vorlith Font File!\n");
    EXPECT_EQ(Listing(folder.Work() / "out"), (std::vector<std::string>{"font.bmp", "red.aaf"}));
    EXPECT_EQ(ReadFile(folder.Work() / "out" / "red.aaf"), SampleAafBytes());
    EXPECT_EQ(ReadFile(folder.Work() / "out" / "font.bmp"), SheetBytes(SampleFont(), StartUpRamp));
}

TEST_F(CliTest, BatchWritesOverNoneOfItsInputs) {
    // An edited sheet beside its font: converting both into their own folder would put each
    // output in the place of the other input.
    FontModel edited = SampleFont();
    // One changed pixel makes the sheet differ from the font beside it. Without the edit, a
    // title.aaf overwritten from title.bmp would hold the same bytes as before and the test would
    // not notice.
    edited.Headers['A'].Glyph[0][0] = 9;
    const Bytes font = SampleAafBytes();
    const Bytes sheet = SheetBytes(edited, StartUpRamp);
    WriteFile(folder.In("title.aaf"), font);
    WriteFile(folder.In("title.bmp"), sheet);

    const CliRun run = RunCli(folder, {"-d", folder.Work().string(), folder.In("title.aaf"), folder.In("title.bmp")});
    EXPECT_EQ(run.ExitCode, 1);
    // Each line names the output that was refused, not the input being converted: title.aaf would
    // have become title.bmp, so title.bmp comes first.
    EXPECT_EQ(run.Err, Prefix + folder.In("title.bmp") + ": Output is the input file!\n" + Prefix +
                           folder.In("title.aaf") + ": Output is the input file!\n");
    EXPECT_EQ(ReadFile(folder.In("title.aaf")), font);
    EXPECT_EQ(ReadFile(folder.In("title.bmp")), sheet);
    EXPECT_EQ(Listing(folder.Work()), (std::vector<std::string>{"title.aaf", "title.bmp"}));
}

TEST_F(CliTest, BatchKeepsTheBaseNameAndSwapsTheExtension) {
    // Only the last extension is swapped, so x.tar.aaf becomes x.tar.bmp, and capitals in it do
    // not matter: A.AAF gives A.bmp. The name plainaaf has no dot, yet it is taken as a font and
    // gets .bmp added.
    const std::vector<std::string> fonts = {"A.AAF", "x.tar.aaf", "plainaaf"};
    const std::vector<std::string> sheets = {"Sheet.BMP", "s.bmp"};
    std::vector<std::string> args = {"-d", folder.In("out")};
    for (const std::string& name : fonts) {
        WriteFile(folder.In(name), SampleAafBytes());
        args.push_back(folder.In(name));
    }
    for (const std::string& name : sheets) {
        WriteFile(folder.In(name), SheetBytes(SampleFont(), StartUpRamp));
        args.push_back(folder.In(name));
    }
    fs::create_directory(folder.Work() / "out");

    const CliRun run = RunCli(folder, args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(Listing(folder.Work() / "out"),
              (std::vector<std::string>{"A.bmp", "Sheet.aaf", "plainaaf.bmp", "s.aaf", "x.tar.bmp"}));
}

// One run of --info: Options go between --info and the input, and Expected is the complete
// standard output.
struct InfoCase {
    const char* Name;
    std::vector<std::string> Options;
    const char* Input;  // font.aaf, sheet.bmp, huge.aaf (every metric 65535)
    const char* Expected;
};

// GoogleTest finds this overload through the type of its argument and prints the name of the case
// in place of the raw bytes of the struct.
void PrintTo(const InfoCase& row, std::ostream* os) { *os << row.Name; }

class CliInfo : public ::testing::TestWithParam<InfoCase> {
protected:
    TempFolder folder;
};

TEST_P(CliInfo, PrintsTheFourPanelsInOrder) {
    WriteFile(folder.In("font.aaf"), SampleAafBytes());
    WriteFile(folder.In("sheet.bmp"), SheetBytes(SampleFont(), StartUpRamp));
    // The signature is followed by eight 0xFF bytes, four big-endian words of 65535, the largest a
    // 16-bit metric can hold. The rest stays zero and the file ends with the descriptors.
    Bytes huge(AafDescriptorsEnd, 0);
    const Bytes head = {'A', 'A', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::copy(head.begin(), head.end(), huge.begin());
    WriteFile(folder.In("huge.aaf"), huge);

    std::vector<std::string> args = {"--info"};
    args.insert(args.end(), GetParam().Options.begin(), GetParam().Options.end());
    args.push_back(folder.In(GetParam().Input));
    const CliRun run = RunCli(folder, args);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, GetParam().Expected);
    // Standard output that takes nothing (a full disk; here a file-size limit of 0) is no success.
    EXPECT_EQ(RunCli(folder, args, 0).ExitCode, 1);
}

// A sheet must print the same four lines as the font it was made from. MetricOptionsApplied shows
// that options act on the loaded metrics before they are printed: the space width goes from 5 to 9
// and the horizontal gap from 1 to 0, while the other two keep the font's values.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliInfo,
    ::testing::Values(
        InfoCase{"Font", {}, "font.aaf", "Max. Height 30\nHorizontal Gap 1\nVertical Gap 2\nSpace Width 5\n"},
        InfoCase{"Sheet", {}, "sheet.bmp", "Max. Height 30\nHorizontal Gap 1\nVertical Gap 2\nSpace Width 5\n"},
        InfoCase{"LargestMetrics",
                 {},
                 "huge.aaf",
                 "Max. Height 65535\nHorizontal Gap 65535\nVertical Gap 65535\nSpace Width 65535\n"},
        InfoCase{"MetricOptionsApplied",
                 {"--space-width", "9", "--horz-gap", "0"},
                 "font.aaf",
                 "Max. Height 30\nHorizontal Gap 0\nVertical Gap 2\nSpace Width 9\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CliTest, InfoOfARefusedInputIsAnError) {
    WriteFile(folder.In("broken.aaf"), Bytes(2060, 0));
    // Holds a valid font, so its extension alone is the cause of the refusal.
    WriteFile(folder.In("font.txt"), SampleAafBytes());
    const std::pair<const char*, const char*> rows[] = {
        {"broken.aaf", "Not a Vorlith Font File!"},
        {"font.txt", "Wrong type of file!"},
        {"absent.bmp", "Not valid BMP for convert!"},
    };
    for (const auto& [input, message] : rows) {
        const CliRun run = RunCli(folder, {"--info", folder.In(input)});
        EXPECT_EQ(run.ExitCode, 1) << input;
        EXPECT_EQ(run.Out, "") << input;
        // Compares the first line only, as a line with the system's reason can follow, for
        // instance for the absent sheet.
        EXPECT_EQ(run.Err.substr(0, run.Err.find('\n')), Prefix + folder.In(input) + ": " + message);
    }
}

// The three numbers are the metrics expected in the output; where a row gives no option they are
// the sample font's own 5, 1 and 2.
struct MetricCase {
    const char* Name;
    std::vector<std::string> Options;
    std::uint16_t SpaceWidth;
    std::uint16_t HorzGap;
    std::uint16_t VertGap;
};

void PrintTo(const MetricCase& row, std::ostream* os) { *os << row.Name; }

class CliMetrics : public ::testing::TestWithParam<MetricCase> {
protected:
    TempFolder folder;

    // Options come first and the two paths last, so one row serves for both directions.
    std::vector<std::string> Args(const std::string& input, const std::string& output) const {
        std::vector<std::string> args = GetParam().Options;
        args.push_back(folder.In(input));
        args.push_back(folder.In(output));
        return args;
    }
};

TEST_P(CliMetrics, AreSetAfterTheLoadAndBeforeTheWrite) {
    const MetricCase& row = GetParam();
    WriteFile(folder.In("font.aaf"), SampleAafBytes());
    WriteFile(folder.In("sheet.bmp"), SheetBytes(SampleFont(), StartUpRamp));

    ASSERT_EQ(RunCli(folder, Args("font.aaf", "out.bmp")).ExitCode, 0);
    const Bytes sheet = ReadFile(folder.In("out.bmp"));
    // 102 bytes of headers and palette and 153600 of pixels. The size is asserted because the
    // fixed offsets below need it.
    ASSERT_EQ(sheet.size(), 153702u);
    // The palette begins at byte 54, after the two BMP headers, with four bytes to an entry, so
    // entry 11 starts at 54 + 11 * 4 = 98. A sheet has no other place for the metrics: they travel
    // as the blue, green and red of this entry.
    EXPECT_EQ(sheet[98], row.SpaceWidth) << "blue of entry 11";
    EXPECT_EQ(sheet[99], row.HorzGap) << "green of entry 11";
    EXPECT_EQ(sheet[100], row.VertGap) << "red of entry 11";

    ASSERT_EQ(RunCli(folder, Args("sheet.bmp", "out.aaf")).ExitCode, 0);
    const Bytes font = ReadFile(folder.In("out.aaf"));
    // No option sets the height, so it stays 30 in every row. The font stores the gap before the
    // space width, unlike the sheet, where the space width comes first.
    EXPECT_EQ(BigEndianWordAt(font, 4), 30) << "MaxHeight";
    EXPECT_EQ(BigEndianWordAt(font, 6), row.HorzGap);
    EXPECT_EQ(BigEndianWordAt(font, 8), row.SpaceWidth);
    EXPECT_EQ(BigEndianWordAt(font, 10), row.VertGap);
}

// Values may be zero, may follow an equals sign and may have a leading zero; when an option is
// repeated, the later value wins, so 3 and then 12 gives 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliMetrics,
    ::testing::Values(MetricCase{"None", {}, 5, 1, 2}, MetricCase{"SpaceWidth", {"--space-width", "7"}, 7, 1, 2},
                      MetricCase{"HorzGapZero", {"--horz-gap", "0"}, 5, 0, 2},
                      MetricCase{"VertGapWithEquals", {"--vert-gap=30"}, 5, 1, 30},
                      MetricCase{"AllThree", {"--space-width", "1", "--horz-gap", "30", "--vert-gap", "0"}, 1, 30, 0},
                      MetricCase{"LeadingZero", {"--space-width", "04"}, 4, 1, 2},
                      MetricCase{"LastOneCounts", {"--space-width", "3", "--space-width", "12"}, 12, 1, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

// Low and High are the ends of the ramp expected from Options, the start-up colours where a row
// leaves one out.
struct ColourCase {
    const char* Name;
    std::vector<std::string> Options;
    TColor Low;
    TColor High;
};

void PrintTo(const ColourCase& row, std::ostream* os) { *os << row.Name; }

class CliColours : public ::testing::TestWithParam<ColourCase> {
protected:
    TempFolder folder;
};

TEST_P(CliColours, MakeTheRampOfTheSheet) {
    const ColourCase& row = GetParam();
    WriteFile(folder.In("font.aaf"), SampleAafBytes());
    std::vector<std::string> args = row.Options;
    args.push_back(folder.In("font.aaf"));
    args.push_back(folder.In("out.bmp"));
    ASSERT_EQ(RunCli(folder, args).ExitCode, 0);

    const Bytes sheet = ReadFile(folder.In("out.bmp"));
    // Levels 0 and 9 are compared with the row's own colours, without going through Ramp, so the
    // ends are checked independently of MakeLevelColors. The loop then covers the steps between
    // them.
    EXPECT_EQ(PaletteColour(sheet, 0), row.Low);
    EXPECT_EQ(PaletteColour(sheet, 9), row.High);
    const LevelRamp expected = Ramp(row.Low, row.High);
    for (int k = 0; k < LevelCount; ++k) {
        EXPECT_EQ(PaletteColour(sheet, k), expected.LevelColors[k]) << "level " << k;
    }
}

// The hash is optional, either case of letters is read, and the low colour may be brighter than
// the high one, which simply turns the ramp round.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliColours,
    ::testing::Values(
        ColourCase{"Defaults", {}, MakeColor(0, 0, 0), MakeColor(0, 255, 0)},
        ColourCase{"LowRedFirst", {"--low", "102030"}, MakeColor(0x10, 0x20, 0x30), MakeColor(0, 255, 0)},
        ColourCase{"HighWithHashLowerCase", {"--high", "#abcdef"}, MakeColor(0, 0, 0), MakeColor(0xAB, 0xCD, 0xEF)},
        ColourCase{"Reversed", {"--low=#FFFFFF", "--high", "000000"}, MakeColor(255, 255, 255), MakeColor(0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        const CliRun help = RunCli(folder, {option});
        EXPECT_EQ(help.ExitCode, 0);
        EXPECT_EQ(help.Err, "");
        // A result of 0 from rfind with position 0 means that the text begins with the usage line.
        EXPECT_EQ(help.Out.rfind("Usage: vorlith-fontconv [OPTIONS] INPUT OUTPUT", 0), 0u) << help.Out;
        for (const char* named : {"--low", "--high", "--space-width", "--horz-gap", "--vert-gap", "-d DIR", "--info",
                                  "--version", "Exit status"}) {
            EXPECT_NE(help.Out.find(named), std::string::npos) << named;
        }
    }
    const CliRun version = RunCli(folder, {"--version"});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Err, "");
    EXPECT_TRUE(IsVersionLine(version.Out)) << version.Out;
    for (const char* option : {"--help", "--version"}) {
        // The third argument limits the size of files the run may write; at 0 the text cannot be
        // written, and that must not count as success.
        EXPECT_EQ(RunCli(folder, {option}, 0).ExitCode, 1) << option << " into a full standard output";
    }
}

}  // namespace
}  // namespace vorlith::test
