/*
 * Renders the live window and its status bar into images and measures their pixels, and sends the
 * window the help, key, drag and drop events a desktop would. Pixel checks compare lightness
 * against the background instead of exact colours, except for the swatches, which must match the
 * colour ramp. Input events go straight to the widgets, and their effect is read from the engine
 * state, the labels and the calls recorded by `host`.
 */
#include <QHelpEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QToolTip>
#include <QUrl>

#include "GuiFixture.h"
#include "ui/qt/FormLook.h"
#include "ui/qt/LevelSwatches.h"
#include "ui/qt/TranslateWindow.h"

// What the Qt window does for the desktop it runs on: its themes, its tooltips, the files
// dragged onto it, and texts that must stay whole in whatever font the machine has.

namespace vorlith::test {
namespace {

// The columns of `image` inside `area` that hold ink: pixels far from the area's background.
std::pair<int, int> InkColumns(const QImage& image, const QRect& area, const QColor& background) {
    // -1 stands for no ink found, and callers check for it before using the columns.
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // Lightness runs from 0 to 255. On a background of 240 a pixel of 170 counts as ink
            // and one of 200 doesn't, which leaves out the faint edges of smoothed text.
            if (std::abs(c.lightness() - background.lightness()) > 60) {
                first = first < 0 ? x : first;
                last = x;
                // One inked pixel is enough for a column, so the rest of it needn't be read.
                break;
            }
        }
    }
    return {first, last};
}

using Desktop = WindowTest;

TEST_F(Desktop, EveryPanelTextUpToFiveDigitsFitsItsPanel) {
    const std::vector<std::string> texts = {"Max. Height 65535", "Horizontal Gap 65535", "Vertical Gap 88888",
                                            "Space Width 30"};
    for (int i = 0; i < TStatusBar::PanelCount; ++i) {
        window.StatBar->SetPanelText(i, QString::fromStdString(texts[static_cast<std::size_t>(i)]));
    }
    const QImage bar = window.StatBar->grab().toImage();
    const QColor background = window.StatBar->palette().color(QPalette::Button);
    for (int i = 0; i < TStatusBar::PanelCount; ++i) {
        SCOPED_TRACE(texts[static_cast<std::size_t>(i)]);
        const QRect panel = window.StatBar->PanelRect(i);
        // The outer two pixels on each side are left out, so that the panel's border isn't
        // measured as ink.
        const auto [first, last] = InkColumns(bar, panel.adjusted(2, 2, -2, -2), background);
        ASSERT_GE(first, 0) << "the text is drawn";

        // The same text drawn with room to spare: its ink is as wide as in the panel.
        QImage free(400, 40, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, which could pass for ink if they weren't filled.
        free.fill(background);
        QPainter painter(&free);
        painter.setFont(window.StatBar->font());
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 400, 40), Qt::AlignCenter, QString::fromStdString(texts[i]));
        painter.end();
        const auto [freeFirst, freeLast] = InkColumns(free, free.rect(), background);
        // Within a pixel, as the centred text may start at another fraction of a pixel.
        EXPECT_NEAR(last - first, freeLast - freeFirst, 1) << "no ink cut off at the panel's edges";
        EXPECT_GT(first, panel.left() + 1);
        EXPECT_LT(last, panel.right() - 1);
    }
    // The program's own fit check has to agree with what was just measured in the same font.
    EXPECT_TRUE(PanelTextsFit(window.StatBar->font()));
}

TEST_F(Desktop, ADarkThemeKeepsTheStripReadable) {
    QPalette dark = window.palette();
    for (const auto role : {QPalette::Window, QPalette::Button}) {
        dark.setColor(role, QColor(0x30, 0x30, 0x30));
    }
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    window.setPalette(dark);
    const QImage image = Grab();
    const QColor background = image.pixelColor(110, 90);
    // If the window hadn't taken the dark palette, the contrast checks below would say nothing
    // about dark themes.
    ASSERT_TRUE(IsDark(background));

    EXPECT_GT(std::abs(image.pixelColor(10, 71).lightness() - background.lightness()), 100)
        << "the outline stands out from the window";
    const QFontMetrics metrics(window.font());
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        // Counts the dark pixels in the digit's box. The palette's text colour is now nearly
        // white, so a digit drawn with it would leave the count near zero.
        int dark = 0;
        for (int x = DigitLeft(n); x < DigitLeft(n) + metrics.horizontalAdvance(QString::number(n)); ++x) {
            for (int y = DigitTop; y < DigitTop + metrics.height(); ++y) {
                dark += image.pixelColor(x, y).lightness() < 96 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 3) << "the digit reads on its silver cell";
        const QRect swatch = SwatchRect(n);
        // Opposite corners both show the level's colour, so the frame may not cover the swatch. It
        // is looked for one pixel outside the left edge.
        EXPECT_EQ(image.pixelColor(swatch.topLeft()), ToQColor(window.Engine().Ramp.LevelColors[n]));
        EXPECT_EQ(image.pixelColor(swatch.bottomRight()), ToQColor(window.Engine().Ramp.LevelColors[n]));
        EXPECT_GT(std::abs(image.pixelColor(swatch.left() - 1, swatch.top() + 5).lightness() - background.lightness()),
                  100)
            << "a dark swatch is framed";
    }
}

TEST_F(Desktop, TheClickablePartsSayWhatAClickDoes) {
    EXPECT_EQ(window.StatBar->toolTip().toStdString(), StatusBarHint);

    // Sent directly, so the test doesn't have to hover and wait for Qt's tooltip delay.
    QHelpEvent onStrip(QEvent::ToolTip, QPoint(100, 90), window.mapToGlobal(QPoint(100, 90)));
    QCoreApplication::sendEvent(&window, &onStrip);
    EXPECT_EQ(QToolTip::text().toStdString(), StripHint);

    QHelpEvent elsewhere(QEvent::ToolTip, QPoint(200, 20), window.mapToGlobal(QPoint(200, 20)));
    QCoreApplication::sendEvent(&window, &elsewhere);
    // Qt events start out accepted, so the window has to ignore this one explicitly or through the
    // default handling.
    EXPECT_FALSE(elsewhere.isAccepted()) << "no tooltip away from the strip";
}

// Every function without the mouse: Tab reaches the link after the buttons and Enter opens it;
// Alt+Enter opens the properties; Ctrl+9 and Ctrl+0 the colours of level 9 and level 0.
TEST_F(Desktop, EveryFunctionIsReachedFromTheKeyboard) {
    LoadSampleFont();
    // A widget reports keyboard focus only while its window is active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Go is still disabled because no output was chosen, and a disabled button can't take the
    // focus from which Tab starts.
    window.GoB->setEnabled(true);
    window.GoB->setFocus();
    QTest::keyClick(window.GoB, Qt::Key_Tab);
    EXPECT_TRUE(window.Label3->hasFocus());
    QTest::keyClick(window.Label3, Qt::Key_Return);
    ASSERT_NE(window.TranslateF(), nullptr) << "Enter on the link opens the Translate window";
    window.TranslateF()->close();

    // The offscreen platform gives no window the activation back by itself.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Used up in order: level 9 takes the first answer as the high colour, level 0 the second as
    // the low colour.
    host.ColorAnswers = {0x0000FF, 0x00FFFF};
    QTest::keyClick(&window, Qt::Key_9, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window.Engine().Ramp.HighColor, 0x0000FFu);
    EXPECT_EQ(window.Engine().Ramp.LowColor, 0x00FFFFu);

    // The script closes the dialog from within its modal run, which would otherwise wait for a
    // user.
    host.PropertiesScripts.push_back([](TFProp& dialog) { dialog.done(0); });
    QTest::keyClick(&window, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(host.ModalRuns, 1);
}

TEST_F(Desktop, AFileDroppedOnTheWindowIsTakenLikeOneFromTheOpenDialog) {
    const std::string font = folder.File("dropped.aaf");
    WriteFontFile(font, SampleFont());
    // Sends the drop even when the drag was refused, and returns only whether the drag was
    // accepted. `data` has to outlive both events, which hold just a pointer to it.
    const auto drop = [this](const std::vector<std::string>& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& file : files) {
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
        }
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QDropEvent dropped(QPointF(100, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &dropped);
        return enter.isAccepted();
    };

    EXPECT_TRUE(drop({font}));
    // The file arrived without an open dialog, yet the checks below find the same state as after
    // choosing it in one.
    EXPECT_TRUE(host.OpenRuns.empty());
    EXPECT_EQ(window.Engine().State.InFileName, font);
    EXPECT_TRUE(window.Engine().State.FontToSheet);
    EXPECT_EQ(window.OpenLabel->toolTip().toStdString(), font);
    EXPECT_TRUE(window.SaveB->isEnabled());
    EXPECT_EQ(Panels()[0], "Max. Height 30");

    EXPECT_FALSE(drop({font, folder.File("other.aaf")})) << "one file at a time";
    // The drag is accepted because the type is judged only on dropping. The single error counted
    // next also shows that the two-file drop before it raised none.
    EXPECT_TRUE(drop({folder.File("picture.png")}));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Wrong type of file!");
    // As with the open dialog, a wrong type leaves the earlier input in place.
    EXPECT_EQ(window.Engine().State.InFileName, font);
}

}  // namespace
}  // namespace vorlith::test
