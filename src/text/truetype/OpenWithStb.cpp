#include "text/truetype/StbTrueTypeFace.h"

namespace vorlith {

TrueTypeFace::Opened TrueTypeFace::Open(std::vector<std::uint8_t> bytes) {
    return StbTrueTypeFace::Open(std::move(bytes));
}

const char* TrueTypeFace::Rasteriser() { return "stb_truetype"; }

}  // namespace vorlith
