#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "text/Coverage.h"
#include "text/GlyphFill.h"
#include "text/truetype/DejaVuFixture.h"
#include "text/truetype/FreeTypeFace.h"
#include "text/truetype/StbTrueTypeFace.h"

namespace vorlith {
namespace {

using test::DejaVuBytes;
using test::Page;
using test::SampleFontFromFile;

struct Faces {
    std::unique_ptr<TrueTypeFace> Free;
    std::unique_ptr<TrueTypeFace> Stb;
};

Faces OpenBoth() {
    Faces faces{FreeTypeFace::Open(DejaVuBytes()).Face, StbTrueTypeFace::Open(DejaVuBytes()).Face};
    EXPECT_NE(faces.Free, nullptr);
    EXPECT_NE(faces.Stb, nullptr);
    return faces;
}

// How far apart two renderings of one glyph are, placed in a line as GlyphFill places them,
// over the cells that either inks.
struct Difference {
    int MaxLevel = 0;
    long Cells = 0;
    long LevelSum = 0;
};

void Compare(const TGlyph& a, const TGlyph& b, Difference& d) {
    for (int r = 0; r < std::min<int>(a.Height(), b.Height()); ++r) {
        for (int k = 0; k < std::max<int>(a.Width(), b.Width()); ++k) {
            const int la = k < a.Width() ? a[r][k] : 0;
            const int lb = k < b.Width() ? b[r][k] : 0;
            if (la == 0 && lb == 0) {
                continue;
            }
            d.MaxLevel = std::max(d.MaxLevel, std::abs(la - lb));
            d.LevelSum += std::abs(la - lb);
            ++d.Cells;
        }
    }
}

// The sizes and places of the two rasterisers' glyphs, and the capitals' baseline: within a
// pixel of each other; the levels as the test prints them.
TEST(Rasterisers, StbTrueTypeDrawsDejaVuWithinAPixelOfFreeType) {
    const Faces faces = OpenBoth();
    ASSERT_TRUE(faces.Free && faces.Stb);
    const CodePage page = Page("cp1250");
    for (const int size : {10, 12, 16, 20, 24}) {
        Difference d;
        int maxSide = 0;
        for (int code = 33; code < CharCount; ++code) {
            const std::optional<char32_t> c = page.CharOf(code);
            if (!c || !page.IsPrintable(code) || !faces.Free->HasChar(*c)) {
                continue;
            }
            EXPECT_TRUE(faces.Stb->HasChar(*c));
            const InkBitmap a = *faces.Free->Render(*c, size);
            const InkBitmap b = *faces.Stb->Render(*c, size);
            const std::string what = NameOf(*c) + " at " + std::to_string(size);
            EXPECT_LE(std::abs(a.Advance - b.Advance), 1) << what;
            if (a.Width > 0 && b.Width > 0) {
                // Hinting moves an edge by up to a pixel, and so a box's faint rim by up to two.
                EXPECT_LE(std::abs(a.Left - b.Left), 2) << what;
                EXPECT_LE(std::abs(a.Top - b.Top), 2) << what;
                EXPECT_LE(std::abs(a.Width - b.Width), 2) << what;
                EXPECT_LE(std::abs(a.Height - b.Height), 2) << what;
                maxSide = std::max({maxSide, std::abs(a.Width - b.Width), std::abs(a.Height - b.Height)});
            }
            FilledGlyph ra;
            FilledGlyph rb;
            const int line = size + size / 2;
            Compare(PlaceInk(a, line, size, ra), PlaceInk(b, line, size, rb), d);
            EXPECT_LE(std::abs(ra.Width - rb.Width), 1) << what;
        }
        for (const char32_t c : FlatCapitals) {
            const InkBitmap a = *faces.Free->Render(c, size);
            const InkBitmap b = *faces.Stb->Render(c, size);
            const std::string what = NameOf(c) + " at " + std::to_string(size);
            EXPECT_LE(std::abs(*InkHeight(a) - *InkHeight(b)), 1) << what;
            EXPECT_LE(std::abs(a.Top - b.Top), 1) << what;
            // Both stand on the baseline: their lowest row of half ink is the one above it.
            const auto lowest = [](const InkBitmap& ink) {
                int row = -1;
                for (int r = 0; r < ink.Height; ++r) {
                    for (int k = 0; k < ink.Width; ++k) {
                        row = ink.At(k, r) >= 128 ? r : row;
                    }
                }
                return ink.Top - 1 - row;
            };
            EXPECT_EQ(lowest(a), 0) << what;
            EXPECT_EQ(lowest(b), 0) << what;
        }
        std::cout << "  " << size << " px: levels differ by at most " << d.MaxLevel << ", by "
                  << double(d.LevelSum) / double(d.Cells) << " on average per inked cell; boxes by at most " << maxSide
                  << " px\n";
    }
}

// A vertical scale and an emboldening change the two rasterisers' glyphs alike.
TEST(Rasterisers, ScaleAndEmboldenAlike) {
    const Faces faces = OpenBoth();
    ASSERT_TRUE(faces.Free && faces.Stb);
    const GlyphStyle styles[] = {{0.5, 0.0}, {0.75, 0.0}, {1.5, 0.0}, {1.0, 1.0}, {1.0, 2.0}, {0.8, 1.0}, {1.0, -0.5}};
    for (const GlyphStyle& style : styles) {
        for (const char32_t c : {U'H', U'E', U'O', U'ą', U'Ł'}) {
            const InkBitmap a = *faces.Free->RenderStyled(c, 24, style);
            const InkBitmap b = *faces.Stb->RenderStyled(c, 24, style);
            const std::string what =
                NameOf(c) + " x " + std::to_string(style.VerticalScale) + " + " + std::to_string(style.Embolden);
            EXPECT_EQ(a.Advance, b.Advance) << what;
            EXPECT_LE(std::abs(*InkHeight(a) - *InkHeight(b)), 1) << what;
            EXPECT_LE(std::abs(a.Width - b.Width), 2) << what;
            EXPECT_LE(std::abs(a.Top - b.Top), 2) << what;
            const auto ink = [](const InkBitmap& bitmap) {
                double sum = 0;
                for (const std::uint8_t coverage : bitmap.Coverage) {
                    sum += coverage;
                }
                return sum / 255;
            };
            // The same amount of ink within a fifth: FreeType's hinting rounds bars to whole
            // rows, which at 24 x 18 pixels makes E's three bars half a row thicker.
            EXPECT_LT(std::abs(ink(a) - ink(b)), 0.2 * ink(a)) << what;
        }
    }
}

// The fill of the sample font for Polish: the same size and baseline, each glyph as wide
// within a pixel.
TEST(Rasterisers, FillTheSampleFontAlike) {
    const Faces faces = OpenBoth();
    ASSERT_TRUE(faces.Free && faces.Stb);
    const CodePage page = Page("cp1250");
    FontModel a = SampleFontFromFile();
    FontModel b = SampleFontFromFile();
    FillRequest whole;
    whole.Compose = false;  // every glyph from the rasteriser
    const FillResult ra = FillGlyphs(a, page, *faces.Free, whole);
    const FillResult rb = FillGlyphs(b, page, *faces.Stb, whole);
    ASSERT_EQ(ra.Kind, FillKind::Done);
    ASSERT_EQ(rb.Kind, FillKind::Done);
    EXPECT_EQ(ra.Size, rb.Size);
    EXPECT_EQ(ra.Baseline, rb.Baseline);
    ASSERT_EQ(ra.Filled.size(), rb.Filled.size());
    Difference d;
    int sameWidth = 0;
    for (std::size_t i = 0; i < ra.Filled.size(); ++i) {
        const int code = ra.Filled[i].Code;
        EXPECT_LE(std::abs(ra.Filled[i].Width - rb.Filled[i].Width), 1) << code;
        sameWidth += ra.Filled[i].Width == rb.Filled[i].Width ? 1 : 0;
        Compare(a.Headers[code].Glyph, b.Headers[code].Glyph, d);
    }
    std::cout << "  sample font, cp1250, " << ra.Filled.size() << " glyphs at " << ra.Size << " px: " << sameWidth
              << " of the same width, levels differ by at most " << d.MaxLevel << ", by "
              << double(d.LevelSum) / double(d.Cells) << " on average per inked cell\n";
}

}  // namespace
}  // namespace vorlith
