/*
 * Encodes text to a code page's bytes, all or nothing: the first unwritable character empties the
 * output and is returned with its position, which a second function words as a message.
 */
#include "text/GameText.h"

#include "text/Coverage.h"

namespace vorlith {

GameTextWrite EncodeGameText(std::u32string_view text, const CodePage& page) {
    GameTextWrite result;
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    for (const char32_t c : text) {
        const std::optional<std::u32string> writing = page.WritingOf(c);
        if (!writing && (c == U'\n' || c == U'\r')) {
            result.Bytes += static_cast<char>(c);
        } else if (!writing) {
            result.Bytes.clear();
            result.Unwritable = UnwritableChar{line, column, c};
            return result;
        } else {
            for (const char32_t part : *writing) {
                // CodeOf is dereferenced unchecked: WritingOf must give only characters that have
                // a code in the page.
                result.Bytes += static_cast<char>(*page.CodeOf(part));
            }
        }
        line += c == U'\n' ? 1 : 0;
        column = c == U'\n' ? 1 : column + 1;
    }
    return result;
}

std::string UnwritableDetail(const UnwritableChar& where, const CodePage& page) {
    return "Line " + std::to_string(where.Line) + ", column " + std::to_string(where.Column) + ": " +
           NameOf(where.Char) + " is not in " + page.Name() + "; nothing was written.";
}

}  // namespace vorlith
