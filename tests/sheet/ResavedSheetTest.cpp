/*
 * Checks that a sheet still reads back as the same font after another program has saved it in a
 * different bitmap form. The fixture draws a sheet, reads its normal encoding once and keeps that
 * as the yardstick. Tests then write the same image in some form, read it through ReadWith and
 * compare glyphs, level colours, metrics and the note with the yardstick. Palettes still in the
 * sheet's order are read by index and keep the metrics, while other forms are read by colour and
 * lose them. The later tests damage the bytes or the image, mostly to check the wording of
 * refusals.
 */
#include "sheet/ResavedSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sheet/SheetReader.h"
#include "support/ResavedForms.h"
#include "support/RowForms.h"
#include "support/SheetBuilder.h"

namespace vorlith {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A TColor has red in its low byte, so its hex digits run blue, green, red, the reverse of the
// #RRGGBB used in notes and details.
constexpr TColor Gold = 0x00D7FF;  // #FFD700

// The two ends must be set before MakeLevelColors, which works out the levels between them.
LevelRamp RampOf(TColor low, TColor high) {
    LevelRamp ramp;
    ramp.LowColor = low;
    ramp.HighColor = high;
    MakeLevelColors(ramp);
    return ramp;
}

// The colours of a written sheet's twelve entries, by index.
std::vector<TColor> SheetColours(const SheetImage& image) {
    std::vector<TColor> colours;
    // A palette entry is stored blue first, as in a BMP file, so its bytes are handed over in
    // reverse.
    for (const PaletteEntry& entry : image.SheetPalette) colours.push_back(MakeColor(entry[2], entry[1], entry[0]));
    return colours;
}

// Ramp goes in as the caller's guess and comes out as what the read left there, so a test can see
// whether the guess was replaced.
struct Read {
    Outcome Result;
    FontModel Font;
    LevelRamp Ramp;
};

// The given ramp is copied first because ReadSheet works on the ramp it is passed; the caller's
// own stays as it was and can serve for the next read.
Read ReadWith(const Bytes& bytes, const LevelRamp& given, bool nearest = false, RowForm rows = BestRowForm()) {
    Read read;
    read.Ramp = given;
    SheetReadOptions options;
    options.Nearest = nearest;
    options.Rows = rows;
    read.Result = ReadSheet(bytes, read.Font, read.Ramp, options);
    return read;
}

// Compares glyphs but not the metrics, which a read by colour does not recover. A failed ASSERT
// leaves only this function, at the first character that differs, and the calling test goes on.
void ExpectSameGlyphs(const FontModel& got, const FontModel& want) {
    EXPECT_EQ(got.MaxHeight, want.MaxHeight);
    for (int code = 0; code < CharCount; ++code) {
        const TSHeader& a = got.Headers[code];
        const TSHeader& b = want.Headers[code];
        ASSERT_EQ(a.Width, b.Width) << "code " << code;
        ASSERT_EQ(a.Height, b.Height) << "code " << code;
        const auto levelsA = a.Glyph.Levels();
        const auto levelsB = b.Glyph.Levels();
        // With both ends given, std::equal also fails on different lengths, so neither range is
        // read past its end.
        ASSERT_TRUE(std::equal(levelsA.begin(), levelsA.end(), levelsB.begin(), levelsB.end())) << "code " << code;
    }
}

class ResavedSheetTest : public ::testing::Test {
protected:
    // Black to green changes in the green byte only. If the ASSERT in Draw fails here, GoogleTest
    // does not run the test body.
    void SetUp() override {
        written_ = RampOf(0x000000, 0x00FF00);
        Draw(written_);
    }
    // Replaces image_ and proper_ together, so that the yardstick belongs to the picture being
    // resaved. A test that wants other colours calls it again before Resaved; written_ keeps the
    // first ramp.
    void Draw(const LevelRamp& ramp) {
        DrawSheet(test::VariedFont(), ramp, image_);
        proper_ = ReadWith(EncodeSheet(image_), ramp);
        ASSERT_TRUE(proper_.Result.Ok());
    }
    // Encodes image_ as it is at the time of the call, so pixels a test has changed since Draw are
    // included.
    Bytes Resaved(const test::ResavedForm& form) const {
        return test::ResavedWriter(image_, SheetColours(image_), form).Bytes();
    }

    // Also serves as the given ramp that does not fit, once a test has drawn with other colours.
    LevelRamp written_;
    SheetImage image_;
    Read proper_;  // what the sheet as written reads back as
};

// ByIndex says which of the two ways of reading is expected, and with it whether the metrics must
// survive. Told need only be a part of the note.
struct FormRow {
    const char* What;
    test::ResavedForm Form;
    bool ByIndex;
    const char* Told;  // in the note
};

TEST_F(ResavedSheetTest, EveryCommonFormReadsBackAsTheSheetItWas) {
    using F = test::ResavedForm;
    // Starts from a default form, 8-bit with 12 entries, so each row states only what differs from
    // it.
    const auto form = [](auto change) {
        F f;
        change(f);
        return f;
    };
    // Rows read by index keep the first twelve entries in place, whatever the depth, header or
    // compression. The others move entries, draw a level through another entry or have no palette.
    // A biClrUsed of 0 stands for the full palette, 256 entries at 8 bits; the OS/2 core header
    // has no such field, so its row sets only PaletteSize.
    const FormRow rows[] = {
        {"8-bit, 12 entries", form([](F&) {}), true, "8-bit with 12 colours"},
        {"8-bit, 16 entries", form([](F& f) { f.PaletteSize = f.ClrUsed = 16; }), true, "8-bit with 16 colours"},
        {"8-bit, 256 entries, biClrUsed 0, 0xFF in the fourth byte",
         form([](F& f) { f.PaletteSize = 256, f.ClrUsed = 0, f.FourthByte = 0xFF; }), true, "8-bit with 256 colours"},
        {"4-bit, 16 entries", form([](F& f) { f.BitCount = 4, f.PaletteSize = f.ClrUsed = 16; }), true,
         "4-bit with 16 colours"},
        {"4-bit, 12 entries, top-down", form([](F& f) { f.BitCount = 4, f.TopDown = true; }), true,
         "4-bit with 12 colours, top-down rows"},
        {"8-bit, 108-byte header", form([](F& f) { f.HeaderSize = 108; }), true, "108-byte header"},
        {"8-bit, 124-byte header", form([](F& f) { f.HeaderSize = 124; }), true, "124-byte header"},
        {"4-bit, OS/2 core header", form([](F& f) { f.BitCount = 4, f.HeaderSize = 12, f.PaletteSize = 16; }), true,
         "OS/2 12-byte header"},
        {"RLE8, 256 entries", form([](F& f) { f.Compression = 1, f.PaletteSize = 256, f.ClrUsed = 0; }), true,
         "8-bit with 256 colours, RLE8"},
        {"RLE4, 12 entries, 124-byte header", form([](F& f) { f.BitCount = 4, f.Compression = 2, f.HeaderSize = 124; }),
         true, "4-bit with 12 colours, RLE4, 124-byte header"},
        {"8-bit, palette reordered", form([](F& f) { f.Reorder = true; }), false,
         "8-bit with 12 colours: read by colour"},
        {"4-bit, 16 entries reordered",
         form([](F& f) { f.BitCount = 4, f.PaletteSize = f.ClrUsed = 16, f.Reorder = true; }), false, "read by colour"},
        {"RLE8, reordered", form([](F& f) { f.Compression = 1, f.Reorder = true; }), false, "RLE8: read by colour"},
        {"8-bit, levels 3 and 5 swapped", form([](F& f) {
             // The palette holds the same colours as before, but by index level 3 would come back
             // as 5 and 5 as 3, so the order has to be checked as well.
             f.Swap = {3, 5};
         }),
         false, "8-bit with 12 colours: read by colour"},
        {"8-bit, frame and metrics entries swapped", form([](F& f) {
             // The frame is index 10. After this swap its pixels hold 11, and a read by index
             // would look for frames in vain.
             f.Swap = {10, 11};
         }),
         false, "8-bit with 12 colours: read by colour"},
        {"8-bit, level 9 drawn with a copy of its colour in entry 12",
         form([](F& f) { f.PaletteSize = f.ClrUsed = 16, f.LevelNineEntry = 12; }), false,
         "8-bit with 16 colours: read by colour"},
        {"24-bit", form([](F& f) { f.BitCount = 24; }), false, "24-bit without a palette: read by colour"},
        {"24-bit, top-down, 124-byte header", form([](F& f) { f.BitCount = 24, f.TopDown = true, f.HeaderSize = 124; }),
         false, "24-bit without a palette, top-down rows, 124-byte header"},
        {"32-bit with bit fields, 40-byte header", form([](F& f) { f.BitCount = 32, f.Compression = 3; }), false,
         "32-bit without a palette, bit fields"},
        {"32-bit with bit fields, 124-byte header",
         form([](F& f) { f.BitCount = 32, f.Compression = 3, f.HeaderSize = 124; }), false, "124-byte header"},
        {"32-bit plain", form([](F& f) { f.BitCount = 32; }), false, "32-bit without a palette"},
        {"16-bit 5-5-5", form([](F& f) { f.BitCount = 16; }), false, "16-bit without a palette"},
        {"16-bit 5-6-5 with bit fields", form([](F& f) { f.BitCount = 16, f.Compression = 3, f.Rgb565 = true; }), false,
         "16-bit without a palette (5-6-5)"},
    };
    // Each form is read with each kind of cell loop this machine offers, since the results must
    // not depend on it.
    for (const RowForm cellRows : test::RowFormsHere()) {
        for (const FormRow& row : rows) {
            SCOPED_TRACE(std::string(row.What) + ", " + test::RowFormName(cellRows));
            const Read read = ReadWith(Resaved(row.Form), written_, false, cellRows);
            ASSERT_TRUE(read.Result.Ok()) << read.Result.Detail;
            ExpectSameGlyphs(read.Font, proper_.Font);
            EXPECT_EQ(read.Ramp.LevelColors, proper_.Ramp.LevelColors);
            EXPECT_NE(read.Result.Note.find(row.Told), std::string::npos) << read.Result.Note;
            // Searching backwards from position 0 can match only at the start, so this tests how
            // the note begins.
            EXPECT_EQ(read.Result.Note.rfind("saved again as ", 0), 0u) << read.Result.Note;
            if (row.ByIndex) {
                EXPECT_NE(read.Result.Note.find("read by palette index"), std::string::npos) << read.Result.Note;
                EXPECT_FALSE(read.Result.MetricsLost);
                EXPECT_EQ(read.Font.SpaceWidth, proper_.Font.SpaceWidth);
                EXPECT_EQ(read.Font.HorzGap, proper_.Font.HorzGap);
                EXPECT_EQ(read.Font.VertGap, proper_.Font.VertGap);
            } else {
                // The semicolon straight after the second colour matters: a ramp taken from the
                // picture would have "(found in the picture)" there, so this also shows that the
                // given ramp was used.
                EXPECT_NE(read.Result.Note.find("read by colour, the levels from #000000 to #00FF00;"),
                          std::string::npos)
                    << read.Result.Note;
                EXPECT_TRUE(read.Result.MetricsLost);
                // The varied font's sheet holds 12, 3 and 44 here, so zeros mean the metrics were
                // lost, not that they were read.
                EXPECT_EQ(read.Font.SpaceWidth, 0);
                EXPECT_EQ(read.Font.HorzGap, 0);
                EXPECT_EQ(read.Font.VertGap, 0);
            }
        }
    }
}

// An empty note is how a caller tells a sheet in its own form from one saved again.
TEST_F(ResavedSheetTest, AProperSheetHasNoNote) {
    EXPECT_EQ(proper_.Result.Note, "");
    EXPECT_FALSE(proper_.Result.MetricsLost);
}

TEST_F(ResavedSheetTest, TheRampIsFoundInThePictureWhenTheGivenOneDoesNotFit) {
    // 0x302010 is #102030 in the note, red being the low byte.
    const LevelRamp gold = RampOf(0x302010, Gold);
    Draw(gold);
    test::ResavedForm form;
    form.BitCount = 24;
    // The black to green ramp does not match this picture, so the read has to find the two ends
    // itself and put them in place of the given ones.
    const Read read = ReadWith(Resaved(form), written_);  // given black to green
    ASSERT_TRUE(read.Result.Ok()) << read.Result.Detail;
    ExpectSameGlyphs(read.Font, proper_.Font);
    EXPECT_EQ(read.Ramp.LevelColors, gold.LevelColors);
    EXPECT_NE(read.Result.Note.find("the levels from #102030 to #FFD700 (found in the picture)"), std::string::npos)
        << read.Result.Note;
}

// The same altered bytes are read twice: strictly, which must refuse them, and with nearest set,
// which must give back the original glyphs.
TEST_F(ResavedSheetTest, APixelOfAnotherColourIsRefusedOrTakenAsTheNearest) {
    // Code 65 ('A', 7 x 12) has its glyph at x 184 to 190, y 115 to 126.
    test::ResavedForm form;
    form.BitCount = 24;
    Bytes bytes = Resaved(form);
    // 1920 bytes is already a multiple of 4, so the rows have no padding.
    const std::size_t stride = 640 * 3;
    // The headers take 14 + 40 bytes and no palette follows. Rows are stored bottom-up, so row 120
    // comes after 359 others: 54 + 359 * 1920 + 558 = 689892, the pixel's blue byte.
    const std::size_t at = 54 + (479 - 120) * stride + 186 * 3;
    const int level = image_.At(186, 120);
    // Level 9 has green at 255, where adding one would wrap round to 0, the green of level 0; it
    // steps down instead. The other levels step up, as level 0 could not step down.
    bytes[at + 1] = static_cast<std::uint8_t>(bytes[at + 1] + (level == 9 ? -1 : 1));  // green one step off

    const Read refused = ReadWith(bytes, written_);
    EXPECT_EQ(refused.Result.Kind, OutcomeKind::InvalidSheet);
    EXPECT_NE(refused.Result.Detail.find("1 pixel is of none of the sheet's colours"), std::string::npos)
        << refused.Result.Detail;
    EXPECT_NE(refused.Result.Detail.find("at (186, 120)"), std::string::npos) << refused.Result.Detail;
    EXPECT_NE(refused.Result.Detail.find("in the cell of character 65 'A'"), std::string::npos)
        << refused.Result.Detail;
    // What to do about it is the front end's to say, in its own terms.
    EXPECT_EQ(refused.Result.Advice, Remedy::SheetColoursOnly);
    EXPECT_EQ(refused.Result.Detail.find("--nearest"), std::string::npos) << refused.Result.Detail;
    // 32 is the length of the expected ending, so nothing may follow the cell's name.
    EXPECT_EQ(refused.Result.Detail.substr(refused.Result.Detail.size() - 32), "in the cell of character 65 'A'.");

    const Read nearest = ReadWith(bytes, written_, true);
    ASSERT_TRUE(nearest.Result.Ok()) << nearest.Result.Detail;
    ExpectSameGlyphs(nearest.Font, proper_.Font);
    EXPECT_NE(nearest.Result.Note.find("1 pixel of another colour taken as the nearest"), std::string::npos)
        << nearest.Result.Note;
}

// Cells are 32 pixels square, 20 to a row, so 256 of them fill 13 rows and end at y 415.
TEST_F(ResavedSheetTest, OffColoursOutsideTheCellsCarryNothing) {
    test::ResavedForm form;
    form.BitCount = 24;
    Bytes bytes = Resaved(form);
    bytes[54] = 0x12;  // (0, 479), below every cell
    const Read read = ReadWith(bytes, written_);
    ASSERT_TRUE(read.Result.Ok()) << read.Result.Detail;
    ExpectSameGlyphs(read.Font, proper_.Font);
}

// Only the cells count: the last row of cells ends at character 255, at x 512.
TEST_F(ResavedSheetTest, OffColoursAreCountedInTheCellsOnly) {
    test::ResavedForm form;
    form.BitCount = 24;
    Bytes bytes = Resaved(form);
    // (511, 400) lies in the last column of character 255's cell and (3, 2) in character 0's,
    // which makes two. (600, 400) is level with the last row of cells but right of its end. The
    // first one reported follows the order of the cells, not the order of these edits.
    for (const auto& [x, y] : {std::pair{600, 400}, std::pair{511, 400}, std::pair{3, 2}, std::pair{639, 479}}) {
        const std::size_t at = 54 + static_cast<std::size_t>(479 - y) * 640 * 3 + static_cast<std::size_t>(x) * 3;
        bytes[at] = 0x12;
        bytes[at + 1] = 0x34;
        bytes[at + 2] = 0x56;
    }
    const Read read = ReadWith(bytes, written_);
    EXPECT_EQ(read.Result.Kind, OutcomeKind::InvalidSheet);
    EXPECT_NE(read.Result.Detail.find("2 pixels are of none of the sheet's colours"), std::string::npos)
        << read.Result.Detail;
    EXPECT_NE(read.Result.Detail.find("the first is at (3, 2), #563412, in the cell of character 0."),
              std::string::npos)
        << read.Result.Detail;
}

// A high colour of white makes level 9 equal to the frame's colour, and then a pixel's colour no
// longer says which of the two it is.
TEST_F(ResavedSheetTest, LevelsThatLookLikeTheFrameCannotBeReadByColour) {
    Draw(RampOf(0x000000, 0xFFFFFF));
    test::ResavedForm form;
    form.BitCount = 24;
    // The ramp given is the right one, so the refusal can come only from the clash of colours.
    const Read read = ReadWith(Resaved(form), RampOf(0x000000, 0xFFFFFF));
    EXPECT_EQ(read.Result.Kind, OutcomeKind::InvalidSheet);
    EXPECT_NE(read.Result.Detail.find("level 9 and the frame have the same colour"), std::string::npos)
        << read.Result.Detail;
    // By index the same sheet is fine.
    form.BitCount = 8;
    // Succeeds although written_ does not fit this picture: by index, the given ramp is not needed
    // to tell levels from frame.
    EXPECT_TRUE(ReadWith(Resaved(form), written_).Result.Ok());
}

// Edit spoils a good file in place; Told is a part of the detail that must result.
struct RefusalRow {
    const char* What;
    std::function<void(Bytes&)> Edit;
    const char* Told;
};

TEST_F(ResavedSheetTest, EveryRefusalSaysWhy) {
    test::ResavedForm eightBit;
    test::ResavedForm rle8 = eightBit;
    rle8.Compression = 1;
    const Bytes plain = Resaved(eightBit);
    const Bytes runs = Resaved(rle8);
    // The offset and value are captured by copy, since the returned function runs after put32 has
    // ended.
    const auto put32 = [](std::size_t at, std::uint32_t v) { return [=](Bytes& b) { test::PutLe32(b, at, v); }; };
    // The offsets are BMP header fields: 10 where the pixels begin, 14 the info header's size, 18
    // the width, 28 the bits per pixel, 30 the compression, where 4 means JPEG. At 8 bits the
    // pixels take 640 * 480 = 307200 bytes and end the file, so cutting 10 leaves 307190.
    const RefusalRow rows[] = {
        {"not a BMP", [](Bytes& b) { b[0] = 'P'; }, "does not begin with \"BM\""},
        {"another size", put32(18, 800), "The picture is 800 x 480 pixels; a sheet is 640 x 480."},
        {"2 bits per pixel", [](Bytes& b) { test::PutLe16(b, 28, 2); }, "It has 2 bits per pixel"},
        {"JPEG inside", put32(30, 4), "It is JPEG at 8 bits per pixel"},
        {"a header of no known kind", put32(14, 20), "20-byte info header is of no known kind"},
        {"pixels cut short", [](Bytes& b) { b.resize(b.size() - 10); },
         "The pixel data end after 307190 of 307200 bytes."},
        {"pixels past the end", put32(10, 999999), "would begin at byte 999999"},
    };
    for (const RefusalRow& row : rows) {
        SCOPED_TRACE(row.What);
        // A fresh copy for each row, so that one edit does not hide the next.
        Bytes bytes = plain;
        row.Edit(bytes);
        const Read read = ReadWith(bytes, written_);
        EXPECT_EQ(read.Result.Kind, OutcomeKind::InvalidSheet);
        EXPECT_NE(read.Result.Detail.find(row.Told), std::string::npos) << read.Result.Detail;
    }
    // Run-length data have no length known from the picture's size, so a cut shows only when the
    // runs stop before the picture is full, and has its own message.
    Bytes cut = runs;
    cut.resize(cut.size() / 2);
    const Read read = ReadWith(cut, written_);
    EXPECT_EQ(read.Result.Kind, OutcomeKind::InvalidSheet);
    EXPECT_NE(read.Result.Detail.find("The RLE data end"), std::string::npos) << read.Result.Detail;
}

TEST_F(ResavedSheetTest, AMissingFrameNamesTheCellAndItsPixels) {
    // Code 65's frame: no frame pixel left on its glyph's bottom row or rightmost column.
    for (int x = 160; x <= 190; ++x) image_.At(x, 126) = 0;
    test::ResavedForm form;
    form.BitCount = 24;
    const Read read = ReadWith(Resaved(form), written_);
    EXPECT_EQ(read.Result.Kind, OutcomeKind::MissingFrame);
    EXPECT_EQ(read.Result.Code, 65);
    EXPECT_EQ(read.Result.Detail.rfind("Character 65 'A' has no frame: its cell (column 5, row 3, pixels 160,96 to "
                                       "191,127)",
                                       0),
              0u)
        << read.Result.Detail;
}

// A space is spelled out because it would not show between quotes. Control codes such as 7, and
// codes above ASCII such as 200, get the number alone.
TEST(CharacterName, ShowsTheCharacterWherePrintable) {
    EXPECT_EQ(CharacterName(65), "Character 65 'A'");
    EXPECT_EQ(CharacterName(32), "Character 32 (space)");
    EXPECT_EQ(CharacterName(7), "Character 7");
    EXPECT_EQ(CharacterName(200), "Character 200");
}

}  // namespace
}  // namespace vorlith
