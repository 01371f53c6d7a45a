/*
 * Drives the glyph editor by mouse and keyboard the way a user reaches it: a font file is loaded,
 * the link opens the translate window, and its grid opens the editor on one code. Strokes, resizes
 * and pastes change the glyphs of the engine's font, which the tests read through Header. The main
 * window, the grid and the preview text show that same font, so they are checked to follow an edit
 * and its undo. Copies go through the system clipboard, which the tests share.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "GuiFixture.h"
#include "support/EditFont.h"
#include "ui/GlyphClipboard.h"
#include "ui/qt/GlyphEditor.h"
#include "ui/qt/GlyphGrid.h"
#include "ui/qt/ImageView.h"
#include "ui/qt/LevelSwatches.h"
#include "ui/qt/TranslateWindow.h"

namespace vorlith::test {
namespace {

class GlyphEditor : public WindowTest {
protected:
    GlyphEditor() {
        // The clipboard outlives the window, so a glyph copied by an earlier test in the same
        // process could still be on it.
        QApplication::clipboard()->clear();
        const std::string path = folder.File("edit.aaf");
        WriteFontFile(path, EditFont());
        ChooseInput(path);
        // The argument is the href of the label's link; emitting the signal spares looking for the
        // link's pixels.
        emit window.Label3->linkActivated(QStringLiteral("translate"));
        translate = window.TranslateF();
        // ASSERT macros cannot be used in a constructor, so a failure here is recorded and the
        // test body still runs.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(translate));
    }

    // The editor window is kept when another code is opened, so a test can go on using the
    // returned reference after choosing a different cell.
    TGlyphEditF& OpenByDoubleClick(int code) {
        QTest::mouseDClick(translate->Grid, Qt::LeftButton, {}, translate->Grid->CellRect(code).center());
        TGlyphEditF* editor = translate->Editor();
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        return *editor;
    }
    // The middle of a glyph pixel on the canvas.
    static QPoint At(TGlyphEditF& editor, int x, int y) {
        // PointOf gives the corner of the pixel's square and half the zoom leads to its middle:
        // with a zoom of 20, 10 further right and down.
        const auto [px, py] = editor.Flow().PointOf(x, y);
        const int half = editor.Flow().Zoom() / 2;
        return {px + half, py + half};
    }
    // Refers to the live font, so a test that needs the state before an edit must copy it.
    const TSHeader& Header(int code) { return window.Engine().Font.Headers[static_cast<std::size_t>(code)]; }
    // CommandButtons runs parallel to EditCommands, so the index found in the table picks the
    // button. A command not in the table gives nullptr.
    QToolButton* Command(TGlyphEditF& editor, EditCommand command) {
        for (std::size_t i = 0; i < EditCommands().size(); ++i) {
            if (EditCommands()[i].Command == command) {
                return editor.CommandButtons[i];
            }
        }
        return nullptr;
    }

    TTranslateF* translate = nullptr;
};

TEST_F(GlyphEditor, OpensFromTheGridByDoubleClickEnterAndEditAndLeavesTheMainWindowAsItWas) {
    const QRect open = window.OpenB->geometry();
    const QRect go = window.GoB->geometry();
    TGlyphEditF& editor = OpenByDoubleClick('A');
    EXPECT_EQ(editor.Flow().Code(), 'A');
    EXPECT_EQ(editor.DescriptionLabel->text(), QStringLiteral("Code 65 (0x41) A, 4 x 6"));

    // The click picks the cell, and Return on the grid then opens it in the editor already on
    // screen.
    QTest::mouseClick(translate->Grid, Qt::LeftButton, {}, translate->Grid->CellRect(0xB4).center());
    translate->Grid->setFocus();
    QTest::keyClick(translate->Grid, Qt::Key_Return);
    EXPECT_EQ(editor.Flow().Code(), 0xB4);

    QTest::mouseClick(translate->Grid, Qt::LeftButton, {}, translate->Grid->CellRect(0xC1).center());
    QTest::mouseClick(translate->EditB, Qt::LeftButton);
    EXPECT_EQ(editor.Flow().Code(), 0xC1);
    EXPECT_EQ(editor.ReferenceEdit->value(), 'A') << "A behind Á";
    EXPECT_EQ(editor.CodeEdit->value(), 0xC1);
    editor.CodeEdit->setValue(0xB4);
    EXPECT_EQ(editor.Flow().Code(), 0xB4) << "another code without the grid";
    EXPECT_EQ(window.OpenB->geometry(), open);
    EXPECT_EQ(window.GoB->geometry(), go);
    for (std::size_t i = 0; i < EditTools().size(); ++i) {
        EXPECT_EQ(editor.ToolButtons[i]->toolTip().toStdString(), EditTools()[i].Tip);
    }
}

TEST_F(GlyphEditor, AStrokeByTheMouseIsDrawnEverywhereAndUndoneByItsKeys) {
    TGlyphEditF& editor = OpenByDoubleClick('A');
    const QImage previewBefore = translate->PreviewView->Image();
    const QImage gridBefore = translate->Grid->grab().toImage();
    // A copy, since the stroke changes what Header refers to.
    const TSHeader before = Header('A');

    QTest::mousePress(editor.Canvas, Qt::LeftButton, {}, At(editor, 1, 2));
    QTest::mouseMove(editor.Canvas, At(editor, 2, 2));
    QTest::mouseMove(editor.Canvas, At(editor, 2, 4));
    QTest::mouseRelease(editor.Canvas, Qt::LeftButton, {}, At(editor, 2, 4));
    // Glyph is indexed by row and then column, so the canvas point (1, 2) is Glyph[2][1]. No level
    // was chosen, so 9 is what the editor draws with at first.
    EXPECT_EQ(Header('A').Glyph[2][1], 9);
    EXPECT_EQ(Header('A').Glyph[2][2], 9);
    EXPECT_EQ(Header('A').Glyph[4][2], 9);
    // The press, both moves and the release make a single undo step, so one Ctrl+Z takes the whole
    // stroke back.
    EXPECT_EQ(window.Flow().History().Steps(), 1u);

    const QColor ink = ToQColor(window.Engine().Ramp.LevelColors[9]);
    EXPECT_EQ(editor.Canvas->grab().toImage().pixelColor(At(editor, 1, 2)), ink);
    EXPECT_NE(translate->PreviewView->Image(), previewBefore) << "the text follows the stroke";
    EXPECT_NE(translate->Grid->grab().toImage(), gridBefore) << "the grid's cell too";
    EXPECT_TRUE(window.windowTitle().startsWith(QLatin1Char('*')));
    EXPECT_TRUE(translate->windowTitle().startsWith(QLatin1Char('*')));
    EXPECT_TRUE(editor.windowTitle().startsWith(QLatin1Char('*')));

    QTest::keyClick(editor.Canvas, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Header('A'), before);
    // With the stroke undone the font is as it was loaded, so the star that marks changes must go.
    EXPECT_FALSE(window.windowTitle().startsWith(QLatin1Char('*')));
    EXPECT_EQ(translate->PreviewView->Image(), previewBefore);
    QTest::keyClick(editor.Canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Header('A').Glyph[4][2], 9);
    QTest::keyClick(editor.Canvas, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z redoes, just as Ctrl+Y did above.
    QTest::keyClick(editor.Canvas, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Header('A').Glyph[4][2], 9);
    QTest::mouseClick(Command(editor, EditCommand::Undo), Qt::LeftButton);
    EXPECT_EQ(Header('A'), before);
    EXPECT_FALSE(Command(editor, EditCommand::Undo)->isEnabled());
}

TEST_F(GlyphEditor, KeysAndButtonsChooseLevelsAndToolsAndTheFieldsResize) {
    TGlyphEditF& editor = OpenByDoubleClick('A');
    QTest::keyClick(editor.Canvas, Qt::Key_4);
    EXPECT_TRUE(editor.LevelButtons[4]->isChecked());
    QTest::keyClick(editor.Canvas, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(editor.Flow().Tool(), EditTool::FilledRectangle);
    EXPECT_TRUE(editor.ToolButtons[4]->isChecked());
    QTest::mouseClick(editor.ToolButtons[0], Qt::LeftButton);
    EXPECT_EQ(editor.Flow().Tool(), EditTool::Pencil);
    QTest::mouseClick(editor.LevelButtons[2], Qt::LeftButton);
    QTest::mouseClick(editor.Canvas, Qt::RightButton, {}, At(editor, 0, 0));
    EXPECT_EQ(Header('A').Glyph[0][0], 0) << "the right button draws 0";
    QTest::mouseClick(editor.Canvas, Qt::LeftButton, {}, At(editor, 1, 1));
    EXPECT_EQ(Header('A').Glyph[1][1], 2);

    editor.WidthEdit->setFocus();
    editor.WidthEdit->selectAll();
    // Typing 12 passes through 1. A width taken at each key would cut the glyph to one column, and
    // the 9 in column 3 would be gone.
    QTest::keyClicks(editor.WidthEdit, "12");
    EXPECT_EQ(Header('A').Width, 4) << "taken on Enter, not at each key";
    QTest::keyClick(editor.WidthEdit, Qt::Key_Return);
    EXPECT_EQ(Header('A').Width, 12);
    EXPECT_EQ(Header('A').Glyph[1][3], 9) << "no column was lost on the way";
    // setValue takes effect at once, with no Enter. Going from 12 to 5 drops only columns on the
    // right, so column 3 stays.
    editor.WidthEdit->setValue(5);
    EXPECT_EQ(Header('A').Width, 5);
    EXPECT_EQ(Header('A').Glyph[1][3], 9) << "a column added at the right";
    // With the box checked the new column goes in at the left and the picture moves one to the
    // right, so the 9 from column 3 is found in column 4.
    editor.LeftColumnsBox->setChecked(true);
    editor.WidthEdit->setValue(6);
    EXPECT_EQ(Header('A').Glyph[1][4], 9) << "and one at the left";
    editor.HeightEdit->setValue(9);
    EXPECT_EQ(Header('A').Height, 9);
    EXPECT_EQ(window.StatBar->PanelText(0), QStringLiteral("Max. Height 9")) << "the status bar follows";
}

TEST_F(GlyphEditor, GlyphsGoThroughTheSystemClipboardAsLevelsAndAsAGreyPicture) {
    TGlyphEditF& editor = OpenByDoubleClick('A');
    QTest::keyClick(editor.Canvas, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QString::fromStdString(GlyphClipFormat)));
    ASSERT_TRUE(data->hasImage());
    const QImage grey = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(grey.size(), QSize(4, 6));
    EXPECT_EQ(qGray(grey.pixel(0, 0)), 0) << "level 9 is black";
    EXPECT_EQ(qGray(grey.pixel(1, 1)), 255) << "level 0 is white";

    // Á of A and the acute, pasted over it, in an empty code.
    QTest::mouseClick(translate->Grid, Qt::LeftButton, {}, translate->Grid->CellRect(0xC1).center());
    QTest::mouseClick(translate->EditB, Qt::LeftButton);
    QTest::keyClick(editor.Canvas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Header(0xC1).Glyph, Header('A').Glyph);
    editor.Flow().Open(0xB4);
    QTest::keyClick(editor.Canvas, Qt::Key_C, Qt::ControlModifier);
    editor.Flow().Open(0xC1);
    // With Shift the clipboard is laid over the glyph instead of replacing it. The A is 6 high and
    // the result 8, so two rows came in above for the accent, and the A's corner pixel moves from
    // row 0 to row 2.
    QTest::keyClick(editor.Canvas, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Header(0xC1).Height, 8);
    EXPECT_EQ(Header(0xC1).Glyph[0][2], 9);
    EXPECT_EQ(Header(0xC1).Glyph[2][0], 9);

    // A picture from a paint program: each pixel to the nearest level.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(0, 0, 0));
    // A grey of about 125. On an even scale from 255 for level 0 down to 0 for level 9, level 5 is
    // near 113 and level 4 near 142, so 5 is the closer one.
    picture.setPixel(1, 1, qRgb(120, 130, 125));
    QApplication::clipboard()->setImage(picture);
    QTest::keyClick(editor.Canvas, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Header(0xC1).Glyph, (TGlyph{{9, 0, 0}, {0, 5, 0}}));
    EXPECT_EQ(Header(0xC1).Width, 3);
}

TEST_F(GlyphEditor, ClosingTheMainWindowWithAStrokeNotWrittenAsksFirst) {
    TGlyphEditF& editor = OpenByDoubleClick('A');
    QTest::mouseClick(editor.Canvas, Qt::LeftButton, {}, At(editor, 1, 1));
    // Queued before close, because the question is asked while close is still running. Back makes
    // close return false and keeps the window.
    host.ChangesAnswers.push_back(ChangesAnswer::Back);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(host.ChangesAsked, 1);

    // Written with Go!: nothing is asked any more.
    host.ChangesAnswers.push_back(ChangesAnswer::Write);
    // No output file has been chosen yet, so writing has to ask for one, and this is the answer.
    host.SaveAnswers.push_back(folder.File("edited.bmp"));
    EXPECT_TRUE(window.close());
    EXPECT_EQ(host.ChangesAsked, 2);
    EXPECT_TRUE(host.Errors.empty());
    // The caption changes from Go! once the conversion has been done.
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
    EXPECT_FALSE(window.windowTitle().startsWith(QLatin1Char('*')));
}

}  // namespace
}  // namespace vorlith::test
