/*
 * Checks the colour strip of the main window in two ways: by pixels of a grabbed image and by what
 * clicks on it do. A left click picks the high end of the ramp and a right click the low end; the
 * answers queued in ColorAnswers stand in for the colour dialog, and ColorRuns records the colour
 * each run opened on. After a pick the ramp in the engine is compared with the swatches painted.
 * Positions are fixed window coordinates, so a change of layout has to be followed here.
 */
#include <QFontMetrics>

#include "GuiFixture.h"
#include "sheet/SheetWriter.h"
#include "ui/qt/LevelSwatches.h"

namespace vorlith::test {
namespace {

// The low byte of a TColor is red, the reverse of the usual web order.
constexpr TColor Red = 0x0000FF;
constexpr TColor White = 0xFFFFFF;
const QColor Silver(192, 192, 192);

class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
        }
        // False passes the event on, so the window still paints while it is being counted.
        return false;
    }
};

class SwatchStrip : public WindowTest {
protected:
    void ExpectSwatch(const QImage& image, int n, const QColor& colour) {
        SCOPED_TRACE("swatch " + std::to_string(n));
        // Swatches are 12 x 12 pixels and stand 25 apart: number 1 covers x 20 to 31 and number 9
        // covers x 220 to 231, both from y 100 to 111. The four corners and a point inside must
        // have the colour, and a point one pixel beyond each side must not.
        const int left = 25 * n - 5;
        for (const QPoint corner : {QPoint(left, 100), QPoint(left + 11, 100), QPoint(left, 111),
                                    QPoint(left + 11, 111), QPoint(left + 6, 105)}) {
            EXPECT_EQ(image.pixelColor(corner), colour) << corner.x() << "," << corner.y();
        }
        for (const QPoint outside :
             {QPoint(left - 1, 105), QPoint(left + 12, 105), QPoint(left + 5, 99), QPoint(left + 5, 112)}) {
            EXPECT_EQ(image.pixelColor(outside), Background()) << outside.x() << "," << outside.y();
        }
    }
    void ExpectSwatchesShowTheRamp(const QImage& image) {
        // Levels 1 to 9 have a swatch; entry 0 of LevelColors has none.
        for (int n = 1; n <= 9; ++n) {
            ExpectSwatch(image, n, ToQColor(window.Engine().Ramp.LevelColors[static_cast<std::size_t>(n)]));
        }
    }
};

TEST_F(SwatchStrip, OutlineIsOnePixelBlackAroundAnUnpaintedInside) {
    const QImage image = Grab();
    ASSERT_EQ(image.size(), QSize(332, 143));
    const QColor black(0, 0, 0);
    for (int x = 10; x <= 245; ++x) {
        EXPECT_EQ(image.pixelColor(x, 71), black) << x;
        EXPECT_EQ(image.pixelColor(x, 121), black) << x;
    }
    for (int y = 71; y <= 121; ++y) {
        EXPECT_EQ(image.pixelColor(10, y), black) << y;
        EXPECT_EQ(image.pixelColor(245, y), black) << y;
    }
    // The first six points lie one pixel outside the outline. (11, 72) and (244, 120) lie just
    // inside its corners, and the last two between the digits and beside the last swatch, where
    // the window's background must show through.
    for (const QPoint p : {QPoint(9, 71), QPoint(246, 71), QPoint(10, 70), QPoint(10, 122), QPoint(246, 121),
                           QPoint(245, 122), QPoint(11, 72), QPoint(244, 120), QPoint(110, 90), QPoint(240, 96)}) {
        EXPECT_EQ(image.pixelColor(p), Background()) << p.x() << "," << p.y();
    }
}

TEST_F(SwatchStrip, DigitsStandOnSilverCellsAtTheirPlaces) {
    const QImage image = Grab();
    const QFontMetrics metrics(window.font());
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("digit " + std::to_string(n));
        // Digit 1 starts at x 23 and digit 9 at x 223. The cell's size comes from the window's
        // font, so the checks hold for whatever font the system supplies.
        const int left = 25 * n - 2;
        const int width = metrics.horizontalAdvance(QString::number(n));
        const int height = metrics.height();
        EXPECT_EQ(left, DigitLeft(n));
        EXPECT_EQ(image.pixelColor(left, 80), Silver);
        EXPECT_EQ(image.pixelColor(left + width - 1, 80), Silver);
        EXPECT_EQ(image.pixelColor(left, 80 + height - 1), Silver);
        EXPECT_EQ(image.pixelColor(left - 1, 80), Background());
        EXPECT_EQ(image.pixelColor(left + width, 80), Background());
        EXPECT_EQ(image.pixelColor(left, 79), Background());
        EXPECT_EQ(image.pixelColor(left, 80 + height), Background());
        int ink = 0;
        for (int x = left; x < left + width; ++x) {
            for (int y = 80; y < 80 + height; ++y) {
                // Silver has a lightness of 192, so only the dark strokes of the digit count as
                // ink.
                ink += image.pixelColor(x, y).lightness() < 96 ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 3) << "the digit is drawn in the window's text colour";
    }
}

TEST_F(SwatchStrip, StartUpShowsTheRampFromBlackToPureGreen) {
    const QImage image = Grab();
    // 0x1C is 28, a ninth of 255 rounded down.
    ExpectSwatch(image, 1, QColor(0, 0x1C, 0));
    ExpectSwatch(image, 9, QColor(0, 0xFF, 0));
    ExpectSwatchesShowTheRamp(image);
}

// One click and the end of the ramp it should change, with None for a click that must open no
// dialog.
struct HitRow {
    QPoint At;
    Qt::MouseButton Button;
    Qt::KeyboardModifiers Modifiers;
    enum { None, High, Low } Picks;
};

// GoogleTest finds this by its name and prints a failing row with it, instead of the raw bytes.
void PrintTo(const HitRow& row, std::ostream* out) {
    *out << row.At.x() << "," << row.At.y() << " button " << row.Button;
}

class HitArea : public SwatchStrip, public testing::WithParamInterface<HitRow> {};

TEST_P(HitArea, ReleaseInsideTheStripPicksTheEndOfItsButton) {
    const HitRow& row = GetParam();
    LoadSampleFont();
    // An answer is queued only where a dialog is expected; the count of ColorRuns below shows
    // whether one was opened.
    if (row.Picks != HitRow::None) {
        host.ColorAnswers.push_back(Red);
    }

    ClickStrip(row.Button, row.At, row.Modifiers);

    const LevelRamp& ramp = window.Engine().Ramp;
    EXPECT_EQ(host.ColorRuns.size(), row.Picks == HitRow::None ? 0u : 1u);
    // The end that is not picked has to keep its start colour, green for high and black for low.
    EXPECT_EQ(ramp.HighColor, row.Picks == HitRow::High ? Red : 0x00FF00u);
    EXPECT_EQ(ramp.LowColor, row.Picks == HitRow::Low ? Red : 0x000000u);
}

// GoogleTest wants unique names of letters, digits and underscores, so the point is joined with an
// x, as in LeftAt11x72. The modifier keeps RightAt100x90 and RightAt100x90WithCtrl apart.
std::string HitRowName(const testing::TestParamInfo<HitRow>& info) {
    const HitRow& row = info.param;
    const char* button = row.Button == Qt::LeftButton ? "Left" : row.Button == Qt::RightButton ? "Right" : "Middle";
    std::string name = std::string(button) + "At" + std::to_string(row.At.x()) + "x" + std::to_string(row.At.y());
    if (row.Modifiers.testFlag(Qt::ShiftModifier)) {
        name += "WithShift";
    }
    if (row.Modifiers.testFlag(Qt::ControlModifier)) {
        name += "WithCtrl";
    }
    return name;
}

// The strip takes x 11 to 245 and y 72 to 121: the outline's left and top edges are outside, its
// right and bottom edges inside. Shift and Control make no difference.
INSTANTIATE_TEST_SUITE_P(Rows, HitArea,
                         testing::Values(HitRow{QPoint(11, 72), Qt::LeftButton, {}, HitRow::High},
                                         HitRow{QPoint(245, 121), Qt::LeftButton, {}, HitRow::High},
                                         HitRow{QPoint(10, 72), Qt::LeftButton, {}, HitRow::None},
                                         HitRow{QPoint(11, 71), Qt::LeftButton, {}, HitRow::None},
                                         HitRow{QPoint(246, 121), Qt::LeftButton, {}, HitRow::None},
                                         HitRow{QPoint(245, 122), Qt::LeftButton, {}, HitRow::None},
                                         HitRow{QPoint(100, 90), Qt::RightButton, {}, HitRow::Low},
                                         HitRow{QPoint(11, 121), Qt::RightButton, {}, HitRow::Low},
                                         HitRow{QPoint(100, 90), Qt::MiddleButton, {}, HitRow::None},
                                         HitRow{QPoint(100, 90), Qt::LeftButton, Qt::ShiftModifier, HitRow::High},
                                         HitRow{QPoint(100, 90), Qt::RightButton, Qt::ControlModifier, HitRow::Low},
                                         HitRow{QPoint(300, 110), Qt::LeftButton, {}, HitRow::None}),
                         HitRowName);

TEST_F(SwatchStrip, StripIgnoresTheMouseBeforeAnyInputAndWhileASheetIsTheInput) {
    ClickStrip(Qt::LeftButton, QPoint(100, 90));
    ClickStrip(Qt::RightButton, QPoint(100, 90));

    LevelRamp ramp;
    // Fills the level colours from the two ends; it has to run before DrawSheet, which is given
    // the ramp.
    MakeLevelColors(ramp);
    SheetImage image;
    DrawSheet(SampleFont(), ramp, image);
    const std::string sheet = folder.File("sheet.bmp");
    WriteBytes(sheet, EncodeSheet(image));
    ChooseInput(sheet);
    ASSERT_FALSE(window.Engine().State.FontToSheet);
    ClickStrip(Qt::LeftButton, QPoint(100, 90));
    ClickStrip(Qt::RightButton, QPoint(100, 90));

    // Covers all four clicks, the two before any input and the two with the sheet loaded.
    EXPECT_TRUE(host.ColorRuns.empty());
}

TEST_F(SwatchStrip, RefusedFontInputStillTakesPicks) {
    const std::string junk = folder.File("junk.aaf");
    // Ten zero bytes are refused as a font, so no input file is set, yet unlike before any input
    // the strip answers to a click.
    WriteBytes(junk, std::vector<std::uint8_t>(10, 0));
    ChooseInput(junk);
    ASSERT_EQ(window.Engine().State.InFileName, NotSelected);
    host.ColorAnswers.push_back(Red);

    ClickStrip(Qt::LeftButton, QPoint(100, 90));

    EXPECT_EQ(window.Engine().Ramp.HighColor, Red);
}

TEST_F(SwatchStrip, CancelledDialogChangesNothing) {
    LoadSampleFont();
    const QImage before = Grab();
    const LevelRamp ramp = window.Engine().Ramp;
    // One cancelled answer for each of the two clicks.
    host.ColorAnswers.push_back(std::nullopt);
    host.ColorAnswers.push_back(std::nullopt);

    ClickStrip(Qt::LeftButton, QPoint(100, 90));
    ClickStrip(Qt::RightButton, QPoint(100, 90));

    EXPECT_EQ(window.Engine().Ramp.LevelColors, ramp.LevelColors);
    EXPECT_EQ(window.Engine().Ramp.LowColor, ramp.LowColor);
    EXPECT_EQ(window.Engine().Ramp.HighColor, ramp.HighColor);
    // The dialog's own remembered colour stays black as well, since only an accepted colour is
    // kept.
    EXPECT_EQ(window.Flow().ColDialog.Color, 0x000000u);
    EXPECT_EQ(Grab(), before);
}

TEST_F(SwatchStrip, DialogOpensOnTheColourLastAcceptedInIt) {
    LoadSampleFont();
    // The first run starts on black and accepts red. The second is for the low end, which is
    // black, but opens on red, so the start colour comes from the dialog and not from the end
    // being picked.
    host.ColorAnswers = {Red, std::nullopt, std::nullopt};

    ClickStrip(Qt::LeftButton, QPoint(100, 90));
    ClickStrip(Qt::RightButton, QPoint(100, 90));
    ClickStrip(Qt::LeftButton, QPoint(100, 90));

    EXPECT_EQ(host.ColorRuns, (std::vector<TColor>{0x000000, Red, Red}));
    EXPECT_EQ(window.Engine().Ramp.LowColor, 0x000000u);
}

TEST_F(SwatchStrip, WhiteForTheLowEndRedrawsTheStripAtOnce) {
    LoadSampleFont();
    const LevelRamp before = window.Engine().Ramp;
    host.ColorAnswers.push_back(White);
    PaintCounter counter;
    window.installEventFilter(&counter);

    ClickStrip(Qt::RightButton, QPoint(100, 90));

    // Checked before the Grab below, so that only paints made during the click can count.
    EXPECT_GT(counter.Paints, 0) << "the strip is drawn before the handler returns";
    window.removeEventFilter(&counter);
    const LevelRamp& ramp = window.Engine().Ramp;
    EXPECT_EQ(ramp.LowColor, White);
    // Each level below 9 mixes in some of the low end and has to change; level 9 is the high end
    // itself and stays green.
    for (std::size_t n = 1; n <= 8; ++n) {
        EXPECT_NE(ramp.LevelColors[n], before.LevelColors[n]) << n;
    }
    const QImage image = Grab();
    ExpectSwatch(image, 9, QColor(0, 255, 0));
    ExpectSwatchesShowTheRamp(image);
}

TEST_F(SwatchStrip, WhiteForBothEndsShowsTheRampsRoundingInSwatchesOneAndThree) {
    LoadSampleFont();
    host.ColorAnswers = {White, White};

    ClickStrip(Qt::RightButton, QPoint(100, 90));
    ClickStrip(Qt::LeftButton, QPoint(100, 90));

    const QImage image = Grab();
    for (int n = 1; n <= 9; ++n) {
        // Between two white ends every level would be 255, but the ramp's rounding loses one in
        // levels 1 and 3. The swatches must show the 254 that is in the ramp.
        const int value = n == 1 || n == 3 ? 254 : 255;
        ExpectSwatch(image, n, QColor(value, value, value));
    }
}

TEST_F(SwatchStrip, AcceptedSheetShowsItsOwnLevelColours) {
    LevelRamp sheetRamp;
    // Both ends differ from the start-up black and green, so matching colours can only have come
    // out of the sheet.
    sheetRamp.LowColor = MakeColor(10, 20, 30);
    sheetRamp.HighColor = MakeColor(250, 128, 0);
    MakeLevelColors(sheetRamp);
    SheetImage image;
    DrawSheet(SampleFont(), sheetRamp, image);
    const std::string sheet = folder.File("sheet.bmp");
    WriteBytes(sheet, EncodeSheet(image));

    ChooseInput(sheet);

    ASSERT_EQ(window.Engine().Ramp.LevelColors, sheetRamp.LevelColors);
    // The same swatches are checked in both images the fixture can take of the window.
    ExpectSwatchesShowTheRamp(Grab());
    ExpectSwatchesShowTheRamp(Shown());
}

}  // namespace
}  // namespace vorlith::test
