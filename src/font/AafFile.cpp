/*
 * Turns an AAF image into a FontModel and back. Reading has two stages: ReadAafHead checks
 * signature and lengths and fills an AafHead, then ReadAafGlyphs walks its descriptors in code
 * order and takes the levels from an AafPixelSource, which keeps its own position. ReadAaf joins
 * both stages over a buffer in memory, while MeasureAaf needs only the first. Writing goes through
 * AafPieces, which builds the head in a buffer of its own and points at the font's levels for the
 * rest; WriteAaf joins those pieces.
 */
#include "font/AafFile.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "font/BigEndian.h"

namespace vorlith {
namespace {

constexpr std::size_t DescriptorSize = 8;

// `code` must be 0 to 255: the last descriptor starts at 12 + 8 x 255 = 2052 and so ends at 2060,
// AafDescriptorsEnd.
std::size_t DescriptorAt(int code) { return AafHeaderSize + DescriptorSize * static_cast<std::size_t>(code); }

// At most 256 x 65535 x 65535, well inside 64 bits (and far outside 32).
std::uint64_t PixelAreaSize(std::span<const std::uint8_t> bytes) {
    std::uint64_t total = 0;
    for (int code = 0; code < CharCount; ++code) {
        std::size_t at = DescriptorAt(code);
        // Widened before multiplying: two words would be promoted to int, which 65535 x 65535
        // overflows.
        total += std::uint64_t{ReadWord(bytes, at)} * ReadWord(bytes, at + 2);
    }
    return total;
}

std::uint64_t PixelAreaSize(const FontModel& font) {
    std::uint64_t total = 0;
    for (const TSHeader& header : font.Headers) total += std::uint64_t{header.Width} * header.Height;
    return total;
}

Outcome Refused(OutcomeKind kind, std::string detail = {}) {
    Outcome outcome;
    outcome.Kind = kind;
    outcome.Detail = std::move(detail);
    return outcome;
}

// A length inside the descriptors leaves `pixelArea` unused, so a caller that cannot know it yet
// passes 0.
std::string CutShort(std::uint64_t length, std::uint64_t pixelArea) {
    if (length < AafDescriptorsEnd) {
        return "The file ends at byte " + std::to_string(length) +
               ", inside the character descriptors, which end at byte " + std::to_string(AafDescriptorsEnd) + ".";
    }
    return "The file ends at byte " + std::to_string(length) + "; its descriptors announce " +
           std::to_string(AafDescriptorsEnd + pixelArea) + " bytes (" + std::to_string(pixelArea) + " of pixels).";
}

}  // namespace

Outcome ReadAafHead(std::span<const std::uint8_t> head, std::uint64_t fileLength, AafHead& out) {
    if (head.empty()) return Refused(OutcomeKind::NotAFont, "The file is empty.");
    // The size is tested first because ReadLong does not check its position.
    if (head.size() < 4 || ReadLong(head, 0) != AafSignature) return Refused(OutcomeKind::NotAFont);
    if (head.size() < AafDescriptorsEnd || fileLength < AafDescriptorsEnd) {
        return Refused(OutcomeKind::Damaged, CutShort(std::min<std::uint64_t>(fileLength, head.size()), 0));
    }
    const std::uint64_t pixelArea = PixelAreaSize(head);
    // The subtraction cannot wrap, as shorter files were refused above. With 120 pixel bytes
    // announced, a file of 2179 bytes leaves 119 and is refused; 2180 or more pass.
    if (fileLength - AafDescriptorsEnd < pixelArea) {
        return Refused(OutcomeKind::Damaged, CutShort(fileLength, pixelArea));
    }
    // `out` is written only from here on, so a refusal leaves it as it was.
    out.MaxHeight = ReadWord(head, 4);
    out.HorzGap = ReadWord(head, 6);
    out.SpaceWidth = ReadWord(head, 8);
    out.VertGap = ReadWord(head, 10);
    for (int code = 0; code < CharCount; ++code) {
        const std::size_t at = DescriptorAt(code);
        out.Descriptors[static_cast<std::size_t>(code)] = {ReadWord(head, at), ReadWord(head, at + 2),
                                                           ReadLong(head, at + 4)};
    }
    out.PixelBytes = pixelArea;
    return {};
}

Outcome MeasureAaf(std::span<const std::uint8_t> head, std::uint64_t fileLength, std::uint64_t& length) {
    AafHead measured;
    Outcome outcome = ReadAafHead(head, fileLength, measured);
    if (outcome.Ok()) length = AafDescriptorsEnd + measured.PixelBytes;
    return outcome;
}

Outcome ReadAafGlyphs(const AafHead& head, AafPixelSource& pixels, AafLevels levels, FontModel& font) {
    // A large glyph of a size that no other non-empty glyph has can be like no other.
    std::map<std::pair<std::uint16_t, std::uint16_t>, int> sizes;
    // Counted over all descriptors beforehand, so that the first glyph of a shared size is already
    // known to have a partner.
    if (levels == AafLevels::SharedSizes) {
        for (const AafHead::Descriptor& d : head.Descriptors) {
            if (d.Width > 0 && d.Height > 0) ++sizes[{d.Width, d.Height}];
        }
    }
    FontModel loaded;
    loaded.MaxHeight = head.MaxHeight;
    loaded.HorzGap = head.HorzGap;
    loaded.SpaceWidth = head.SpaceWidth;
    loaded.VertGap = head.VertGap;
    // The pixels follow one another in code order; the stored offsets are kept, not followed.
    for (int code = 0; code < CharCount; ++code) {
        const AafHead::Descriptor& d = head.Descriptors[static_cast<std::size_t>(code)];
        TSHeader& header = loaded.Headers[static_cast<std::size_t>(code)];
        header.Offset = d.Offset;
        const std::uint64_t size = std::uint64_t{d.Width} * d.Height;
        // A glyph that a sheet's cell holds is small (at most 900 bytes) and may look all but
        // like another of any size; a larger one only like one of its own size.
        const bool small = d.Width <= 30 && d.Height <= 30;
        // With two glyphs of 40 x 20 and one of 40 x 21, SharedSizes reads the first two (count 2)
        // and skips the third (count 1).
        const bool wanted = levels == AafLevels::All ||
                            (levels == AafLevels::SharedSizes && size > 0 && (small || sizes[{d.Width, d.Height}] > 1));
        if (wanted) {
            // Discarded whole unless every level is read.
            header.ResizeToFill(d.Width, d.Height);
            if (!pixels.Read(header.Glyph.Levels())) return Refused(OutcomeKind::Damaged, pixels.Failure());
        } else {
            // Only the sizes are set, not through ResizeToFill, so Glyph stays without levels.
            header.Width = d.Width;
            header.Height = d.Height;
            if (size > 0 && !pixels.Skip(size)) return Refused(OutcomeKind::Damaged, pixels.Failure());
        }
    }
    // Has to come before the move below: a source may fill its targets, or fail to, only now, and
    // `font` must still be untouched then.
    if (!pixels.Finish()) return Refused(OutcomeKind::Damaged, pixels.Failure());
    font = std::move(loaded);
    return {};
}

namespace {

// The pixel area of a file image at hand.
class SpanPixels : public AafPixelSource {
public:
    explicit SpanPixels(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    // `bytes_` always starts at the next unread byte; a failed call consumes nothing.
    bool Read(std::span<std::uint8_t> target) override {
        if (bytes_.size() < target.size()) return false;
        std::copy_n(bytes_.data(), target.size(), target.data());
        bytes_ = bytes_.subspan(target.size());
        return true;
    }
    bool Skip(std::uint64_t count) override {
        if (bytes_.size() < count) return false;
        // The cast loses nothing, since `count` was just found to be no larger than `bytes_`.
        bytes_ = bytes_.subspan(static_cast<std::size_t>(count));
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace

Outcome ReadAaf(std::span<const std::uint8_t> bytes, FontModel& font) {
    AafHead head;
    Outcome outcome = ReadAafHead(bytes.first(std::min(bytes.size(), AafDescriptorsEnd)), bytes.size(), head);
    if (!outcome.Ok()) return outcome;
    // Valid only after ReadAafHead succeeded, which proves that there are at least
    // AafDescriptorsEnd bytes.
    SpanPixels pixels(bytes.subspan(AafDescriptorsEnd));
    return ReadAafGlyphs(head, pixels, AafLevels::All, font);
}

AafPieces::AafPieces(const FontModel& font) {
    // Every byte of it is put in place below.
    head_.resize(AafDescriptorsEnd);
    std::uint8_t* const head = head_.data();
    PutLong(head, AafSignature);
    PutWord(head + 4, font.MaxHeight);
    PutWord(head + 6, font.HorzGap);
    PutWord(head + 8, font.SpaceWidth);
    PutWord(head + 10, font.VertGap);

    std::uint32_t offset = 0;
    for (int code = 0; code < CharCount; ++code) {
        const TSHeader& header = font.Headers[code];
        std::uint8_t* const descriptor = head + DescriptorAt(code);
        PutWord(descriptor, header.Width);
        PutWord(descriptor + 2, header.Height);
        // The running sum replaces the header's stored Offset: glyphs of 8 x 10, 0 x 0 and 5 x 5
        // get 0, 80 and 80.
        PutLong(descriptor + 4, offset);
        offset += std::uint32_t{header.Width} * header.Height;
    }

    pieces_.reserve(1 + font.Headers.size());
    // Points into `head_`, which must not be resized after this; moving the object hands over the
    // same buffer, so the piece stays valid.
    pieces_.emplace_back(head_);
    for (const TSHeader& header : font.Headers) {
        // Leaving out empty glyphs shifts nothing, as they add 0 to the offsets. For the others,
        // Levels must hold exactly Width x Height bytes to match the descriptors.
        if (!header.Glyph.Levels().empty()) pieces_.emplace_back(header.Glyph.Levels());
    }
}

std::vector<std::uint8_t> WriteAaf(const FontModel& font) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(AafDescriptorsEnd + PixelAreaSize(font)));
    // Kept in a variable because the first piece lies in its own buffer, which must last until the
    // loop ends.
    const AafPieces image(font);
    for (const std::span<const std::uint8_t> piece : image.Pieces()) out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

}  // namespace vorlith
