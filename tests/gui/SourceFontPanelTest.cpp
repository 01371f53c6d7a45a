/*
 * Works with two small fonts, LoadedLine as the window's input and OtherLine as the source beside
 * it. Open brings up the Translate window; the tests then queue the answer of the file dialog,
 * press the panel's real controls and compare glyphs in the engine's font with those of OtherLine.
 * Painted cells are checked by counting pixels of one exact colour. The steps of a test build on
 * each other, as undo, redo and the written file depend on the copies made before.
 */
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "GuiFixture.h"
#include "support/SourceFonts.h"
#include "ui/FontFill.h"
#include "ui/qt/GlyphGrid.h"
#include "ui/qt/LevelSwatches.h"
#include "ui/qt/SourceFontPanel.h"
#include "ui/qt/TranslateWindow.h"

// Another font opened beside the loaded one in the Translate window, by its real buttons, and
// its glyphs copied over into the font that "Go!" writes.

namespace vorlith::test {
namespace {

// Used for reading a written sheet back: an error fails the test, while font info and notes are
// dropped.
class WriterNotices : public Notices {
public:
    void ShowError(const std::string& message, const std::string&) override { ADD_FAILURE() << message; }
    void ShowFontInfo(const std::array<std::string, 4>&) override {}
    void ShowNote(const std::string&) override {}
};

class SourceFontWindow : public WindowTest {
protected:
    TTranslateF& Open() {
        const std::string font = folder.File("line.aaf");
        WriteFontFile(font, LoadedLine());
        ChooseInput(font);
        // Only written here; a test opens it by queuing the path in OpenAnswers before it clicks
        // SourceB.
        WriteFontFile(folder.File("other.aaf"), OtherLine());
        emit window.Label3->linkActivated(QStringLiteral("translate"));
        TTranslateF* translate = window.TranslateF();
        EXPECT_NE(translate, nullptr);
        // Grabs and mouse clicks on the grids need a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(translate));
        // The font's code page decides which code a character copied from the other font lands on.
        translate->CodePageBox->setCurrentIndex(translate->CodePageBox->findData(QStringLiteral("cp1250")));
        return *translate;
    }
    static void ClickGlyph(GlyphGrid* grid, int code, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid, Qt::LeftButton, modifiers, grid->CellRect(code).center());
    }
    // Pixels of `colour` in a cell of the grid, as it is painted.
    static int CellPixels(GlyphGrid* grid, int code, const QColor& colour) {
        // Only exact matches are counted, so blended edge pixels would not add to the result.
        const QImage cell = grid->grab(grid->CellRect(code)).toImage();
        int count = 0;
        for (int y = 0; y < cell.height(); ++y) {
            for (int x = 0; x < cell.width(); ++x) {
                count += cell.pixelColor(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }
    // Refers to the engine's live font, so each call sees the state after the last copy, undo or
    // redo.
    const TSHeader& Glyph(int code) { return window.Engine().Font.Headers[static_cast<std::size_t>(code)]; }
};

TEST_F(SourceFontWindow, AnotherFontsGridIsShownBesideAndItsGlyphsAreCopiedByCharacter) {
    TTranslateF& translate = Open();
    TSourceFontPanel* panel = translate.SourcePanel;
    EXPECT_FALSE(panel->isVisible());
    host.OpenAnswers.push_back(folder.File("other.aaf"));
    Click(translate.SourceB);
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->SourceNameLabel->text(), QStringLiteral("other.aaf"));
    EXPECT_TRUE(translate.Grid->isVisible());
    EXPECT_FALSE(panel->CopySelectedB->isEnabled());
    // Level 9 is the high end of the ramp, taken here before the picks below change it.
    const QColor ink = ToQColor(window.Engine().Ramp.LevelColors[9]);
    // Zoom 2: a bottom row of 4 pixels, each 2 x 2.
    EXPECT_EQ(CellPixels(panel->SourceGrid, 0xA6, ink), 16);
    // Drawn in the end colours of the main window's strip, which a stroke in the font does not
    // change but a pick there does.
    host.ColorAnswers.push_back(TColor{0x0000FF});
    ClickStrip(Qt::LeftButton, QPoint(100, 90));
    ASSERT_EQ(window.Engine().Ramp.HighColor, TColor{0x0000FF});
    EXPECT_EQ(CellPixels(panel->SourceGrid, 0xA6, Qt::red), 16);
    EXPECT_EQ(CellPixels(panel->SourceGrid, 0xA6, ink), 0);
    // Picks green again, the high end the window starts with, so that ink is once more the colour
    // of a full stroke for the check after the copy.
    host.ColorAnswers.push_back(TColor{0x00FF00});
    ClickStrip(Qt::LeftButton, QPoint(100, 90));

    // In ISO 8859-2 the codes 0xA6 and 0xB6 are the letters Ś and ś, which cp1250 has at 0x8C and
    // 0x9C. Copying by character therefore moves each glyph to another code.
    panel->SourcePageBox->setCurrentIndex(panel->SourcePageBox->findData(QStringLiteral("iso-8859-2")));
    ClickGlyph(panel->SourceGrid, 0xA6);
    // Control adds to the selection instead of replacing it.
    ClickGlyph(panel->SourceGrid, 0xB6, Qt::ControlModifier);
    EXPECT_EQ(panel->SourceSelectionLabel->text(), QStringLiteral("2 glyphs selected"));
    ASSERT_TRUE(panel->CopySelectedB->isEnabled());
    Click(panel->CopySelectedB);
    EXPECT_EQ(Glyph(0x8C).Glyph, OtherLine().Headers[0xA6].Glyph);
    EXPECT_EQ(Glyph(0x9C).Glyph, OtherLine().Headers[0xB6].Glyph);
    EXPECT_EQ(CellPixels(translate.Grid, 0x8C, ink), 16) << "the font's grid follows";
    EXPECT_TRUE(window.windowTitle().startsWith(QLatin1Char('*'))) << window.windowTitle().toStdString();
    EXPECT_NE(panel->CopiedText->toPlainText().indexOf(QStringLiteral("Took 2 codes from other.aaf:")), -1);

    // Every glyph the font lacks: Z, which makes the line taller, and nothing over A.
    Click(panel->CopyMissingB);
    EXPECT_EQ(Glyph('Z').Height, 8);
    EXPECT_EQ(Glyph('A').Glyph, LoadedLine().Headers['A'].Glyph);
    EXPECT_EQ(Panels()[0], "Max. Height 8");

    // Each copy is one step to undo, with the usual keys in the Translate window.
    panel->SourceGrid->setFocus();
    QTest::keyClick(panel->SourceGrid, Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes back the copy of the missing glyphs alone, so the line shrinks from 8
    // to 6 again.
    EXPECT_EQ(Glyph('Z').Height, 0);
    EXPECT_EQ(Panels()[0], "Max. Height 6");
    QTest::keyClick(panel->SourceGrid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Glyph(0x8C).Width, 0);
    // With both copies undone the font is as it was loaded, and the mark of unsaved changes goes.
    EXPECT_FALSE(window.windowTitle().startsWith(QLatin1Char('*')));
    // Redoes the first copy only. Z stays undone, which is why the written sheet is expected to
    // hold 0x8C but no Z.
    QTest::keyClick(panel->SourceGrid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Glyph(0x8C).Glyph, OtherLine().Headers[0xA6].Glyph);

    ChooseOutput(folder.File("copied.bmp"));
    Click(window.GoB);
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message << " " << host.Errors[0].Detail;
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
    WriterNotices notices;
    // A second converter reads the sheet from disk, so the check rests on the file and not on the
    // window's memory.
    Converter written(notices);
    ASSERT_TRUE(ReadFontSource(written, folder.File("copied.bmp")));
    EXPECT_EQ(written.Font.Headers[0x8C].Glyph, OtherLine().Headers[0xA6].Glyph);
    EXPECT_EQ(written.Font.Headers['Z'].Width, 0);
}

TEST_F(SourceFontWindow, TheGridStandsInPlaceOfTheFontsByChoiceAndADoubleClickCopiesByCode) {
    TTranslateF& translate = Open();
    TSourceFontPanel* panel = translate.SourcePanel;
    host.OpenAnswers.push_back(folder.File("other.aaf"));
    Click(translate.SourceB);
    // Entry 1 puts the source grid in the place of the font's grid, which is hidden.
    panel->SourcePlaceBox->setCurrentIndex(1);
    EXPECT_FALSE(translate.Grid->isVisible());
    EXPECT_TRUE(panel->SourceGrid->isVisible());

    panel->CopyByBox->setCurrentIndex(panel->CopyByBox->findData(static_cast<int>(CopyBy::Code)));
    ClickGlyph(panel->SourceGrid, 0xA6);
    QTest::mouseDClick(panel->SourceGrid, Qt::LeftButton, {}, panel->SourceGrid->CellRect(0xA6).center());
    EXPECT_EQ(Glyph(0xA6).Glyph, OtherLine().Headers[0xA6].Glyph) << "the same code, though cp1250 has ¦ there";
    // 0x8C is where the other test's copy by character put this glyph; by code it has to stay
    // empty.
    EXPECT_EQ(Glyph(0x8C).Width, 0);

    // The font's grid was hidden by the choice above, so closing the panel has to show it again or
    // the window would be left without a grid.
    Click(panel->CloseSourceB);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(translate.Grid->isVisible()) << "the font's grid comes back";
}

}  // namespace
}  // namespace vorlith::test
