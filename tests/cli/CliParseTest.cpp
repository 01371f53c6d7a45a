// The command line's parser in-process: each row an argument list and what it must give, a mode
// with its files or the usage error (exit 2) that the program prints.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CodeList.h"

namespace vorlith {
namespace {

// Rows fill these fields by position and may stop early, since the fields after Mode have
// defaults. A mode row ends with its files, while an error row passes {} for Inputs and Output to
// reach Error. In an error row those two are not compared.
struct ParseCase {
    const char* Name;
    std::vector<std::string> Args;
    std::optional<CliMode> Mode;  // empty: a usage error
    // An empty list here is still an expectation when Mode is set. The Help row gives the file "a"
    // and leaves this empty, so the parser must not keep "a" as an input. In the same way the
    // Batch row leaves Output empty, so the folder after -d must not turn up there.
    std::vector<std::string> Inputs = {};
    std::string Output = {};
    std::string Error = {};  // the usage error, whole
    // Compared even when the row leaves it out, so such a row also says that the usage error comes
    // without a detail.
    std::string Detail = {};
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// ParseCase. Without it a failing row would be shown as a dump of the object's bytes.
void PrintTo(const ParseCase& row, std::ostream* os) { *os << row.Name; }

// Empty on purpose: it only gives the one test body below a suite name that the three tables can
// share. Each table needs its own prefix, and the row names must be unique within a table because
// they become test names.
class ParseCommandLineTable : public ::testing::TestWithParam<ParseCase> {};

// Mode decides which half runs. An error row must give no options at all and the exact two texts;
// a mode row must give options whose mode, inputs and output all match.
TEST_P(ParseCommandLineTable, GivesTheModeOrTheUsageError) {
    const ParseCase& row = GetParam();
    const ParsedCommandLine parsed = ParseCommandLine(row.Args);
    if (!row.Mode) {
        ASSERT_FALSE(parsed.Options.has_value());
        EXPECT_EQ(parsed.UsageError, row.Error);
        EXPECT_EQ(parsed.UsageDetail, row.Detail);
        return;
    }
    // An ASSERT, because the lines below dereference the optional; going on without a value would
    // be undefined behaviour. The usage error is printed to show why a good command line was
    // refused.
    ASSERT_TRUE(parsed.Options.has_value()) << parsed.UsageError;
    EXPECT_EQ(parsed.Options->Mode, *row.Mode);
    EXPECT_EQ(parsed.Options->Inputs, row.Inputs);
    EXPECT_EQ(parsed.Options->Output, row.Output);
}

// The input's type picks the detail: a.aaf leads to SheetDetail, a.BMP to FontDetail.
// CliOnePathTest.cpp expects the same sentences on the program's error output, so a change of
// wording has to be made in both files.
const std::string SheetDetail = "The input is a font, so the output is a glyph sheet: a BMP picture, named *.bmp.";
const std::string FontDetail = "The input is a glyph sheet, so the output is a Vorlith font, named *.aaf for the game.";
const std::string PngDetail = "A preview is a PNG picture, named *.png.";

// Without -d the last name is the output; with it every name is an input, so b.bmp moves from
// Output to Inputs in the Batch row. After "--" a name may begin with a dash. Help and Version ask
// for no files and do not clash with another mode, but an unknown option in front of --help is
// still an error. An empty --text is a value like any other.
INSTANTIATE_TEST_SUITE_P(
    Modes, ParseCommandLineTable,
    ::testing::Values(
        ParseCase{"Convert", {"a.aaf", "b.bmp"}, CliMode::Convert, {"a.aaf"}, "b.bmp"},
        ParseCase{"ConvertUpperCase", {"A.AAF", "B.BmP"}, CliMode::Convert, {"A.AAF"}, "B.BmP"},
        ParseCase{"ConvertBack", {"--space-width=5", "a.bmp", "b.aaf"}, CliMode::Convert, {"a.bmp"}, "b.aaf"},
        ParseCase{"OptionsAfterTheFiles", {"a.aaf", "b.bmp", "--low", "#102030"}, CliMode::Convert, {"a.aaf"}, "b.bmp"},
        ParseCase{"DashDashEndsOptions", {"--", "-a.aaf", "b.bmp"}, CliMode::Convert, {"-a.aaf"}, "b.bmp"},
        ParseCase{"UnknownInputTypeIsLeftToTheLoad", {"a.txt", "b.bmp"}, CliMode::Convert, {"a.txt"}, "b.bmp"},
        ParseCase{"Batch", {"-d", "out", "a.aaf", "b.bmp"}, CliMode::Batch, {"a.aaf", "b.bmp"}},
        ParseCase{"Info", {"--info", "--metrics-from", "m.aaf", "a.bmp"}, CliMode::Info, {"a.bmp"}},
        ParseCase{"Coverage",
                  {"--coverage", "--encoding", "CP1250", "f.aaf", "t1", "t2"},
                  CliMode::Coverage,
                  {"f.aaf", "t1", "t2"}},
        ParseCase{"Preview",
                  {"--preview", "p.PNG", "--text", "", "--nearest", "f.bmp"},
                  CliMode::Preview,
                  {"f.bmp"},
                  "p.PNG"},
        ParseCase{
            "UnknownOptionComesBeforeHelp", {"--bogus", "--help"}, std::nullopt, {}, {}, "unknown option '--bogus'"},
        ParseCase{"Help", {"a", "-h"}, CliMode::Help}, ParseCase{"Version", {"--version", "--info"}, CliMode::Version}),
    [](const auto& info) { return std::string(info.param.Name); });

// Apart from the fault it is named for, a row is kept plausible, so that another check does not
// answer first. Bad values are quoted as typed, which keeps a stray space visible, as in ' 1' and
// '00FF0 '. The long --scale number has 20 digits and does not fit even 64 bits, yet must give the
// ordinary range message. The code 0x100 is 256, one past the last code.
INSTANTIATE_TEST_SUITE_P(
    UsageErrors, ParseCommandLineTable,
    ::testing::Values(
        ParseCase{"NoFiles", {}, std::nullopt, {}, {}, "missing INPUT and OUTPUT"},
        ParseCase{"ThreeFiles",
                  {"a.aaf", "b.bmp", "c.bmp"},
                  std::nullopt,
                  {},
                  {},
                  "too many files; to convert several, name a folder with -d DIR"},
        ParseCase{"FlagWithAValue",
                  {"--nearest=1", "a.aaf", "b.bmp"},
                  std::nullopt,
                  {},
                  {},
                  "option '--nearest' takes no value"},
        ParseCase{"NumberWithSign",
                  {"--horz-gap", "+1", "a.aaf", "b.bmp"},
                  std::nullopt,
                  {},
                  {},
                  "option '--horz-gap' wants a number from 0 to 30, not '+1'"},
        ParseCase{"NumberWithSpace",
                  {"--horz-gap", " 1", "a.aaf", "b.bmp"},
                  std::nullopt,
                  {},
                  {},
                  "option '--horz-gap' wants a number from 0 to 30, not ' 1'"},
        ParseCase{"NumberPastInt",
                  {"--scale", "99999999999999999999", "--preview", "p.png", "f.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "option '--scale' wants a number from 1 to 16, not '99999999999999999999'"},
        ParseCase{"ColourWithSpace",
                  {"--high", "00FF0 ", "a.aaf", "b.bmp"},
                  std::nullopt,
                  {},
                  {},
                  "option '--high' wants a colour RRGGBB, not '00FF0 '"},
        ParseCase{"CodeListHexTooLong",
                  {"--fill-from", "x.ttf", "--codes", "0x100", "a.aaf", "b.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "option '--codes' wants codes 0 to 255 or characters such as 185,0xB9,160-175,ő,U+0151, not '0x100'"},
        ParseCase{"AccentsNotAChoice",
                  {"--fill-from", "x.ttf", "--accents", "up", "a.aaf", "b.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "option '--accents' wants 'fit', 'rise' or 'cut', not 'up'"},
        ParseCase{"ComposeNotAChoice",
                  {"--fill-from", "x.ttf", "--compose", "off", "a.aaf", "b.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "option '--compose' wants 'yes' or 'no', not 'off'"},
        ParseCase{"WeightPastItsRange",
                  {"--fill-from", "x.ttf", "--weight", "-2.5", "a.aaf", "b.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "option '--weight' wants a number from -2 to 8 (pixels, such as 0.5), not '-2.5'"},
        ParseCase{"WeightNotANumber",
                  {"--fill-from", "x.ttf", "--weight", "1e1", "a.aaf", "b.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "option '--weight' wants a number from -2 to 8 (pixels, such as 0.5), not '1e1'"},
        ParseCase{"WeightOnlyWithFill",
                  {"--weight", "1", "a.aaf", "b.bmp"},
                  std::nullopt,
                  {},
                  {},
                  "--weight goes only with --fill-from"},
        ParseCase{
            "TwoModes", {"--info", "-d", "out", "a.aaf"}, std::nullopt, {}, {}, "--info and -d do not go together"},
        ParseCase{"PreviewAndFill",
                  {"--preview", "p.png", "--fill-from", "x.ttf", "a.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "--preview and --fill-from do not go together"},
        ParseCase{"EncodingWithAConversion",
                  {"--encoding", "cp1250", "a.aaf", "b.bmp"},
                  std::nullopt,
                  {},
                  {},
                  "--encoding goes only with --coverage, --preview, --fill-from, --encode or --decode"},
        ParseCase{"EncodeWithoutItsOutput",
                  {"--encode", "t.txt", "--encoding", "cp1250"},
                  std::nullopt,
                  {},
                  {},
                  "--encode needs -o OUT, the file to write"},
        ParseCase{"MakeTableOnAnUnknownBase",
                  {"--make-table", "t.tbl", "a.txt", "-o", "b.tbl"},
                  std::nullopt,
                  {},
                  {},
                  "option '--make-table' wants one of cp874, cp1250 to cp1258, iso-8859-1, -2, -5 and -15 or a table "
                  "file, not 't.tbl'"},
        ParseCase{"ScaleWithInfo",
                  {"--info", "--scale", "2", "a.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "--scale goes only with --preview"},
        ParseCase{"TextAndTextFile",
                  {"--preview", "p.png", "--text", "a", "--text-file", "t", "f.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "--text and --text-file do not go together"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Outputs named for another kind of file: refused before anything is read, naming the extension.
INSTANTIATE_TEST_SUITE_P(
    OutputNames, ParseCommandLineTable,
    ::testing::Values(
        ParseCase{"SheetNamedAsAFont",
                  {"a.aaf", "b.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "b.aaf: Output file must end in .bmp!",
                  SheetDetail},
        ParseCase{"FontNamedAsASheet",
                  {"a.BMP", "b.bmp"},
                  std::nullopt,
                  {},
                  {},
                  "b.bmp: Output file must end in .aaf!",
                  FontDetail},
        ParseCase{
            "SheetWithoutType", {"a.aaf", "b"}, std::nullopt, {}, {}, "b: Output file must end in .bmp!", SheetDetail},
        ParseCase{"PreviewOverAFont",
                  {"--preview", "other.aaf", "--text", "hi", "s.aaf"},
                  std::nullopt,
                  {},
                  {},
                  "other.aaf: Output file must end in .png!",
                  PngDetail},
        ParseCase{"FillIntoAPicture",
                  {"--fill-from", "x.ttf", "a.aaf", "b.png"},
                  std::nullopt,
                  {},
                  {},
                  "b.png: Output file must end in .aaf or .bmp!",
                  "The output's name says what it becomes: a Vorlith font (*.aaf) or a glyph sheet (*.bmp)."}),
    [](const auto& info) { return std::string(info.param.Name); });

// Mixes both ways to give a value, "--high=FFD700" and "--space-width 30", and a colour with and
// without '#'. The bytes within each colour differ, so swapped channels would show.
TEST(ParseCommandLine, StoresEachOptionsValue) {
    const ParsedCommandLine parsed =
        ParseCommandLine({"--low", "#0A0B0C", "--high=FFD700", "--space-width", "30", "--horz-gap=0", "--vert-gap", "7",
                          "--nearest", "--metrics-from", "m.aaf", "a.bmp", "b.aaf"});
    ASSERT_TRUE(parsed.Options.has_value()) << parsed.UsageError;
    // A reference into `parsed`, valid only as long as that object lives.
    const CliOptions& o = *parsed.Options;
    EXPECT_EQ(o.LowColor, MakeColor(0x0A, 0x0B, 0x0C));
    EXPECT_EQ(o.HighColor, MakeColor(0xFF, 0xD7, 0x00));
    // 30 and the 0 below are the two ends of the range that the usage errors state for --horz-gap;
    // both ends are allowed.
    EXPECT_EQ(o.SpaceWidth, 30);
    EXPECT_EQ(o.HorzGap, 0);
    EXPECT_EQ(o.VertGap, 7);
    EXPECT_TRUE(o.Nearest);
    EXPECT_EQ(o.MetricsFrom, "m.aaf");
}

// Takes the text, then the lowest and the highest number allowed, and gives an empty optional for
// everything else. "030" is 30: a leading zero does not make it octal, which would give 24.
TEST(ParseNumber, TakesPlainDigitsInRangeOnly) {
    EXPECT_EQ(ParseNumber("0", 0, 30), 0);
    EXPECT_EQ(ParseNumber("030", 0, 30), 30);
    // "31" is one past the range, and "1 " checks that the whole text must be used up.
    // "4294967297" is 2^32 + 1: cut to 32 bits it would become 1 and pass as in range.
    for (const char* text : {"", "31", "-1", "+1", "1e1", "0x1", "1 ", "4294967297"}) {
        EXPECT_FALSE(ParseNumber(text, 0, 30).has_value()) << text;
    }
}

// An item holds a first code, a last code and a character. A single code is a range of one, so
// "185" gives 185 to 185. The items keep the order and the repeats of the text.
TEST(ParseCodeList, TakesDecimalHexRangesAndCharactersAsGiven) {
    // 0xB9 is 185, so the first two items are equal and both stay. The range mixes bases: 0xa0-162
    // is 160 to 162. The last item is code 0, told from a character only by its empty third field.
    EXPECT_EQ(ParseCodeList("185,0xB9,0xa0-162,0"),
              (std::vector<CodeListItem>{{185, 185, {}}, {185, 185, {}}, {160, 162, {}}, {0, 0, {}}}));
    // Characters leave both codes at 0. A lone '-' is the character, not an unfinished range, and
    // 'A' is a character while '5' is the code 5, not the digit's U+0035. "ő" and "U+0151" give
    // the same item, and the 'u' may be small.
    EXPECT_EQ(
        ParseCodeList("ő,U+0151,u+00e9,-,A,5"),
        (std::vector<CodeListItem>{{0, 0, U'ő'}, {0, 0, U'ő'}, {0, 0, U'é'}, {0, 0, U'-'}, {0, 0, U'A'}, {5, 5, {}}}));
    // A code point above U+FFFF must come through whole, not cut to 16 bits.
    EXPECT_EQ(ParseCodeList("U+1F600"), (std::vector<CodeListItem>{{0, 0, U'\U0001F600'}}));
    // One bad item refuses the whole list, as the empty one in "1,,2" does. "5-4" runs backwards,
    // "AB" is two characters in one item, and characters cannot form a range. U+D800 is a
    // surrogate and U+110000 lies past the last code point, U+10FFFF. "\xC5" is the first byte of
    // a two-byte UTF-8 character with the second one missing.
    for (const char* text : {"", "256", "0x1G", "5-4", "1,,2", "-1", "0x", "AB", "U+", "U+D800", "U+110000", "ő-ű",
                             "65-ő", "\xC5", "U+0151x"}) {
        EXPECT_FALSE(ParseCodeList(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace vorlith
