/*
 * Turns text into lines of items, each a character with its code or -1, and paints them with a
 * bitmap font into an RGB image. PreviewText splits the lines and looks up the codes; Metrics then
 * derives the line height and item widths from the font and that text. Measuring and drawing both
 * go through Metrics and UnscaledSize, so the size reported is the size painted. Layout is done in
 * unscaled pixels, and Canvas alone enlarges them when it writes. Items without a glyph stay in
 * the layout as boxes.
 */
#include "text/Preview.h"

#include <algorithm>

#include "text/Coverage.h"
#include "text/UnicodeData.h"

namespace vorlith {

// Fills lines of 16 with the codes from '!' up that have a glyph. Codes without one are skipped
// and leave no hole, so a line need not start at a multiple of 16.
void AddFontCodes(const FontModel& font, PreviewText& text) {
    constexpr std::size_t CodesPerLine = 16;
    std::vector<std::uint8_t> line;
    for (int code = '!'; code < CharCount; ++code) {
        if (!HasGlyph(font, static_cast<std::uint8_t>(code))) {
            continue;
        }
        line.push_back(static_cast<std::uint8_t>(code));
        if (line.size() == CodesPerLine) {
            text.AddCodeLine(line);
            line.clear();
        }
    }
    if (!line.empty()) {
        text.AddCodeLine(line);
    }
}

namespace {

constexpr Level TopLevel = LevelCount - 1;
constexpr int MinBoxSide = 3;

// The sign is tested first: cast to a byte, -1 would become 255 and be looked up as a real code.
bool IsMissing(const FontModel& font, const PreviewItem& item) {
    return item.Code < 0 || !HasGlyph(font, static_cast<std::uint8_t>(item.Code));
}

bool AnyMissing(const FontModel& font, const PreviewText& text) {
    for (const auto& line : text.Lines()) {
        for (const PreviewItem& item : line) {
            if (IsMissing(font, item)) {
                return true;
            }
        }
    }
    return false;
}

// Unscaled geometry: the height of a line's box and the width of each item.
struct Metrics {
    int LineHeight = 0;
    int BoxWidth = 0;

    // The tallest of the font's own height and the glyphs used, so that a glyph higher than
    // MaxHeight does not run into the next line. The box width is derived last because it depends
    // on the final height: 12 rows give a box 6 wide, while 1 row with a missing item is raised to
    // 3 and gives a box 3 wide.
    Metrics(const FontModel& font, const PreviewText& text) {
        LineHeight = font.MaxHeight;
        for (const auto& line : text.Lines()) {
            for (const PreviewItem& item : line) {
                if (!IsMissing(font, item) && item.Code != ' ') {
                    LineHeight = std::max<int>(LineHeight, font.Headers[item.Code].Height);
                }
            }
        }
        if (AnyMissing(font, text)) {
            LineHeight = std::max(LineHeight, MinBoxSide);
        }
        BoxWidth = std::max(MinBoxSide, (LineHeight + 1) / 2);
    }

    std::uint64_t WidthOf(const FontModel& font, const PreviewItem& item) const {
        if (IsMissing(font, item)) {
            return static_cast<std::uint64_t>(BoxWidth);
        }
        return item.Code == ' ' ? font.SpaceWidth : font.Headers[item.Code].Width;
    }

    std::uint64_t LineWidth(const FontModel& font, const std::vector<PreviewItem>& line) const {
        std::uint64_t width = 0;
        for (const PreviewItem& item : line) {
            width += WidthOf(font, item);
        }
        // Gaps stand between items only, one fewer than the items; the test for an empty line
        // keeps the unsigned size() - 1 from wrapping.
        return line.empty() ? 0 : width + static_cast<std::uint64_t>(font.HorzGap) * (line.size() - 1);
    }
};

PreviewSize UnscaledSize(const FontModel& font, const PreviewText& text, const Metrics& metrics) {
    PreviewSize size;
    for (const auto& line : text.Lines()) {
        size.Width = std::max(size.Width, metrics.LineWidth(font, line));
    }
    const std::uint64_t lines = text.Lines().size();
    size.Height = lines * static_cast<std::uint64_t>(metrics.LineHeight) + (lines - 1) * font.VertGap;
    // Text with nothing to show still yields one pixel each way, so the image is never empty on
    // that account.
    size.Width = std::max<std::uint64_t>(size.Width, 1);
    size.Height = std::max<std::uint64_t>(size.Height, 1);
    return size;
}

class Canvas {
public:
    Canvas(RgbImage& image, const PreviewStyle& style) : image_(image), style_(style) {}

    // One unscaled pixel at (x, y) in the colour of `level`.
    void Plot(int x, int y, Level level) {
        // Levels beyond the top one take the top colour instead of reading past the palette.
        const TColor color = style_.Colors[std::min(level, TopLevel)];
        for (int dy = 0; dy < style_.Scale; ++dy) {
            // Byte offset of the block's left edge in its row `dy`. At scale 2 in an image 10
            // pixels wide, (3, 1) starts at (2 * 10 + 6) * 3 = 78.
            std::uint8_t* row = image_.Pixels.data() + (static_cast<std::size_t>(y * style_.Scale + dy) * image_.Width +
                                                        static_cast<std::size_t>(x) * style_.Scale) *
                                                           3;
            for (int dx = 0; dx < style_.Scale; ++dx, row += 3) {
                row[0] = RedOf(color);
                row[1] = GreenOf(color);
                row[2] = BlueOf(color);
            }
        }
    }

    void Glyph(const TGlyph& glyph, int left, int top) {
        for (int r = 0; r < glyph.Height(); ++r) {
            for (int k = 0; k < glyph.Width(); ++k) {
                Plot(left + k, top + r, glyph[r][k]);
            }
        }
    }

    void Box(int left, int top, int width, int height) {
        for (int k = 0; k < width; ++k) {
            Plot(left + k, top, TopLevel);
            Plot(left + k, top + height - 1, TopLevel);
        }
        for (int r = 0; r < height; ++r) {
            Plot(left, top + r, TopLevel);
            Plot(left + width - 1, top + r, TopLevel);
        }
    }

private:
    // Both are references, so the image and the style must outlive the canvas, and the image's
    // pixels must be sized before the first Plot.
    RgbImage& image_;
    const PreviewStyle& style_;
};

}  // namespace

void PreviewText::Clear() {
    decomposed_.clear();
    marks_ = false;
    // One empty line, not none: Push and AddCodeLine call back() on the list.
    lines_.assign(1, {});
    items_ = 0;
    lineEnded_ = false;
}

bool PreviewText::Add(std::span<const char32_t> chars) {
    for (const char32_t c : chars) {
        if (c == U'\r') {
            continue;
        }
        // Line ends count too, so that no text of empty lines grows without bound.
        if (++items_ > MaxItems) {
            return false;
        }
        // A line end is only noted, and the next line opens when something follows. "a\n"
        // therefore stays one line, while "a\n\nb" gives three, the middle one empty.
        if (lineEnded_) {
            lines_.emplace_back();
            lineEnded_ = false;
        }
        if (c == U'\n') {
            lineEnded_ = true;
            continue;
        }
        const std::optional<std::uint8_t> code = page_.CodeOf(c);
        const std::optional<std::u32string> writing = code ? std::nullopt : page_.WritingOf(c);
        // Reached both with a code and with neither code nor writing; in the second case Push
        // stores -1 and the item is drawn as a box.
        if (!writing) {
            Push(c, code);
            continue;
        }
        // As the game gets it: the letter, then each mark as a character of its own.
        decomposed_.insert(c);
        for (const char32_t part : *writing) {
            Push(part, page_.CodeOf(part));
        }
    }
    return true;
}

void PreviewText::Push(char32_t c, std::optional<std::uint8_t> code) {
    marks_ = marks_ || (code && IsCombiningMark(c));
    lines_.back().push_back({code ? *code : -1, c});
}

void PreviewText::AddCodeLine(std::span<const std::uint8_t> codes) {
    // Codes start on a line of their own, but an empty line that is already open is used rather
    // than left blank.
    if (!lines_.back().empty() || lineEnded_) {
        lines_.emplace_back();
        lineEnded_ = false;
    }
    for (const std::uint8_t code : codes) {
        lines_.back().push_back({code, page_.CharOf(code).value_or(0)});
    }
    items_ += codes.size();
    lineEnded_ = true;
}

std::array<std::uint8_t, 3> RgbImage::At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * Width + x) * 3;
    return {Pixels[at], Pixels[at + 1], Pixels[at + 2]};
}

// Stays in 64 bits and allocates no pixels, so a size can be known without drawing it.
PreviewSize MeasurePreview(const FontModel& font, const PreviewText& text, const PreviewStyle& style) {
    PreviewSize size = UnscaledSize(font, text, Metrics(font, text));
    size.Width *= static_cast<std::uint64_t>(style.Scale);
    size.Height *= static_cast<std::uint64_t>(style.Scale);
    return size;
}

// Counts each occurrence. A character that was split is counted by the parts that lack a glyph,
// not under its own code point.
std::map<char32_t, std::uint64_t> MissingInPreview(const FontModel& font, const PreviewText& text) {
    std::map<char32_t, std::uint64_t> missing;
    for (const auto& line : text.Lines()) {
        for (const PreviewItem& item : line) {
            if (IsMissing(font, item)) {
                ++missing[item.Char];
            }
        }
    }
    return missing;
}

RgbImage DrawPreview(const FontModel& font, const PreviewText& text, const PreviewStyle& style) {
    const Metrics metrics(font, text);
    const PreviewSize size = UnscaledSize(font, text, metrics);
    RgbImage image;
    image.Width = static_cast<int>(size.Width) * style.Scale;
    image.Height = static_cast<int>(size.Height) * style.Scale;
    image.Pixels.resize(static_cast<std::size_t>(image.Width) * image.Height * 3);
    Canvas canvas(image, style);
    // The background is painted first, in the colour of level 0, since gaps, spaces and the area
    // beside short lines are not drawn later.
    for (int y = 0; y < static_cast<int>(size.Height); ++y) {
        for (int x = 0; x < static_cast<int>(size.Width); ++x) {
            canvas.Plot(x, y, 0);
        }
    }

    int top = 0;
    for (const auto& line : text.Lines()) {
        int left = 0;
        for (const PreviewItem& item : line) {
            const int width = static_cast<int>(metrics.WidthOf(font, item));
            if (IsMissing(font, item)) {
                canvas.Box(left, top, width, metrics.LineHeight);
            } else if (item.Code != ' ') {
                const TGlyph& glyph = font.Headers[item.Code].Glyph;
                // Aligned to the bottom, a glyph 9 rows high in a line of 12 starts 3 rows down.
                const int glyphTop = style.Align == GlyphAlign::Top ? top : top + metrics.LineHeight - glyph.Height();
                canvas.Glyph(glyph, left, glyphTop);
            }
            left += width + font.HorzGap;
        }
        top += metrics.LineHeight + font.VertGap;
    }
    return image;
}

}  // namespace vorlith
