#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>

#include "GuiFixture.h"
#include "ui/qt/GlyphGrid.h"
#include "ui/qt/LevelSwatches.h"
#include "ui/qt/TranslateWindow.h"

namespace vorlith::test {
namespace {

const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A font of printable ASCII whose capitals stand on row 9 of a 12-row line.
FontModel AsciiFont() {
    FontModel font;
    font.MaxHeight = 12;
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = 4;
    for (int code = '!'; code <= '~'; ++code) {
        TSHeader& header = font.Headers[static_cast<std::size_t>(code)];
        header.Resize(5, 12);
        for (int r = 2; r <= 9; ++r) {
            for (int k = 0; k < 5; ++k) {
                header.Glyph[r][k] = k == 0 || k == 4 || r == 2 || r == 9 ? 9 : 0;
            }
        }
    }
    return font;
}

class TranslateWindow : public WindowTest {
protected:
    TTranslateF& Open() {
        emit window.Label3->linkActivated(QStringLiteral("translate"));
        TTranslateF* translate = window.TranslateF();
        EXPECT_NE(translate, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(translate));
        return *translate;
    }
    void LoadAscii() {
        const std::string path = folder.File("ascii.aaf");
        WriteFontFile(path, AsciiFont());
        ChooseInput(path);
    }
    // The pixels of the ramp's level 9 in a picture.
    static int InkPixels(const QImage& image, const QColor& ink) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) == ink ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(TranslateWindow, OpensFromTheMainWindowAndOffersTheInputWhileNothingIsLoaded) {
    TTranslateF& translate = Open();
    EXPECT_EQ(translate.windowTitle(), QStringLiteral("Translate"));
    EXPECT_EQ(translate.Pages->currentIndex(), 0);
    EXPECT_FALSE(translate.isModal());

    const std::string path = folder.File("ascii.aaf");
    WriteFontFile(path, AsciiFont());
    host.OpenAnswers.push_back(path);
    Click(translate.InputB);
    EXPECT_EQ(window.Engine().State.InFileName, path);
    EXPECT_EQ(translate.Pages->currentIndex(), 1);
    EXPECT_EQ(window.OpenLabel->toolTip().toStdString(), path) << "the main window shows it too";
}

TEST_F(TranslateWindow, ATypedTextIsDrawnAndWhatItLacksIsListed) {
    LoadAscii();
    TTranslateF& translate = Open();
    translate.CodePageBox->setCurrentText(QStringLiteral("cp1250"));
    translate.TextEdit->setPlainText(QStringLiteral("Zażółć gęślą jaźń"));

    EXPECT_EQ(translate.MissingList->count(), 9);
    EXPECT_TRUE(translate.SummaryLabel->text().startsWith(QStringLiteral("9 of ")));
    const QImage preview = translate.PreviewView->Image();
    ASSERT_FALSE(preview.isNull());
    const QColor ink = ToQColor(window.Engine().Ramp.LevelColors[9]);
    const int inkAt2 = InkPixels(preview, ink);
    EXPECT_GT(inkAt2, 0);
    translate.ZoomEdit->setValue(4);
    EXPECT_EQ(translate.PreviewView->Image().width(), 2 * preview.width());
    EXPECT_EQ(InkPixels(translate.PreviewView->Image(), ink), 4 * inkAt2);

    translate.MissingList->setCurrentRow(0);
    EXPECT_TRUE(translate.SelectionLabel->text().endsWith(QStringLiteral("0 x 0  empty")))
        << translate.SelectionLabel->text().toStdString();
    QTest::mouseClick(translate.Grid, Qt::LeftButton, {}, GlyphGrid::CellRect('Z').center());
    EXPECT_EQ(translate.SelectionLabel->text().toStdString(), "Code 90 (0x5A)  U+005A Z  5 x 12");
}

#ifdef VORLITH_FILL_FROM
TEST_F(TranslateWindow, AFillFromDejaVuSansIsPreviewedThenAcceptedIntoTheFont) {
    LoadAscii();
    TTranslateF& translate = Open();
    translate.CodePageBox->setCurrentText(QStringLiteral("cp1250"));
    translate.TextEdit->setPlainText(QStringLiteral("Zażółć gęślą jaźń"));

    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message << " " << host.Errors[0].Detail;
    ASSERT_TRUE(translate.FillPanel->isVisible());
    EXPECT_EQ(translate.BaselineEdit->value(), 9);
    EXPECT_FALSE(translate.FillView->Image().isNull());
    EXPECT_EQ(window.Engine().Font.Headers[0xB9].Width, 0) << "ą waits for Accept";

    Click(translate.CancelB);
    EXPECT_FALSE(translate.FillPanel->isVisible());
    EXPECT_EQ(window.Engine().Font.Headers[0xB9].Width, 0);

    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    translate.BaselineEdit->setValue(8);
    EXPECT_NE(translate.ListingText->toPlainText().toStdString().find("Filled 9 codes"), std::string::npos)
        << translate.ListingText->toPlainText().toStdString();
    Click(translate.AcceptB);
    EXPECT_FALSE(translate.FillPanel->isVisible());
    EXPECT_EQ(window.Engine().Font.Headers[0xB9].Height, 13);
    EXPECT_EQ(translate.MissingList->count(), 0) << translate.MissingList->item(0)->text().toStdString();
    EXPECT_EQ(Panels()[0], "Max. Height 13");

    ChooseOutput(folder.File("filled.bmp"));
    Click(window.GoB);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
}
#endif

}  // namespace
}  // namespace vorlith::test
