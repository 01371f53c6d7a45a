/*
 * Converts sheets that an image editor might have saved in another BMP form back into fonts. A
 * ResavedForm describes the form, the sample font is drawn in it, and the program's result is
 * compared byte for byte with the original font. The tests follow what a form preserves: with the
 * palette the metrics survive, while 24-bit pixels leave only colours, so the metrics must come
 * from options or from another font. Further tests cover a pixel of a foreign colour, --info, and
 * a metrics font that is not a font.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliHarness.h"
#include "font/AafFile.h"
#include "support/ResavedForms.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

const std::string Prefix = "vorlith-fontconv: ";

Bytes ResavedSample(const ResavedForm& form) { return ResavedSheetOf(SampleFont(), form); }

// In a BMP header a used colour count of 0 means the full palette for the bit depth, 256 entries
// at 8 bits, so a reader must not take it for an empty palette.
ResavedForm EightBit() {
    ResavedForm form;
    form.PaletteSize = 256;
    form.ClrUsed = 0;
    return form;
}

// At 24 bits a pixel is a colour and not a palette index, so levels have to be recognised by
// colour.
ResavedForm TrueColour() {
    ResavedForm form;
    form.BitCount = 24;
    return form;
}

// The expected exit code also chooses which checks run: 0 wants a single note and the original
// font back, anything else wants two lines and no output file.
struct ResavedCase {
    const char* Name;
    ResavedForm Form;
    std::vector<std::string> Options;  // "{font}" stands for the original font's path
    int ExitCode;
    // Compared only as the beginning of the line, so a row may stop before wording it does not
    // care about.
    std::string FirstLine;  // after "vorlith-fontconv: PATH: "
    std::string Also;       // in the second line, or in the note
};

void PrintTo(const ResavedCase& row, std::ostream* os) { *os << row.Name; }

class CliResaved : public ::testing::TestWithParam<ResavedCase> {
protected:
    TempFolder folder;
};

TEST_P(CliResaved, ConvertsBackOrSaysWhatIsMissing) {
    const ResavedCase& row = GetParam();
    // Written for each row, but the program is told of it only where the options contain "{font}".
    WriteFile(folder.In("original.aaf"), SampleAafBytes());
    WriteFile(folder.In("edited.bmp"), ResavedSample(row.Form));
    std::vector<std::string> args;
    for (const std::string& option : row.Options) {
        args.push_back(option == "{font}" ? folder.In("original.aaf") : option);
    }
    // The options go first, then the sheet and the output, the order in which the program takes
    // its files.
    args.push_back(folder.In("edited.bmp"));
    args.push_back(folder.In("back.aaf"));

    const CliRun run = RunCli(folder, args);
    EXPECT_EQ(run.ExitCode, row.ExitCode) << run.Err;
    EXPECT_EQ(run.Out, "");
    const std::vector<std::string> lines = Lines(run.Err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(Prefix + folder.In("edited.bmp") + ": " + row.FirstLine, 0), 0u) << run.Err;
    if (row.ExitCode == 0) {
        EXPECT_EQ(lines.size(), 1u) << "one note line: " << run.Err;
        EXPECT_NE(lines[0].find(row.Also), std::string::npos) << run.Err;
        // Equality of all bytes proves that pixels, sizes and metrics came through, and not merely
        // that some font was written.
        EXPECT_EQ(ReadFile(folder.In("back.aaf")), SampleAafBytes()) << "the very font the sheet was made from";
    } else {
        ASSERT_EQ(lines.size(), 2u) << run.Err;
        EXPECT_NE(lines[1].find(row.Also), std::string::npos) << run.Err;
        EXPECT_FALSE(fs::exists(folder.In("back.aaf")));
    }
}

// The last row gives 5, 1 and 2 and must yield the sample font exactly, so these are the sample's
// own metrics; changing them there means changing them here. With only --space-width given, the
// advice must list just the two gaps still missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliResaved,
    ::testing::Values(
        ResavedCase{"ByIndexKeepsTheMetrics",
                    EightBit(),
                    {},
                    0,
                    "note: the sheet was saved again as 8-bit with 256 colours; read by palette index",
                    ""},
        ResavedCase{"ByColourWithoutMetricsIsRefused",
                    TrueColour(),
                    {},
                    1,
                    "The sheet's metrics were lost!",
                    "Give them with --space-width, --horz-gap, --vert-gap, or take them from the font the sheet was "
                    "made from with --metrics-from FONT.aaf."},
        ResavedCase{"ByColourWithSomeMetricsNamesTheRest",
                    TrueColour(),
                    {"--space-width", "5"},
                    1,
                    "The sheet's metrics were lost!",
                    "Give them with --horz-gap, --vert-gap, or"},
        ResavedCase{"ByColourWithTheOriginalFontsMetrics",
                    TrueColour(),
                    {"--metrics-from", "{font}"},
                    0,
                    "note: the sheet was saved again as 24-bit without a palette: read by colour",
                    "Metrics from "},
        ResavedCase{"ByColourWithTheMetricOptions",
                    TrueColour(),
                    {"--space-width=5", "--horz-gap=1", "--vert-gap=2"},
                    0,
                    "note: the sheet was saved again as 24-bit without a palette: read by colour",
                    "Metrics from the options."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CliResavedPixels, AnOffColourIsRefusedUnlessTheNearestIsAskedFor) {
    TempFolder folder;
    WriteFile(folder.In("original.aaf"), SampleAafBytes());
    Bytes bytes = ResavedSample(TrueColour());
    // Code 65's glyph (1 + 455 % 30 = 6 wide, 1 + 715 % 30 = 26 high) ends at (190, 126).
    const std::size_t at = 54 + (479 - 126) * 640 * 3 + 190 * 3;
    // The offset is 54 header bytes, then rows stored bottom first: row 126 is the 353rd from the
    // bottom counting from 0, 353 * 1920 = 677760, plus 190 * 3 = 570, which makes 678384. Rows
    // need no padding, as 1920 is a multiple of 4. Flipping the lowest bit shifts the pixel's blue
    // by one, enough to match no sheet colour yet still closest to the right one.
    bytes[at] ^= 1;
    WriteFile(folder.In("edited.bmp"), bytes);

    const CliRun refused =
        RunCli(folder, {"--metrics-from", folder.In("original.aaf"), folder.In("edited.bmp"), folder.In("back.aaf")});
    EXPECT_EQ(refused.ExitCode, 1);
    const std::vector<std::string> lines = Lines(refused.Err);
    ASSERT_EQ(lines.size(), 2u) << refused.Err;
    EXPECT_EQ(lines[0], Prefix + folder.In("edited.bmp") + ": Not valid BMP for convert!");
    // The message counts y from the top of the picture, although the file stores its rows from the
    // bottom.
    EXPECT_NE(lines[1].find("the first is at (190, 126)"), std::string::npos) << lines[1];
    // The command line's own advice names its option.
    const std::string advice =
        " 'A'. Paint only with the sheet's own colours, or convert with vorlith-fontconv --nearest to take the "
        "nearest.";
    // Guards the subtraction below: the sizes are unsigned, so a shorter line would wrap round and
    // make substr throw.
    ASSERT_GT(lines[1].size(), advice.size());
    EXPECT_EQ(lines[1].substr(lines[1].size() - advice.size()), advice);
    EXPECT_FALSE(fs::exists(folder.In("back.aaf")));

    // The same files with --nearest added, so the option alone accounts for the different result.
    const CliRun nearest = RunCli(folder, {"--nearest", "--metrics-from", folder.In("original.aaf"),
                                           folder.In("edited.bmp"), folder.In("back.aaf")});
    EXPECT_EQ(nearest.ExitCode, 0) << nearest.Err;
    EXPECT_NE(nearest.Err.find("1 pixel of another colour taken as the nearest"), std::string::npos) << nearest.Err;
    // The changed pixel falls back to its former level, so the font is the original again.
    EXPECT_EQ(ReadFile(folder.In("back.aaf")), SampleAafBytes());
}

TEST(CliResavedPixels, InfoShowsTheNoteAndWhatWouldBeWritten) {
    TempFolder folder;
    WriteFile(folder.In("edited.bmp"), ResavedSample(TrueColour()));
    const CliRun run = RunCli(folder, {"--info", folder.In("edited.bmp")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Err.find("note: the sheet was saved again as 24-bit"), std::string::npos) << run.Err;
    // The gaps and the space width show as 0 although the sample has 1, 2 and 5, because this form
    // carries no metrics. Unlike a conversion, --info does not refuse that. The note goes to the
    // error stream, so standard output holds these four lines alone.
    EXPECT_EQ(run.Out, "Max. Height 30\nHorizontal Gap 0\nVertical Gap 0\nSpace Width 0\n");
}

TEST(CliResavedPixels, AMetricsFontThatIsNoFontIsNamed) {
    TempFolder folder;
    WriteFile(folder.In("edited.bmp"), ResavedSample(TrueColour()));
    WriteFile(folder.In("junk.aaf"), Bytes(100, 'j'));
    const CliRun run =
        RunCli(folder, {"--metrics-from", folder.In("junk.aaf"), folder.In("edited.bmp"), folder.In("back.aaf")});
    EXPECT_EQ(run.ExitCode, 1);
    // The error must name the metrics font and not the sheet, which is readable here. The whole
    // text is compared, so no complaint about lost metrics may follow.
    EXPECT_EQ(run.Err, Prefix + folder.In("junk.aaf") + ": Not a Vorlith Font File!\n");
    EXPECT_FALSE(fs::exists(folder.In("back.aaf")));
}

}  // namespace
}  // namespace vorlith::test
