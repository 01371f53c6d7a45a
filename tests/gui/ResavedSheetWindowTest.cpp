/*
 * Feeds the window sheets that were saved again in another bitmap form and checks what it tells
 * the user and what it loads. The fixture builds each file from the sample font's sheet and hands
 * it over through ChooseInput; messages are then read from the fake host, and metrics from the
 * status panels. Three outcomes are covered: read by palette index with metrics kept, read by
 * colour with metrics lost, and refused.
 */
#include "GuiFixture.h"
#include "support/ResavedForms.h"

namespace vorlith::test {
namespace {

// The sample font's sheet as the window writes it at start-up, saved again in `form`.
std::vector<std::uint8_t> ResavedSampleSheet(const ResavedForm& form) { return ResavedSheetOf(SampleFont(), form); }

class ResavedSheetWindow : public WindowTest {
protected:
    std::string Write(const std::string& name, const ResavedForm& form) {
        const std::string path = folder.File(name);
        WriteBytes(path, ResavedSampleSheet(form));
        return path;
    }
};

TEST_F(ResavedSheetWindow, ASheetReadByIndexIsNotedAndConvertsBackWithItsMetrics) {
    ResavedForm form;
    form.PaletteSize = 256;
    // In a bitmap header a count of zero colours stands for the full palette of the bit depth,
    // here 256.
    form.ClrUsed = 0;
    ChooseInput(Write("pillow.bmp", form));

    EXPECT_TRUE(host.Errors.empty());
    ASSERT_EQ(host.Notes.size(), 1u);
    EXPECT_EQ(host.Notes[0].Message,
              "The sheet was saved again as 8-bit with 256 colours; read by palette index, as the sheet it was.");
    EXPECT_EQ(host.Notes[0].Detail, "");
    EXPECT_EQ(Panels(),
              (std::vector<std::string>{"Max. Height 30", "Horizontal Gap 1", "Vertical Gap 2", "Space Width 5"}));
    ChooseOutput(folder.File("back.aaf"));
    Click(window.GoB);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
    // Byte equality with a font file written directly shows that glyphs and metrics all survived
    // the way through the sheet.
    EXPECT_EQ(ReadBytes(folder.File("back.aaf")), WriteAaf(SampleFont()));
}

TEST_F(ResavedSheetWindow, ASheetReadByColourSaysTheMetricsWereLostAndWhereToSetThem) {
    ResavedForm form;
    form.BitCount = 24;
    ChooseInput(Write("rgb.bmp", form));

    EXPECT_TRUE(host.Errors.empty());
    ASSERT_EQ(host.Notes.size(), 1u);
    EXPECT_EQ(host.Notes[0].Message.rfind("The sheet was saved again as 24-bit without a palette: read by colour", 0),
              0u)
        << host.Notes[0].Message;
    EXPECT_EQ(host.Notes[0].Detail,
              "Set Space Width, Horizontal Gap and Vertical Gap in the font properties (click the status bar) "
              "before Go!");
    // Both gaps and the space width read 0, where the indexed sheet gave 1, 2 and 5; the height of
    // 30 is still found.
    EXPECT_EQ(Panels(),
              (std::vector<std::string>{"Max. Height 30", "Horizontal Gap 0", "Vertical Gap 0", "Space Width 0"}));
    EXPECT_TRUE(window.SaveB->isEnabled()) << "the sheet is loaded";
}

TEST_F(ResavedSheetWindow, AnOffColourIsRefusedWithWhereItIsAndWhatToDo) {
    ResavedForm form;
    form.BitCount = 24;
    std::vector<std::uint8_t> bytes = ResavedSampleSheet(form);
    // 'A' (5 x 7) ends at (190, 126).
    bytes[54 + (479 - 126) * 640 * 3 + 190 * 3 + 2] ^= 0x40;
    const std::string path = folder.File("off.bmp");
    WriteBytes(path, bytes);
    ChooseInput(path);

    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_TRUE(host.Notes.empty());
    EXPECT_EQ(host.Errors[0].Message, "Not valid BMP for convert!");
    EXPECT_NE(host.Errors[0].Detail.find("the first is at (190, 126)"), std::string::npos) << host.Errors[0].Detail;
    EXPECT_NE(host.Errors[0].Detail.find("character 65 'A'"), std::string::npos) << host.Errors[0].Detail;
    // The window's own advice: it has no --nearest of its own.
    const std::string advice =
        " 'A'. Paint those pixels with the sheet's own colours and choose the sheet again, or convert it on the "
        "command line with vorlith-fontconv --nearest, which takes the nearest of them.";
    // Without this the unsigned subtraction below could wrap round and substr would throw.
    ASSERT_GT(host.Errors[0].Detail.size(), advice.size());
    EXPECT_EQ(host.Errors[0].Detail.substr(host.Errors[0].Detail.size() - advice.size()), advice);
    // A refused sheet does not become the input.
    EXPECT_EQ(window.Engine().State.InFileName, NotSelected);
}

}  // namespace
}  // namespace vorlith::test
