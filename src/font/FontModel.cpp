#include "font/FontModel.h"

namespace vorlith {

void TSHeader::Resize(std::uint16_t width, std::uint16_t height)
{
    // A fresh glyph rather than resizing in place, so that no row keeps a larger buffer.
    TGlyph fresh(height, std::vector<Level>(width, 0));
    Glyph.swap(fresh);
    Width = width;
    Height = height;
}

}  // namespace vorlith
