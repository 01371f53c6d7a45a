/*
 * Runs the program in its preview mode and reads the PNG back, checking its size, chosen pixels,
 * the notes on the error output and the refusals. A helper in the fixture puts the picture's name
 * and two fixed ramp colours before a test's own arguments, so that pixels can be compared with
 * exact values. The refusal table builds whole command lines instead and puts an old picture in
 * place first, to see that it survives. Tests that look at pixels assert the exit status and the
 * size first, because the coordinates they use mean nothing in a picture of another size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/TranslatorFixture.h"
#include "platform/PathText.h"
#include "platform/ReadOnly.h"

namespace vorlith::test {
namespace {

// Low is the background and High full ink. The six bytes all differ, so swapped channels or
// swapped ends of the ramp would show. They must agree with the option texts in Preview below.
constexpr TColor Low = MakeColor(0x10, 0x20, 0x30);
constexpr TColor High = MakeColor(0xF0, 0xE0, 0xD0);

// The last test of the file uses this fixture from outside the unnamed namespace, which works
// because its names are visible in the enclosing one.
class CliPreview : public TranslatorTest {
protected:
    // Takes the list by value because it inserts the fixed options in front of it. One colour is
    // written without '#' and one with it, so both spellings are used in each run.
    CliRun Preview(std::vector<std::string> args) {
        args.insert(args.begin(), {"--preview", folder.In("p.png"), "--low", "102030", "--high", "#F0E0D0"});
        return RunCli(folder, args);
    }
};

// The sample's H is 7 wide; its crossbar is full ink in columns 1 to 5 of row 4, its row 11
// empty. Two of them stand one pixel apart.
TEST_F(CliPreview, DrawsTheGlyphsInTheRampsColours) {
    const CliRun run = Preview({"--text", "HH", sample});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out + run.Err, "");
    const Picture picture = ReadPng(folder.In("p.png"));
    // 7 + 1 + 7: the first H takes columns 0 to 6, the gap is column 7, and the second H starts at
    // column 8. Its crossbar therefore begins at 8 + 1 = 9, checked below.
    ASSERT_EQ(picture.Width, 15);
    ASSERT_EQ(picture.Height, 12);
    EXPECT_EQ(picture.At(1, 4), High);
    EXPECT_EQ(picture.At(5, 4), High);
    EXPECT_EQ(picture.At(7, 4), Low);
    EXPECT_EQ(picture.At(9, 4), High);
    EXPECT_EQ(picture.At(3, 11), Low);
}

TEST_F(CliPreview, ScalesByWholePixels) {
    const CliRun run = Preview({"--text", "HH", "--scale", "3", sample});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const Picture picture = ReadPng(folder.In("p.png"));
    ASSERT_EQ(picture.Width, 45);
    ASSERT_EQ(picture.Height, 36);
    // At scale 3 the pixel (1, 4) becomes the block of columns 3 to 5 and rows 12 to 14. Every
    // pixel of it must be exactly High, so smoothing at the edges would fail. Column 21 is 7 * 3,
    // the start of the widened gap.
    for (int y = 12; y < 15; ++y) {
        for (int x = 3; x < 6; ++x) {
            EXPECT_EQ(picture.At(x, y), High) << x << ", " << y;
        }
        EXPECT_EQ(picture.At(21, y), Low);
    }
}

// The harness's font has glyphs of many heights under a MaxHeight of 30; 'A' is 6 x 26 and
// its top-left level is 5.
TEST_F(CliPreview, GlyphsStandOnTheLinesBottomOrHangFromItsTop) {
    WriteFile(folder.In("tall.aaf"), SampleAafBytes());
    // The same ramp as the program builds from the two options, so the colour of level 5 need not
    // be written here as a number. The end colours have to be set before the levels are made from
    // them.
    LevelRamp ramp;
    ramp.LowColor = Low;
    ramp.HighColor = High;
    MakeLevelColors(ramp);
    for (const char* align : {"bottom", "top"}) {
        const CliRun run = Preview({"--text", "A", "--align", align, folder.In("tall.aaf")});
        ASSERT_EQ(run.ExitCode, 0) << run.Err;
        const Picture picture = ReadPng(folder.In("p.png"));
        ASSERT_EQ(picture.Width, 6);
        ASSERT_EQ(picture.Height, 30);
        // The glyph is 26 high in a line of 30, so standing on the bottom it starts at row 30 - 26
        // = 4. Below, the opposite edge is checked to be blank: row 29 when it hangs from the top,
        // row 0 when it stands.
        const int top = std::string(align) == "top" ? 0 : 4;
        EXPECT_EQ(picture.At(0, top), ramp.LevelColors[5]) << align;
        EXPECT_EQ(picture.At(0, top == 0 ? 29 : 0), Low) << align;
    }
}

TEST_F(CliPreview, WithoutATextShowsEveryGlyphSixteenToALine) {
    const CliRun run = Preview({sample});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const Picture picture = ReadPng(folder.In("p.png"));
    // 94 = 5 * 16 + 14, which makes six lines, the last one not full: 72 + 10 = 82 rows.
    EXPECT_EQ(picture.Height, 6 * 12 + 5 * 2);  // 94 glyphs, lines VertGap 2 apart
    EXPECT_GT(picture.Width, 16 * 3);
}

// The two characters fail for different reasons: ą has a code in cp1250 but no ink in this font,
// while Ж has no code there. Neither is an error, so the exit status stays 0, and a repeated
// character gets one note with its count.
TEST_F(CliPreview, DrawsMissingCharactersAsBoxesAndNamesThem) {
    const CliRun run = Preview({"--encoding", "cp1250", "--text-file", Text("t.txt", "HąЖą\n"), sample});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
              "vorlith-fontconv: " + sample + ": note: U+0105 ą has an empty glyph, drawn as a box (2 uses)\n" +
                  "vorlith-fontconv: " + sample + ": note: U+0416 Ж is not in cp1250, drawn as a box (1 use)\n");
    const Picture picture = ReadPng(folder.In("p.png"));
    ASSERT_EQ(picture.Width, 7 + 3 * (1 + 6));  // boxes of 6 x 12
    // The first box covers columns 8 to 13 and rows 0 to 11. Two opposite corners are ink and the
    // inside is background, so it is an outline, not a filled block.
    EXPECT_EQ(picture.At(8, 0), High);
    EXPECT_EQ(picture.At(13, 11), High);
    EXPECT_EQ(picture.At(10, 5), Low);
}

// cp1258 writes ế as ê and the acute, which the game sets beside the ê: two boxes, said once.
TEST_F(CliPreview, SetsALetterAsCp1258WritesItAndSaysSoOnce) {
    const CliRun run = Preview({"--encoding", "cp1258", "--text", "Hế ế", sample});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    const std::string note = "vorlith-fontconv: " + sample + ": note: ";
    EXPECT_EQ(run.Err, note +
                           "cp1258 writes 1 character of the text as a letter and combining marks, as the system's "
                           "conversion does (ế as ê + U+0301 ◌́ COMBINING ACUTE ACCENT); they are counted and drawn "
                           "so.\n" +
                           note +
                           "The game sets a combining mark as a character of its own, beside the letter before it, "
                           "not on it.\n" +
                           note + "U+00EA ê has an empty glyph, drawn as a box (2 uses)\n" + note +
                           "U+0301 ◌́ COMBINING ACUTE ACCENT has an empty glyph, drawn as a box (2 uses)\n");
    // H, then ê and the acute, each a box 6 wide, the space, and the two boxes again.
    const Picture picture = ReadPng(folder.In("p.png"));
    const FontModel font = FontAt(sample);
    // Six characters are set: H, ê, the acute, the space, ê and the acute again. That makes five
    // gaps between them and four boxes.
    EXPECT_EQ(picture.Width, font.Headers['H'].Width + 4 * 6 + font.SpaceWidth + 5 * font.HorzGap);
}

struct PreviewRefusal {
    const char* Name;
    // The letters are replaced when the test runs, because the paths exist only once the fixture
    // has made its folder.
    std::vector<std::string> Args;  // "S": the sample, "P": the picture, "T": a text file
    std::string Text;               // of T
    const char* Subject;            // "S", "P", "T" or the text itself
    std::string Message;
    int Exit = 1;  // 2 for a command line that is refused before anything is read
};

void PrintTo(const PreviewRefusal& row, std::ostream* os) { *os << row.Name; }

// The fixture already brings GoogleTest's Test as a base, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test.
class CliPreviewRefusal : public TranslatorTest, public ::testing::WithParamInterface<PreviewRefusal> {};

TEST_P(CliPreviewRefusal, LeavesTheOldPictureAndTheFont) {
    const std::string picture = folder.In("p.png");
    const std::string text = Text("t.txt", GetParam().Text);
    WriteFile(picture, {'o', 'l', 'd'});
    const Bytes font = ReadFile(sample);
    const StandIns standIns = {{"S", sample}, {"P", picture}, {"T", text}};
    const CliRun run = RunCli(folder, Expand(GetParam().Args, standIns));
    EXPECT_EQ(run.ExitCode, GetParam().Exit);
    EXPECT_EQ(run.Out, "");
    // Only the first line is compared, so a row does not fix any detail or hint printed after it.
    EXPECT_EQ(Lines(run.Err).at(0),
              "vorlith-fontconv: " + Expand(GetParam().Subject, standIns) + ": " + GetParam().Message);
    EXPECT_EQ(ReadFile(picture), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(ReadFile(sample), font);
}

// PictureIsATextNamedPng passes the name check and so reaches the comparison of output and input,
// hence exit 1 and not 2. In TextNotUtf8 the byte E9 would open a three-byte character that never
// follows; with no file to name, the message names the option.
INSTANTIATE_TEST_SUITE_P(
    Table, CliPreviewRefusal,
    ::testing::Values(
        // A picture named as the font or the text is not named *.png, and refused for that first.
        PreviewRefusal{
            "PictureIsTheFont", {"--preview", "S", "--text", "H", "S"}, "", "S", "Output file must end in .png!", 2},
        PreviewRefusal{"PictureIsTheText",
                       {"--preview", "T", "--text-file", "T", "S"},
                       "H",
                       "T",
                       "Output file must end in .png!",
                       2},
        PreviewRefusal{"PictureIsATextNamedPng",
                       {"--preview", "P", "--text-file", "P", "S"},
                       "",
                       "P",
                       "Output is the input file!"},
        PreviewRefusal{"TooWide",
                       {"--preview", "P", "--scale", "16", "--text-file", "T", "S"},
                       std::string(3000, 'W'),
                       "P",
                       "Preview too large!"},
        PreviewRefusal{"TooManyCharacters",
                       {"--preview", "P", "--text-file", "T", "S"},
                       std::string(100001, '\n'),
                       "T",
                       "Text too long for a preview!"},
        PreviewRefusal{
            "TextNotUtf8", {"--preview", "P", "--text", "caf\xE9", "S"}, "", "--text", "Not valid UTF-8 text!"},
        PreviewRefusal{"TextFileMissing",
                       {"--preview", "P", "--text-file", "missing.txt", "S"},
                       "",
                       "missing.txt",
                       "Cannot read the text file!"},
        PreviewRefusal{"FontMissing",
                       {"--preview", "P", "--text", "H", "missing.aaf"},
                       "",
                       "missing.aaf",
                       "Not a Vorlith Font File!"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CliPreview, AFailedWriteNamesThePicture) {
    const std::string picture = folder.In("no-such-folder/p.png");
    const CliRun run = RunCli(folder, {"--preview", picture, "--text", "H", sample});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(Lines(run.Err).at(0), "vorlith-fontconv: " + picture + ": Cannot write the output file!");
    // Neither the missing folder nor a temporary file may appear.
    EXPECT_EQ(Listing(folder.Work()), std::vector<std::string>{"sample.aaf"});
}

}  // namespace
// A picture that the user made read-only is kept, as a sheet is.
TEST_F(CliPreview, KeepsAReadOnlyPicture) {
    // The first run makes a real picture; the second asks for another text, so it has something
    // different to write.
    const std::string png = folder.In("kept.png");
    ASSERT_EQ(RunCli(folder, {"--preview", png, sample}).ExitCode, 0);
    SetReadOnly(PathFromUtf8(png));
    const CliRun run = RunCli(folder, {"--preview", png, "--text", "other", sample});
    EXPECT_EQ(run.ExitCode, 1);
    // On POSIX a rename over a file asks for rights on the folder, not on the file, so a read-only
    // mark does not by itself stop a replacement made that way. The whole output is compared,
    // including the second line that gives the reason.
    EXPECT_EQ(run.Err,
              "vorlith-fontconv: " + png + ": Cannot write the output file!\n" + png + ": the file is read-only\n");
}

}  // namespace vorlith::test
