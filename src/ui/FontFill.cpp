/*
 * Fills codes of one font with glyphs of another and puts the outcome into text. ReadFontSource
 * loads the other font through the Converter it is given, FillFromFont copies glyph headers across
 * and sorts the codes into taken, kept and not found, and FontFillListing turns the first two
 * lists into lines for the user. Matching goes through the two code pages, so one character may
 * sit at different codes in the two fonts.
 */
#include "ui/FontFill.h"

#include <array>
#include <cstdio>

#include "edit/GlyphEdit.h"
#include "text/Coverage.h"

namespace vorlith {

FontFillResult FillFromFont(FontModel& font, const CodePage& page, const FontModel& source, const CodePage& sourcePage,
                            const FontFillRequest& request) {
    FontFillResult result;
    result.MaxHeightBefore = font.MaxHeight;
    // Measured before the first copy: FollowTallest is given the tallest height from before the
    // change.
    const std::uint16_t tallest = TallestGlyph(font);
    std::vector<int> codes = request.Codes;
    const bool named = !codes.empty();
    if (!named) {
        for (int code = 0; code < CharCount; ++code) {
            if (page.IsPrintable(code) && !HasGlyph(font, static_cast<std::uint8_t>(code))) {
                codes.push_back(code);
            }
        }
    }
    for (const int code : codes) {
        const auto at = static_cast<std::uint8_t>(code);
        if (!request.Replace && HasGlyph(font, at)) {
            result.Kept.push_back(at);
            continue;
        }
        const std::optional<char32_t> c = page.CharOf(code);
        // With á at 0xE1 in `page` and at 0xA0 in `sourcePage`, code 0xE1 takes glyph 0xA0; with
        // ByCode it takes glyph 0xE1.
        const std::optional<std::uint8_t> from =
            request.ByCode ? std::optional<std::uint8_t>(at) : (c ? sourcePage.CodeOf(*c) : std::nullopt);
        if (!from || !HasGlyph(source, *from)) {
            result.NotInSource.push_back(at);
            continue;
        }
        TSHeader& header = font.Headers[at];
        // Offset is this font's own entry, so it has to outlive the copy of the whole header.
        const std::uint32_t offset = header.Offset;
        header = source.Headers[*from];
        header.Offset = offset;
        result.Taken.push_back({at, *from});
    }
    FollowTallest(font, tallest);
    result.MaxHeightAfter = font.MaxHeight;
    return result;
}

bool ReadFontSource(Converter& source, const std::string& path, const std::optional<LevelRamp>& ramp) {
    source.StartUp();
    // StartUp comes first, so that the ramp given here replaces the start-up one before LoadInput
    // reads the file.
    if (ramp) {
        source.Ramp = *ramp;
    }
    source.State.FontToSheet = InputTypeOf(path) == InputType::Font;
    source.State.InFileName = path;
    return source.LoadInput();
}

std::string FillCodeName(const CodePage& page, std::uint8_t code) {
    std::array<char, 32> number{};
    std::snprintf(number.data(), number.size(), "code %u (0x%02X)", code, code);
    const std::optional<char32_t> c = page.CharOf(code);
    return std::string(number.data()) + (c ? ' ' + NameOf(*c) : std::string());
}

std::string FontFillListing(const FontFillResult& result, const CodePage& page, const CodePage& sourcePage,
                            const std::string& sourceName) {
    std::string listing = "Took " + std::to_string(result.Taken.size()) +
                          (result.Taken.size() == 1 ? " code" : " codes") + " from " + sourceName + ":\n";
    for (const TakenGlyph& taken : result.Taken) {
        listing += "  " + FillCodeName(page, taken.Code) + "  from " + FillCodeName(sourcePage, taken.From) + '\n';
    }
    for (const std::uint8_t code : result.Kept) {
        listing += "  " + FillCodeName(page, code) + "  kept: it is not empty (--replace takes it anyway)\n";
    }
    return listing;
}

}  // namespace vorlith
