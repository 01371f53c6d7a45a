/*
 * Defines TrueTypeFace::Open through stb_truetype; a program links one such definition.
 */
#include "text/truetype/StbTrueTypeFace.h"

namespace vorlith {

TrueTypeFace::Opened TrueTypeFace::Open(std::vector<std::uint8_t> bytes) {
    return StbTrueTypeFace::Open(std::move(bytes));
}

}  // namespace vorlith
