/*
 * Checks the strip of nine colour swatches in the main window by reading its pixels and by
 * releasing mouse buttons over it. SwatchColours reads what is painted and RampColours works out
 * what the ramp gives, both as lists from level 1 to level 9. The left button sets the ramp's high
 * end and the right button its low end, through a colour dialog whose answers are queued on `host`
 * beforehand. The strip answers once a font is loaded.
 */
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "sheet/LevelRamp.h"

namespace vorlith::win32::test {
namespace {

using SwatchStrip = WindowTest;

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Silver = RGB(192, 192, 192);

// The colours that the nine swatches show, each checked over its whole square and found
// nowhere just outside it.
std::vector<COLORREF> SwatchColours(const Picture& shown) {
    std::vector<COLORREF> colours;
    for (int n = 1; n <= 9; ++n) {
        // Swatch n covers 12 × 12 pixels from x = 25n - 5: 20 to 31 for the first, 220 to 231 for
        // the ninth. Its top-left pixel is the reference for the rest.
        const COLORREF colour = shown.At(25 * n - 5, 100);
        for (int y = 100; y <= 111; ++y) {
            for (int x = 25 * n - 5; x <= 25 * n + 6; ++x) {
                if (shown.At(x, y) != colour)
                    ADD_FAILURE() << "swatch " << n << " is not one colour at " << x << ", " << y;
            }
        }
        EXPECT_NE(shown.At(25 * n - 6, 105), colour) << "swatch " << n << " begins left of its place";
        EXPECT_NE(shown.At(25 * n + 7, 105), colour) << "swatch " << n << " runs past its place";
        EXPECT_NE(shown.At(25 * n, 99), colour) << "swatch " << n << " begins above its place";
        EXPECT_NE(shown.At(25 * n, 112), colour) << "swatch " << n << " runs below its place";
        colours.push_back(colour);
    }
    return colours;
}

// Level 0 is left out because the strip has no swatch for it. The values come from
// MakeLevelColors, so comparing with them tests the painting, not the ramp's arithmetic.
std::vector<COLORREF> RampColours(TColor low, TColor high) {
    LevelRamp ramp;
    ramp.LowColor = low;
    ramp.HighColor = high;
    MakeLevelColors(ramp);
    return std::vector<COLORREF>(ramp.LevelColors.begin() + 1, ramp.LevelColors.end());
}

TEST_F(SwatchStrip, OutlineIsOnePixelBlackAroundAnUnpaintedInside) {
    const Picture shown(window.Handle());
    for (int x = 10; x <= 245; ++x) {
        EXPECT_EQ(shown.At(x, 71), Black) << x;
        EXPECT_EQ(shown.At(x, 121), Black) << x;
    }
    for (int y = 71; y <= 121; ++y) {
        EXPECT_EQ(shown.At(10, y), Black) << y;
        EXPECT_EQ(shown.At(245, y), Black) << y;
    }
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    // Four points lie just outside the outline, two just inside its corners, and the last in the
    // gap between the digit cells, which end at y 92, and the swatches, which begin at 100.
    for (const POINT at : {POINT{9, 71}, POINT{246, 71}, POINT{10, 70}, POINT{10, 122}, POINT{11, 72}, POINT{244, 120},
                           POINT{110, 96}}) {
        EXPECT_EQ(shown.At(at.x, at.y), background) << at.x << ", " << at.y;
    }
}

TEST_F(SwatchStrip, StartUpShowsTheRampFromBlackToPureGreen) {
    const std::vector<COLORREF> colours = SwatchColours(Picture(window.Handle()));
    // 0x1C is 28, about a ninth of 255.
    EXPECT_EQ(colours.front(), RGB(0, 0x1C, 0));
    EXPECT_EQ(colours.back(), RGB(0, 0xFF, 0));
    EXPECT_EQ(colours, RampColours(0x000000, 0x00FF00));
}

// Each digit's cell is silver from its top-left corner, three pixels right of its swatch's
// left edge, with black ink inside.
TEST_F(SwatchStrip, DigitsStandInBlackOnSilverCellsAtTheirPlaces) {
    const Picture shown(window.Handle());
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const int left = 25 * n - 2;
        EXPECT_EQ(shown.At(left, 80), Silver);
        EXPECT_NE(shown.At(left - 1, 80), Silver);
        EXPECT_NE(shown.At(left, 79), Silver);
        int ink = 0;
        int silver = 0;
        // The cell is 8 × 13 pixels. Blended pixels count as neither ink nor silver, and the loose
        // limits below do not tie the test to one exact digit shape.
        for (int y = 80; y < 93; ++y) {
            for (int x = left; x < left + 8; ++x) {
                ink += shown.At(x, y) == Black ? 1 : 0;
                silver += shown.At(x, y) == Silver ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 4);
        EXPECT_GT(silver, ink);
    }
}

struct PickRow {
    UINT Message;
    int X;
    int Y;
    bool PicksHigh;
    bool PicksLow;
};

TEST_F(SwatchStrip, ReleaseInsideTheHitAreaPicksTheEndOfItsButton) {
    // The rows pin the edges: hits run from x 11 to 245 and y 72 to 121. The outline's left and
    // top lines (10 and 71) miss, while its right and bottom lines (245 and 121) hit.
    const std::vector<PickRow> rows = {
        {WM_LBUTTONUP, 11, 72, true, false},    {WM_LBUTTONUP, 245, 121, true, false},
        {WM_RBUTTONUP, 100, 90, false, true},   {WM_RBUTTONUP, 245, 72, false, true},
        {WM_LBUTTONUP, 10, 72, false, false},   {WM_LBUTTONUP, 11, 71, false, false},
        {WM_LBUTTONUP, 246, 121, false, false}, {WM_LBUTTONUP, 245, 122, false, false},
        {WM_MBUTTONUP, 100, 90, false, false},  {WM_RBUTTONUP, 300, 20, false, false},
    };
    LoadSampleFont();
    for (const PickRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.X << ", " << row.Y << " message " << row.Message);
        LevelRamp& ramp = window.Flow().Engine().Ramp;
        ramp.LowColor = 0x000000;
        ramp.HighColor = 0x00FF00;
        host.ColorRuns.clear();
        // An answer is queued just for rows that open the dialog; one left over would be taken by
        // a later row.
        if (row.PicksHigh || row.PicksLow) host.ColorAnswers.push_back(0x123456);
        Release(row.Message, row.X, row.Y);
        EXPECT_EQ(host.ColorRuns.size(), row.PicksHigh || row.PicksLow ? 1u : 0u);
        EXPECT_EQ(ramp.HighColor, row.PicksHigh ? 0x123456u : 0x00FF00u);
        EXPECT_EQ(ramp.LowColor, row.PicksLow ? 0x123456u : 0x000000u);
    }
}

TEST_F(SwatchStrip, StripIgnoresTheMouseBeforeAnyInputAndWhileASheetIsTheInput) {
    Release(WM_LBUTTONUP, 100, 90);
    Release(WM_RBUTTONUP, 100, 90);
    EXPECT_TRUE(host.ColorRuns.empty());

    LoadSampleFont();
    ChooseOutput(folder.File("sheet.bmp"));
    Click(window.GoB());
    // The sheet that Go has just written is read back as the input; the font loaded before it must
    // no longer make the strip answer.
    ChooseInput(folder.File("sheet.bmp"));
    ASSERT_TRUE(host.Errors.empty());
    Release(WM_LBUTTONUP, 100, 90);
    Release(WM_RBUTTONUP, 100, 90);
    EXPECT_TRUE(host.ColorRuns.empty());
}

TEST_F(SwatchStrip, CancelledDialogChangesNothing) {
    LoadSampleFont();
    // nullopt is a cancelled dialog. The run count shows that it did open, so the unchanged
    // colours are not due to a missed click.
    host.ColorAnswers.push_back(std::nullopt);
    Release(WM_LBUTTONUP, 100, 90);
    EXPECT_EQ(host.ColorRuns.size(), 1u);
    EXPECT_EQ(SwatchColours(Picture(window.Handle())), RampColours(0x000000, 0x00FF00));
}

TEST_F(SwatchStrip, DialogOpensOnTheColourLastAcceptedInIt) {
    LoadSampleFont();
    host.ColorAnswers = {0x0000FF, std::nullopt};
    Release(WM_LBUTTONUP, 100, 90);
    Release(WM_RBUTTONUP, 100, 90);
    ASSERT_EQ(host.ColorRuns.size(), 2u);
    EXPECT_EQ(host.ColorRuns[0], 0x000000u);
    // Both ends share one remembered colour: this dialog is for the low end, still black, yet it
    // opens on the red accepted for the high end.
    EXPECT_EQ(host.ColorRuns[1], 0x0000FFu);
}

TEST_F(SwatchStrip, WhiteForTheLowEndRedrawsTheStripAtOnce) {
    LoadSampleFont();
    host.ColorAnswers.push_back(0xFFFFFF);
    Release(WM_RBUTTONUP, 100, 90);
    const std::vector<COLORREF> colours = SwatchColours(Picture(window.Handle()));
    EXPECT_EQ(colours, RampColours(0xFFFFFF, 0x00FF00));
    EXPECT_EQ(colours.back(), RGB(0, 0xFF, 0));
    // Level 1 lies next to the low end, so it moves with it, while level 9 keeps the untouched
    // high end.
    EXPECT_NE(colours.front(), RGB(0, 0x1C, 0));
}

TEST_F(SwatchStrip, WhiteForBothEndsShowsTheRampsRoundingInSwatchesOneAndThree) {
    LoadSampleFont();
    host.ColorAnswers = {0xFFFFFF, 0xFFFFFF};
    Release(WM_RBUTTONUP, 100, 90);
    Release(WM_LBUTTONUP, 100, 90);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF nearWhite = RGB(254, 254, 254);
    // Written out by hand, as RampColours would follow a change in the rounding. With both ends at
    // 255, levels 1 and 3 still come out as 254, and this list fixes that.
    EXPECT_EQ(SwatchColours(Picture(window.Handle())),
              (std::vector<COLORREF>{nearWhite, white, nearWhite, white, white, white, white, white, white}));
}

}  // namespace
}  // namespace vorlith::win32::test
