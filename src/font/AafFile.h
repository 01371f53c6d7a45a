#pragma once

// AAF, the game's font file. Big-endian throughout:
//   0    4     signature "AAFF"
//   4    2x4   MaxHeight, HorzGap, SpaceWidth, VertGap (in this order)
//   12   8x256 descriptors: Width (2), Height (2), Offset (4) into the pixel area
//   2060 ...   pixel area: for each code in turn, Height rows of Width bytes, back to back

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "font/FontModel.h"
#include "font/Outcome.h"

namespace vorlith {

inline constexpr std::uint32_t AafSignature = 0x41414646;
inline constexpr std::size_t AafHeaderSize = 12;
inline constexpr std::size_t AafDescriptorsEnd = 2060;

// Reads a whole AAF file image into `font`. On any outcome but Done the model is untouched.
// The sizes are checked against the input's length before anything is allocated.
Outcome ReadAaf(std::span<const std::uint8_t> bytes, FontModel& font);

// How much of an AAF file the reader takes, told from its first bytes: `head` is the file's first
// AafDescriptorsEnd bytes (all of a shorter file) and `fileLength` its length. Done with `length`
// the signature, descriptors and the pixel bytes they announce (bytes after them are never
// needed), or the refusal that ReadAaf would give the whole file; so a file is read no further
// than its font reaches.
Outcome MeasureAaf(std::span<const std::uint8_t> head, std::uint64_t fileLength, std::uint64_t& length);

// What the first AafDescriptorsEnd bytes of a file tell: the metrics, each code's size and offset,
// and how many pixel bytes follow them.
struct AafHead {
    std::uint16_t MaxHeight = 0;
    std::uint16_t HorzGap = 0;
    std::uint16_t SpaceWidth = 0;
    std::uint16_t VertGap = 0;
    struct Descriptor {
        std::uint16_t Width = 0;
        std::uint16_t Height = 0;
        std::uint32_t Offset = 0;
    };
    std::array<Descriptor, CharCount> Descriptors{};
    std::uint64_t PixelBytes = 0;
};

// The signature, metrics and descriptors from `head` (the file's first AafDescriptorsEnd bytes,
// all of a shorter file) of a file `fileLength` long, with the refusals that ReadAaf would give the
// whole file: nothing of the pixels is needed to tell them.
Outcome ReadAafHead(std::span<const std::uint8_t> head, std::uint64_t fileLength, AafHead& out);

// Where the pixel area comes from, in file order: Read fills its target whole with the next bytes,
// Skip passes over some; each false when the bytes are not there or cannot be read, and Failure
// then says why. A source may put off filling the targets of its Reads until the next Skip or
// Finish, which then fails for them.
class AafPixelSource {
public:
    virtual ~AafPixelSource() = default;
    virtual bool Read(std::span<std::uint8_t> target) = 0;
    virtual bool Skip(std::uint64_t count) = 0;
    virtual bool Finish() { return true; }
    virtual std::string Failure() const { return {}; }
};

// Which glyphs' levels a read takes. A glyph left unread keeps its size and has no levels (an
// empty Glyph): such a model tells which glyphs are empty and which are alike, and is never
// drawn or written.
enum class AafLevels {
    All,
    None,         // the sizes only
    SharedSizes,  // the levels of each glyph a sheet's cell holds, and of the larger ones whose
                  // width and height another non-empty glyph has
};

// Reads the glyphs that `head` announces from `pixels` straight into their place in a new model,
// which replaces `font` when all went well; on any other outcome `font` is untouched (Damaged,
// with the source's Failure as the detail, when the source fails).
Outcome ReadAafGlyphs(const AafHead& head, AafPixelSource& pixels, AafLevels levels, FontModel& font);

// The AAF file image of `font`, offsets being the running sums.
std::vector<std::uint8_t> WriteAaf(const FontModel& font);

// The same image in pieces, to be written one after another without being joined: the signature,
// metrics and descriptors, then each glyph's levels where `font` holds them, so that it is valid
// while `font` is unchanged. Moved, it still holds; it is never copied.
class AafPieces {
public:
    explicit AafPieces(const FontModel& font);
    AafPieces(AafPieces&&) = default;
    AafPieces(const AafPieces&) = delete;
    AafPieces& operator=(const AafPieces&) = delete;

    std::span<const std::span<const std::uint8_t>> Pieces() const { return pieces_; }

private:
    std::vector<std::uint8_t> head_;
    std::vector<std::span<const std::uint8_t>> pieces_;
};

}  // namespace vorlith
