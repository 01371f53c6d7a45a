#include "ui/FontFill.h"

#include "edit/GlyphEdit.h"
#include "text/Coverage.h"

namespace vorlith {

FontFillResult FillFromFont(FontModel& font, const CodePage& page, const FontModel& source, const CodePage& sourcePage,
                            const FontFillRequest& request) {
    FontFillResult result;
    result.MaxHeightBefore = font.MaxHeight;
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
        const std::optional<std::uint8_t> from = c ? sourcePage.CodeOf(*c) : std::nullopt;
        if (!from || !HasGlyph(source, *from)) {
            result.NotInSource.push_back(at);
            continue;
        }
        TSHeader& header = font.Headers[at];
        const std::uint32_t offset = header.Offset;
        header = source.Headers[*from];
        header.Offset = offset;
        result.Taken.push_back({at, *from});
    }
    FollowTallest(font, tallest);
    result.MaxHeightAfter = font.MaxHeight;
    return result;
}

}  // namespace vorlith
