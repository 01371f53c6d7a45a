/*
 * Opens a font held in memory with FreeType and renders single characters as coverage bitmaps.
 * Open hands out a face only once it has outlines and its Unicode character map is selected, which
 * the lookups by code point in HasChar and RenderStyled rely on. Each RenderStyled sets the size
 * anew and works in the face's one glyph slot, which the next load overwrites, so the pixels are
 * copied out before it returns.
 */
#include "text/truetype/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace vorlith {

struct FreeTypeFace::Handles {
    // FreeType reads the font from this buffer without copying it, so it must stay unchanged while
    // Face is open. Members are destroyed after the destructor's body, hence after FT_Done_Face.
    std::vector<std::uint8_t> Bytes;
    FT_Library Library = nullptr;
    FT_Face Face = nullptr;

    // The face goes first: FT_Done_FreeType also destroys the library's faces, and closing one
    // afterwards would touch freed memory.
    ~Handles() {
        if (Face != nullptr) {
            FT_Done_Face(Face);
        }
        if (Library != nullptr) {
            FT_Done_FreeType(Library);
        }
    }
};

namespace {

// FreeType's own words for its error codes, from its error list: FT_Error_String has them
// only in a FreeType built with FT_CONFIG_OPTION_ERROR_STRINGS, which Debian's is not.
const char* FreeTypeWords(FT_Error error) {
#undef FTERRORS_H_
// FreeType's error header expands through these macros into one switch, with a case returning the
// text for each error. Undefining its include guard lets the header be read again here.
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERRORDEF(e, v, s) \
    case v:                  \
        return s;
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
    return nullptr;
}

std::string ErrorText(FT_Error error) {
    const char* text = FT_Error_String(error);
    if (text == nullptr) {
        text = FreeTypeWords(error);
    }
    return text != nullptr ? std::string(text) + " (FreeType error " + std::to_string(error) + ")"
                           : "FreeType error " + std::to_string(error);
}

}  // namespace

FreeTypeFace::FreeTypeFace(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Defined here because the unique_ptr can delete Handles only where that type is complete.
FreeTypeFace::~FreeTypeFace() = default;

TrueTypeFace::Opened FreeTypeFace::Open(std::vector<std::uint8_t> bytes) {
    auto handles = std::make_unique<Handles>();
    handles->Bytes = std::move(bytes);
    if (const FT_Error error = FT_Init_FreeType(&handles->Library)) {
        return {nullptr, "FreeType cannot start: " + ErrorText(error)};
    }
    if (const FT_Error error = FT_New_Memory_Face(handles->Library, handles->Bytes.data(),
                                                  static_cast<FT_Long>(handles->Bytes.size()), 0, &handles->Face)) {
        // Keeps the destructor of Handles from closing a face that was never opened.
        handles->Face = nullptr;
        return {nullptr, "FreeType cannot read it as a font: " + ErrorText(error)};
    }
    if (!FT_IS_SCALABLE(handles->Face)) {
        return {nullptr, "It holds only bitmaps of fixed sizes, no outlines to render."};
    }
    if (FT_Select_Charmap(handles->Face, FT_ENCODING_UNICODE) != 0) {
        return {nullptr, "It has no Unicode character map."};
    }
    // The constructor is private, so std::make_unique could not call it.
    return {std::unique_ptr<TrueTypeFace>(new FreeTypeFace(std::move(handles))), {}};
}

// Index 0 is the font's glyph for missing characters.
bool FreeTypeFace::HasChar(char32_t c) const { return FT_Get_Char_Index(handles_->Face, c) != 0; }

std::optional<InkBitmap> FreeTypeFace::RenderStyled(char32_t c, int pixelSize, const GlyphStyle& style) {
    if (!style.IsValid()) {
        return std::nullopt;
    }
    FT_Face face = handles_->Face;
    // Sizes in 26.6 points at 72 dpi are pixels.
    const auto width = static_cast<FT_F26Dot6>(std::lround(pixelSize * style.HorizontalScale * 64));
    const auto height = static_cast<FT_F26Dot6>(std::lround(pixelSize * style.VerticalScale * 64));
    // A size that rounds to 0 is raised to 1/64 of a pixel, because FreeType takes a zero width or
    // height to mean the same as the other one.
    if (FT_Set_Char_Size(face, std::max<FT_F26Dot6>(width, 1), std::max<FT_F26Dot6>(height, 1), 72, 72) != 0) {
        return std::nullopt;
    }
    // In 1/64 pixels: 0.5 becomes 32. A value that rounds to 0 is handled as no emboldening.
    const auto strength = static_cast<FT_Pos>(std::lround(style.Embolden * 64));
    const FT_UInt index = FT_Get_Char_Index(face, c);
    // Only an outline can be emboldened, so embedded bitmaps are shut out when there is a
    // strength.
    if (index == 0 || FT_Load_Glyph(face, index, strength != 0 ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT) != 0) {
        return std::nullopt;
    }
    if (strength != 0) {
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
            FT_Outline_Embolden(&face->glyph->outline, strength) != 0) {
            return std::nullopt;
        }
        // Emboldening the outline leaves the advance alone, so it is widened by the same amount.
        face->glyph->advance.x += strength;
    }
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_BBox box{};
        FT_Outline_Get_CBox(&face->glyph->outline, &box);
        // Checks the size before FreeType allocates the bitmap. The 2 covers pixels touched in
        // part at both edges: from 60 to 70 the width shifts down to 0, yet two pixels are
        // touched. The control box encloses the outline, so the estimate is not too small.
        const long long width = ((box.xMax - box.xMin) >> 6) + 2;
        const long long height = ((box.yMax - box.yMin) >> 6) + 2;
        if (width > MaxBitmapSide || height > MaxBitmapSide || width * height > MaxBitmapPixels) {
            return std::nullopt;
        }
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // An empty bitmap, as for a space, passes whatever its mode, since its advance is still
    // wanted.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0 && bitmap.width > 0) {
        return std::nullopt;
    }
    InkBitmap ink;
    ink.Left = slot->bitmap_left;
    ink.Top = slot->bitmap_top;
    ink.Width = static_cast<int>(bitmap.width);
    ink.Height = static_cast<int>(bitmap.rows);
    // Adding 32 rounds to the nearest pixel: 100/64 becomes 132 >> 6, which is 2.
    ink.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    ink.Coverage.resize(static_cast<std::size_t>(ink.Width) * ink.Height);
    for (int r = 0; r < ink.Height; ++r) {
        // Rows in FreeType's bitmap lie pitch bytes apart, which may be more than the width;
        // Coverage holds them without gaps.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
        std::copy(row, row + ink.Width, ink.Coverage.begin() + static_cast<std::ptrdiff_t>(r) * ink.Width);
    }
    return ink;
}

std::string FreeTypeFace::Name() const {
    const FT_Face face = handles_->Face;
    std::string name = face->family_name != nullptr ? face->family_name : "";
    // A style alone ("Regular") names no font.
    if (face->style_name != nullptr && !name.empty()) {
        name += std::string(name.empty() ? "" : " ") + face->style_name;
    }
    return name;
}

}  // namespace vorlith
