#pragma once

// A picture of a text in a font, laid out as the game lays it out: characters left to right
// with HorzGap between them, the space SpaceWidth wide, lines MaxHeight + VertGap apart,
// each glyph standing on the bottom of its line as it stands in its sheet cell.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "font/FontModel.h"
#include "sheet/LevelRamp.h"
#include "text/CodePage.h"

namespace vorlith {

struct PreviewItem {
    int Code = -1;  // -1: the code page has no code for Char
    char32_t Char = 0;
};

// The text to draw, line by line, taken in pieces as it is read.
class PreviewText {
public:
    // A text of more characters and line ends than this is refused: its picture would be far
    // too large.
    static constexpr std::size_t MaxItems = 100000;

    explicit PreviewText(const CodePage& page) : page_(page) {}
    // False once the text has grown past MaxItems.
    bool Add(std::span<const char32_t> chars);
    // Codes given directly, in lines.
    void AddCodeLine(std::span<const std::uint8_t> codes);
    // Empty again, as made.
    void Clear();

    // A line feed at the very end starts no line of its own.
    const std::vector<std::vector<PreviewItem>>& Lines() const { return lines_; }

    // The characters of the text that the code page writes as a letter and marks (ế in
    // cp1258), which stand in the lines as those, by character.
    std::vector<char32_t> Decomposed() const { return {decomposed_.begin(), decomposed_.end()}; }
    // Whether the text holds a combining mark of the code page, which the game sets beside
    // the letter before it.
    bool Marks() const { return marks_; }

private:
    void Push(char32_t c, std::optional<std::uint8_t> code);

    const CodePage& page_;
    std::set<char32_t> decomposed_;
    bool marks_ = false;
    std::vector<std::vector<PreviewItem>> lines_{1};
    std::size_t items_ = 0;
    bool lineEnded_ = false;
};

// The text shown when there is none: every glyph of the font from code 33 on, 16 to a line.
void AddFontCodes(const FontModel& font, PreviewText& text);

enum class GlyphAlign { Bottom, Top };

struct PreviewStyle {
    std::array<TColor, LevelCount> Colors{};  // level 0 is also the background
    int Scale = 1;
    GlyphAlign Align = GlyphAlign::Bottom;
};

// Top row first, three bytes a pixel: red, green, blue.
struct RgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    std::array<std::uint8_t, 3> At(int x, int y) const;
};

struct PreviewSize {
    std::uint64_t Width = 0;  // scaled
    std::uint64_t Height = 0;
};

inline constexpr std::uint64_t MaxPreviewSide = 32768;
inline constexpr std::uint64_t MaxPreviewPixels = std::uint64_t{32} * 1024 * 1024;

// The size the picture will have, so that one too large can be refused before it is drawn.
PreviewSize MeasurePreview(const FontModel& font, const PreviewText& text, const PreviewStyle& style);

// The characters that the font cannot show (no code, or an empty glyph; the space always has
// its width), with their counts, by character.
std::map<char32_t, std::uint64_t> MissingInPreview(const FontModel& font, const PreviewText& text);

// Draws the text; a character the font cannot show becomes an outlined box in the colour of
// level 9. Levels above 9 are drawn as 9. Expects a size MeasurePreview found acceptable.
RgbImage DrawPreview(const FontModel& font, const PreviewText& text, const PreviewStyle& style);

}  // namespace vorlith
