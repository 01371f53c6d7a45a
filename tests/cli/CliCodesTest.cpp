/*
 * Fills a font from DejaVu Sans for a list of codes and checks which codes the program settled on.
 * Each case gives the options, and the test compares the exit code, the whole error output and the
 * codes named in the listing. A case that names no filled codes stands for a refusal, which must
 * print no listing and leave no output file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/TranslatorFixture.h"

namespace vorlith::test {
namespace {

struct CodesCase {
    const char* Name;
    std::vector<std::string> Codes;  // --codes and --encoding as given
    int Exit;
    std::string Err;
    std::vector<std::string> Filled;  // the codes the listing names; none when nothing is written
};

// GoogleTest prints a failing case through this, by its name alone.
void PrintTo(const CodesCase& row, std::ostream* os) { *os << row.Name; }

// TranslatorTest is already a fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class CliCodes : public TranslatorTest, public ::testing::WithParamInterface<CodesCase> {};

// The codes named by number, range or character, in the --encoding.
TEST_P(CliCodes, AreResolvedInTheCodePage) {
    const std::string output = folder.In("out.aaf");
    std::vector<std::string> args = {"--fill-from", DejaVuSans, "--replace"};
    // The case's options go in before the two file names, which must stay last, the input ahead of
    // the output.
    args.insert(args.end(), GetParam().Codes.begin(), GetParam().Codes.end());
    args.insert(args.end(), {sample, output});
    const CliRun run = RunCli(folder, args);
    EXPECT_EQ(run.ExitCode, GetParam().Exit) << run.Err;
    EXPECT_EQ(run.Err, GetParam().Err);
    if (GetParam().Filled.empty()) {
        EXPECT_EQ(run.Out, "");
        EXPECT_FALSE(std::filesystem::exists(output));
        return;
    }
    std::vector<std::string> filled;
    for (const std::string& line : Lines(run.Out)) {
        if (line.rfind("  code ", 0) == 0) {
            // Keeps the text from after the indent to the next double space. For "  code 33 (0x21)
            // U+0021 !  ..." the double space is found at 25, so 23 characters from position 2
            // give "code 33 (0x21) U+0021 !". With no double space the count is huge and substr
            // stops at the line's end.
            filled.push_back(line.substr(2, line.find("  ", 2) - 2));
        }
    }
    // Order counts as well as content, so the codes must be listed just as the case has them.
    EXPECT_EQ(filled, GetParam().Filled) << run.Out;
}

// The notes on skipped codes go to the error output although the run succeeds with 0: of the ten
// codes 128-137, three are skipped and seven filled. The list "ű,U+00F3,0xF5" comes back as 243,
// 245, 251, in code order and not as typed; U+00F3 names a character, while 0xF5 names code 245,
// which is ő in cp1250. Cases without --encoding are resolved in cp1252, as the refusal of ő
// shows.
INSTANTIATE_TEST_SUITE_P(
    Table, CliCodes,
    ::testing::Values(
        CodesCase{"ARangeSkipsWhatTheCodePageLeavesOut",
                  {"--encoding", "cp1250", "--codes", "128-137"},
                  0,
                  "vorlith-fontconv: --codes: note: skipped 3 codes of 128-137 that cp1250 does not define: 129, 131, "
                  "136\n",
                  {"code 128 (0x80) U+20AC €", "code 130 (0x82) U+201A ‚", "code 132 (0x84) U+201E „",
                   "code 133 (0x85) U+2026 …", "code 134 (0x86) U+2020 †", "code 135 (0x87) U+2021 ‡",
                   "code 137 (0x89) U+2030 ‰"}},
        CodesCase{"ARangeSkipsControlsAndTheSpace",
                  {"--codes", "30-34"},
                  0,
                  "vorlith-fontconv: --codes: note: skipped 3 codes of 30-34 that are control characters or the "
                  "space: 30, 31, 32\n",
                  {"code 33 (0x21) U+0021 !", "code 34 (0x22) U+0022 \""}},
        CodesCase{"CharactersAsThemselvesAndByNumber",
                  {"--encoding", "cp1250", "--codes", "ű,U+00F3,0xF5"},
                  0,
                  "",
                  {"code 243 (0xF3) U+00F3 ó", "code 245 (0xF5) U+0151 ő", "code 251 (0xFB) U+0171 ű"}},
        CodesCase{"ACharacterNotInTheCodePage",
                  {"--codes", "a,ő"},
                  2,
                  "vorlith-fontconv: --codes: Character not in the code page!\nU+0151 ő is not in cp1252.\n"
                  "Try 'vorlith-fontconv --help' for more information.\n",
                  {}},
        // Nothing to draw is not "every empty code", which no list means.
        CodesCase{"RangesWithNothingToDraw",
                  {"--encoding", "cp1250", "--codes", "0-32"},
                  2,
                  "vorlith-fontconv: --codes: No code to draw!\n"
                  "The ranges of --codes hold no printable character of cp1250.\n"
                  "Try 'vorlith-fontconv --help' for more information.\n",
                  {}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith::test
