/*
 * Runs the real Qt dialogs behind QtDialogHost and checks how they are set up and what they give
 * back. A modal call blocks until its window closes, so each test that runs one first arms
 * WhenModal, whose callback then acts as the user from inside the dialog's own event loop. Results
 * come back through the host's return value and through locals that the callback captures by
 * reference. The set-up tests need no event loop: they call SetUpFileDialog on a dialog that is
 * never run and read its properties.
 */
#include <QAbstractButton>
#include <QColorDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>

#include "GuiFixture.h"
#include "ui/qt/ErrorBox.h"
#include "ui/qt/FileFilter.h"
#include "ui/qt/QtDialogHost.h"

namespace vorlith::test {
namespace {

// Runs `act` on the modal window once it is up; a window that `act` leaves open is closed
// as cancelled, so a failing test never hangs.
template <typename Window>
void WhenModal(std::function<void(Window&)> act) {
    // A zero timer fires once an event loop runs, here the one the modal window starts, so
    // WhenModal has to be called before the blocking call. The timer outlives this function, hence
    // act is captured by copy. It fires once, so every window needs its own call.
    QTimer::singleShot(0, [act] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr) {
            ADD_FAILURE() << "no modal window of the expected kind";
            // A dialog of another kind would keep the blocking call from returning, so it is
            // rejected too.
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                other->reject();
            }
            return;
        }
        act(*window);
        if (window->isVisible()) {
            ADD_FAILURE() << "the modal window was left open";
            window->reject();
        }
    });
}

bool CentredOnScreen(const QWidget& window) {
    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // The Manhattan length is the sum of the absolute x and y differences, so zero means both
    // centres are the same pixel. The frame counts as part of the window.
    return (window.frameGeometry().center() - screenCentre).manhattanLength() == 0;
}

void TypeFileName(QFileDialog& dialog, const QString& name) {
    // The name belongs to Qt's own widget dialog; a native dialog has no such child. The ASSERT
    // below leaves only this function, and the caller goes on.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    // The field may already hold an offered name, which has to go before the new one is typed.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, name);
}

// What the dialog's "Save" or "Open" button does.
void Accept(QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); }

struct ErrorRow {
    const char* Message;
    const char* Detail;
    bool Note = false;  // the note box, else the error box
};

TEST(QtDialogHost, ErrorAndNoteBoxesAreModalCentredWithTheirIconAndOneOk) {
    const std::vector<ErrorRow> rows = {
        {"Wrong type of file!", ""},
        {"Cannot write the output file!", "/tmp/x/out.bmp: No such file or directory"},
        {"The sheet was saved again as 24-bit without a palette: read by colour.", "Set the metrics.", true}};
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.Message);
        QtDialogHost host;
        // Stays false if the host returns without showing a box, since the checks inside the
        // callback would then not have run at all.
        bool seen = false;
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            seen = true;
            EXPECT_EQ(box.windowTitle(), row.Note ? QStringLiteral("Note") : QStringLiteral("Error"));
            EXPECT_EQ(box.icon(), row.Note ? QMessageBox::Information : QMessageBox::Critical);
            EXPECT_EQ(box.text(), QString::fromUtf8(row.Message));
            EXPECT_EQ(box.informativeText(), QString::fromUtf8(row.Detail));
            EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
            EXPECT_TRUE(CentredOnScreen(box));
            // A failed ASSERT returns from the lambda only; WhenModal then finds the box still
            // visible and rejects it.
            ASSERT_EQ(box.buttons().size(), 1);
            QAbstractButton* ok = box.buttons().first();
            // The button text may carry an ampersand that marks its shortcut key.
            EXPECT_EQ(ok->text().remove(u'&'), QStringLiteral("OK"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        if (row.Note) {
            host.ShowNoteBox(row.Message, row.Detail);
        } else {
            host.ShowErrorBox(row.Message, row.Detail);
        }
        EXPECT_TRUE(seen);
    }
}

TEST(QtDialogHost, ErrorBoxShowsAPathThatLooksLikeMarkupAsItIs) {
    TErrorBox box(QStringLiteral("Cannot write the output file!"),
                  QStringLiteral("/tmp/<a href='file:///etc'>x</a>.bmp: No such file or directory"));
    // This is the object name Qt gives the label of the informative text. Left to detect the
    // format itself, that label could take the path for rich text and turn the tag into a link.
    const auto* detail = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->textFormat(), Qt::PlainText);
    EXPECT_FALSE(detail->openExternalLinks());
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
}

TEST(QtDialogHost, OpenDialogIsSetUpForAnExistingFile) {
    QFileDialog dialog;
    // The five strings are the filter, the title, the default extension, the offered file name and
    // the start folder.
    SetUpFileDialog(dialog, {"Input file (*.aaf,*.bmp)|*.AAF;*.BMP", "Select input file (bitmap or font)", "", "", ""},
                    QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select input file (bitmap or font)"));
    // The filter string names one file type; the entry for all files is added by the set-up.
    EXPECT_EQ(dialog.nameFilters(),
              (QStringList{QtNameFilter("Input file (*.aaf,*.bmp)|*.AAF;*.BMP"), QStringLiteral("All files (*)")}));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_TRUE(dialog.testOption(QFileDialog::HideNameFilterDetails)) << "each pattern shown once";
    // With neither a file name nor a folder given, the dialog falls back to the current folder.
    EXPECT_EQ(dialog.directory().absolutePath(), QDir::currentPath()) << "not where a dialog was left before";

    QFileDialog desktop;
    // The last argument allows the native dialog; without it the widget dialog is forced, which
    // TypeFileName depends on.
    SetUpFileDialog(desktop, {"Input file (*.aaf,*.bmp)|*.AAF;*.BMP", "", "", "", ""}, QFileDialog::AcceptOpen, true);
    EXPECT_FALSE(desktop.testOption(QFileDialog::DontUseNativeDialog)) << "the desktop's own where it has one";
}

// A dialog opens in the folder of the name it offers, else in its own folder, wherever the
// dialog before it was left.
TEST(QtDialogHost, ADialogOpensInTheFolderItIsGiven) {
    TempDir folder;
    std::filesystem::create_directories(folder.Path() / "fonts");
    // This dialog is left in the temporary folder itself, so the next one would show it if the
    // place were carried over instead of taken from its own fifth string.
    QFileDialog elsewhere;
    SetUpFileDialog(elsewhere, {"Text file (*.txt)|*.TXT", "", "", folder.File("a.txt"), ""}, QFileDialog::AcceptOpen);
    QFileDialog dialog;
    SetUpFileDialog(dialog, {"TrueType font (*.ttf,*.otf)|*.TTF;*.OTF", "", "", "", folder.File("fonts")},
                    QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog.directory().absolutePath(), QString::fromStdString(folder.File("fonts")));
}

TEST(QtDialogHost, SaveDialogIsSetUpWithDefaultExtOverwriteQuestionAndTheLastName) {
    TempDir folder;
    // The file is never created: AnyFile mode lets a save dialog offer a name that does not exist.
    const std::string last = folder.File("old.bmp");
    QFileDialog dialog;
    SetUpFileDialog(dialog, {"Bitmap file (*.bmp)|*.BMP", "Select output bitmap file", "bmp", last, ""},
                    QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select output bitmap file"));
    EXPECT_EQ(dialog.nameFilters(), (QStringList{QtNameFilter("Bitmap file (*.bmp)|*.BMP"), AllFilesFilter}));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("bmp"));
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.directory().absolutePath(), QString::fromStdString(folder.Path().string()));
    EXPECT_EQ(dialog.selectedFiles(), QStringList{QString::fromStdString(last)});
}

TEST(QtDialogHost, SaveDialogAddsTheDefaultExtToATypedName) {
    TempDir folder;
    QtDialogHost host;
    WhenModal<QFileDialog>([](QFileDialog& dialog) {
        TypeFileName(dialog, QStringLiteral("sheet"));
        Accept(dialog);
    });
    // The offered name gives the folder and the default extension gives the ending, so the typed
    // "sheet" becomes sheet.bmp beside earlier.bmp. Neither file exists, so no overwrite question
    // comes up.
    const auto chosen = host.RunSaveDialog(
        {"Bitmap file (*.bmp)|*.BMP", "Select output bitmap file", "bmp", folder.File("earlier.bmp"), ""});
    EXPECT_EQ(chosen, folder.File("sheet.bmp"));
}

TEST(QtDialogHost, SaveDialogAsksBeforeAnExistingFileIsChosen) {
    TempDir folder;
    const std::string existing = folder.File("existing.aaf");
    WriteBytes(existing, {1, 2, 3});
    QtDialogHost host;
    QString question;
    bool stillOpen = false;
    WhenModal<QFileDialog>([&](QFileDialog& dialog) {
        // Armed before Accept, because Accept blocks in the question's own event loop, and that
        // loop is where this inner callback runs.
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            question = box.text();
            box.button(QMessageBox::No)->click();
        });
        Accept(dialog);
        // Read after the answer No and before the reject below, which closes the dialog in any
        // case.
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    const auto chosen =
        host.RunSaveDialog({"Vorlith font file (*.aaf)|*.AAF", "Select output font file", "aaf", existing, ""});
    EXPECT_FALSE(chosen.has_value());
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(question.contains(QStringLiteral("existing.aaf"))) << question.toStdString();
    EXPECT_EQ(ReadBytes(existing), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(QtDialogHost, ColourDialogOpensOnTheGivenColourAndGivesTheChosenOne) {
    QtDialogHost host;
    QColor shown;
    WhenModal<QColorDialog>([&](QColorDialog& dialog) {
        shown = dialog.currentColor();
        dialog.setCurrentColor(QColor(1, 2, 3));
        dialog.accept();
    });
    // The low byte of a TColor is red, so 0x0000FF has to show as QColor(255, 0, 0).
    EXPECT_EQ(host.RunColorDialog(0x0000FF), MakeColor(1, 2, 3));
    EXPECT_EQ(shown, QColor(255, 0, 0));

    // A cancelled dialog gives no colour, rather than the one it was opened on.
    WhenModal<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(host.RunColorDialog(0x123456).has_value());
}

TEST(QtDialogHost, PropertiesDialogGivesTheResultOfItsButtons) {
    QtDialogHost host;
    // One dialog object serves all three runs, so the 0 for Escape also shows that the 2 of the
    // run before is not left over.
    TFProp dialog;
    const std::vector<std::pair<std::function<void(TFProp&)>, int>> rows = {
        {[](TFProp& d) { QTest::mouseClick(d.Button1, Qt::LeftButton); }, 1},
        {[](TFProp& d) { QTest::mouseClick(d.Button2, Qt::LeftButton); }, 2},
        {[](TFProp& d) { QTest::keyClick(&d, Qt::Key_Escape); }, 0},
    };
    for (const auto& [act, result] : rows) {
        WhenModal<TFProp>(act);
        EXPECT_EQ(host.RunModal(dialog), result);
    }
}

}  // namespace
}  // namespace vorlith::test
