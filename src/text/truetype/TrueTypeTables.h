#pragma once

// The checks that stand between a font file and stb_truetype, which trusts what it reads: every
// offset it follows from the table directory, the character map, the glyph index and the glyph
// outlines is checked here against the file's size first.
//
// Checked when the font is opened: the table directory and every table's extent; the tables
// stb_truetype needs (cmap, head, hhea, hmtx, maxp, loca, glyf) and their lengths; the character
// map it picks (formats 0, 4, 6, 12, 13, with their arrays and, for format 4, its binary search
// and every glyph-index array it points into). Checked for each glyph before its outline is
// read: its extent in glyf, its points, flags and coordinates, that no contour begins off the
// curve on its last point (stb_truetype would read the point after it), and its components, at most
// MaxComponentDepth deep and MaxComponentCount in all, none placed where its coordinates
// would overflow stb_truetype's shorts.

#include <cstdint>
#include <span>
#include <string>

namespace vorlith {

struct TrueTypeLayout {
    std::uint32_t FontStart = 0;
    std::uint32_t Glyf = 0;
    std::uint32_t GlyfLength = 0;
    std::uint32_t Loca = 0;
    bool LongLoca = false;
    int GlyphCount = 0;
    int UnitsPerEm = 0;
    std::uint32_t CharacterMap = 0;  // the Unicode subtable that stb_truetype reads
    std::uint32_t Name = 0;          // the name table; NameLength 0 where there is none
    std::uint32_t NameLength = 0;
};

struct TablesChecked {
    bool Ok = false;
    std::string Reason;  // when not Ok: why the file is refused
    TrueTypeLayout Layout;
};

inline constexpr int MaxComponentDepth = 8;
inline constexpr int MaxComponentCount = 256;

// The first font of the file (or of the collection).
TablesChecked CheckTrueTypeTables(std::span<const std::uint8_t> bytes);

// Name `nameId` of the name table (1 the family, 2 the style, 16 and 17 their typographic
// forms) in UTF-8; empty where the font has none.
std::string FontName(std::span<const std::uint8_t> bytes, const TrueTypeLayout& layout, int nameId);

// Whether stb_truetype may read glyph `index`'s outline (an empty glyph is sound).
bool GlyphIsSound(std::span<const std::uint8_t> bytes, const TrueTypeLayout& layout, int index);

}  // namespace vorlith
