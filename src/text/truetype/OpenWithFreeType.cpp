/*
 * Defines TrueTypeFace::Open through FreeType; a program links one such definition.
 */
#include "text/truetype/FreeTypeFace.h"

namespace vorlith {

TrueTypeFace::Opened TrueTypeFace::Open(std::vector<std::uint8_t> bytes) {
    return FreeTypeFace::Open(std::move(bytes));
}

}  // namespace vorlith
