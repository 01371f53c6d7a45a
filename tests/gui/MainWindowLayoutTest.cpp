/*
 * Checks the main window as it stands before the user does anything: size, place, font, captions,
 * tab order and the starting state of the conversion. The tests only read, on a window that
 * WindowTest has just built and shown, so none depends on another. Controls are reached through
 * the window's members or by object name, and the expected places are pixels within its 332 by 143
 * area.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>

#include "GuiFixture.h"
#include "ui/qt/FormLook.h"

namespace vorlith::test {
namespace {

using Layout = WindowTest;

TEST_F(Layout, WindowIsFixedCentredAndHasNoMaximiseButton) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vorlith font converter"));
    EXPECT_EQ(window.size(), QSize(332, 143));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), QSize(332, 143));
    EXPECT_EQ(window.maximumSize(), QSize(332, 143));

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
    // The frame is part of this rectangle, so the window is centred with its title bar and
    // borders, not by its inner area.
    EXPECT_EQ(window.frameGeometry().center(), screenCentre);
}

TEST_F(Layout, BackgroundIsTheButtonFaceAndFontIsElevenPixelSans) {
    EXPECT_EQ(window.palette().color(QPalette::Window), window.palette().color(QPalette::Button));
    EXPECT_TRUE(window.autoFillBackground());
    EXPECT_EQ(window.font().pixelSize(), 11);
    EXPECT_EQ(window.font(), WindowFont());
    // This machine has Liberation Sans but no MS Sans Serif.
    if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif")) &&
        QFontDatabase::hasFamily(QStringLiteral("Liberation Sans"))) {
        // QFontInfo tells the family really in use, while window.font() holds only the one asked
        // for. The check runs only where the first font is absent and the second is present, as
        // the result depends on the fonts installed.
        EXPECT_EQ(QFontInfo(window.font()).family(), QStringLiteral("Liberation Sans"));
    }
}

// One expected control, with its place relative to the window. A null Caption skips the text
// check, as for the status bar.
struct ControlRow {
    const char* Name;
    QRect Place;
    const char* Caption;
    bool Enabled;
};

TEST_F(Layout, ControlsStandWhereTheTableSaysWithTheirCaptions) {
    const std::vector<ControlRow> rows = {
        {"OpenB", QRect(255, 5, 70, 23), "Input file", true},
        {"SaveB", QRect(255, 37, 70, 23), "Output file", false},
        {"GoB", QRect(256, 99, 70, 23), "Go!", false},
        {"StatBar", QRect(0, 127, 332, 16), nullptr, true},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.Name);
        auto* control = window.findChild<QWidget*>(QString::fromUtf8(row.Name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), row.Place);
        // With no input chosen only the input button can be used; the output and Go! buttons start
        // disabled.
        EXPECT_EQ(control->isEnabled(), row.Enabled);
        if (row.Caption != nullptr) {
            const QString caption = control->property("text").toString();
            EXPECT_EQ(caption, QString::fromUtf8(row.Caption));
        }
    }
}

TEST_F(Layout, PathLabelsShowNotSelectedInCaptionAndHintAndFitTheirCaption) {
    for (QLabel* label : {window.OpenLabel, window.SaveLabel}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->text().toStdString(), NotSelected);
        EXPECT_EQ(label->toolTip().toStdString(), NotSelected);
        // The label must be exactly as large as its text needs, so that a caption is neither cut
        // off nor surrounded by spare room.
        EXPECT_EQ(label->size(), label->sizeHint());
    }
    EXPECT_EQ(window.OpenLabel->pos(), QPoint(13, 8));
    EXPECT_EQ(window.SaveLabel->pos(), QPoint(13, 44));
    EXPECT_EQ(window.OpenLabel->objectName(), QStringLiteral("OpenLabel"));
    EXPECT_EQ(window.SaveLabel->objectName(), QStringLiteral("SaveLabel"));
}

TEST_F(Layout, CreditAndReadmeLinesStandAtTheirPlacesSizedToTheirCaptions) {
    EXPECT_EQ(window.Label2->objectName(), QStringLiteral("Label2"));
    EXPECT_EQ(window.Label3->objectName(), QStringLiteral("Label3"));
    EXPECT_EQ(window.Label2->text(), QStringLiteral("Vorlith fonts"));
    EXPECT_EQ(window.Label3->text(), QStringLiteral("<a href=\"translate\">Translate...</a>"));
    EXPECT_EQ(window.Label2->pos(), QPoint(255, 65));
    EXPECT_EQ(window.Label3->pos(), QPoint(258, 82));
    for (QLabel* label : {window.Label2, window.Label3}) {
        EXPECT_EQ(label->size(), label->sizeHint());
        // QRect::right() is left + width - 1, so 331 is the last column inside a window 332 wide.
        EXPECT_LE(label->geometry().right(), 331);
        // These sizes follow the font in use, so limits are checked instead of numbers: the two
        // lines must stay one above the other and clear of the Go! button.
        EXPECT_LT(label->geometry().bottom(), window.GoB->geometry().top());
    }
    EXPECT_LT(window.Label2->geometry().bottom(), window.Label3->geometry().top());
}

TEST_F(Layout, TabOrderRunsInputOutputGoThenTheLink) {
    std::vector<QWidget*> stops;
    QWidget* next = window.OpenB;
    do {
        if (next->focusPolicy() & Qt::TabFocus) {
            stops.push_back(next);
        }
        next = next->nextInFocusChain();
    } while (next != window.OpenB && stops.size() < 10);
    // A plain label takes no focus from Tab, so Label3 being in the list shows that its link can
    // be reached from the keyboard.
    EXPECT_EQ(stops, (std::vector<QWidget*>{window.OpenB, window.SaveB, window.GoB, window.Label3}));
}

TEST_F(Layout, StartUpStateIsNothingChosenAndAnEmptyStatusBar) {
    const ConversionState& state = window.Engine().State;
    EXPECT_EQ(state.InFileName, NotSelected);
    EXPECT_EQ(state.OutFileName, NotSelected);
    EXPECT_FALSE(state.FontToSheet);
    EXPECT_EQ(window.Engine().Ramp.LowColor, 0x000000u);
    // Green whether red is the lowest or the highest byte, so this value does not show the byte
    // order.
    EXPECT_EQ(window.Engine().Ramp.HighColor, 0x00FF00u);
    EXPECT_EQ(Panels(), (std::vector<std::string>{"", "", "", ""}));
    // The properties dialog is built along with the window and stays hidden until it is opened, so
    // tests can inspect it without running it.
    EXPECT_NE(window.FProp, nullptr);
    EXPECT_FALSE(window.FProp->isVisible());
}

TEST_F(Layout, StatusBarPanelsAreEightyThenEightyFiveWide) {
    // Each left edge is the sum of the widths before it: 80, then 80 + 85 = 165, then 165 + 85 =
    // 250. The width of the last panel is not checked.
    const std::vector<int> lefts = {0, 80, 165, 250};
    for (int i = 0; i < TStatusBar::PanelCount; ++i) {
        EXPECT_EQ(window.StatBar->PanelRect(i).left(), lefts[static_cast<std::size_t>(i)]);
    }
}

}  // namespace
}  // namespace vorlith::test
