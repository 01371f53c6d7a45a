/*
 * Derives the required extension from the direction of the conversion, checks a name's tail
 * against it and words the refusal.
 */
#include "ui/OutputName.h"

#include <cctype>

namespace vorlith {

std::string OutputExtensionFor(bool fontToSheet) { return fontToSheet ? "bmp" : "aaf"; }

bool OutputNameFits(const std::string& output, const std::string& extension) {
    // Sizes are unsigned, so a name shorter than the extension would make the subtraction below
    // wrap.
    if (output.size() < extension.size()) {
        return false;
    }
    // For "MAP.BMP" and "bmp", start is 7 - 3 = 4, the B.
    const std::size_t start = output.size() - extension.size();
    for (std::size_t i = 0; i < extension.size(); ++i) {
        // std::tolower is undefined for a negative char, hence the cast.
        const auto c = static_cast<unsigned char>(output[start + i]);
        if (std::tolower(c) != std::tolower(static_cast<unsigned char>(extension[i]))) {
            return false;
        }
    }
    return true;
}

std::string WrongOutputTypeMessage(const std::string& extension) {
    return "Output file must end in ." + extension + "!";
}

std::string WrongOutputTypeDetail(bool fontToSheet) {
    return fontToSheet ? "The input is a font, so the output is a glyph sheet: a BMP picture, named *.bmp."
                       : "The input is a glyph sheet, so the output is a Vorlith font, named *.aaf for the game.";
}

}  // namespace vorlith
