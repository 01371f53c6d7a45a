/*
 * Runs the command-line program with --fill-from pointed at a second small font, then checks which
 * glyphs land in the output, which codes are kept or refused, and the exit codes. OtherFont builds
 * that second font in memory, and the fixture writes it to the test's folder before a test body
 * starts. The tests read the written fonts back and compare their pixels with the sample's own and
 * with a fresh OtherFont.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/TranslatorFixture.h"
#include "font/AafFile.h"

// --fill-from with another Vorlith font: glyphs taken by character across code pages.

namespace vorlith::test {
namespace {

constexpr int PolishS = 0x9C;  // ś in cp1250
constexpr int LatinS = 0xB6;   // ś in iso-8859-2
constexpr int PolishZ = 0x9F;  // ź in cp1250, which the other font lacks

// Only ś and A, in a line of 12 rows.
FontModel OtherFont() {
    FontModel font;
    font.MaxHeight = 12;
    font.SpaceWidth = 4;
    font.Headers['A'].Resize(2, 2);
    font.Headers['A'].Glyph[0][0] = 3;
    TSHeader& s = font.Headers[LatinS];
    s.Resize(3, 9);
    // Glyph is indexed by row, then column: this is the last pixel of the first row, and the next
    // line sets the first pixel of the last row, so both ends of the 3 x 9 cell carry a level.
    s.Glyph[0][2] = 9;
    s.Glyph[8][0] = 7;
    return font;
}

class CliFillFromFont : public TranslatorTest {
protected:
    // The base class and then `other` are initialised before this body runs, so the folder and the
    // path are ready when the file is written.
    CliFillFromFont() { WriteFile(other, WriteAaf(OtherFont())); }
    std::string other = folder.In("other.aaf");
};

TEST_F(CliFillFromFont, TakesTheEmptyCodesByCharacterAndNamesWhereEachCameFrom) {
    for (const std::string& source : {other, folder.In("other.bmp")}) {
        if (source != other) {
            ASSERT_EQ(RunCli(folder, {other, source}).ExitCode, 0) << "the other font as a sheet";
        }
        const std::string output = folder.In("filled " + std::to_string(source.size()) + ".aaf");
        const CliRun run = RunCli(
            folder, {"--fill-from", source, "--from-encoding", "iso-8859-2", "--encoding", "cp1250", sample, output});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        // 156 and 182 are different codes for the same U+015B, so a copy by code number could not
        // give this line.
        EXPECT_NE(run.Out.find("  code 156 (0x9C) U+015B ś  from code 182 (0xB6) U+015B ś\n"), std::string::npos)
            << run.Out;
        EXPECT_EQ(Lines(run.Out)[0].rfind("Took ", 0), 0u) << run.Out;
        EXPECT_NE(run.Err.find("note: "), std::string::npos) << "the codes that stay empty are counted";
        const FontModel filled = FontAt(output);
        EXPECT_EQ(filled.Headers[PolishS].Glyph, OtherFont().Headers[LatinS].Glyph);
        EXPECT_EQ(filled.Headers['A'], FontAt(sample).Headers['A']) << "the font's own glyphs stay";
    }
}

TEST_F(CliFillFromFont, NamedCodesAreTakenOnlyWhereTheOtherFontHasThem) {
    const std::string output = folder.In("named.aaf");
    CliRun run = RunCli(folder, {"--fill-from", other, "--from-encoding", "iso-8859-2", "--encoding", "cp1250",
                                 "--codes", "ś,ź", sample, output});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Err.find("Character not in the other font!"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("code 159 (0x9F)"), std::string::npos) << run.Err;
    // The run ended with 1 because of ź, yet the output exists and has ś filled.
    EXPECT_TRUE(FontAt(output).Headers[PolishS].Glyph == OtherFont().Headers[LatinS].Glyph);
    EXPECT_TRUE(FontAt(output).Headers[PolishZ].Glyph.empty());

    // A code that has a glyph is kept unless --replace.
    run = RunCli(folder, {"--fill-from", other, "--codes", "A", sample, folder.In("kept.aaf")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_NE(run.Out.find("kept: it is not empty"), std::string::npos) << run.Out;
    run = RunCli(folder, {"--fill-from", other, "--codes", "A", "--replace", sample, folder.In("replaced.aaf")});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    // 3 is the level OtherFont gives the first pixel of A.
    EXPECT_EQ(FontAt(folder.In("replaced.aaf")).Headers['A'].Glyph[0][0], 3);
}

TEST_F(CliFillFromFont, TheOtherFontIsNeverTheOutputAndAnUnknownPageIsAUsageError) {
    // Read before the run, so that the comparison below shows the refused run left the source
    // font's bytes alone.
    const Bytes before = ReadFile(other);
    CliRun run = RunCli(folder, {"--fill-from", other, sample, other});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(ReadFile(other), before);
    run = RunCli(folder, {"--fill-from", other, "--from-encoding", "cp9999", sample, folder.In("x.aaf")});
    EXPECT_EQ(run.ExitCode, 2) << run.Err;
}

}  // namespace
}  // namespace vorlith::test
