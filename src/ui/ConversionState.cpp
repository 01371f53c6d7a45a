/*
 * Tells a font from a sheet by its file name alone, without opening the file.
 */
#include "ui/ConversionState.h"

#include <cctype>

namespace vorlith {

namespace {

// `ending` must be in lower case, since only the name is folded. No dot is looked for.
bool EndsWithIgnoringCase(const std::string& name, const char (&ending)[4]) {
    // Only the last three characters count; a shorter name has no type.
    const std::size_t start = name.size() > 3 ? name.size() - 3 : 0;
    const std::string tail = name.substr(start);
    if (tail.size() != 3) {
        return false;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // The cast matters: tolower is undefined for negative chars, which UTF-8 bytes can be.
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

InputType InputTypeOf(const std::string& fileName) {
    if (EndsWithIgnoringCase(fileName, "aaf")) {
        return InputType::Font;
    }
    if (EndsWithIgnoringCase(fileName, "bmp")) {
        return InputType::Sheet;
    }
    return InputType::Unknown;
}

}  // namespace vorlith
