/*
 * Checks the --coverage report, which tells which characters of some texts a font cannot show in a
 * chosen code page. A test writes its texts with Text, runs the command on the sample font and
 * compares the listing, its closing count and the notes. The exit code has three meanings that the
 * tests keep apart: 0 when everything is covered, 1 when something is missing and 2 for an error.
 * Beyond plain listings, the cases cover how a text's encoding is recognised, where a bad byte is
 * reported, how combining marks are counted and how very long texts are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/TranslatorFixture.h"

namespace vorlith::test {
namespace {

// The lines are in order of the code in cp1250, not of the Unicode number, which is why U+00F3
// with code 243 comes last. Their uses add up to the 21 in the closing line: 1 + 2 + 3 + 3 and six
// times 2.
const std::vector<std::string> PolishMissing = {
    "U+0179 Ź  code 143 (0x8F)  empty glyph  1 use",  "U+015B ś  code 156 (0x9C)  empty glyph  2 uses",
    "U+017A ź  code 159 (0x9F)  empty glyph  3 uses", "U+0142 ł  code 179 (0xB3)  empty glyph  3 uses",
    "U+0105 ą  code 185 (0xB9)  empty glyph  2 uses", "U+017C ż  code 191 (0xBF)  empty glyph  2 uses",
    "U+0107 ć  code 230 (0xE6)  empty glyph  2 uses", "U+0119 ę  code 234 (0xEA)  empty glyph  2 uses",
    "U+0144 ń  code 241 (0xF1)  empty glyph  2 uses", "U+00F3 ó  code 243 (0xF3)  empty glyph  2 uses",
};

class CliCoverage : public TranslatorTest {};

TEST_F(CliCoverage, ListsThePolishLettersTheSampleFontLacks) {
    const CliRun run = RunCli(folder, {"--coverage", "--encoding", "cp1250", sample, Text("pl.txt", PolishText)});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "");
    std::vector<std::string> expected = PolishMissing;
    // The two reasons in brackets add up to the characters missing, here 0 + 10. Characters are
    // counted once however often they occur, while uses count every occurrence.
    expected.push_back("10 of 37 characters missing (0 not in cp1250, 10 empty glyphs), 21 of 67 uses.");
    EXPECT_EQ(Lines(run.Out), expected);
}

// The counts add up over all the texts; the sheet of a font is read as the font.
TEST_F(CliCoverage, CountsOverSeveralTextsAndReadsASheet) {
    // Makes the sheet that stands in for the font below, so the coverage of a font and of its
    // sheet can be compared.
    ASSERT_EQ(RunCli(folder, {sample, folder.In("sample.bmp")}).ExitCode, 0);
    const std::string first = Text("a.txt", "Zażółć gęślą jaźń. Źdźbło!\n");
    // Starts with a UTF-8 byte order mark and ends in CR LF, neither of which may be counted. The
    // first text has 26 characters without its line end and this one 41, together the 67 uses
    // expected.
    const std::string second = Text("b.txt", "\xEF\xBB\xBFPchnąć w tę łódź jeża lub ośm skrzyń fig.\r\n");
    // The encoding is given by another of its names and after an equals sign; the closing line
    // still calls it cp1250.
    const CliRun run =
        RunCli(folder, {"--encoding=WINDOWS-1250", "--coverage", folder.In("sample.bmp"), first, second});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(Lines(run.Out).front(), PolishMissing.front());
    EXPECT_EQ(Lines(run.Out).back(), "10 of 37 characters missing (0 not in cp1250, 10 empty glyphs), 21 of 67 uses.");
}

TEST_F(CliCoverage, NamesWhatTheCodePageCannotEncode) {
    // Without --encoding the text is checked against cp1252. It has 8 uses but 7 different
    // characters, as the space occurs twice.
    const CliRun run = RunCli(folder, {"--coverage", sample, Text("ru.txt", "Да, 5 €.\n")});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(Lines(run.Out),
              (std::vector<std::string>{"U+0414 Д  not in cp1252  1 use", "U+0430 а  not in cp1252  1 use",
                                        "U+20AC €  code 128 (0x80)  empty glyph  1 use",
                                        "3 of 7 characters missing (2 not in cp1252, 1 empty glyph), 3 of 8 uses."}));
}

TEST_F(CliCoverage, IsExitZeroWhenEverythingIsCovered) {
    const CliRun run = RunCli(folder, {"--coverage", sample, Text("en.txt", "The quick brown fox, 42 times!\n")});
    EXPECT_EQ(run.ExitCode, 0);
    // The space is one of the 23, and T and t count as two characters. The line end is not
    // counted: the text has exactly 30 characters before it.
    EXPECT_EQ(run.Out, "All 23 characters covered, 30 uses.\n");
}

struct TextFault {
    const char* Name;
    std::string Text;  // written to bad.txt unless empty
    std::string Err;   // PATH stands for the text's path
};

void PrintTo(const TextFault& row, std::ostream* os) { *os << row.Name; }

// TranslatorTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CliCoverageText : public TranslatorTest, public ::testing::WithParamInterface<TextFault> {};

TEST_P(CliCoverageText, IsRefusedWithWhereItWentWrong) {
    const std::string path = GetParam().Text.empty() ? folder.In("missing.txt") : Text("bad.txt", GetParam().Text);
    // A good text comes before the faulty one. Standard output must still be empty, so no report
    // on part of the texts is printed.
    const CliRun run = RunCli(folder, {"--coverage", "--encoding", "cp1250", sample, Text("ok.txt", "ok"), path});
    EXPECT_EQ(run.ExitCode, 2) << "an error, as grep and cmp have it; 1 means something is missing";
    EXPECT_EQ(run.Out, "");
    std::string expected = GetParam().Err;
    // Replaces each PATH in turn, as the row for the missing file has two of them; 4 is the length
    // of that word.
    for (std::size_t at; (at = expected.find("PATH")) != std::string::npos;) {
        expected.replace(at, 4, path);
    }
    if (GetParam().Text.empty()) {
        // The row for the missing file ends before the system's reason, so only the beginning of
        // the message is compared.
        EXPECT_EQ(run.Err.rfind(expected, 0), 0u) << run.Err;
    } else {
        EXPECT_EQ(run.Err, expected);
    }
}

// In the third row 0xB3 is the eleventh byte of its line but column 7, since four of the six
// letters before it take two bytes each. Every byte of that row is defined in cp1250, and still it
// is refused instead of being read in the code page. The UTF-16 and UTF-32 rows pass a length
// because a string made from a literal alone would stop at the first zero byte.
INSTANTIATE_TEST_SUITE_P(Table, CliCoverageText,
                         // Bytes that cp1250 does not define either (0x81, 0x98).
                         ::testing::Values(TextFault{"NeitherUtf8NorTheCodePage", "Za\x81\xF3\xB3\xE6\n",
                                                     "vorlith-fontconv: PATH: Not valid UTF-8 text!\n"
                                                     "Line 1, column 3: 0x81 is no part of a UTF-8 character.\n"},
                                           TextFault{"BadByteOnLineThree", "one\ntwo\nza\x98\n",
                                                     "vorlith-fontconv: PATH: Not valid UTF-8 text!\n"
                                                     "Line 3, column 3: 0x98 is no part of a UTF-8 character.\n"},
                                           // Columns are characters, as an editor counts them.
                                           TextFault{"AfterPolishLetters", "ok\nzażółć\xB3\n",
                                                     "vorlith-fontconv: PATH: Not valid UTF-8 text!\n"
                                                     "Line 2, column 7: 0xB3 is no part of a UTF-8 character.\n"},
                                           TextFault{"Utf16WithItsMark", std::string("\xFF\xFEo\0k\0", 6),
                                                     "vorlith-fontconv: PATH: Not valid UTF-8 text!\n"
                                                     "The text is UTF-16: save it as UTF-8.\n"},
                                           TextFault{"Utf16WithoutAMark", std::string("o\0k\0\n\0", 6),
                                                     "vorlith-fontconv: PATH: Not valid UTF-8 text!\n"
                                                     "The text is UTF-16: save it as UTF-8.\n"},
                                           TextFault{"Utf32WithItsMark", std::string("\xFF\xFE\0\0o\0\0\0k\0\0\0", 12),
                                                     "vorlith-fontconv: PATH: Not valid UTF-8 text!\n"
                                                     "The text is UTF-32: save it as UTF-8.\n"},
                                           TextFault{"Utf32WithoutAMark", std::string("o\0\0\0k\0\0\0\n\0\0\0", 12),
                                                     "vorlith-fontconv: PATH: Not valid UTF-8 text!\n"
                                                     "The text is UTF-32: save it as UTF-8.\n"},
                                           TextFault{"Missing", "",
                                                     "vorlith-fontconv: PATH: Cannot read the text file!\nPATH: "}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A text in the code page itself, as the game's own strings are, is read in it, with a note;
// a UTF-16 text in Cyrillic, without its mark, is told by its high bytes.
TEST_F(CliCoverage, ATextInTheCodePageIsReadInIt) {
    // In cp1250 the four bytes after "Za" are ż, ó, ł and ć. All are defined there, so the text
    // can be read, and the run ends with 1 for missing glyphs instead of 2.
    const std::string text = Text("pl.txt", "Za\xBF\xF3\xB3\xE6\n");
    CliRun run = RunCli(folder, {"--coverage", "--encoding", "cp1250", sample, text});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + text +
                           ": note: The text is no UTF-8; it was read in cp1250, the code page chosen, as the game's "
                           "own strings are written.\n");
    EXPECT_NE(run.Out.find("U+017C ż  code 191 (0xBF)  empty glyph"), std::string::npos) << run.Out;

    // Six little-endian letters, the first being 0x1F 0x04 for U+041F. There is no zero byte to
    // give UTF-16 away, and all the bytes are below 0x80, so a check for valid UTF-8 alone would
    // accept them.
    const std::string russian = Text("ru.txt", std::string("\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04", 12));
    run = RunCli(folder, {"--coverage", "--encoding", "cp1251", sample, russian});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err,
              "vorlith-fontconv: " + russian + ": Not valid UTF-8 text!\nThe text is UTF-16: save it as UTF-8.\n");
}

// Hebrew: the game sets it left to right, which the listing says.
TEST_F(CliCoverage, SaysThatTheGameSetsRightToLeftLettersLeftToRight) {
    const CliRun run = RunCli(folder, {"--coverage", "--encoding", "cp1255", sample, Text("he.txt", "שלום\n")});
    EXPECT_NE(run.Out.find("Note: The text has letters written from right to left; the game sets every character "
                           "left to right"),
              std::string::npos)
        << run.Out;
}

TEST_F(CliCoverage, AFontThatIsRefusedIsNamed) {
    // The font is never created, yet the message is about its type: the extension is judged before
    // the file is looked for.
    const CliRun run = RunCli(folder, {"--coverage", folder.In("font.txt"), Text("t.txt", "x")});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "vorlith-fontconv: " + folder.In("font.txt") + ": Wrong type of file!\n");
}

// cp1258 writes ế as ê and U+0301, as iconv does; the game gets those and sets the acute
// beside the letter, which the listing says once.
TEST_F(CliCoverage, CountsVietnameseAsCp1258WritesIt) {
    // The ten characters become 12 uses, because ế and ệ are each split into ê and a mark. Both
    // share the ê, which is why it has 2 uses and the marks 1 each, 4 uses missing in all.
    const CliRun run = RunCli(folder, {"--coverage", "--encoding", "cp1258", sample, Text("vi.txt", "Tiếng Việt\n")});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(Lines(run.Out),
              (std::vector<std::string>{
                  "U+00EA ê  code 234 (0xEA)  empty glyph  2 uses",
                  "U+0301 ◌́ COMBINING ACUTE ACCENT  code 236 (0xEC)  empty glyph  1 use",
                  "U+0323 ◌̣ COMBINING DOT BELOW  code 242 (0xF2)  empty glyph  1 use",
                  "Note: cp1258 writes 2 characters of the text as a letter and combining marks, as the system's "
                  "conversion does (ế as ê + U+0301 ◌́ COMBINING ACUTE ACCENT); they are counted and drawn so.",
                  "Note: The game sets a combining mark as a character of its own, beside the letter before it, "
                  "not on it.",
                  "3 of 10 characters missing (0 not in cp1258, 3 empty glyphs), 4 of 12 uses."}));
}

// A text that never ends is read to a limit, and a report that cannot be written is an error:
// neither passes for "something missing".
TEST_F(CliCoverage, AnEndlessTextOrALostReportIsAnError) {
    // /dev/zero never reports an end, so this run can only finish through the limit on characters.
    const CliRun endless = RunCli(folder, {"--coverage", sample, "/dev/zero"});
    EXPECT_EQ(endless.ExitCode, 2);
    EXPECT_EQ(endless.Out, "");
    EXPECT_EQ(endless.Err,
              "vorlith-fontconv: /dev/zero: Text too long!\nA text from a pipe or a device is read to at "
              "most 16777216 characters; save it as a file to read a longer one.\n");
    // Standard output past a file-size limit of 0 fails as a full disk does.
    for (const char* text : {"zażółć", "ok"}) {
        SCOPED_TRACE(text);
        const CliRun lost = RunCli(folder, {"--coverage", sample, Text("t.txt", text)}, 0);
        EXPECT_EQ(lost.ExitCode, 2);
    }
}

// 20 MB of text in one line go through in pieces.
TEST_F(CliCoverage, ReadsAHugeTextAsItComes) {
    std::string line;
    // Each round adds 6 characters in 10 bytes, which makes 20 MB and 12000000 uses. The z and the
    // a are covered and the other four letters are not, hence 4 * 2000000 = 8000000 uses missing.
    for (int i = 0; i < 2'000'000; ++i) {
        line += "zażółć";
    }
    const std::string path = Text("huge.txt", line);
    const CliRun run = RunCli(folder, {"--coverage", "--encoding", "iso-8859-2", sample, path});
    EXPECT_EQ(run.ExitCode, 1) << run.Err;
    EXPECT_EQ(Lines(run.Out).back(),
              "4 of 6 characters missing (0 not in iso-8859-2, 4 empty glyphs), 8000000 of 12000000 uses.");
}

}  // namespace
}  // namespace vorlith::test
