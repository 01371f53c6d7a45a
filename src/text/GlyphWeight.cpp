/*
 * Estimates stem width by sampling a fixed set of letters in two rows each and taking the median
 * of the samples. The two public functions differ in where the ink comes from, a bitmap font's
 * levels or rendered coverage; both bring it to a share from 0 to 1 through a callback, so their
 * results compare directly in pixels. Letters that the page or the source lacks add no sample, and
 * with no samples at all the result is empty.
 */
#include "text/GlyphWeight.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "sheet/LevelRamp.h"

namespace vorlith {

namespace {

// The ink of the leftmost run in each of the rows a quarter of the way down and up the
// letter's ink: `at(column, row)` is the ink from 0 to 1.
void MeasureStems(int width, int height, const std::function<double(int, int)>& at, std::vector<double>& stems) {
    // First and last row with a pixel of at least half ink, so blank or faint rows around the
    // letter do not shift the rows measured.
    int top = -1;
    int bottom = -1;
    for (int r = 0; r < height; ++r) {
        for (int k = 0; k < width; ++k) {
            if (at(k, r) >= 0.5) {
                top = top < 0 ? r : top;
                bottom = r;
                break;
            }
        }
    }
    if (top < 0 || bottom - top < 3) {
        return;
    }
    // With ink from row 2 to row 12 the span is 10, and rows 4 and 10 are measured.
    const int span = bottom - top;
    for (const int r : {top + span / 4, bottom - span / 4}) {
        int k = 0;
        while (k < width && at(k, r) == 0) {
            ++k;
        }
        // Shares are summed, not pixels counted: a run of 0.5, 1 and 0.5 is a stem 2 pixels wide.
        double ink = 0;
        while (k < width && at(k, r) > 0) {
            ink += at(k, r);
            ++k;
        }
        if (ink > 0) {
            stems.push_back(ink);
        }
    }
}

std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

std::optional<double> FontStemWidth(const FontModel& font, const CodePage& page) {
    std::vector<double> stems;
    for (const char32_t c : StemLetters) {
        const std::optional<std::uint8_t> code = page.CodeOf(c);
        if (!code) {
            continue;
        }
        const TGlyph& glyph = font.Headers[*code].Glyph;
        // Levels above the top one count as full ink, so no pixel adds more than 1.
        MeasureStems(
            glyph.Width(), glyph.Height(),
            [&](int k, int r) { return std::min<double>(glyph[r][k], LevelCount - 1) / (LevelCount - 1); }, stems);
    }
    return Median(stems);
}

std::optional<double> SourceStemWidth(GlyphSource& source, int pixelSize, const GlyphStyle& style) {
    std::vector<double> stems;
    for (const char32_t c : StemLetters) {
        if (!source.HasChar(c)) {
            continue;
        }
        const std::optional<InkBitmap> ink = source.RenderStyled(c, pixelSize, style);
        if (ink) {
            MeasureStems(
                ink->Width, ink->Height, [&](int k, int r) { return ink->At(k, r) / 255.0; }, stems);
        }
    }
    return Median(stems);
}

}  // namespace vorlith
