/*
 * Holds the sheet writer to exact pixels, bytes and messages. A FontModel and a LevelRamp go
 * through DrawSheet into a SheetImage, which EncodeSheet turns into a 640 x 480 bitmap of 4 bits a
 * pixel. A second EncodeSheet makes the file straight from the glyphs, in each row form the
 * processor runs, and must give no value for a font that CheckFitsSheet refuses. Expected pixels
 * are worked out here from the layout, cells of 32 x 32 pixels with 20 to a row. One test also
 * reads sheets back with ReadSheet and compares what was lost with the note from SheetLosses.
 */
#include "sheet/SheetWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sheet/SheetReader.h"
#include "support/RowForms.h"
#include "support/SheetBuilder.h"

namespace vorlith {
namespace {

using test::CellLeft;
using test::CellTop;
using test::FillGlyph;
using test::GetPixel;

using Bytes = std::vector<std::uint8_t>;

// The three channels run over separate ranges, 0 to 9, 10 to 19 and 20 to 29, so a swapped channel
// or a shifted palette entry cannot pass for the right one.
LevelRamp DistinctRamp() {
    LevelRamp ramp;
    for (int k = 0; k < LevelCount; ++k) ramp.LevelColors[k] = MakeColor(k, 10 + k, 20 + k);
    return ramp;
}

TEST(SheetWriter, WritesTheHeadersAndPaletteByteForByte) {
    FontModel font;
    // The value 99 turns up nowhere in the expected bytes, since a sheet has no place for the
    // maximum height. The other three metrics are above 255, so that the cut to 8 bits shows: 300
    // is stored as 300 - 256 = 44.
    font.MaxHeight = 99;
    font.SpaceWidth = 0x1234;
    font.HorzGap = 0x0107;
    font.VertGap = 300;
    const Bytes bytes = test::SheetBytes(font, DistinctRamp());

    // 640 pixels of 4 bits make rows of 320 bytes, already a multiple of 4 and so without padding;
    // 480 rows are 153600 bytes, and 102 bytes of headers and palette come before them. The slices
    // below need this size, hence the ASSERT.
    ASSERT_EQ(bytes.size(), 153702u);
    const Bytes headers = {
        0x42, 0x4D,              // bfType "BM"
        0x66, 0x58, 0x02, 0x00,  // bfSize 153702
        0x00, 0x00,              // bfReserved1
        0x00, 0x00,              // bfReserved2
        0x66, 0x00, 0x00, 0x00,  // bfOffBits 102
        0x28, 0x00, 0x00, 0x00,  // biSize 40
        0x80, 0x02, 0x00, 0x00,  // biWidth 640
        0xE0, 0x01, 0x00, 0x00,  // biHeight 480
        0x01, 0x00,              // biPlanes 1
        0x04, 0x00,              // biBitCount 4
        0x00, 0x00, 0x00, 0x00,  // biCompression 0
        0x00, 0x58, 0x02, 0x00,  // biSizeImage 153600
        0x13, 0x0B, 0x00, 0x00,  // biXPelsPerMeter 2835
        0x13, 0x0B, 0x00, 0x00,  // biYPelsPerMeter 2835
        0x0C, 0x00, 0x00, 0x00,  // biClrUsed 12
        0x0C, 0x00, 0x00, 0x00,  // biClrImportant 12
    };
    // The file header takes 14 bytes and the info header 40, so the palette starts at byte 54.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 54), headers);

    Bytes palette;
    // Bitmap palette entries are stored as blue, green, red and a zero byte, the reverse of the
    // order the ramp's colours are made in.
    for (int k = 0; k < LevelCount; ++k) {
        palette.insert(palette.end(), {static_cast<std::uint8_t>(20 + k), static_cast<std::uint8_t>(10 + k),
                                       static_cast<std::uint8_t>(k), 0});
    }
    // Entry 10 is the white of the frames, which is why no glyph on a sheet may use level 10.
    // Entry 11 is no colour for drawing but carries three metrics. Twelve entries of 4 bytes end
    // at byte 102, where the pixels start.
    palette.insert(palette.end(), {255, 255, 255, 0});
    palette.insert(palette.end(), {0x34, 0x07, 44, 0});  // SpaceWidth, HorzGap, VertGap: low 8 bits
    EXPECT_EQ(Bytes(bytes.begin() + 54, bytes.begin() + 102), palette);
}

// Character 65 is in row 3, column 5 (3 * 20 + 5), so its cell starts at (160, 96). The frame
// takes the cell's last column and row, and its near sides follow from the glyph's size: 160 + 30
// - 7 = 183 and 96 + 30 - 12 = 114.
TEST(SheetWriter, PlacesAGlyphInTheBottomRightCornerOfItsCellInsideItsFrame) {
    FontModel font;
    FillGlyph(font.Headers[65], 65, 7, 12);
    // A known level in the glyph's first pixel, looked up as a single half byte of the file below.
    font.Headers[65].Glyph[0][0] = 9;
    SheetImage image;
    DrawSheet(font, DistinctRamp(), image);

    for (int y = 96; y <= 127; ++y) {
        for (int x = 160; x <= 191; ++x) {
            int expected = 0;
            if (x >= 183 && y >= 114) {
                const bool border = x == 183 || x == 191 || y == 114 || y == 127;
                expected = border ? 10 : font.Headers[65].Glyph[y - 115][x - 184];
            }
            // The plus makes an int of the level, so that a failure prints a number and not a
            // character.
            ASSERT_EQ(+image.At(x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
    const Bytes bytes = EncodeSheet(image);
    // Bitmap rows are stored from the bottom up: row 115 is the 364th from below, counted from 0,
    // so the byte is 102 + 364 * 320 + 184 / 2 = 116674. The even column is in the upper half of
    // the byte.
    EXPECT_EQ(test::PixelByte(184, 115), 116674u);
    EXPECT_EQ(bytes[116674] >> 4, 9);
    for (int x = 0; x < SheetWidth; ++x) {
        for (int y = 0; y < SheetHeight; ++y) ASSERT_EQ(GetPixel(bytes, x, y), +image.At(x, y));
    }
}

TEST(SheetWriter, FramesReachTheCellBorderAndZeroSidesGiveSolidBlocks) {
    struct Row {
        int Code;
        int Width;
        int Height;
        // The frame's offset is 30 minus the glyph's side. With a side of 0 it starts at 30 and
        // ends at 31, so its two lines touch and leave no room for glyph pixels: 0 x 5 becomes a
        // solid block of 2 x 7.
        int FrameLeft;  // relative to the cell
        int FrameTop;
    };
    const Row rows[] = {
        {0, 30, 30, 0, 0},  {21, 0, 0, 30, 30}, {22, 0, 5, 30, 25},
        {23, 5, 0, 25, 30}, {24, 1, 1, 29, 29}, {255, 30, 30, 0, 0},
    };
    FontModel font;
    for (const Row& row : rows) FillGlyph(font.Headers[row.Code], row.Code, row.Width, row.Height);
    SheetImage image;
    // A picture that is not blank shows whether DrawSheet clears what it does not draw on.
    image.Sheet.assign(image.Sheet.size(), 7);
    DrawSheet(font, DistinctRamp(), image);

    for (const Row& row : rows) {
        const int left = CellLeft(row.Code);
        const int top = CellTop(row.Code);
        for (int y = top; y < top + 32; ++y) {
            for (int x = left; x < left + 32; ++x) {
                const bool inside = x >= left + row.FrameLeft && y >= top + row.FrameTop;
                const bool border =
                    x == left + row.FrameLeft || x == left + 31 || y == top + row.FrameTop || y == top + 31;
                const int glyphRow = y - top - row.FrameTop - 1;
                const int glyphColumn = x - left - row.FrameLeft - 1;
                const TGlyph& glyph = font.Headers[row.Code].Glyph;
                // The order of the choices matters: glyphRow and glyphColumn are only valid
                // indexes inside the frame, and are negative or past the glyph elsewhere. A glyph
                // with a zero side is never indexed here.
                const int expected = !inside ? 0 : border ? 10 : glyph[glyphRow][glyphColumn];
                ASSERT_EQ(+image.At(x, y), expected) << "code " << row.Code << " (" << x << ", " << y << ")";
            }
        }
    }
    // The last character, 255, is in row 12, column 15, so its cell ends at (511, 415). The pixel
    // to the right belongs to a cell without a character and stays 0.
    EXPECT_EQ(+image.At(511, 415), 10);
    EXPECT_EQ(+image.At(512, 415), 0);
    // Nothing of the earlier picture is left outside the frames.
    EXPECT_EQ(+image.At(639, 479), 0);
    EXPECT_EQ(+image.At(100, 450), 0);
}

// Every cell at once, each glyph of its own size, on a picture full of an earlier conversion:
// the whole picture and every byte of the file as the cell layout defines them.
TEST(SheetWriter, DrawsAndEncodesEveryCellOfAFullSheet) {
    FontModel font;
    // The factors 7 and 11 share no divisor with 31, so widths and heights each run through 0 to
    // 30, in different pairings.
    for (int code = 0; code < CharCount; ++code) {
        FillGlyph(font.Headers[code], code, (code * 7) % 31, (code * 11 + 3) % 31);
        // Spreads the levels over 0 to 15, level 10 among them, which the picture takes but the
        // direct way refuses further down.
        for (Level& level : font.Headers[code].Glyph.Levels()) level = static_cast<Level>((level * 5 + code) % 16);
    }
    SheetImage image;
    image.Sheet.assign(image.Sheet.size(), 13);
    DrawSheet(font, DistinctRamp(), image);
    const Bytes bytes = EncodeSheet(image);

    for (int x = 0; x < SheetWidth; ++x) {
        for (int y = 0; y < SheetHeight; ++y) {
            // For example (184, 115) gives 115 / 32 = 3 and 184 / 32 = 5, so code 65. The picture
            // has 300 cells for 256 characters; the 44 left over must be 0.
            const int code = (y / CellSize) * CellsPerRow + x / CellSize;
            int expected = 0;
            if (code < CharCount) {
                const TSHeader& header = font.Headers[code];
                // The 2 taken off leaves a column for each of the frame's two upright lines, as
                // the next line does for the level ones.
                const int frameLeft = CellLeft(code) + CellSize - 2 - header.Width;
                const int frameTop = CellTop(code) + CellSize - 2 - header.Height;
                const int right = CellLeft(code) + CellSize - 1;
                const int bottom = CellTop(code) + CellSize - 1;
                if (x >= frameLeft && y >= frameTop) {
                    const bool border = x == frameLeft || y == frameTop || x == right || y == bottom;
                    expected = border ? 10 : header.Glyph[y - frameTop - 1][x - frameLeft - 1];
                }
            }
            ASSERT_EQ(+image.At(x, y), expected) << "(" << x << ", " << y << ")";
            ASSERT_EQ(GetPixel(bytes, x, y), expected) << "(" << x << ", " << y << ")";
        }
    }
    // Made straight from the glyphs, the file is the same to the byte, in either form of the
    // cell loops. The frames' index among the levels is drawn only into the picture; as a level
    // 11 it is written straight too.
    for (const RowForm form : test::RowFormsHere()) EXPECT_FALSE(EncodeSheet(font, DistinctRamp(), form).has_value());
    // With level 10 gone from every glyph, the font is one that the direct way accepts.
    for (TSHeader& header : font.Headers) {
        for (Level& level : header.Glyph.Levels()) level = level == FrameIndex ? 11 : level;
    }
    // The picture must be drawn again, since it still shows the levels from before the change.
    DrawSheet(font, DistinctRamp(), image);
    for (const RowForm form : test::RowFormsHere()) {
        const std::optional<SheetFileBytes> straight = EncodeSheet(font, DistinctRamp(), form);
        ASSERT_TRUE(straight.has_value()) << test::RowFormName(form);
        EXPECT_TRUE(std::ranges::equal(*straight, EncodeSheet(image))) << test::RowFormName(form);
    }
}

TEST(SheetWriter, ChecksThatEveryCharacterFitsACell) {
    struct Row {
        const char* What;
        int WideCode;  // -1 for none
        int WideWidth;
        int WideHeight;
        int LevelCode;  // -1 for none
        Level HighLevel;
        OutcomeKind Kind;
        // Looked at only when the font is refused, as is the detail; the row that fits has
        // placeholders here.
        int Code;
        std::string Detail;
    };
    const Row rows[] = {
        {"30 x 30 and level 15 fit", 65, 30, 30, 66, 15, OutcomeKind::Done, -1, ""},
        {"level 10, the frame's index", -1, 0, 0, 65, 10, OutcomeKind::DoesNotFit, 65,
         "Character 65 has level 10, the index of a sheet's frames; a sheet holds levels 0 to 9 and 11 to 15."},
        {"too wide", 65, 31, 12, -1, 0, OutcomeKind::DoesNotFit, 65, "Character 65 is 31 x 12; a cell holds 30 x 30."},
        {"too high", 200, 4, 31, -1, 0, OutcomeKind::DoesNotFit, 200, "Character 200 is 4 x 31; a cell holds 30 x 30."},
        {"level above 15", -1, 0, 0, 65, 16, OutcomeKind::DoesNotFit, 65,
         "Character 65 has level 16; a sheet holds levels 0 to 15."},
        {"the first in code order wins", 66, 1000, 1, 65, 200, OutcomeKind::DoesNotFit, 65,
         "Character 65 has level 200; a sheet holds levels 0 to 15."},
        {"size before level", 70, 31, 31, 70, 16, OutcomeKind::DoesNotFit, 70,
         "Character 70 is 31 x 31; a cell holds 30 x 30."},
    };
    for (const Row& row : rows) {
        FontModel font = test::VariedFont();
        // An oversized glyph and a level off the sheet can be set in one font, on different
        // characters or on the same one, to pin down which of them is reported.
        if (row.WideCode >= 0) FillGlyph(font.Headers[row.WideCode], 0, row.WideWidth, row.WideHeight);
        if (row.LevelCode >= 0) {
            TSHeader& header = font.Headers[row.LevelCode];
            // A 3 x 2 glyph is just big enough for the pixel at row 1, column 2, its last one.
            // When both faults are meant for one character, its oversized glyph must stay, and it
            // has that pixel too.
            if (row.LevelCode != row.WideCode) FillGlyph(header, 0, 3, 2);
            header.Glyph[1][2] = row.HighLevel;
        }
        const Outcome outcome = CheckFitsSheet(font);
        EXPECT_EQ(outcome.Kind, row.Kind) << row.What;
        // A sheet made straight from the glyphs is made exactly when the check lets it be.
        for (const RowForm form : test::RowFormsHere()) {
            // Both ways must agree on every row: a value where the check says Done, none where it
            // refuses.
            EXPECT_EQ(EncodeSheet(font, DistinctRamp(), form).has_value(), row.Kind == OutcomeKind::Done)
                << row.What << ", " << test::RowFormName(form);
        }
        if (row.Kind != OutcomeKind::Done) {
            EXPECT_EQ(outcome.Code, row.Code) << row.What;
            EXPECT_EQ(outcome.Detail, row.Detail) << row.What;
        }
    }
}

// The levels are checked eight at a time where a glyph has eight more: a level off the sheet is
// found at any place of a full glyph, and none of the levels a sheet holds is taken for one.
TEST(SheetWriter, ALevelOffTheSheetIsFoundAnywhereInAFullGlyph) {
    FontModel font;
    TSHeader& header = font.Headers[65];
    header.Resize(MaxGlyphSide, MaxGlyphSide);
    // A view into the font's own glyph, so that writing through it changes the font being checked.
    const std::span<Level> levels = header.Glyph.Levels();
    // Holds the levels next to the refused ones: 9 and 11 beside 10, and 15 beside 16. Five values
    // repeating against groups of eight bring each value to each place of a group.
    const Level fitting[] = {0, 9, 11, 15, 1};
    for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = fitting[i % std::size(fitting)];
    // Without this, a check that refused every font would pass the loops below.
    ASSERT_TRUE(CheckFitsSheet(font).Ok());
    for (const RowForm form : test::RowFormsHere()) ASSERT_TRUE(EncodeSheet(font, DistinctRamp(), form).has_value());
    // Level 10 fits in 4 bits and has to be singled out, 16 is the first that does not fit, and
    // 255 has all bits of a byte set.
    for (const Level off : {Level{10}, Level{16}, Level{255}}) {
        for (std::size_t at = 0; at < levels.size(); ++at) {
            const Level kept = levels[at];
            levels[at] = off;
            EXPECT_EQ(CheckFitsSheet(font).Kind, OutcomeKind::DoesNotFit) << "level " << +off << " at " << at;
            for (const RowForm form : test::RowFormsHere()) {
                EXPECT_FALSE(EncodeSheet(font, DistinctRamp(), form).has_value())
                    << "level " << +off << " at " << at << ", " << test::RowFormName(form);
            }
            // Put back so that exactly one level is off the sheet at a time; otherwise an earlier
            // one could be found in place of the one under test.
            levels[at] = kept;
        }
    }
}

// Every font goes to a sheet and back whole, or the writer refuses it, or its note names what
// does not come back: no glyph is lost without a word.
TEST(SheetWriter, AFontComesBackFromItsSheetOrIsRefusedOrNoted) {
    // A font that a sheet carries whole: every glyph at least 1 x 1, small metrics, Max. Height
    // the tallest glyph's.
    const auto whole = [] {
        FontModel font = test::VariedFont();
        FillGlyph(font.Headers[50], 50, 3, 3);
        FillGlyph(font.Headers[51], 51, 3, 3);
        FillGlyph(font.Headers[52], 52, 3, 3);
        font.VertGap = 2;
        // Has to equal the tallest glyph's height, because that is what the reader gives back; any
        // other value would be a loss and bring a note in every row.
        font.MaxHeight = 30;
        return font;
    };
    struct Row {
        const char* What;
        // Makes its change on a fresh copy of the whole font, so rows do not affect each other.
        std::function<void(FontModel&)> Edit;
        OutcomeKind Kind;     // DoesNotFit: refused
        std::string Message;  // the refusal's detail, or the note ("" for none)
    };
    const Row rows[] = {
        {"a font a sheet carries", [](FontModel&) {}, OutcomeKind::Done, ""},
        {"levels 11 to 15",
         [](FontModel& font) {
             // These levels have no colour of their own in the ramp, but a pixel's 4 bits hold
             // them, so they come back unchanged.
             for (int k = 0; k < 5; ++k) font.Headers[65].Glyph[3][k] = static_cast<Level>(11 + k);
         },
         OutcomeKind::Done, ""},
        {"level 10", [](FontModel& font) { font.Headers[65].Glyph[3][2] = 10; }, OutcomeKind::DoesNotFit,
         "Character 65 has level 10, the index of a sheet's frames; a sheet holds levels 0 to 9 and 11 to 15."},
        {"level 16", [](FontModel& font) { font.Headers[66].Glyph[0][0] = 16; }, OutcomeKind::DoesNotFit,
         "Character 66 has level 16; a sheet holds levels 0 to 15."},
        {"31 wide", [](FontModel& font) { FillGlyph(font.Headers[67], 0, 31, 3); }, OutcomeKind::DoesNotFit,
         "Character 67 is 31 x 3; a cell holds 30 x 30."},
        {"a width without a height and a height without a width",
         [](FontModel& font) {
             FillGlyph(font.Headers[32], 0, 5, 0);
             FillGlyph(font.Headers[160], 0, 0, 7);
         },
         OutcomeKind::Done,
         "the sheet does not keep all of the font: character 32 (5 x 0) and character 160 (0 x 7) come back 0 x 0, "
         "since a sheet keeps no size for a glyph without pixels."},
        {"metrics above 255",
         [](FontModel& font) {
             // 300 keeps its low 8 bits, 44, and 256 keeps 0, the first value to be cut to
             // nothing.
             font.SpaceWidth = 300;
             font.VertGap = 256;
         },
         OutcomeKind::Done,
         "the sheet does not keep all of the font: the space width 300 comes back as 44, since a sheet keeps 0 to "
         "255; the vertical gap 256 comes back as 0, since a sheet keeps 0 to 255."},
        {"a Max. Height above the tallest glyph", [](FontModel& font) { font.MaxHeight = 40; }, OutcomeKind::Done,
         "the sheet does not keep all of the font: Max. Height 40 comes back as 30, the tallest glyph, since a "
         "sheet keeps no Max. Height."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        FontModel font = whole();
        row.Edit(font);
        const Outcome fits = CheckFitsSheet(font);
        ASSERT_EQ(fits.Kind, row.Kind);
        if (!fits.Ok()) {
            EXPECT_EQ(fits.Detail, row.Message);
            // A refused font is not taken through a sheet; only its message counts.
            continue;
        }
        FontModel back;
        LevelRamp ramp;
        ASSERT_TRUE(ReadSheet(test::SheetBytes(font, DistinctRamp()), back, ramp).Ok());
        // Offsets are left out of the comparison by copying them over, since == on the fonts would
        // otherwise take them into account.
        for (int code = 0; code < CharCount; ++code) back.Headers[code].Offset = font.Headers[code].Offset;
        EXPECT_EQ(SheetLosses(font), row.Message);
        // Works both ways: a font that changed must have a note, and one that came back equal must
        // have none.
        EXPECT_EQ(back == font, row.Message.empty());
    }
}

// DrawSheet is called here without CheckFitsSheet, on a 40 x 35 glyph. Only its last 30 columns
// and 30 rows are drawn, so the first 10 columns and 5 rows are cut off.
TEST(SheetWriter, AnUncheckedOversizedGlyphStaysInsideItsCell) {
    FontModel font;
    FillGlyph(font.Headers[21], 21, 40, 35);
    font.Headers[21].Glyph[34][39] = 0x3F;  // only a malformed font holds such a level
    // The same in the right-hand pixel of a byte, whose upper bits would spill into its neighbour.
    font.Headers[21].Glyph[34][37] = 4;
    // Lands in the odd column left + 29, the lower half of a byte. Unmasked, the upper bits of
    // 0x3F would turn the neighbour's 4 into 7.
    font.Headers[21].Glyph[34][38] = 0x3F;
    SheetImage image;
    DrawSheet(font, DistinctRamp(), image);
    SheetImage without;
    // The two fonts differ only in character 21, so any difference outside its cell was spilled by
    // the oversized glyph.
    DrawSheet(FontModel{}, DistinctRamp(), without);

    const int left = CellLeft(21);
    const int top = CellTop(21);
    for (int x = 0; x < SheetWidth; ++x) {
        for (int y = 0; y < SheetHeight; ++y) {
            const bool inCell = x >= left && x < left + 32 && y >= top && y < top + 32;
            if (!inCell) {
                ASSERT_EQ(image.At(x, y), without.At(x, y)) << "(" << x << ", " << y << ")";
            }
        }
    }
    // The bottom-right 30 x 30 pixels, inside a frame along the cell's border.
    EXPECT_EQ(+image.At(left, top), 10);
    EXPECT_EQ(image.At(left + 1, top + 1), font.Headers[21].Glyph[5][10]);
    const Bytes bytes = EncodeSheet(image);
    // Glyph column 39 less the 10 cut off, plus 1 for the frame, is cell column 30. Of 0x3F the
    // file keeps the low 4 bits, 0x0F.
    EXPECT_EQ(GetPixel(bytes, left + 30, top + 30), 0x0F);
    // The frame's pixel shares a byte with the one before and must keep its index.
    EXPECT_EQ(GetPixel(bytes, left + 31, top + 30), 10);
    EXPECT_EQ(GetPixel(bytes, left + 28, top + 30), 4);
    EXPECT_EQ(GetPixel(bytes, left + 29, top + 30), 0x0F);
}

}  // namespace
}  // namespace vorlith
