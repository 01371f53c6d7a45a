/*
 * Takes the window through whole conversions: choose an input, choose an output, press Go, then
 * look at the labels, panels, buttons, recorded dialogs, errors and files on disk. The order
 * matters, because a newly chosen input settles the direction and clears the output, and Go is
 * enabled only once both are set. Dialogs and error messages go through `host`, which records them
 * for the checks. The sample sheet and panel texts at the top serve several tests, as the same
 * font is expected to show the same metrics from either kind of file.
 */
#include <QLabel>
#include <QTextDocument>
#include <cctype>

#include "GuiFixture.h"
#include "sheet/SheetWriter.h"
#include "ui/ShortenPath.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

// Builds the sheet in memory, so that tests with a sheet as input don't depend on a conversion
// through the window. The ramp needs its level colours before DrawSheet paints with it.
std::vector<std::uint8_t> SampleSheetBytes() {
    LevelRamp ramp;
    MakeLevelColors(ramp);
    SheetImage image;
    DrawSheet(SampleFont(), ramp, image);
    return EncodeSheet(image);
}

// In the order of the panels from left to right, as Panels() returns them.
const std::vector<std::string> SamplePanels = {"Max. Height 30", "Horizontal Gap 1", "Vertical Gap 2", "Space Width 5"};

using ConversionFlow = WindowTest;

TEST_F(ConversionFlow, FontToSheetAndBackGivesTheSameFontFile) {
    const std::string fontPath = folder.File("font.aaf");
    const std::string sheetPath = folder.File("sheet.bmp");
    const std::string backPath = folder.File("back.aaf");
    WriteFontFile(fontPath, SampleFont());
    // Kept for the last check, which compares the font file after the round trip byte for byte.
    const std::vector<std::uint8_t> original = ReadBytes(fontPath);

    ChooseInput(fontPath);
    ASSERT_EQ(host.OpenRuns.size(), 1u);
    EXPECT_EQ(host.OpenRuns[0].Filter, "Input file (*.aaf,*.bmp)|*.AAF;*.BMP");
    EXPECT_EQ(host.OpenRuns[0].Title, "Select input file (bitmap or font)");
    // No input has been chosen yet, so the dialog starts without a name; the second run further
    // down starts from the first input.
    EXPECT_EQ(host.OpenRuns[0].FileName, "");
    EXPECT_TRUE(window.Engine().State.FontToSheet);
    EXPECT_EQ(window.Engine().State.InFileName, fontPath);
    // The tooltip is checked rather than the text, since the label may show a shortened path.
    EXPECT_EQ(window.OpenLabel->toolTip().toStdString(), fontPath);
    EXPECT_EQ(Panels(), SamplePanels);
    EXPECT_TRUE(window.SaveB->isEnabled());
    EXPECT_FALSE(window.GoB->isEnabled());

    ChooseOutput(sheetPath);
    ASSERT_EQ(host.SaveRuns.size(), 1u);
    // The save dialog follows the direction: a font as input asks for a bitmap, a bitmap asks for
    // a font.
    EXPECT_EQ(host.SaveRuns[0].DefaultExt, "bmp");
    EXPECT_EQ(host.SaveRuns[0].Filter, "Bitmap file (*.bmp)|*.BMP");
    EXPECT_EQ(host.SaveRuns[0].Title, "Select output bitmap file");
    EXPECT_EQ(window.Engine().State.OutFileName, sheetPath);
    EXPECT_EQ(window.SaveLabel->toolTip().toStdString(), sheetPath);
    EXPECT_TRUE(window.GoB->isEnabled());

    Click(window.GoB);
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(fs::file_size(sheetPath), 153702u);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
    EXPECT_TRUE(window.OpenB->isEnabled() && window.SaveB->isEnabled() && window.GoB->isEnabled());

    ChooseInput(sheetPath);
    ASSERT_EQ(host.OpenRuns.size(), 2u);
    EXPECT_EQ(host.OpenRuns[1].FileName, fontPath);
    EXPECT_FALSE(window.Engine().State.FontToSheet);
    // The sheet written a moment ago must not stay on as the output once it has become the input,
    // so the user has to choose again before Go is enabled.
    EXPECT_EQ(window.Engine().State.OutFileName, NotSelected);
    EXPECT_EQ(window.SaveLabel->text().toStdString(), NotSelected);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Go!"));
    EXPECT_FALSE(window.GoB->isEnabled());
    EXPECT_EQ(Panels(), SamplePanels);

    ChooseOutput(backPath);
    ASSERT_EQ(host.SaveRuns.size(), 2u);
    EXPECT_EQ(host.SaveRuns[1].DefaultExt, "aaf");
    EXPECT_EQ(host.SaveRuns[1].Filter, "Vorlith font file (*.aaf)|*.AAF");
    EXPECT_EQ(host.SaveRuns[1].Title, "Select output font file");
    // Derived from the input by swapping the extension: sheet.bmp suggests sheet.aaf.
    EXPECT_EQ(host.SaveRuns[1].FileName, folder.File("sheet.aaf")) << "the input's name, not the last sheet's";
    Click(window.GoB);
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
    // Equal bytes mean that the metrics and every glyph survived being drawn as a sheet and read
    // from it.
    EXPECT_EQ(ReadBytes(backPath), original);
}

enum class Content { Font, Sheet, Junk };

// Accepted and FontToSheet are separate because the name settles the direction before the content
// is judged: notafont.aaf is refused, yet leaves FontToSheet true. For a wrong type the flag keeps
// the false of a new window. A null Error means that no message may appear.
struct InputRow {
    const char* Name;
    Content Kind;
    bool Accepted;
    bool FontToSheet;
    const char* Error;
};

// GoogleTest finds this by argument lookup and prints the row's name in failures; without it the
// row would be shown as raw bytes.
void PrintTo(const InputRow& row, std::ostream* out) { *out << row.Name; }

// GoogleTest builds a new fixture for each row, so no row sees an input left by another.
class InputNames : public WindowTest, public testing::WithParamInterface<InputRow> {};

TEST_P(InputNames, LastThreeCharactersDecideTheDirection) {
    const InputRow& row = GetParam();
    const std::string path = folder.File(row.Name);
    // The content is chosen independently of the name: picture.jpg holds a valid font, so only its
    // name can be the reason for refusing it.
    switch (row.Kind) {
        case Content::Font:
            WriteFontFile(path, SampleFont());
            break;
        case Content::Sheet:
            WriteBytes(path, SampleSheetBytes());
            break;
        case Content::Junk:
            WriteBytes(path, std::vector<std::uint8_t>(200, 0x55));
            break;
    }

    ChooseInput(path);

    const ConversionState& state = window.Engine().State;
    EXPECT_EQ(state.FontToSheet, row.FontToSheet);
    EXPECT_EQ(state.InFileName, row.Accepted ? path : NotSelected);
    EXPECT_EQ(window.OpenLabel->toolTip().toStdString(), state.InFileName);
    EXPECT_EQ(window.SaveB->isEnabled(), row.Accepted);
    EXPECT_FALSE(window.GoB->isEnabled());
    if (row.Error == nullptr) {
        EXPECT_TRUE(host.Errors.empty());
        EXPECT_EQ(Panels(), SamplePanels);
    } else {
        ASSERT_EQ(host.Errors.size(), 1u);
        EXPECT_EQ(host.Errors[0].Message, row.Error);
        // Nothing was loaded before in this window, so a refused file leaves the panels blank.
        // After a good input they would keep its texts.
        EXPECT_EQ(Panels(), (std::vector<std::string>{"", "", "", ""}));
    }
}

// GoogleTest allows only letters, digits and underscores here and needs each name to be unique:
// font.aaf becomes font_aaf and stays distinct from fontaaf.
std::string InputRowName(const testing::TestParamInfo<InputRow>& info) {
    std::string name;
    for (const char c : std::string(info.param.Name)) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

// The dot doesn't count: fontaaf is taken as a font, while font.aaf.txt is refused because it ends
// in txt. Upper and lower case are treated alike.
INSTANTIATE_TEST_SUITE_P(
    Rows, InputNames,
    testing::Values(InputRow{"font.aaf", Content::Font, true, true, nullptr},
                    InputRow{"FONT.AAF", Content::Font, true, true, nullptr},
                    InputRow{"Font.aAf", Content::Font, true, true, nullptr},
                    InputRow{"fontaaf", Content::Font, true, true, nullptr},
                    InputRow{"sheet.bmp", Content::Sheet, true, false, nullptr},
                    InputRow{"SHEET.BMP", Content::Sheet, true, false, nullptr},
                    InputRow{"sheet.aaf.bmp", Content::Sheet, true, false, nullptr},
                    InputRow{"picture.jpg", Content::Font, false, false, "Wrong type of file!"},
                    InputRow{"font.aaf.txt", Content::Font, false, false, "Wrong type of file!"},
                    InputRow{"notafont.aaf", Content::Junk, false, true, "Not a Vorlith Font File!"},
                    InputRow{"notasheet.bmp", Content::Junk, false, false, "Not valid BMP for convert!"}),
    InputRowName);

TEST_F(ConversionFlow, WrongTypeKeepsThePreviousInputButClearsTheOutput) {
    const std::string fontPath = folder.File("font.aaf");
    WriteFontFile(fontPath, SampleFont());
    ChooseInput(fontPath);
    ChooseOutput(folder.File("out.bmp"));
    // A copy, so that the checks at the end compare against the setup as it was before the refused
    // choice.
    const FileDialogSetup saveSetup = window.Flow().SaveDialog;

    // This file is never created; the name alone is enough to refuse it.
    ChooseInput(folder.File("picture.jpg"));

    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Wrong type of file!");
    EXPECT_EQ(window.Engine().State.InFileName, fontPath);
    EXPECT_TRUE(window.Engine().State.FontToSheet);
    EXPECT_EQ(window.OpenLabel->toolTip().toStdString(), fontPath);
    EXPECT_EQ(window.Engine().State.OutFileName, NotSelected);
    EXPECT_EQ(window.SaveLabel->text().toStdString(), NotSelected);
    // The earlier font is still loaded, so an output can be chosen for it again, but Go has to
    // wait for that.
    EXPECT_TRUE(window.SaveB->isEnabled());
    EXPECT_FALSE(window.GoB->isEnabled());
    EXPECT_EQ(window.Flow().SaveDialog.DefaultExt, saveSetup.DefaultExt);
    EXPECT_EQ(window.Flow().SaveDialog.Filter, saveSetup.Filter);
    EXPECT_EQ(window.Flow().SaveDialog.Title, saveSetup.Title);
}

// Unlike a wrong type, a file with the right name and bad content also drops the earlier input.
// The panels still show the last font that was read.
TEST_F(ConversionFlow, RefusedInputAfterAGoodOneShowsNothingChosenAndKeepsThePanels) {
    LoadSampleFont();
    ChooseOutput(folder.File("out.bmp"));
    const std::string junk = folder.File("junk.aaf");
    // All zeros, so the signature at the start of a font file is absent.
    WriteBytes(junk, std::vector<std::uint8_t>(100, 0));

    ChooseInput(junk);

    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Not a Vorlith Font File!");
    EXPECT_EQ(window.OpenLabel->text().toStdString(), NotSelected);
    EXPECT_EQ(window.OpenLabel->toolTip().toStdString(), NotSelected);
    EXPECT_EQ(window.SaveLabel->text().toStdString(), NotSelected);
    EXPECT_FALSE(window.SaveB->isEnabled());
    EXPECT_FALSE(window.GoB->isEnabled());
    EXPECT_EQ(Panels(), SamplePanels);
}

TEST_F(ConversionFlow, AfterAConversionNewInputAndCancelledDialogsSetTheGoCaption) {
    LoadSampleFont();
    ChooseOutput(folder.File("out.bmp"));
    Click(window.GoB);
    ASSERT_EQ(window.GoB->text(), QStringLiteral("Ok!"));

    // No value stands for a cancelled dialog. Cancelling the save dialog changes nothing, not even
    // the caption.
    ChooseOutput(std::nullopt);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
    EXPECT_EQ(window.Engine().State.OutFileName, folder.File("out.bmp"));

    // Cancelling the open dialog does reset the caption, but it keeps the files and leaves Go
    // enabled, so the same conversion can run again.
    ChooseInput(std::nullopt);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Go!"));
    EXPECT_TRUE(window.GoB->isEnabled());
    EXPECT_TRUE(window.SaveB->isEnabled());
    EXPECT_EQ(window.Engine().State.OutFileName, folder.File("out.bmp"));
    EXPECT_EQ(window.SaveLabel->toolTip().toStdString(), folder.File("out.bmp"));

    Click(window.GoB);
    ASSERT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
    // Choosing the same file again counts as new input and clears the output, unlike cancelling.
    ChooseInput(window.Engine().State.InFileName);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Go!"));
    EXPECT_FALSE(window.GoB->isEnabled());
    EXPECT_EQ(window.SaveLabel->text().toStdString(), NotSelected);
    EXPECT_EQ(window.SaveLabel->toolTip().toStdString(), NotSelected);

    ChooseOutput(folder.File("second.bmp"));
    EXPECT_TRUE(window.GoB->isEnabled());
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Go!"));

    Click(window.GoB);
    ASSERT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
    // A different output also takes back the Ok!, because nothing has been written to it yet.
    ChooseOutput(folder.File("third.bmp"));
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Go!"));
}

TEST_F(ConversionFlow, GoAgainWritesTheSameOutputAgain) {
    LoadSampleFont();
    const std::string out = folder.File("out.bmp");
    ChooseOutput(out);
    Click(window.GoB);
    const std::vector<std::uint8_t> first = ReadBytes(out);
    // With the first output gone, the file compared below can only come from the second click.
    fs::remove(out);

    Click(window.GoB);

    EXPECT_EQ(ReadBytes(out), first);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
}

TEST_F(ConversionFlow, FailedWriteShowsTheErrorWithButtonsDisabledAndLeavesGo) {
    LoadSampleFont();
    // The folder `missing` is never created, so the output can't be opened for writing.
    const std::string out = folder.File("missing/out.bmp");
    ChooseOutput(out);

    Click(window.GoB);

    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Cannot write the output file!");
    EXPECT_NE(host.Errors[0].Detail.find(out), std::string::npos) << host.Errors[0].Detail;
    // These are the button states recorded while the error was showing; the buttons come back only
    // afterwards, as checked below.
    EXPECT_FALSE(host.Errors[0].OpenEnabled || host.Errors[0].SaveEnabled || host.Errors[0].GoEnabled);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Go!"));
    EXPECT_TRUE(window.OpenB->isEnabled() && window.SaveB->isEnabled() && window.GoB->isEnabled());
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ConversionFlow, FontThatDoesNotFitASheetIsRefusedWithItsReason) {
    FontModel font = SampleFont();
    // One pixel wider than the 30 x 30 cell, at a height that fits. 'A' is character 65, the
    // number the message names.
    font.Headers['A'].Resize(31, 12);
    LoadSampleFont(font);
    const std::string out = folder.File("out.bmp");
    ChooseOutput(out);

    Click(window.GoB);

    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Font does not fit a glyph sheet!");
    EXPECT_EQ(host.Errors[0].Detail, "Character 65 is 31 x 12; a cell holds 30 x 30.");
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Go!"));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ConversionFlow, DisabledButtonsRaiseNoClick) {
    // In a new window neither Save nor Go is enabled yet, so neither click may open a dialog or
    // start a conversion.
    Click(window.SaveB);
    Click(window.GoB);
    EXPECT_TRUE(host.SaveRuns.empty());
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Go!"));
}

TEST_F(ConversionFlow, LongPathsShowShortenedWithTheFullPathInTheHint) {
    const fs::path deep = folder.Path() / "a folder with a rather long name" / "and another one";
    fs::create_directories(deep);
    const std::string fontPath = (deep / "font1.aaf").string();
    const std::string outPath = (deep / "sheet1.bmp").string();
    WriteFontFile(fontPath, SampleFont());
    // Guards the premise: a path short enough to be shown whole would prove nothing about
    // shortening.
    ASSERT_GT(fontPath.size(), 40u);

    ChooseInput(fontPath);
    ChooseOutput(outPath);

    // ShortenPath changes its argument in place, so it works on copies and the full paths remain
    // for the tooltip checks.
    std::string shortIn = fontPath;
    ShortenPath(shortIn);
    std::string shortOut = outPath;
    ShortenPath(shortOut);
    EXPECT_EQ(window.OpenLabel->text().toStdString(), shortIn);
    EXPECT_EQ(window.OpenLabel->toolTip().toStdString(), fontPath);
    EXPECT_EQ(window.SaveLabel->text().toStdString(), shortOut);
    EXPECT_EQ(window.SaveLabel->toolTip().toStdString(), outPath);
    EXPECT_EQ(window.OpenLabel->pos(), QPoint(13, 8));
    // The label has to be resized along with its text, or a longer caption would be cut off.
    EXPECT_EQ(window.OpenLabel->size(), window.OpenLabel->sizeHint());
}

TEST_F(ConversionFlow, NamesThatLookLikeMarkupShowAsTheyAre) {
    // Read as markup, this name would lose its tags and turn &amp; into a bare ampersand.
    const std::string fontPath = folder.File("<b>bold<i> &amp; font.aaf");
    WriteFontFile(fontPath, SampleFont());

    ChooseInput(fontPath);

    ASSERT_EQ(window.Engine().State.InFileName, fontPath);
    EXPECT_EQ(window.OpenLabel->textFormat(), Qt::PlainText);
    std::string caption = fontPath;
    ShortenPath(caption);
    EXPECT_EQ(window.OpenLabel->text().toStdString(), caption);
    // The tooltip is read as HTML here, so the path comes back unchanged only if its special
    // characters were escaped.
    QTextDocument hint;
    hint.setHtml(window.OpenLabel->toolTip());
    EXPECT_EQ(hint.toPlainText().toStdString(), fontPath);
}

}  // namespace
}  // namespace vorlith::test
