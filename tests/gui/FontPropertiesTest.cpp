/*
 * Opens the font properties dialog from the status bar of a real main window and checks what it
 * shows and what it stores in the engine's font. The dialog blocks while it runs, so a test queues
 * a script in host.PropertiesScripts before the click, and that script types into the fields and
 * closes the dialog. The layout tests look at window.FProp without opening it. The table of
 * DialogRow cases follows metrics from a font file into the fields and back through OK or Cancel.
 */
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "GuiFixture.h"
#include "ui/qt/SpinEdit.h"

namespace vorlith::test {
namespace {

// Replaces the field's text by key presses. Backspace on the full selection is what clears it when
// the text is empty, since keyClicks then presses nothing.
void Type(TSpinEdit* edit, const QString& text) {
    edit->Editor()->setFocus(Qt::MouseFocusReason);
    edit->Editor()->selectAll();
    QTest::keyClick(edit->Editor(), Qt::Key_Backspace);
    QTest::keyClicks(edit->Editor(), text);
}

using Properties = WindowTest;

TEST_F(Properties, DialogHasItsCaptionBorderSizeAndNoCloseBox) {
    TFProp& dialog = *window.FProp;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Font properties"));
    const Qt::WindowFlags flags = dialog.windowFlags();
    // The window type is a value inside a mask and Qt::Dialog includes the Qt::Window bit, so
    // testing a single flag would not tell the two apart.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(dialog.minimumSize(), QSize(168, 121));
    EXPECT_EQ(dialog.maximumSize(), QSize(168, 121));
    EXPECT_EQ(dialog.font(), window.font());
    EXPECT_EQ(dialog.palette().color(QPalette::Window), dialog.palette().color(QPalette::Button));
}

// One expected child of the dialog, found by its object name. A null Caption skips the text check,
// as for the spin edits.
struct PropertiesControl {
    const char* Name;
    QRect Place;
    const char* Caption;
};

TEST_F(Properties, ControlsStandWhereTheTableSaysWithTheirCaptionsAndRanges) {
    const std::vector<PropertiesControl> rows = {
        {"StaticText2", QRect(4, 9, 105, 17), "Space charcter width"},
        {"SpinEdit3", QRect(115, 4, 50, 22), nullptr},
        {"StaticText3", QRect(4, 39, 72, 17), "Horizontal gap"},
        {"SpinEdit4", QRect(116, 34, 50, 22), nullptr},
        {"StaticText4", QRect(4, 69, 60, 17), "Vertical gap"},
        {"SpinEdit5", QRect(115, 64, 50, 22), nullptr},
        {"Button1", QRect(2, 95, 70, 23), "OK"},
        {"Button2", QRect(96, 95, 70, 23), "Cancel"},
    };
    for (const PropertiesControl& row : rows) {
        SCOPED_TRACE(row.Name);
        auto* control = window.FProp->findChild<QWidget*>(QString::fromUtf8(row.Name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), row.Place);
        if (row.Caption != nullptr) {
            // Read as a property, so that one line serves widgets of different classes.
            EXPECT_EQ(control->property("text").toString(), QString::fromUtf8(row.Caption));
        }
    }
    const TFProp& dialog = *window.FProp;
    // The space width starts at 1 but the gaps at 0, so an emptied field is stored as 1 here and
    // as 0 in a gap.
    EXPECT_EQ(std::make_pair(dialog.SpinEdit3->MinValue(), dialog.SpinEdit3->MaxValue()), std::make_pair(1, 30));
    EXPECT_EQ(std::make_pair(dialog.SpinEdit4->MinValue(), dialog.SpinEdit4->MaxValue()), std::make_pair(0, 30));
    EXPECT_EQ(std::make_pair(dialog.SpinEdit5->MinValue(), dialog.SpinEdit5->MaxValue()), std::make_pair(0, 30));
    for (QPushButton* button : {dialog.Button1, dialog.Button2}) {
        // QDialog makes its push buttons autoDefault unless told otherwise, and Return in a field
        // would then press one of them.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(Properties, TabOrderRunsOkCancelThenTheThreeFields) {
    const TFProp& dialog = *window.FProp;
    std::vector<QWidget*> stops;
    QWidget* next = dialog.Button1;
    // The focus chain is a ring through all the widgets, so the walk ends when it is back at
    // Button1.
    do {
        // A widget with a focus proxy passes its focus on and is no stop itself, which is why the
        // inner editors are expected in the list.
        if ((next->focusPolicy() & Qt::TabFocus) && next->focusProxy() == nullptr) {
            stops.push_back(next);
        }
        next = next->nextInFocusChain();
    } while (next != dialog.Button1 && stops.size() < 20);
    EXPECT_EQ(stops, (std::vector<QWidget*>{dialog.Button1, dialog.Button2, dialog.SpinEdit3->Editor(),
                                            dialog.SpinEdit4->Editor(), dialog.SpinEdit5->Editor()}));
}

// Clicks once with nothing chosen and once after choosing eight zero bytes as a font. No script is
// queued, so a dialog that opened would also fail in the host.
TEST_F(Properties, StatusBarClickDoesNothingWhileNoInputIsLoaded) {
    ClickStatusBar();
    const std::string junk = folder.File("junk.aaf");
    WriteBytes(junk, std::vector<std::uint8_t>(8, 0));
    ChooseInput(junk);
    ClickStatusBar();
    EXPECT_EQ(host.ModalRuns, 0);
}

// In the order of the fields, SpinEdit3 to SpinEdit5.
struct Metrics {
    int SpaceWidth;
    int HorzGap;
    int VertGap;
};

// Loaded goes into the font file, Shown is the text expected on opening, and Stored is what the
// font must hold after closing. In Typed an empty string clears the field, unlike nullptr, and a
// row's {} gives three nullptrs.
struct DialogRow {
    const char* Case;
    Metrics Loaded;
    std::array<const char*, 3> Shown;  // SpinEdit3, 4, 5
    std::array<const char*, 3> Typed;  // nullptr: left alone
    bool Ok;
    Metrics Stored;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the row.
void PrintTo(const DialogRow& row, std::ostream* out) { *out << row.Case; }

class PropertiesDialog : public WindowTest, public testing::WithParamInterface<DialogRow> {};

TEST_P(PropertiesDialog, OpensOnTheMetricsAndStoresWhatOkTakes) {
    const DialogRow& row = GetParam();
    // SampleFont takes the space width last, while Metrics has it first.
    FontModel font =
        SampleFont(static_cast<std::uint16_t>(row.Loaded.HorzGap), static_cast<std::uint16_t>(row.Loaded.VertGap),
                   static_cast<std::uint16_t>(row.Loaded.SpaceWidth));
    LoadSampleFont(font);
    const std::vector<std::string> panelsBefore = Panels();

    // The script fills these through references while the click on the status bar is still waiting
    // for the dialog, and they are checked once it has closed.
    std::array<std::string, 3> shown;
    bool modal = false;
    bool centred = false;
    host.PropertiesScripts.push_back([&](TFProp& dialog) {
        modal = dialog.isVisible() && dialog.isModal() && QApplication::activeModalWidget() == &dialog;
        const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
        centred = (dialog.frameGeometry().center() - screenCentre).manhattanLength() == 0;
        TSpinEdit* const edits[] = {dialog.SpinEdit3, dialog.SpinEdit4, dialog.SpinEdit5};
        // All three fields are read before any typing, so shown holds the opening values in each
        // row.
        for (std::size_t i = 0; i < 3; ++i) {
            shown[i] = edits[i]->Text().toStdString();
        }
        for (std::size_t i = 0; i < 3; ++i) {
            if (row.Typed[i] != nullptr) {
                Type(edits[i], QString::fromUtf8(row.Typed[i]));
            }
        }
        QTest::mouseClick(row.Ok ? dialog.Button1 : dialog.Button2, Qt::LeftButton);
    });

    // Away from the middle, so that the dialog is seen to centre on the screen and not on the window.
    window.move(5, 5);
    ClickStatusBar();

    EXPECT_EQ(host.ModalRuns, 1);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(centred);
    EXPECT_FALSE(window.FProp->isVisible());
    EXPECT_EQ(shown, (std::array<std::string, 3>{row.Shown[0], row.Shown[1], row.Shown[2]}));
    const FontModel& now = window.Engine().Font;
    EXPECT_EQ(now.SpaceWidth, row.Stored.SpaceWidth);
    EXPECT_EQ(now.HorzGap, row.Stored.HorzGap);
    EXPECT_EQ(now.VertGap, row.Stored.VertGap);
    // MaxHeight has no field in the dialog and must stay 30 with either button.
    EXPECT_EQ(now.MaxHeight, 30);
    // OK must bring the panels up to date with the stored metrics; after Cancel they must still
    // match the texts taken before the dialog opened.
    if (row.Ok) {
        EXPECT_EQ(Panels(),
                  (std::vector<std::string>{"Max. Height 30", "Horizontal Gap " + std::to_string(row.Stored.HorzGap),
                                            "Vertical Gap " + std::to_string(row.Stored.VertGap),
                                            "Space Width " + std::to_string(row.Stored.SpaceWidth)}));
    } else {
        EXPECT_EQ(Panels(), panelsBefore);
    }
}

// The name becomes part of the test's name, so Case must be unique and hold only letters, digits
// and underscores.
std::string RowName(const testing::TestParamInfo<DialogRow>& info) { return info.param.Case; }

// A field shows the metric limited to its range, and OK stores what is shown. A gap of 40
// therefore shows 30 and becomes 30 on OK even with nothing typed, while Cancel leaves it at 40.
INSTANTIATE_TEST_SUITE_P(
    Rows, PropertiesDialog,
    testing::Values(
        DialogRow{"SpaceWidthZeroShowsAndStoresOne", {0, 1, 2}, {"1", "1", "2"}, {}, true, {1, 1, 2}},
        DialogRow{"GapOfFortyShowsAndStoresThirty", {5, 40, 2}, {"5", "30", "2"}, {}, true, {5, 30, 2}},
        DialogRow{"CancelLeavesTheGapOfForty", {5, 40, 2}, {"5", "30", "2"}, {}, false, {5, 40, 2}},
        DialogRow{"TypedNumbersAreStored", {5, 1, 2}, {"5", "1", "2"}, {"7", "3", "12"}, true, {7, 3, 12}},
        DialogRow{
            "NinetyNineInAGapStoresThirty", {5, 1, 2}, {"5", "1", "2"}, {nullptr, "99", nullptr}, true, {5, 30, 2}},
        DialogRow{"NinetyNineInTheLastFieldStoresThirty",
                  {5, 1, 2},
                  {"5", "1", "2"},
                  {nullptr, nullptr, "99"},
                  true,
                  {5, 1, 30}},
        DialogRow{"EmptySpaceWidthStoresOne", {5, 1, 2}, {"5", "1", "2"}, {"", nullptr, nullptr}, true, {1, 1, 2}},
        DialogRow{"EmptyGapStoresZero", {5, 1, 2}, {"5", "1", "2"}, {nullptr, nullptr, ""}, true, {5, 1, 0}},
        DialogRow{"ZeroSpaceWidthTypedStoresOne", {5, 1, 2}, {"5", "1", "2"}, {"0", nullptr, nullptr}, true, {1, 1, 2}},
        DialogRow{"CancelAfterChangesLeavesEverything", {5, 1, 2}, {"5", "1", "2"}, {"9", "9", "9"}, false, {5, 1, 2}},
        DialogRow{
            "LargestMetricShowsLimited", {65535, 65535, 65535}, {"30", "30", "30"}, {}, false, {65535, 65535, 65535}}),
    RowName);

// The first script leaves 20 in SpinEdit4 and cancels. The second opening must show the font's own
// gap of 1 again, not the text left behind.
TEST_F(Properties, EachOpeningLoadsTheMetricsAgain) {
    LoadSampleFont();
    std::string shownSecondTime;
    host.PropertiesScripts.push_back([](TFProp& dialog) {
        Type(dialog.SpinEdit4, QStringLiteral("20"));
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    });
    host.PropertiesScripts.push_back([&](TFProp& dialog) {
        shownSecondTime = dialog.SpinEdit4->Text().toStdString();
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    });

    ClickStatusBar();
    ClickStatusBar();

    EXPECT_EQ(shownSecondTime, "1");
}

TEST_F(Properties, EnterInAFieldDoesNotCloseAndEscapeIsNoOk) {
    LoadSampleFont();
    bool openAfterEnter = false;
    host.PropertiesScripts.push_back([&](TFProp& dialog) {
        Type(dialog.SpinEdit4, QStringLiteral("25"));
        QTest::keyClick(dialog.SpinEdit4->Editor(), Qt::Key_Return);
        // Read before Escape is sent, as that key closes the dialog.
        openAfterEnter = dialog.isVisible();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });

    ClickStatusBar();

    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(window.Engine().Font.HorzGap, 1);
}

TEST_F(Properties, AClickAnywhereOnTheStatusBarOpensTheDialog) {
    LoadSampleFont();
    // The bar is 332 by 16, so the last point is its far corner. 79 is the last column before the
    // second panel, and 165 is the first of the third.
    const std::vector<QPoint> places = {QPoint(1, 1), QPoint(79, 8), QPoint(165, 8), QPoint(331, 15)};
    for (std::size_t i = 0; i < places.size(); ++i) {
        host.PropertiesScripts.push_back([](TFProp& dialog) { QTest::mouseClick(dialog.Button2, Qt::LeftButton); });
    }
    for (const QPoint at : places) {
        QTest::mouseClick(window.StatBar, Qt::LeftButton, {}, at);
    }
    // The left clicks have used up the scripts by now, so a dialog opened by the right button
    // would fail in the host and also raise ModalRuns.
    QTest::mouseClick(window.StatBar, Qt::RightButton, {}, QPoint(40, 8));
    EXPECT_EQ(host.ModalRuns, static_cast<int>(places.size()));
}

}  // namespace
}  // namespace vorlith::test
