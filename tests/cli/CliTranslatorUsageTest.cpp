/*
 * Runs the command-line program with arguments it must refuse and checks how it refuses them. Each
 * table row gives the arguments and a fragment of the expected message. The fixture makes a fresh
 * folder with a sample font, Expand puts real paths in place of the short names, and a single
 * parameterised test body judges the exit code, both outputs and the folder. Two tables feed that
 * body, and a plain test at the end looks through the help text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/TranslatorFixture.h"

namespace vorlith::test {
namespace {

struct UsageCase {
    const char* Name;
    std::vector<std::string> Args;  // "S" stands for the sample font, "T" for a text file
    const char* Mentions;
};

// GoogleTest finds this overload through the argument's namespace and shows the row's name when a
// case fails, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const UsageCase& row, std::ostream* os) { *os << row.Name; }

// WithParamInterface is mixed in, rather than deriving from TestWithParam, because TranslatorTest
// already brings the testing::Test base and a second one would make it ambiguous.
class CliTranslatorUsage : public TranslatorTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliTranslatorUsage, IsExitTwoWithAHintAndWritesNothing) {
    const std::string text = Text("t.txt", "text");
    // Only an argument that is exactly "S" or "T" is replaced, so the "a" given to --text or a
    // name such as "out.bmp" reaches the program as written.
    const CliRun run = RunCli(folder, Expand(GetParam().Args, {{"S", sample}, {"T", text}}));
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    const std::vector<std::string> lines = Lines(run.Err);
    // This has to be an ASSERT, since the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u) << run.Err;
    // With a start position of 0, rfind can match only at the very beginning, so this is a test
    // for the prefix.
    EXPECT_EQ(lines[0].rfind("vorlith-fontconv: ", 0), 0u);
    EXPECT_NE(lines[0].find(GetParam().Mentions), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Try 'vorlith-fontconv --help' for more information.");
    // The two files the test made itself are all that may be there. A p.png, out.bmp or out.aaf
    // left by a refused run would show up as an extra name.
    EXPECT_EQ(Listing(folder.Work()), (std::vector<std::string>{"sample.aaf", "t.txt"}));
}

// Numeric limits are tried just outside the range: --scale takes 1 to 16, so the rows give 0 and
// 17. The lambda turns Name into part of the test's name, so a new row needs a name of letters and
// digits that is unique in its table.
INSTANTIATE_TEST_SUITE_P(
    Table, CliTranslatorUsage,
    ::testing::Values(
        UsageCase{"CoverageWithoutText", {"--coverage", "S"}, "TEXT"},
        UsageCase{"CoverageWithoutFiles", {"--coverage"}, "FONT"},
        UsageCase{"EncodingUnknown", {"--coverage", "--encoding", "utf-8", "S", "T"}, "'utf-8'"},
        UsageCase{"EncodingNotListed", {"--coverage", "--encoding=koi8-r", "S", "T"}, "cp1250 to cp1258"},
        UsageCase{"EncodingAlone", {"--encoding", "cp1250", "S", "out.bmp"}, "--encoding goes only with"},
        UsageCase{"EncodingWithoutValue", {"--coverage", "S", "T", "--encoding"}, "'--encoding' needs a value"},
        UsageCase{"TwoModes", {"--coverage", "--preview", "p.png", "S", "T"}, "do not go together"},
        UsageCase{"CoverageInABatch", {"--coverage", "-d", ".", "S", "T"}, "-d"},
        UsageCase{"CoverageWithInfo", {"--info", "--coverage", "S", "T"}, "--info"},
        UsageCase{"PreviewTwoFonts", {"--preview", "p.png", "S", "S"}, "exactly one FONT"},
        UsageCase{"PreviewNoFont", {"--preview", "p.png"}, "exactly one FONT"},
        UsageCase{"PreviewEmptyName", {"--preview=", "S"}, "'--preview' needs a value"},
        UsageCase{"ScaleZero", {"--preview", "p.png", "--scale", "0", "S"}, "from 1 to 16"},
        UsageCase{"Scale17", {"--preview", "p.png", "--scale=17", "S"}, "'17'"},
        UsageCase{"AlignMiddle", {"--preview", "p.png", "--align", "middle", "S"}, "'middle'"},
        UsageCase{
            "TextAndTextFile", {"--preview", "p.png", "--text", "a", "--text-file", "T", "S"}, "do not go together"},
        UsageCase{"TextWithoutPreview", {"--text", "a", "S", "out.bmp"}, "--text goes only with --preview"},
        UsageCase{"ScaleWithCoverage", {"--coverage", "--scale", "2", "S", "T"}, "--scale goes only with --preview"},
        UsageCase{"ReplaceWithoutFill", {"--replace", "S", "out.bmp"}, "--replace goes only with --fill-from"},
        UsageCase{
            "CodesWithPreview", {"--preview", "p.png", "--codes", "65", "S"}, "--codes goes only with --fill-from"},
        UsageCase{"SizeWithoutFill", {"--size", "12", "S", "out.aaf"}, "--size goes only with --fill-from"}),
    [](const auto& info) { return std::string(info.param.Name); });

// No x.ttf is made in the folder, yet the expected messages speak of the arguments, so these must
// be judged before the font file is missed. Code 256 is one past the last code, 255, and baseline
// 30 one past the limit of 29.
INSTANTIATE_TEST_SUITE_P(
    FillFrom, CliTranslatorUsage,
    ::testing::Values(
        UsageCase{"FillOneFile", {"--fill-from", "x.ttf", "S"}, "INPUT and OUTPUT"},
        UsageCase{"FillThreeFiles", {"--fill-from", "x.ttf", "S", "a.aaf", "b.aaf"}, "one INPUT and one OUTPUT"},
        UsageCase{"CodeTooHigh", {"--fill-from", "x.ttf", "--codes", "256", "S", "out.aaf"}, "'256'"},
        UsageCase{
            "CodeRangeBackwards", {"--fill-from", "x.ttf", "--codes", "0xC0-0xA0", "S", "out.aaf"}, "'0xC0-0xA0'"},
        UsageCase{"CodesEmptyItem", {"--fill-from", "x.ttf", "--codes", "65,,66", "S", "out.aaf"}, "'65,,66'"},
        UsageCase{"CodesWord", {"--fill-from", "x.ttf", "--codes", "AB", "S", "out.aaf"}, "'AB'"},
        UsageCase{"SizeOne", {"--fill-from", "x.ttf", "--size", "1", "S", "out.aaf"}, "from 2 to 255"},
        UsageCase{"Baseline30", {"--fill-from", "x.ttf", "--baseline", "30", "S", "out.aaf"}, "from 0 to 29"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TranslatorTest, HelpNamesTheTranslatorsTools) {
    const CliRun run = RunCli(folder, {"--help"});
    EXPECT_EQ(run.ExitCode, 0);
    // The last entry is no option but a phrase from the explanations. EXPECT in the loop lets one
    // run report all the strings that are missing.
    for (const char* option : {"--coverage", "--preview OUT.png", "--encoding E", "--text-file F", "--scale N",
                               "--align top|bottom", "--fill-from F.ttf", "on the line's bottom"}) {
        EXPECT_NE(run.Out.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace vorlith::test
