/*
 * Runs the command-line program with --fill-from pointed at TrueType fonts and checks the drawn
 * glyphs, the listing on standard output, the notes and errors on the error stream, and the exit
 * code. One table covers font and sheet as input and output, and another covers the refusals,
 * which must leave the folder as it was. The single tests in between cover named codes, characters
 * the TrueType font lacks, composed accents and a font without a name. Many expectations are exact
 * texts with sizes measured from the DejaVu and Loma fonts, so a change in wording, rendering or
 * font version shows up here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/TranslatorFixture.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

constexpr int SmallA = 0xB9;  // ą in cp1250
constexpr int SmallS = 0x9C;  // ś

// Fixture for the tests without a table; GetParam works only in the parameterised fixtures below,
// so the two kinds are kept in separate suites.
class CliFill : public TranslatorTest {};

// File name extensions without the dot: Input chooses whether the sample is first turned into a
// sheet, Output becomes the ending of the filled file.
struct Direction {
    const char* Input;
    const char* Output;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Direction; without it a failing row would be printed as raw bytes.
void PrintTo(const Direction& row, std::ostream* os) { *os << row.Input << " to " << row.Output; }

class CliFillDirections : public TranslatorTest, public ::testing::WithParamInterface<Direction> {};

// INPUT and OUTPUT each a font or a sheet; the new letters land in OUTPUT and the old stay.
TEST_P(CliFillDirections, FillThePolishLettersAndCoverTheText) {
    std::string input = sample;
    if (std::string(GetParam().Input) == "bmp") {
        input = folder.In("sample.bmp");
        // The sheet is made by the program itself, so a failure here is one of plain conversion
        // and stops the test before the fill is tried.
        ASSERT_EQ(RunCli(folder, {sample, input}).ExitCode, 0);
    }
    const std::string output = folder.In(std::string("filled.") + GetParam().Output);
    const CliRun run = RunCli(folder, {"--fill-from", DejaVuSans, "--encoding", "cp1250", input, output});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The capitals keep their body under their marks: the line grows, and says for which.
    EXPECT_EQ(run.Err.rfind("vorlith-fontconv: " + input + ": note: Max. Height grows from 12 to 14, for Š Ś", 0), 0u)
        << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    // Guards the indexing below and fails if the listing was cut short; with 123 codes filled it
    // is well over 100 lines.
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines[0], "Filled 123 codes from DejaVu Sans Book at 12 px, standing on row 8:");
    EXPECT_EQ(lines[1], "Stems: the font's 1.2 px, DejaVu Sans Book's 1.2 px at 12 px.");
    EXPECT_NE(run.Out.find("\n  code 185 (0xB9) U+0105 ą  7 wide, a + U+0328 rendered alone\n"), std::string::npos)
        << run.Out;

    // Taken from the original sample even when the input was the sheet, so the comparison of H
    // also covers the way through the bitmap.
    const FontModel before = FontAt(sample);
    const FontModel after = FontAt(output);
    EXPECT_EQ(after.Headers['H'].Glyph, before.Headers['H'].Glyph);
    EXPECT_EQ(after.Headers[SmallA].Width, 7);
    // The new small letters are as tall as the grown line: the height is 14 for ą and ś too,
    // although the note names capitals as the reason for the growth.
    EXPECT_EQ(after.Headers[SmallA].Height, 14);
    EXPECT_EQ(after.Headers[SmallS].Height, 14);
    EXPECT_EQ(after.MaxHeight, 14);

    // Runs the program again on the file just written, so the fill is also judged by the program's
    // own coverage check; exit code 0 goes with a text that is fully covered.
    const CliRun coverage = RunCli(folder, {"--coverage", "--encoding", "cp1250", output, Text("pl.txt", PolishText)});
    EXPECT_EQ(coverage.ExitCode, 0) << coverage.Out;
    EXPECT_EQ(coverage.Out, "All 37 characters covered, 67 uses.\n");
}

INSTANTIATE_TEST_SUITE_P(Table, CliFillDirections,
                         ::testing::Values(Direction{"aaf", "aaf"}, Direction{"aaf", "bmp"}, Direction{"bmp", "aaf"},
                                           Direction{"bmp", "bmp"}));

TEST_F(CliFill, NamedCodesAndReplace) {
    const std::string output = folder.In("out.aaf");
    // One code in hexadecimal and one in decimal (72 is H), and an option joined to its value with
    // an equals sign, so all three spellings are parsed here.
    CliRun run = RunCli(folder, {"--fill-from", DejaVuSans, "--codes", "0xB9,72", "--encoding=cp1250", sample, output});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // The whole output is compared: the codes are listed in the order given, 185 before 72, and
    // the kept H is listed but not counted as filled.
    EXPECT_EQ(run.Out,
              "Filled 1 code from DejaVu Sans Book at 12 px, standing on row 8:\n"
              "Stems: the font's 1.2 px, DejaVu Sans Book's 1.2 px at 12 px.\n"
              "Widths: the font's letters are as wide as DejaVu Sans Book's.\n"
              "  code 185 (0xB9) U+0105 ą  7 wide, a + U+0328 rendered alone\n"
              "  code 72 (0x48) U+0048 H  kept: it is not empty (--replace redraws it)\n");
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + sample +
                           ": note: 1 code was kept, as its glyph is not empty; --replace "
                           "redraws it.\n");
    EXPECT_EQ(FontAt(output).Headers['H'].Glyph, FontAt(sample).Headers['H'].Glyph);

    // --size and --baseline override the 12 px and row 8 that the run above worked out by itself;
    // --replace is what lets the glyph of H change.
    run = RunCli(folder, {"--fill-from", DejaVuSans, "--codes", "72", "--replace", "--size", "14", "--baseline", "9",
                          sample, folder.In("out2.aaf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Lines(run.Out).at(0), "Filled 1 code from DejaVu Sans Book at 14 px, standing on row 9:");
    EXPECT_NE(FontAt(folder.In("out2.aaf")).Headers['H'].Glyph, FontAt(sample).Headers['H'].Glyph);
}

// DejaVu Sans has no Thai: the Thai letter is named, the Latin ones are still drawn.
TEST_F(CliFill, ACharacterTheTrueTypeFontLacksIsNamedAndTheOthersFilled) {
    const std::string output = folder.In("out.bmp");
    const CliRun run = RunCli(folder, {"--fill-from", DejaVuSans, "--encoding", "cp874", "--codes", "65-66,0xA1",
                                       "--replace", sample, output});
    // One missing character is enough for exit code 1, but the output is still written with the
    // others, as the checks below show.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + DejaVuSans +
                           ": Character not in the TrueType font!\n"
                           "code 161 (0xA1) U+0E01 ก was left as it was.\n");
    EXPECT_EQ(Lines(run.Out).size(), 5u);
    ASSERT_TRUE(fs::exists(output));
    EXPECT_NE(FontAt(output).Headers['A'].Glyph, FontAt(sample).Headers['A'].Glyph);
    // The width stays 0, so the missing letter left an empty code and no placeholder glyph.
    EXPECT_EQ(FontAt(output).Headers[0xA1].Width, 0);
}

// DejaVu Sans has no Thai: one sentence says so, and --verbose adds a line for each letter. A
// Thai font fills them, its combining vowels too, each a glyph of its own.
TEST_F(CliFill, AFontWithoutTheScriptIsNamedOnceAndAThaiFontFillsIt) {
    CliRun run = RunCli(folder, {"--fill-from", DejaVuSans, "--encoding", "cp874", sample, folder.In("a.aaf")});
    EXPECT_EQ(run.ExitCode, 1);
    const std::vector<std::string> lines = Lines(run.Err);
    // An assertion, not an expectation, because the next checks index both lines.
    ASSERT_EQ(lines.size(), 2u) << run.Err;
    EXPECT_EQ(lines[0], "vorlith-fontconv: " + DejaVuSans + ": Characters not in the TrueType font!");
    EXPECT_EQ(lines[1],
              "DejaVu Sans Book has none of the 86 Thai characters asked for; choose a font that covers Thai.");

    run = RunCli(folder, {"--fill-from", DejaVuSans, "--verbose", "--encoding", "cp874", sample, folder.In("b.aaf")});
    // The two lines from the run without --verbose and two more for each of the 86 letters: 2 +
    // 172 = 174.
    EXPECT_EQ(Lines(run.Err).size(), 2u + 2 * 86);

    // Loma lacks only the euro sign.
    run = RunCli(folder, {"--fill-from", LomaThai, "--encoding", "cp874", sample, folder.In("thai.aaf")});
    EXPECT_EQ(run.ExitCode, 1);
    // At 12 pixels some Thai letters that differ by a small stroke come out all but alike: said.
    EXPECT_NE(run.Err.find(": note: ช looks like ซ: redraw one of them"), std::string::npos) << run.Err;
    // The error about the euro sign has to come last, after the notes on letters that look alike,
    // so it is matched at the end of the text.
    EXPECT_TRUE(
        run.Err.ends_with("vorlith-fontconv: " + LomaThai +
                          ": Character not in the TrueType font!\ncode 128 (0x80) U+20AC € was left as it was.\n"))
        << run.Err;
    EXPECT_NE(run.Out.find("U+0E01 ก"), std::string::npos) << run.Out;
    EXPECT_GT(FontAt(folder.In("thai.aaf")).Headers[0xA1].Width, 0);
}

// --compose no renders whole letters; the listing says how each was made.
TEST_F(CliFill, ComposeNoRendersWholeLetters) {
    // Code 0xD5 is Ő in cp1250. By default the accent is drawn above a separate O, and the line
    // grows from 12 to 14 rows to hold both.
    CliRun run = RunCli(
        folder, {"--fill-from", DejaVuSans, "--encoding", "cp1250", "--codes", "0xD5", sample, folder.In("a.aaf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("U+0150 Ő  7 wide, O + U+030B drawn, 1 row of the letter dropped"), std::string::npos)
        << run.Out;
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + sample +
                           ": note: Max. Height grows from 12 to 14, for Ő, so the game's lines move apart (--accents "
                           "fit keeps the line and shortens the letters).\n");
    EXPECT_EQ(FontAt(folder.In("a.aaf")).MaxHeight, 14);
    // Rendered whole, the letter is fitted to the line, which keeps its height.
    run = RunCli(folder, {"--fill-from", DejaVuSans, "--encoding", "cp1250", "--codes", "0xD5", "--compose", "no",
                          sample, folder.In("b.aaf")});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("U+0150 Ő  9 wide, rendered at 86% of its height"), std::string::npos) << run.Out;
    // As the line does not grow, there is no note to print and the error stream stays empty.
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(FontAt(folder.In("b.aaf")).MaxHeight, 12);
}

// One refused command line with what it must print. The single letters in Args and Subject are
// exchanged for real paths by Expand when the test runs, as the test's folder does not exist yet
// when the table is built. Exit comes last with a default, so a row can leave it out.
struct FillRefusal {
    const char* Name;
    std::vector<std::string> Args;  // "S" the sample, "O" the output, "T" DejaVu, "X" a text file
    const char* Subject;
    std::string Message;
    std::string Detail;  // empty: any
    int Exit = 1;        // 2 for a command line that is refused before anything is read
};

void PrintTo(const FillRefusal& row, std::ostream* os) { *os << row.Name; }

class CliFillRefusal : public TranslatorTest, public ::testing::WithParamInterface<FillRefusal> {};

TEST_P(CliFillRefusal, WritesNothing) {
    const std::string output = folder.In("out.bmp");
    const std::string notAFont = Text("not-a-font.ttf", "This is no font at all.\n");
    // The output exists beforehand with known bytes, so the test can tell a file left alone from
    // one truncated or rewritten.
    WriteFile(output, {'o', 'l', 'd'});
    const Bytes font = ReadFile(sample);
    const StandIns standIns = {{"S", sample}, {"O", output}, {"T", DejaVuSans}, {"X", notAFont}};
    const CliRun run = RunCli(folder, Expand(GetParam().Args, standIns));
    EXPECT_EQ(run.ExitCode, GetParam().Exit);
    EXPECT_EQ(run.Out, "");
    const std::vector<std::string> lines = Lines(run.Err);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], "vorlith-fontconv: " + Expand(GetParam().Subject, standIns) + ": " + GetParam().Message);
    // With a Detail the error is exactly two lines; without one only the first line is checked,
    // and more may follow.
    if (!GetParam().Detail.empty()) {
        ASSERT_EQ(lines.size(), 2u) << run.Err;
        EXPECT_EQ(lines[1], GetParam().Detail);
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(ReadFile(output), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(ReadFile(sample), font);
    // The three names are the files set up before the run, so a leftover temporary file or a new
    // out.png would fail here.
    std::vector<std::string> listing = Listing(folder.Work());
    EXPECT_EQ(listing, (std::vector<std::string>{"not-a-font.ttf", "out.bmp", "sample.aaf"}));
}

// The last argument turns Name into part of the test's name, so names must be unique and hold only
// letters, digits and underscores. OutputIsTheTrueTypeFont passes the file with the bytes "old" as
// the font and still expects the message about the output, so that check has to come before the
// font is parsed. BaselineBelowTheLine uses 12, the first row outside a line of rows 0 to 11.
INSTANTIATE_TEST_SUITE_P(
    Table, CliFillRefusal,
    ::testing::Values(
        FillRefusal{"NotATrueTypeFont", {"--fill-from", "X", "S", "O"}, "X", "Not a TrueType font!", ""},
        FillRefusal{"TrueTypeFontMissing",
                    {"--fill-from", "missing.ttf", "S", "O"},
                    "missing.ttf",
                    "Cannot read the TrueType font!",
                    ""},
        FillRefusal{"TooWide",
                    // Made as narrow as the font's letters allow, half of DejaVu's, A is still too wide.
                    {"--fill-from", "T", "--size", "120", "--weight", "0", "--codes", "65,87", "--replace", "S", "O"},
                    "T",
                    "New glyph larger than 30 x 30!",
                    "Character 65 (U+0041 A) would be 41 x 12; a cell holds 30 x 30."},
        FillRefusal{"BaselineBelowTheLine",
                    {"--fill-from", "T", "--baseline", "12", "S", "O"},
                    "S",
                    "Cannot fit new glyphs to this font!",
                    "Baseline row 12 is not in the line of 12 rows (0 to 11)."},
        FillRefusal{"UndefinedCode",
                    {"--fill-from", "T", "--encoding", "cp1250", "--codes", "0x81", "S", "O"},
                    "S",
                    "Code is no character of the code page!",
                    "Code 129 is no printable character in cp1250."},
        FillRefusal{"TheSpace",
                    {"--fill-from", "T", "--codes", "32", "S", "O"},
                    "S",
                    "Code is no character of the code page!",
                    ""},
        FillRefusal{"OutputIsTheInput", {"--fill-from", "T", "S", "S"}, "S", "Output is the input file!", ""},
        FillRefusal{"OutputIsTheTrueTypeFont", {"--fill-from", "O", "S", "O"}, "O", "Output is the input file!", ""},
        FillRefusal{"OutputOfUnknownType",
                    {"--fill-from", "T", "S", "out.png"},
                    "out.png",
                    "Output file must end in .aaf or .bmp!",
                    "",
                    2},
        FillRefusal{
            "InputMissing", {"--fill-from", "T", "missing.aaf", "O"}, "missing.aaf", "Not a Vorlith Font File!", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// DejaVu Sans with its name table's tag changed, so that the font names itself nothing: the
// listing names it by its file.
TEST_F(CliFill, AFontWithoutANameIsNamedByItsFile) {
    Bytes font = ReadFile(DejaVuSans);
    // A TrueType file holds its number of tables as a big-endian word at byte 4.
    const std::size_t tables = (std::size_t{font.at(4)} << 8) | font.at(5);
    for (std::size_t i = 0; i < tables; ++i) {
        // The table records follow the 12-byte header, 16 bytes each, and start with a four-letter
        // tag: record 2 begins at 12 + 32 = 44.
        const std::size_t at = 12 + 16 * i;
        if (std::string(font.begin() + static_cast<std::ptrdiff_t>(at),
                        font.begin() + static_cast<std::ptrdiff_t>(at) + 4) == "name") {
            // Turns the tag "name" into "nama". No byte moves, so the offsets of the other tables
            // stay right.
            font[at + 3] = 'a';
        }
    }
    WriteFile(folder.In("nameless.ttf"), font);
    const CliRun run = RunCli(folder, {"--fill-from", folder.In("nameless.ttf"), "--codes", "0xB9", "--encoding",
                                       "cp1250", sample, folder.In("filled.aaf")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Lines(run.Out).at(0), "Filled 1 code from nameless.ttf at 12 px, standing on row 8:");
}

}  // namespace
}  // namespace vorlith::test
