/*
 * Builds the glyphs' level buffers, either zeroed, left unset for a reader or copied from listed
 * rows, and keeps a header's size in step with its glyph when it is resized.
 */
#include "font/FontModel.h"

#include <stdexcept>
#include <utility>

namespace vorlith {

TGlyph::TGlyph(std::uint16_t width, std::uint16_t height)
    : width_(width), height_(height), levels_(std::size_t{width} * height, 0) {}

TGlyph TGlyph::ToFill(std::uint16_t width, std::uint16_t height) {
    TGlyph glyph;
    glyph.width_ = width;
    glyph.height_ = height;
    // Resizing without a value goes through LeftUnset's construct, which writes nothing; passing a
    // 0 would clear every level.
    glyph.levels_.resize(std::size_t{width} * height);
    return glyph;
}

TGlyph::TGlyph(std::initializer_list<std::initializer_list<Level>> rows) {
    // Checked before the casts below, which would silently cut larger counts. The first row sets
    // the width for all.
    if (rows.size() > UINT16_MAX || (rows.size() > 0 && rows.begin()->size() > UINT16_MAX))
        throw std::invalid_argument("glyph too large");
    height_ = static_cast<std::uint16_t>(rows.size());
    width_ = rows.size() == 0 ? 0 : static_cast<std::uint16_t>(rows.begin()->size());
    levels_.reserve(std::size_t{width_} * height_);
    for (std::initializer_list<Level> row : rows) {
        if (row.size() != width_) throw std::invalid_argument("glyph rows differ in length");
        levels_.insert(levels_.end(), row.begin(), row.end());
    }
}

void TSHeader::Resize(std::uint16_t width, std::uint16_t height) {
    // A fresh glyph rather than resizing in place, so that no larger buffer is kept.
    TGlyph fresh(width, height);
    Glyph = std::move(fresh);
    Width = width;
    Height = height;
}

void TSHeader::ResizeToFill(std::uint16_t width, std::uint16_t height) {
    // Assigned before the sizes, so a failed allocation leaves the header unchanged.
    Glyph = TGlyph::ToFill(width, height);
    Width = width;
    Height = height;
}

}  // namespace vorlith
