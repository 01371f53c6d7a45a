/*
 * Drives the translation window through its own widgets, as a user would, and checks the labels,
 * pictures and font data that result. The usual path is to load a small ASCII font, open the
 * window, choose a code page, type a text with letters the font lacks, then fill those from a
 * TrueType font and accept or cancel. File dialogs are answered from host.OpenAnswers and
 * host.SaveAnswers, so a path must be queued before the click that asks for it. What the window
 * reports is read back from host.Errors and host.Notes. The window and the main window work on one
 * engine, so a change accepted here shows in both.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>

#include "GuiFixture.h"
#include "ui/qt/GlyphGrid.h"
#include "ui/qt/ImageView.h"
#include "ui/qt/LevelSwatches.h"
#include "ui/qt/TranslateWindow.h"

namespace vorlith::test {
namespace {

// The fill tests read this file from the system, so they need the DejaVu fonts installed at
// exactly this path.
const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A font of printable ASCII whose capitals stand on row 9 of a 12-row line.
FontModel AsciiFont() { return AsciiBoxFont(5, true); }

class TranslateWindow : public WindowTest {
protected:
    // Emits the label's link signal, so the window opens through the main window's own handler.
    // The checks are EXPECT because ASSERT returns without a value, which a function returning a
    // reference cannot do.
    TTranslateF& Open() {
        emit window.Label3->linkActivated(QStringLiteral("translate"));
        TTranslateF* translate = window.TranslateF();
        EXPECT_NE(translate, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(translate));
        return *translate;
    }
    // The font goes through a real file and the main window's input choice, so the engine holds it
    // before the translation window is opened.
    void LoadAscii() {
        const std::string path = folder.File("ascii.aaf");
        WriteFontFile(path, AsciiFont());
        ChooseInput(path);
    }
    // Looks the page up by the item's data, not its shown text. findData gives -1 for a name not
    // in the list, which setCurrentIndex would take as clearing the choice, so the index is
    // checked first.
    static void ChooseCodePage(TTranslateF& translate, const char* name) {
        const int index = translate.CodePageBox->findData(QString::fromUtf8(name));
        ASSERT_GE(index, 0) << name;
        translate.CodePageBox->setCurrentIndex(index);
    }
    // Types `digits` into a number field over what it holds, a key at a time, as a user does.
    static void TypeNumber(QSpinBox* field, const char* digits) {
        field->setFocus();
        // A spin box keeps its inner editor protected, so it is found as a child widget instead.
        auto* edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // With the old number selected, the first key replaces it; otherwise the digits would be
        // added to it.
        edit->selectAll();
        for (const char* key = digits; *key != '\0'; ++key) {
            // Each key leaves a partial number behind: "13" passes through "1", which is below the
            // size field's minimum of 2. setValue would skip that state.
            QTest::keyClick(edit, *key);
        }
    }
    // The pixels of the ramp's level 9 in a picture.
    static int InkPixels(const QImage& image, const QColor& ink) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The colour must match exactly, so an enlarged picture that blended neighbouring
                // pixels would lose counts here.
                count += image.pixelColor(x, y) == ink ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(TranslateWindow, OpensFromTheMainWindowAndOffersTheInputWhileNothingIsLoaded) {
    TTranslateF& translate = Open();
    EXPECT_EQ(translate.windowTitle(), QStringLiteral("Translate"));
    // Page 0 is the one that offers an input; once a font is loaded the window turns to page 1.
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
    ChooseCodePage(translate, "cp1250");
    translate.TextEdit->setPlainText(QStringLiteral("Zażółć gęślą jaźń"));

    // The text has nine different letters outside ASCII: ż ó ł ć ę ś ą ź ń. The ł occurs twice but
    // is listed once.
    EXPECT_EQ(translate.MissingList->count(), 9);
    EXPECT_TRUE(translate.SummaryLabel->text().startsWith(QStringLiteral("9 of ")));
    const QImage preview = translate.PreviewView->Image();
    ASSERT_FALSE(preview.isNull());
    const QColor ink = ToQColor(window.Engine().Ramp.LevelColors[9]);
    const int inkAt2 = InkPixels(preview, ink);
    EXPECT_GT(inkAt2, 0);
    translate.ZoomEdit->setValue(4);
    EXPECT_EQ(translate.PreviewView->Image().width(), 2 * preview.width());
    // The preview starts at zoom 2, where a font pixel covers 2 x 2 = 4 picture pixels. At zoom 4
    // it covers 4 x 4 = 16, so the ink count is four times as large, while the width only doubles.
    EXPECT_EQ(InkPixels(translate.PreviewView->Image(), ink), 4 * inkAt2);

    // Choosing a missing character selects its code as well, and an empty glyph is described as 0
    // x 0.
    translate.MissingList->setCurrentRow(0);
    EXPECT_TRUE(translate.SelectionLabel->text().endsWith(QStringLiteral("0 x 0  empty")))
        << translate.SelectionLabel->text().toStdString();
    // The cell's place is asked of the grid, so the click lands on Z however many columns are
    // shown.
    QTest::mouseClick(translate.Grid, Qt::LeftButton, {}, translate.Grid->CellRect('Z').center());
    EXPECT_EQ(translate.SelectionLabel->text().toStdString(), "Code 90 (0x5A)  U+005A Z  5 x 12");
}

// The code page list offers "Table file..." beside the code pages; "Make table..." makes one for
// the text and saves it; "Save for the game..." writes the text through it; the grid and the
// fill see the glyphs in it.
TEST_F(TranslateWindow, ATableIsMadeChosenFilledAndWrittenThrough) {
    LoadAscii();
    TTranslateF& translate = Open();
    ASSERT_TRUE(translate.MakeTableB->isVisible());
    const QComboBox* list = translate.CodePageBox;
    EXPECT_EQ(list->itemText(list->count() - 1), QStringLiteral("Table file..."));
    // Windows-1258 writes Vietnamese tones as combining marks, so ế and ệ have no single code
    // there. These are the two characters the table must find room for.
    ChooseCodePage(translate, "cp1258");
    translate.TextEdit->setPlainText(QStringLiteral("Tiếng Việt\nok\n"));
    EXPECT_EQ(translate.MissingList->item(0)->text().toStdString(),
              "U+1EBF ế  set beside its letter by the game  1 use");

    const std::string table = folder.File("vi.tbl");
    // The save dialog opens during the click on MakeTableB, so its answer has to be waiting by
    // then.
    host.SaveAnswers.push_back(table);
    Click(translate.MakeTableB);
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message << " " << host.Errors[0].Detail;
    ASSERT_EQ(host.SaveRuns.size(), 1u);
    EXPECT_EQ(host.SaveRuns[0].Filter, "Code table (*.tbl)|*.TBL");
    EXPECT_EQ(list->currentText(), QStringLiteral("vi.tbl: code table"));
    // The new table is put in before "Table file...", which stays last; the refused table further
    // down is chosen by that last position.
    EXPECT_EQ(list->itemText(list->count() - 1), QStringLiteral("Table file..."));
    ASSERT_EQ(host.Notes.size(), 1u);
    EXPECT_EQ(
        host.Notes[0].Detail.rfind("Took 2 codes of cp1258 for characters it lacks:\n  code 128 (0x80)  U+1EBF ế", 0),
        0u)
        << host.Notes[0].Detail;
    // Making the table changes only which character a code stands for. Code 0x80 now means ế, but
    // its glyph is still empty, so the missing list changes its reason and keeps the entry.
    QTest::mouseClick(translate.Grid, Qt::LeftButton, {}, translate.Grid->CellRect(0x80).center());
    EXPECT_EQ(translate.SelectionLabel->text().toStdString(), "Code 128 (0x80)  U+1EBF ế  0 x 0  empty");
    EXPECT_EQ(translate.MissingList->item(0)->text().toStdString(), "U+1EBF ế  code 128 (0x80)  empty glyph  1 use");

    // A table refused leaves the list on the one chosen; a code page and the table again switch.
    const std::string bad = folder.File("bad.tbl");
    // Both lines give code 41, so the second contradicts the first and the whole table is refused.
    WriteBytes(bad, Text("41=A\n41=B\n"));
    host.OpenAnswers.push_back(bad);
    // Choosing the last entry opens the file dialog, which takes the answer queued just above.
    translate.CodePageBox->setCurrentIndex(list->count() - 1);
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Detail, "Line 2: code 41 is given twice, on lines 1 and 2.");
    EXPECT_EQ(list->currentText(), QStringLiteral("vi.tbl: code table"));
    ChooseCodePage(translate, "cp1258");
    // The selected code stays 128 while the list changes, and the label reads its character anew:
    // € in cp1258, ế in the table.
    EXPECT_EQ(translate.SelectionLabel->text().toStdString(), "Code 128 (0x80)  U+20AC €  0 x 0  empty");
    translate.CodePageBox->setCurrentIndex(list->findText(QStringLiteral("vi.tbl: code table")));
    EXPECT_EQ(translate.SelectionLabel->text().toStdString(), "Code 128 (0x80)  U+1EBF ế  0 x 0  empty");

    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    ASSERT_TRUE(translate.FillPanel->isVisible());
    Click(translate.AcceptB);
    EXPECT_GT(window.Engine().Font.Headers[0x80].Width, 0);
    // The message is built only if the check fails, and then the list has a first item. On an
    // empty list item(0) would be null.
    EXPECT_EQ(translate.MissingList->count(), 0) << translate.MissingList->item(0)->text().toStdString();

    const std::string game = folder.File("vi.bin");
    host.SaveAnswers.push_back(game);
    Click(translate.SaveGameTextB);
    // The single error is still the one from the refused table, so writing the text added none.
    ASSERT_EQ(host.Errors.size(), 1u) << host.Errors.back().Message << " " << host.Errors.back().Detail;
    // ế is written as 0x80 and ệ as 0x81, the two codes the table took; the other characters and
    // the line ends pass unchanged. The hex escapes end by themselves, as n and t are not hex
    // digits.
    EXPECT_EQ(ReadBytes(game), Text("Ti\x80ng Vi\x81t\nok\n"));
    EXPECT_EQ(host.Notes.back().Message, "The text is written for the game.");
}

TEST_F(TranslateWindow, AFillFromDejaVuSansIsPreviewedThenAcceptedIntoTheFont) {
    LoadAscii();
    TTranslateF& translate = Open();
    ChooseCodePage(translate, "cp1250");
    translate.TextEdit->setPlainText(QStringLiteral("Zażółć gęślą jaźń"));

    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message << " " << host.Errors[0].Detail;
    ASSERT_TRUE(translate.FillPanel->isVisible());
    // The baseline is proposed from the font itself, whose capitals stand on row 9.
    EXPECT_EQ(translate.BaselineEdit->value(), 9);
    EXPECT_FALSE(translate.FillView->Image().isNull());
    // 0xB9 is ą in cp1250. A width of 0 shows that the fill is so far only a preview and has not
    // touched the engine's font.
    EXPECT_EQ(window.Engine().Font.Headers[0xB9].Width, 0) << "ą waits for Accept";

    Click(translate.CancelB);
    EXPECT_FALSE(translate.FillPanel->isVisible());
    EXPECT_EQ(window.Engine().Font.Headers[0xB9].Width, 0);

    // The first answer was used up by the cancelled fill, so the font is queued again.
    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    translate.BaselineEdit->setValue(8);
    EXPECT_NE(translate.ListingText->toPlainText().toStdString().find("Filled 9 codes"), std::string::npos)
        << translate.ListingText->toPlainText().toStdString();
    Click(translate.AcceptB);
    EXPECT_FALSE(translate.FillPanel->isVisible());
    // The font's line was 12 rows and is now 13. The glyph and the main window's panel must agree
    // on that, so both are checked.
    EXPECT_EQ(window.Engine().Font.Headers[0xB9].Height, 13);
    EXPECT_EQ(translate.MissingList->count(), 0) << translate.MissingList->item(0)->text().toStdString();
    EXPECT_EQ(Panels()[0], "Max. Height 13") << "the line grew a row for the marks above the capitals";

    // The main window then converts the filled font, which shows that the taller line still makes
    // a valid output.
    ChooseOutput(folder.File("filled.bmp"));
    Click(window.GoB);
    EXPECT_EQ(window.GoB->text(), QStringLiteral("Ok!"));
}

// The fill's fields take what --size and --baseline take: any size the fill chooses itself
// (2 to 255 px) can be typed back, and a row of the tallest line a sheet holds.
TEST_F(TranslateWindow, SizeAndBaselineTakeTheCommandLinesRanges) {
    LoadAscii();
    TTranslateF& translate = Open();
    EXPECT_EQ(translate.SizeEdit->minimum(), 2);
    EXPECT_EQ(translate.SizeEdit->maximum(), 255);
    EXPECT_EQ(translate.BaselineEdit->minimum(), 0);
    // Rows count from 0, so 29 is the last row of a line of 30.
    EXPECT_EQ(translate.BaselineEdit->maximum(), 29);
}

// Digits typed one by one stay as typed, and the fill is made again once the number is whole:
// after a pause, on Enter or on leaving the field.
TEST_F(TranslateWindow, NumbersAreKeptAsTypedAndTheFillWaitsForThem) {
    LoadAscii();
    TTranslateF& translate = Open();
    ChooseCodePage(translate, "cp1250");
    translate.TextEdit->setPlainText(QStringLiteral("Zażółć gęślą jaźń"));
    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    ASSERT_TRUE(translate.FillPanel->isVisible());
    // Reads the text afresh at each call, since the listing is replaced whenever the fill is made
    // again.
    const auto listing = [&translate] { return translate.ListingText->toPlainText().toStdString(); };

    TypeNumber(translate.SizeEdit, "13");
    EXPECT_EQ(translate.SizeEdit->text(), QStringLiteral("13"));
    // No events have been waited for yet, so the typing pause cannot have run out and the listing
    // must still be the earlier one.
    EXPECT_EQ(listing().find("at 13 px"), std::string::npos) << "nothing is made halfway:\n" << listing();
    // The extra 300 ms leave time for the timer to fire and the fill to be made after the pause
    // itself.
    QTest::qWait(TTranslateF::TypingPause + 300);
    EXPECT_NE(listing().find("at 13 px"), std::string::npos) << listing();
    EXPECT_EQ(translate.SizeEdit->text(), QStringLiteral("13"));

    TypeNumber(translate.BaselineEdit, "10");
    EXPECT_EQ(translate.BaselineEdit->text(), QStringLiteral("10"));
    // Enter makes the fill at once, so the listing is checked with no wait in between. The key
    // goes to the inner editor, where the typing went.
    QTest::keyClick(translate.BaselineEdit->findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_NE(listing().find("standing on row 10"), std::string::npos) << listing();
    EXPECT_EQ(translate.BaselineEdit->text(), QStringLiteral("10"));
    EXPECT_TRUE(host.Errors.empty()) << host.Errors[0].Message;

    TypeNumber(translate.ZoomEdit, "3");
    // Moving the focus away is what commits the zoom here; neither Enter nor a pause comes before
    // the check.
    translate.TextEdit->setFocus();
    EXPECT_EQ(translate.Flow().Zoom(), 3) << "leaving the field";
}

// The choices of --fill-from, each making the waiting fill again; the listing shows what it did.
TEST_F(TranslateWindow, TheFillsChoicesAreThoseOfTheCommandLine) {
    LoadAscii();
    TTranslateF& translate = Open();
    ChooseCodePage(translate, "cp1250");
    translate.TextEdit->setPlainText(QStringLiteral("ŻÓŁW źdźbło"));
    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    ASSERT_TRUE(translate.FillPanel->isVisible());
    const auto listing = [&translate] { return translate.ListingText->toPlainText().toStdString(); };
    // Ż is composed from the font's own Z and a combining dot above, U+0307. The same words serve
    // below to tell whether composing is on.
    EXPECT_NE(listing().find("Z + U+0307"), std::string::npos) << listing();

    // Rise, the fill's own choice, comes first: the capitals keep their body and the line grows.
    EXPECT_EQ(translate.AccentsBox->currentData().toInt(), static_cast<int>(AccentRoom::Rise));
    EXPECT_NE(listing().find("Max. Height grows from 12 to "), std::string::npos) << listing();
    // The boxes hold the enum's number as item data, so the choice is found by value and does not
    // depend on the order or wording of the entries.
    translate.AccentsBox->setCurrentIndex(translate.AccentsBox->findData(static_cast<int>(AccentRoom::Fit)));
    EXPECT_EQ(listing().find("Max. Height grows"), std::string::npos) << listing();
    // Kept while composing is still on, so that the picture after the click has something to
    // differ from.
    const QImage composed = translate.FillView->Image();
    Click(translate.ComposeBox);
    EXPECT_EQ(listing().find("Z + U+0307"), std::string::npos) << listing();
    EXPECT_NE(translate.FillView->Image(), composed) << "the after-preview follows";
    translate.WeightBox->setCurrentIndex(translate.WeightBox->findText(QStringLiteral("+1 px")));
    EXPECT_NE(listing().find("Stems: +1 px chosen"), std::string::npos) << listing();

    // The codes field limits the fill to code 65, the letter A. The font already draws it, so it
    // is kept until ReplaceBox allows overwriting, and then exactly one code is filled.
    translate.CodesEdit->setFocus();
    QTest::keyClicks(translate.CodesEdit, QStringLiteral("65"));
    QTest::keyClick(translate.CodesEdit, Qt::Key_Return);
    EXPECT_NE(listing().find("U+0041 A  kept: it is not empty"), std::string::npos) << listing();
    Click(translate.ReplaceBox);
    EXPECT_EQ(listing().rfind("Filled 1 code from the TrueType font at", 0), 0u) << listing();
    EXPECT_TRUE(host.Errors.empty()) << host.Errors[0].Message;
}

// Tab leaves the text, Esc closes the window as Cancel does, and a dialog of the window belongs
// to it and leaves it in front.
TEST_F(TranslateWindow, TheKeyboardAndTheDialogsBelongToTheWindow) {
    LoadAscii();
    TTranslateF& translate = Open();
    translate.activateWindow();
    translate.TextEdit->setFocus();
    // A plain text editor takes Tab as a character by default, so both halves are checked: no tab
    // in the text, and the focus gone elsewhere.
    QTest::keyClick(translate.TextEdit, Qt::Key_Tab);
    EXPECT_EQ(translate.TextEdit->toPlainText(), QString());
    EXPECT_FALSE(translate.TextEdit->hasFocus());

    // No such file exists, so one click brings up both the open dialog and an error message, and
    // the owner of each can be checked.
    host.OpenAnswers.push_back(folder.File("none.ttf"));
    Click(translate.FillB);
    // The first of the two dialogs was the main window's, run by LoadAscii; the second is the
    // fill's.
    ASSERT_EQ(host.OpenOwners.size(), 2u);
    EXPECT_EQ(host.OpenOwners.back(), &translate);
    ASSERT_FALSE(host.ErrorOwners.empty());
    EXPECT_EQ(host.ErrorOwners.back(), &translate) << host.Errors.back().Message;
    EXPECT_EQ(host.Owner, nullptr) << "the main window's again";

    translate.TextEdit->setPlainText(QStringLiteral("ą"));
    ChooseCodePage(translate, "cp1250");
    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    // Without a waiting fill the checks after Esc would pass without proving anything.
    ASSERT_TRUE(translate.Flow().FillPending());
    QTest::keyClick(&translate, Qt::Key_Escape);
    EXPECT_FALSE(translate.isVisible());
    EXPECT_FALSE(translate.Flow().FillPending());
    EXPECT_EQ(window.Engine().Font.Headers[0xB9].Width, 0);
}

// On a 1024 x 768 screen at scale 2 (512 x 384 of Qt's pixels, less the panels) the window
// still fits, with a fill waiting; made narrower, the grid gives up columns, not the text.
TEST_F(TranslateWindow, FitsASmallScreenAtScaleTwoAndTheGridGivesWayWhenNarrowed) {
    LoadAscii();
    TTranslateF& translate = Open();
    ChooseCodePage(translate, "cp1250");
    translate.TextEdit->setPlainText(QStringLiteral("Zażółć gęślą jaźń\nPchnąć w tę łódź jeża\n"));
    host.OpenAnswers.push_back(DejaVuSans);
    Click(translate.FillB);
    ASSERT_TRUE(translate.FillPanel->isVisible());
    // Showing the fill panel changes the minimum size, but the layout works that out later;
    // activate makes it do so now.
    translate.layout()->activate();
    const QSize least = translate.layout()->minimumSize();
    EXPECT_LE(least.width(), 512) << least.width() << " x " << least.height();
    // 360 is the 384 pixels of the screen's height less 24 for the panels.
    EXPECT_LE(least.height(), 360) << least.width() << " x " << least.height();
    // At scale 1.5 (682 x 512) the tools fit without scrolling.
    const QSize tools = translate.FillPanel->parentWidget()->parentWidget()->minimumSizeHint();
    EXPECT_LE(tools.height() + translate.CodePageBox->height() + 24, 500) << tools.height();

    translate.resize(1100, 700);
    // The resize reaches the child widgets through events, so these must run before columns and
    // widths are read.
    QCoreApplication::processEvents();
    const int wide = translate.Grid->ShownColumns();
    const int textWide = translate.TextEdit->width();
    // The narrowest width the layout allows, at an unchanged height, so only the width can cost
    // the grid its columns.
    translate.resize(least.width(), 700);
    QCoreApplication::processEvents();
    EXPECT_LT(translate.Grid->ShownColumns(), wide);
    EXPECT_GE(translate.TextEdit->width(), 150) << "the text keeps room to type in";
    EXPECT_GE(translate.PreviewView->parentWidget()->width(), 150);
    EXPECT_GT(textWide, 0);

    // The glyphs are drawn at the zoom: A's 5 x 12 pixels as squares of 2.
    const QImage grid = translate.Grid->grab().toImage();
    const QRect a = translate.Grid->CellRect('A');
    const QColor ink = ToQColor(window.Engine().Ramp.LevelColors[9]);
    // The last pixel of the glyph area, 64 across and 78 down from the cell's corner; the two
    // checks count back from it.
    const QPoint bottomRight = a.topLeft() + QPoint(5 + 60 - 1, 14 + 5 + 60 - 1);
    EXPECT_EQ(translate.Flow().Zoom(), 2);
    // Rows 10 and 11 of the 12 lie under the capitals' row 9 and take 4 pixels at zoom 2, so 4 and
    // 5 up are both row 9. With columns 0 and 1 from the right, the two points are opposite
    // corners of one square.
    EXPECT_EQ(grid.pixelColor(bottomRight - QPoint(0, 4)), ink) << "the stem on the last column";
    EXPECT_EQ(grid.pixelColor(bottomRight - QPoint(1, 5)), ink) << "a square of 2 x 2";
}

}  // namespace
}  // namespace vorlith::test
