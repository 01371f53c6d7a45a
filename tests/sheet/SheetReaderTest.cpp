#include "sheet/SheetReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/RowForms.h"
#include "support/SheetBuilder.h"

namespace vorlith {
namespace {

using test::CellLeft;
using test::CellTop;
using test::FillGlyph;
using test::GetPixel;
using test::PutLe16;
using test::PutLe32;
using test::SetPixel;

using Bytes = std::vector<std::uint8_t>;

// What an earlier conversion left behind, so that a test sees what a read changes.
FontModel EarlierFont() {
    FontModel font;
    for (int code = 0; code < CharCount; ++code) {
        FillGlyph(font.Headers[code], code + 5, 3, 2);
        font.Headers[code].Offset = 1000 + code;
    }
    font.MaxHeight = 99;
    font.SpaceWidth = 500;
    font.HorzGap = 501;
    font.VertGap = 502;
    return font;
}

std::string PixelName(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

LevelRamp EarlierRamp() {
    LevelRamp ramp;
    ramp.LevelColors.fill(0x123456);
    return ramp;
}

LevelRamp SheetRamp() {
    LevelRamp ramp;
    ramp.LowColor = 0xFFFFFF;
    ramp.HighColor = 0x0000FF;
    MakeLevelColors(ramp);
    return ramp;
}

// What the reader makes of a character of the written font: zero sides read back as 0 x 0.
TSHeader ReadBack(const TSHeader& written) {
    TSHeader header = written;
    if (written.Width == 0 || written.Height == 0) header.Resize(0, 0);
    return header;
}

void ExpectSameCharacter(const TSHeader& got, const TSHeader& expected, int code) {
    EXPECT_EQ(got.Width, expected.Width) << "code " << code;
    EXPECT_EQ(got.Height, expected.Height) << "code " << code;
    EXPECT_EQ(got.Glyph, expected.Glyph) << "code " << code;
}

// A sheet of the varied font, and what reading it leaves.
class SheetReading {
protected:
    Outcome ReadIn(const Bytes& bytes, RowForm form) {
        SheetReadOptions options;
        options.Rows = form;
        return ReadSheet(bytes, font_, ramp_, options);
    }

    // The glyphs of `written`, the offsets of the earlier font.
    void ExpectReadBackOf(const FontModel& written) {
        int maxHeight = 0;
        for (int code = 0; code < CharCount; ++code) {
            const TSHeader expected = ReadBack(written.Headers[code]);
            ExpectSameCharacter(font_.Headers[code], expected, code);
            EXPECT_EQ(font_.Headers[code].Offset, 1000u + code);
            maxHeight = std::max<int>(maxHeight, expected.Height);
        }
        EXPECT_EQ(font_.MaxHeight, maxHeight);
        EXPECT_EQ(font_.SpaceWidth, written.SpaceWidth & 0xFF);
        EXPECT_EQ(font_.HorzGap, written.HorzGap & 0xFF);
        EXPECT_EQ(font_.VertGap, written.VertGap & 0xFF);
        EXPECT_EQ(ramp_.LevelColors, SheetRamp().LevelColors);
    }

    const FontModel written_ = test::VariedFont();
    const Bytes sheet_ = test::SheetBytes(written_, SheetRamp());
    FontModel font_ = EarlierFont();
    LevelRamp ramp_ = EarlierRamp();
};

// Every case runs once for each form of the cell loops.
class SheetReaderTest : public test::EachRowForm, protected SheetReading {
protected:
    Outcome Read(const Bytes& bytes) { return ReadIn(bytes, GetParam()); }
};

TEST_P(SheetReaderTest, AWrittenSheetReadsBackWithItsGlyphsColoursAndMetrics) {
    ASSERT_EQ(Read(sheet_).Kind, OutcomeKind::Done);
    ExpectReadBackOf(written_);
    EXPECT_EQ(font_.Headers[52].Width, 0);
    EXPECT_TRUE(font_.Headers[50].Glyph.empty());
    EXPECT_EQ(font_.Headers[40].Width, 30);
    EXPECT_EQ(font_.Headers[41].Height, 1);
}

TEST_P(SheetReaderTest, ReadsTheHeaderVariantsThatPassTheTest) {
    struct Row {
        const char* What;
        std::function<Bytes(Bytes)> Edit;
    };
    const Row rows[] = {
        {"pixel data at another offset",
         [](Bytes bytes) {
             bytes.insert(bytes.begin() + 102, 37, 0xAA);
             PutLe32(bytes, 10, 139);
             return bytes;
         }},
        {"compressed and with another image size",
         [](Bytes bytes) {
             PutLe32(bytes, 30, 2);
             PutLe32(bytes, 34, 0);
             PutLe32(bytes, 2, 1);
             return bytes;
         }},
        {"a 124-byte info header, as GIMP 2.10 writes it",
         [](Bytes bytes) {
             // Colour masks, colour space and the rest of the larger header go between the
             // info header's first 40 bytes and the palette.
             Bytes extension(84, 0);
             PutLe32(extension, 0, 0x00FF0000);
             PutLe32(extension, 4, 0x0000FF00);
             PutLe32(extension, 8, 0x000000FF);
             PutLe32(extension, 12, 0xFF000000);
             PutLe32(extension, 16, 0x73524742);  // "sRGB"
             PutLe32(extension, 44, 0xDEADBEEF);
             bytes.insert(bytes.begin() + 54, extension.begin(), extension.end());
             PutLe32(bytes, 14, 124);
             PutLe32(bytes, 10, 186);
             PutLe32(bytes, 2, 186 + SheetPixelBytes);
             return bytes;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        font_ = EarlierFont();
        ramp_ = EarlierRamp();
        ASSERT_EQ(Read(row.Edit(sheet_)).Kind, OutcomeKind::Done);
        ExpectReadBackOf(written_);
    }
}

TEST_P(SheetReaderTest, AFrameDrawnTwoColumnsFurtherLeftWidensTheGlyph) {
    // Code 65's 7 x 12 glyph has its frame from (183, 114) to (191, 127).
    Bytes bytes = sheet_;
    // The whole frame moves: its left column, and its top and bottom rows reach it.
    for (int y = 114; y <= 127; ++y) SetPixel(bytes, 181, y, 10);
    SetPixel(bytes, 182, 114, 10);
    SetPixel(bytes, 182, 127, 10);
    for (int y = 115; y <= 126; ++y) SetPixel(bytes, 183, y, 4);
    SetPixel(bytes, 182, 120, 6);

    ASSERT_EQ(Read(bytes).Kind, OutcomeKind::Done);
    const TSHeader& got = font_.Headers[65];
    ASSERT_EQ(got.Width, 9);
    ASSERT_EQ(got.Height, 12);
    const TSHeader& before = written_.Headers[65];
    ASSERT_EQ(before.Width, 7);
    for (int r = 0; r < 12; ++r) {
        EXPECT_EQ(got.Glyph[r][0], r == 5 ? 6 : 0) << "row " << r;
        EXPECT_EQ(got.Glyph[r][1], 4) << "row " << r;
        for (int k = 0; k < 7; ++k) EXPECT_EQ(got.Glyph[r][k + 2], before.Glyph[r][k]) << r << ", " << k;
    }
}

// A frame is read whole: a frame index on the glyph's bottom row or rightmost column would make
// it smaller, one elsewhere inside it would become level 10, a frame moved on one side only
// would take in pixels it never framed. Each is refused by its pixel; only the glyph's own
// bottom-right pixel of index 10 makes the glyph 0 x 0, as a frame of an empty glyph is drawn.
TEST_P(SheetReaderTest, AFrameIndexInsideAGlyphOrABrokenFrameRefusesTheCellByItsPixel) {
    // Code 65's left frame column drawn two columns further left, the old one painted over,
    // and the top and bottom rows left as they were.
    const auto movedLeftColumn = [] {
        std::vector<std::pair<int, int>> pixels;
        for (int y = 115; y <= 126; ++y) {
            pixels.emplace_back(181, y);
            pixels.emplace_back(183, y);
        }
        return pixels;
    };
    // Code 65: a 7 x 12 glyph framed from (183, 114) to (191, 127); its bottom-right pixel is (190, 126).
    const std::string cell = "its cell (column 5, row 3, pixels 160,96 to 191,127)";
    struct Row {
        const char* What;
        std::vector<std::pair<int, int>> Pixels;  // given index 10, or 0 for a frame pixel
        std::string Detail;                       // empty: read as 0 x 0
    };
    const Row rows[] = {
        {"on the bottom row",
         {{186, 126}},
         "Character 65 'A' has a broken frame: the frame colour at 186,126 on the glyph's bottom row and at "
         "190,114 above its rightmost column make it 4 x 12, framed from 186,114 to 191,127, but pixel 186,115 of "
         "that frame, in " +
             cell + ", is not of the frame colour. A pixel of the frame colour inside a glyph cuts it."},
        {"on the rightmost column",
         {{190, 120}},
         "Character 65 'A' has a broken frame: the frame colour at 183,126 on the glyph's bottom row and at "
         "190,120 above its rightmost column make it 7 x 6, framed from 183,120 to 191,127, but pixel 184,120 of "
         "that frame, in " +
             cell + ", is not of the frame colour. A pixel of the frame colour inside a glyph cuts it."},
        {"elsewhere inside",
         {{186, 120}},
         "Character 65 'A' has the frame colour inside its glyph of 7 x 12, at pixel 186,120 in " + cell +
             "; only the frame may be of that colour."},
        {"a gap in the top row",
         {{187, 114}},
         "Character 65 'A' has a broken frame: the frame colour at 183,126 on the glyph's bottom row and at "
         "190,114 above its rightmost column make it 7 x 12, framed from 183,114 to 191,127, but pixel 187,114 of "
         "that frame, in " +
             cell + ", is not of the frame colour. A pixel of the frame colour inside a glyph cuts it."},
        {"a gap in the right column",
         {{191, 120}},
         "Character 65 'A' has a broken frame: the frame colour at 183,126 on the glyph's bottom row and at "
         "190,114 above its rightmost column make it 7 x 12, framed from 183,114 to 191,127, but pixel 191,120 of "
         "that frame, in " +
             cell + ", is not of the frame colour. A pixel of the frame colour inside a glyph cuts it."},
        {"the left column moved alone", movedLeftColumn(),
         "Character 65 'A' has a broken frame: the frame colour at 181,126 on the glyph's bottom row and at "
         "190,114 above its rightmost column make it 9 x 12, framed from 181,114 to 191,127, but pixel 181,114 of "
         "that frame, in " +
             cell + ", is not of the frame colour. A pixel of the frame colour inside a glyph cuts it."},
        {"the glyph's bottom-right pixel", {{190, 126}}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        font_ = EarlierFont();
        Bytes bytes = sheet_;
        for (const auto& [x, y] : row.Pixels) {
            SetPixel(bytes, x, y, GetPixel(bytes, x, y) == 10 ? 0 : 10);
        }
        const Outcome outcome = Read(bytes);
        if (row.Detail.empty()) {
            ASSERT_EQ(outcome.Kind, OutcomeKind::Done);
            EXPECT_EQ(font_.Headers[65].Width, 0);
            EXPECT_EQ(font_.Headers[65].Height, 0);
            EXPECT_TRUE(font_.Headers[65].Glyph.empty());
            continue;
        }
        EXPECT_EQ(outcome.Kind, OutcomeKind::MissingFrame);
        EXPECT_EQ(outcome.Code, 65);
        EXPECT_EQ(outcome.Detail, row.Detail);
        ExpectSameCharacter(font_.Headers[65], EarlierFont().Headers[65], 65);
    }
}

// Frames of the extreme sizes in the corner cells of the sheet, each broken at a corner, at two
// places at once or inside: the pixel named is the first fault, column by column, each from the
// top.
TEST_P(SheetReaderTest, TheFirstFaultOfAFrameIsFoundAtEverySizeAndInEveryCorner) {
    struct Size {
        int Code;
        int Width;
        int Height;
    };
    const Size sizes[] = {{0, 30, 30}, {19, 30, 1}, {240, 1, 30}, {255, 1, 1}};
    FontModel written = written_;
    for (const Size& size : sizes) test::FillGlyph(written.Headers[size.Code], size.Code, size.Width, size.Height);
    const Bytes sheet = test::SheetBytes(written, SheetRamp());
    for (const Size& size : sizes) {
        const int right = CellLeft(size.Code) + CellSize - 1;
        const int bottom = CellTop(size.Code) + CellSize - 1;
        const int left = right - 1 - size.Width;
        const int top = bottom - 1 - size.Height;
        struct Fault {
            std::vector<std::pair<int, int>> Pixels;  // frame pixels taken away, or index 10 put inside
            std::string Named;                        // in the detail line
        };
        std::vector<Fault> faults = {
            {{{left, top}}, "but pixel " + PixelName(left, top) + " of that frame"},
            {{{right, top}}, "but pixel " + PixelName(right, top) + " of that frame"},
            {{{left, bottom}}, "but pixel " + PixelName(left, bottom) + " of that frame"},
            {{{right, bottom}}, "but pixel " + PixelName(right, bottom) + " of that frame"},
            {{{right, top}, {left, bottom}}, "but pixel " + PixelName(left, bottom) + " of that frame"},
        };
        if (size.Width > 1 && size.Height > 1) {
            faults.push_back({{{left + 1, top + 1}}, "at pixel " + PixelName(left + 1, top + 1) + " in"});
        }
        for (const Fault& fault : faults) {
            SCOPED_TRACE(testing::Message() << "code " << size.Code << ", " << fault.Named);
            font_ = EarlierFont();
            Bytes bytes = sheet;
            for (const auto& [x, y] : fault.Pixels) SetPixel(bytes, x, y, GetPixel(bytes, x, y) == 10 ? 0 : 10);
            const Outcome outcome = Read(bytes);
            EXPECT_EQ(outcome.Kind, OutcomeKind::MissingFrame);
            EXPECT_EQ(outcome.Code, size.Code);
            EXPECT_NE(outcome.Detail.find(fault.Named), std::string::npos) << outcome.Detail;
        }
    }
    font_ = EarlierFont();
    ASSERT_EQ(Read(sheet).Kind, OutcomeKind::Done);
    for (const Size& size : sizes) ExpectSameCharacter(font_.Headers[size.Code], written.Headers[size.Code], size.Code);
}

TEST_P(SheetReaderTest, IndicesElevenToFifteenInsideAGlyphBecomeLevels) {
    Bytes bytes = sheet_;
    // Code 65's top row, short of its rightmost column.
    for (int k = 0; k < 5; ++k) SetPixel(bytes, 184 + k, 115, 11 + k);
    ASSERT_EQ(Read(bytes).Kind, OutcomeKind::Done);
    const TSHeader& got = font_.Headers[65];
    ASSERT_EQ(got.Width, 7);
    ASSERT_EQ(got.Height, 12);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(got.Glyph[0][k], 11 + k);
}

// Every pixel of the file random (no frame index but where a frame is put), each cell's whole frame
// at a random size: each glyph is the picture's pixels above and left of its frame, whatever they
// hold.
TEST_P(SheetReaderTest, GlyphsOfEverySizeAreThePixelsInsideTheirFrames) {
    std::mt19937 random(24);
    Bytes bytes = sheet_;
    for (std::size_t i = SheetPixelOffset; i < bytes.size(); ++i) {
        std::uint8_t b = static_cast<std::uint8_t>(random());
        if ((b >> 4) == FrameIndex) b ^= 0x10;
        if ((b & 0x0F) == FrameIndex) b ^= 0x01;
        bytes[i] = b;
    }
    std::array<int, CharCount> widths{};
    std::array<int, CharCount> heights{};
    for (int code = 0; code < CharCount; ++code) {
        // Sides 1 to 30 at random, and the extremes; a glyph with no width has no height either,
        // as its frame's left column then meets the column where its height is looked for.
        const std::array<std::pair<int, int>, 4> extremes = {{{0, 0}, {30, 30}, {1, 30}, {30, 1}}};
        widths[code] = code < 4 ? extremes[code].first : 1 + static_cast<int>(random() % 30);
        heights[code] = code < 4 ? extremes[code].second : 1 + static_cast<int>(random() % 30);
        // The whole frame, from its top-left corner to the cell's last column and row.
        const int right = CellLeft(code) + CellSize - 1;
        const int bottom = CellTop(code) + CellSize - 1;
        for (int x = right - 1 - widths[code]; x <= right; ++x) {
            for (int y = bottom - 1 - heights[code]; y <= bottom; ++y) {
                if (x == right - 1 - widths[code] || x == right || y == bottom - 1 - heights[code] || y == bottom) {
                    SetPixel(bytes, x, y, FrameIndex);
                }
            }
        }
    }
    ASSERT_EQ(Read(bytes).Kind, OutcomeKind::Done);
    for (int code = 0; code < CharCount; ++code) {
        const TSHeader& got = font_.Headers[code];
        ASSERT_EQ(got.Width, widths[code]) << "code " << code;
        ASSERT_EQ(got.Height, heights[code]) << "code " << code;
        const int left = CellLeft(code) + CellSize - 1 - widths[code];
        const int top = CellTop(code) + CellSize - 1 - heights[code];
        for (int r = 0; r < got.Height; ++r) {
            for (int k = 0; k < got.Width; ++k) {
                ASSERT_EQ(got.Glyph[r][k], GetPixel(bytes, left + k, top + r)) << "code " << code << " row " << r;
            }
        }
    }
}

struct Rejection {
    const char* What;
    std::function<void(Bytes&)> Edit;
    bool PaletteRead;  // the level colours and metrics were taken before the refusal
};

void PrintTo(const Rejection& rejection, std::ostream* out) { *out << rejection.What; }

// A header that is no sheet's is refused before any cell is read.
class SheetRejection : public testing::TestWithParam<Rejection>, protected SheetReading {
protected:
    Outcome Read(const Bytes& bytes) { return ReadIn(bytes, BestRowForm()); }
};

TEST_P(SheetRejection, IsAnInvalidSheetAndLeavesHeadersAlone) {
    Bytes bytes = sheet_;
    GetParam().Edit(bytes);
    EXPECT_EQ(Read(bytes).Kind, OutcomeKind::InvalidSheet);

    const FontModel earlier = EarlierFont();
    for (int code = 0; code < CharCount; ++code) {
        ExpectSameCharacter(font_.Headers[code], earlier.Headers[code], code);
        EXPECT_EQ(font_.Headers[code].Offset, earlier.Headers[code].Offset);
    }
    EXPECT_EQ(font_.MaxHeight, 0);
    if (GetParam().PaletteRead) {
        EXPECT_EQ(font_.SpaceWidth, 12);
        EXPECT_EQ(font_.HorzGap, 3);
        EXPECT_EQ(font_.VertGap, 44);
        EXPECT_EQ(ramp_.LevelColors, SheetRamp().LevelColors);
    } else {
        EXPECT_EQ(font_.SpaceWidth, 500);
        EXPECT_EQ(font_.HorzGap, 501);
        EXPECT_EQ(font_.VertGap, 502);
        EXPECT_EQ(ramp_.LevelColors, EarlierRamp().LevelColors);
    }
}

std::function<void(Bytes&)> Put16(std::size_t offset, std::uint16_t value) {
    return [=](Bytes& bytes) { PutLe16(bytes, offset, value); };
}

std::function<void(Bytes&)> Put32(std::size_t offset, std::uint32_t value) {
    return [=](Bytes& bytes) { PutLe32(bytes, offset, value); };
}

std::function<void(Bytes&)> CutTo(std::size_t length) {
    return [=](Bytes& bytes) { bytes.resize(length); };
}

INSTANTIATE_TEST_SUITE_P(
    SheetReader, SheetRejection,
    testing::Values(
        Rejection{"bfType BN", Put16(0, 0x4E42), true}, Rejection{"bfType MB", Put16(0, 0x424D), true},
        Rejection{"biWidth 641", Put32(18, 641), true}, Rejection{"biWidth 640 + 65536", Put32(18, 0x10280), true},
        Rejection{"biHeight 479", Put32(22, 479), true}, Rejection{"biPlanes 2", Put16(26, 2), true},
        Rejection{"biBitCount 8", Put16(28, 8), true}, Rejection{"biSize 39", Put32(14, 39), false},
        Rejection{"biSize 0", Put32(14, 0), false}, Rejection{"biSize past the end", Put32(14, 0xFFFFFFFF), false},
        Rejection{"empty file", CutTo(0), false}, Rejection{"cut inside the info header", CutTo(53), false},
        Rejection{"cut before the palette", CutTo(54), false},
        Rejection{"cut inside the metrics entry", CutTo(101), false},
        Rejection{"cut before the pixels", CutTo(102), true}, Rejection{"cut one byte short", CutTo(153701), true},
        Rejection{"pixels said to begin one byte later", Put32(10, 103), true},
        Rejection{"pixels said to begin far past the end", Put32(10, 0xFFFFFFFF), true}),
    [](const testing::TestParamInfo<Rejection>& info) {
        std::string name = info.param.What;
        const auto notAlnum = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); };
        std::replace_if(name.begin(), name.end(), notAlnum, '_');
        return name;
    });

TEST_P(SheetReaderTest, ACellWithoutAFrameStopsTheReadAtItsCode) {
    struct Row {
        int Code;
        bool RowScan;  // take away the frame pixels of the width scan, else of the height scan
    };
    const Row rows[] = {{0, true}, {100, false}, {255, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "code " << row.Code);
        font_ = EarlierFont();
        Bytes bytes = sheet_;
        const int left = test::CellLeft(row.Code);
        const int top = test::CellTop(row.Code);
        for (int step = 0; step <= 30; ++step) {
            if (row.RowScan) {
                SetPixel(bytes, left + step, top + 30, 0);
            } else {
                SetPixel(bytes, left + 30, top + step, 0);
            }
        }

        const Outcome outcome = Read(bytes);
        EXPECT_EQ(outcome.Kind, OutcomeKind::MissingFrame);
        EXPECT_EQ(outcome.Code, row.Code);

        const FontModel earlier = EarlierFont();
        int maxHeight = 0;
        for (int code = 0; code < CharCount; ++code) {
            const TSHeader expected = code < row.Code ? ReadBack(written_.Headers[code]) : earlier.Headers[code];
            ExpectSameCharacter(font_.Headers[code], expected, code);
            if (code < row.Code) maxHeight = std::max<int>(maxHeight, expected.Height);
        }
        EXPECT_EQ(font_.MaxHeight, maxHeight);
        EXPECT_EQ(font_.SpaceWidth, 12);
        EXPECT_EQ(ramp_.LevelColors, SheetRamp().LevelColors);
    }
}

INSTANTIATE_TEST_SUITE_P(SheetReader, SheetReaderTest, testing::Values(RowForm::Half, RowForm::Whole),
                         [](const testing::TestParamInfo<RowForm>& info) { return test::RowFormName(info.param); });

}  // namespace
}  // namespace vorlith
