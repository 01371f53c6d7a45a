#include "font/AafFile.h"

#include <algorithm>
#include <string>
#include <utility>

#include "font/BigEndian.h"

namespace vorlith {
namespace {

constexpr std::size_t DescriptorSize = 8;

std::size_t DescriptorAt(int code) { return AafHeaderSize + DescriptorSize * static_cast<std::size_t>(code); }

// At most 256 x 65535 x 65535, well inside 64 bits (and far outside 32).
std::uint64_t PixelAreaSize(std::span<const std::uint8_t> bytes) {
    std::uint64_t total = 0;
    for (int code = 0; code < CharCount; ++code) {
        std::size_t at = DescriptorAt(code);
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

std::string CutShort(std::uint64_t length, std::uint64_t pixelArea) {
    if (length < AafDescriptorsEnd) {
        return "The file ends at byte " + std::to_string(length) +
               ", inside the character descriptors, which end at byte " + std::to_string(AafDescriptorsEnd) + ".";
    }
    return "The file ends at byte " + std::to_string(length) + "; its descriptors announce " +
           std::to_string(AafDescriptorsEnd + pixelArea) + " bytes (" + std::to_string(pixelArea) + " of pixels).";
}

}  // namespace

Outcome MeasureAaf(std::span<const std::uint8_t> head, std::uint64_t fileLength, std::uint64_t& length) {
    if (head.empty()) return Refused(OutcomeKind::NotAFont, "The file is empty.");
    if (head.size() < 4 || ReadLong(head, 0) != AafSignature) return Refused(OutcomeKind::NotAFont);
    if (head.size() < AafDescriptorsEnd || fileLength < AafDescriptorsEnd) {
        return Refused(OutcomeKind::Damaged, CutShort(std::min<std::uint64_t>(fileLength, head.size()), 0));
    }
    const std::uint64_t pixelArea = PixelAreaSize(head);
    if (fileLength - AafDescriptorsEnd < pixelArea) {
        return Refused(OutcomeKind::Damaged, CutShort(fileLength, pixelArea));
    }
    length = AafDescriptorsEnd + pixelArea;
    return {};
}

Outcome ReadAaf(std::span<const std::uint8_t> bytes, FontModel& font) {
    if (bytes.empty()) return Refused(OutcomeKind::NotAFont, "The file is empty.");
    if (bytes.size() < 4 || ReadLong(bytes, 0) != AafSignature) return Refused(OutcomeKind::NotAFont);
    if (bytes.size() < AafDescriptorsEnd) return Refused(OutcomeKind::Damaged, CutShort(bytes.size(), 0));
    const std::uint64_t pixelArea = PixelAreaSize(bytes);
    if (bytes.size() - AafDescriptorsEnd < pixelArea)
        return Refused(OutcomeKind::Damaged, CutShort(bytes.size(), pixelArea));

    FontModel loaded;
    loaded.MaxHeight = ReadWord(bytes, 4);
    loaded.HorzGap = ReadWord(bytes, 6);
    loaded.SpaceWidth = ReadWord(bytes, 8);
    loaded.VertGap = ReadWord(bytes, 10);

    // The pixels follow one another in code order; the stored offsets are kept, not followed.
    std::size_t pixel = AafDescriptorsEnd;
    for (int code = 0; code < CharCount; ++code) {
        TSHeader& header = loaded.Headers[static_cast<std::size_t>(code)];
        std::size_t at = DescriptorAt(code);
        header.Resize(ReadWord(bytes, at), ReadWord(bytes, at + 2));
        header.Offset = ReadLong(bytes, at + 4);
        const std::size_t size = std::size_t{header.Width} * header.Height;
        std::copy_n(bytes.data() + pixel, size, header.Glyph.data());
        pixel += size;
    }
    font = std::move(loaded);
    return {};
}

std::vector<std::uint8_t> WriteAaf(const FontModel& font) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(AafDescriptorsEnd + PixelAreaSize(font)));

    WriteLong(out, AafSignature);
    WriteWord(out, font.MaxHeight);
    WriteWord(out, font.HorzGap);
    WriteWord(out, font.SpaceWidth);
    WriteWord(out, font.VertGap);

    std::uint32_t offset = 0;
    for (const TSHeader& header : font.Headers) {
        WriteWord(out, header.Width);
        WriteWord(out, header.Height);
        WriteLong(out, offset);
        offset += std::uint32_t{header.Width} * header.Height;
    }

    for (const TSHeader& header : font.Headers) {
        const std::span<const Level> levels = header.Glyph.Levels();
        out.insert(out.end(), levels.begin(), levels.end());
    }
    return out;
}

}  // namespace vorlith
