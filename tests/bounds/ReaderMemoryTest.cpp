// No input of n bytes makes a reader hold much more than n bytes: the sizes a file announces
// are checked against its length before anything is allocated, and a glyph costs its pixels
// and nothing per row.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bounds/HeapCounter.h"
#include "font/AafFile.h"
#include "sheet/SheetReader.h"
#include "sheet/SheetWriter.h"
#include "ui/Converter.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Appends the low `size` bytes of `value`, highest first: 0x0102 with size 2 shifts by 8, then by
// 0, and adds 01 02.
void PutBe(Bytes& out, std::uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Every character `width` x `height`, followed by `pixels` bytes of level 5 (the pixel area
// as announced when `pixels` is left out).
Bytes UniformAaf(std::uint16_t width, std::uint16_t height, std::int64_t pixels = -1) {
    Bytes out = {'A', 'A', 'F', 'F'};
    for (std::uint16_t metric : {height, std::uint16_t{1}, std::uint16_t{4}, std::uint16_t{2}}) PutBe(out, metric, 2);
    // The part before the pixels is 2060 bytes whatever the glyph size: 4 of signature, 4 metrics
    // of 2 bytes, and 256 entries of 8.
    for (std::uint32_t code = 0; code < CharCount; ++code) {
        PutBe(out, width, 2);
        PutBe(out, height, 2);
        // The offset is worked out in 32 bits, the width of its field, and wraps for huge glyphs:
        // at 65535 x 65535, code 2 gives 8589672450, stored as 4294705154.
        PutBe(out, code * width * height, 4);
    }
    const std::uint64_t area = std::uint64_t{CharCount} * width * height;
    // The area is taken in 64 bits and does not wrap. Leave `pixels` out only for modest sizes:
    // 65535 x 65535 for 256 characters would ask for about 1.1 terabytes here.
    out.resize(out.size() + static_cast<std::size_t>(pixels < 0 ? area : static_cast<std::uint64_t>(pixels)), 5);
    return out;
}

// Gives every character the largest side, with levels 0 to 9 in turn, so neighbouring glyphs
// differ and each of the ten levels occurs.
FontModel FullFont() {
    FontModel font;
    for (int code = 0; code < CharCount; ++code) {
        font.Headers[code].Resize(MaxGlyphSide, MaxGlyphSide);
        for (Level& level : font.Headers[code].Glyph.Levels()) level = static_cast<Level>(code % 10);
    }
    return font;
}

Bytes FullSheet() {
    LevelRamp ramp;
    MakeLevelColors(ramp);
    SheetImage image;
    DrawSheet(FullFont(), ramp, image);
    return EncodeSheet(image);
}

// Overwrites four bytes in place, lowest first, so 0xFFFFFFF0 becomes F0 FF FF FF. The vector must
// already reach `at` + 3, as nothing is checked or grown.
void PutLe32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// Takes the bytes by value, so the edit works on this function's own copy and the result can be
// returned from a single expression.
Bytes Edited(Bytes bytes, const std::function<void(Bytes&)>& edit) {
    edit(bytes);
    return bytes;
}

enum class Reader { Aaf, Sheet };

// The input is a function and not a byte vector, so the megabytes are built when a case runs and
// not while the suite is being registered.
struct BoundCase {
    const char* Name;
    Reader Format;
    std::function<Bytes()> Input;
    OutcomeKind Expected;
    // A font's pixels are a byte each in the file as in the model; a sheet packs two in a byte.
    std::size_t MostPerInputByte = 1;
};

// GoogleTest finds this by its name and prints the case with it, instead of dumping the struct's
// raw bytes.
void PrintTo(const BoundCase& row, std::ostream* os) { *os << row.Name; }

class ReaderMemory : public ::testing::TestWithParam<BoundCase> {};

TEST_P(ReaderMemory, StaysWithinTheInputsSize) {
    const BoundCase& row = GetParam();
    const Bytes bytes = row.Input();
    FontModel font;
    LevelRamp ramp;

    // Counting starts only after the input, the font and the ramp exist, so what they already hold
    // is left out and the growth belongs to the reader alone.
    const test::PeakHeap heap;
    const Outcome outcome = row.Format == Reader::Aaf ? ReadAaf(bytes, font) : ReadSheet(bytes, font, ramp);
    // Read before the checks below, since a failing check allocates for its message and would
    // raise the peak.
    const std::size_t growth = heap.Growth();

    EXPECT_EQ(outcome.Kind, row.Expected);
    // For the 2060-byte files the bound is 2060 bytes, even where the header announces 65535 rows
    // for each of 256 characters. A sheet may take twice its size, as one packed byte unpacks to
    // two pixels.
    EXPECT_LE(growth, row.MostPerInputByte * bytes.size()) << bytes.size() << "-byte input";
    if (!outcome.Ok()) {
        // This bound does not grow with the input: the sheet cut to 100000 bytes may cost no more
        // than the file of 2060.
        EXPECT_LE(growth, 1024u) << "a refused input costs no more than the line that says why";
    }
}

// With one side 0 the pixel area is 0, so those two files are valid at 2060 bytes, yet any cost
// per row or column would show at once. The files of 1 x 16384 and 128 x 128 glyphs both hold
// 4194304 pixels, so they differ in shape but not in size; the one cut a byte short must be
// refused. The sheet cases spoil a valid sheet in one place each, so nothing else can be the cause
// of the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderMemory,
    ::testing::Values(
        BoundCase{"EmptyRowsOf65535", Reader::Aaf, [] { return UniformAaf(0, 65535); }, OutcomeKind::Done},
        BoundCase{"EmptyColumnsOf65535", Reader::Aaf, [] { return UniformAaf(65535, 0); }, OutcomeKind::Done},
        BoundCase{"HugeGlyphsAnnouncedIn2060Bytes", Reader::Aaf, [] { return UniformAaf(65535, 65535, 0); },
                  OutcomeKind::Damaged},
        BoundCase{"HugeGlyphsWithSomePixels", Reader::Aaf, [] { return UniformAaf(65535, 65535, 100000); },
                  OutcomeKind::Damaged},
        BoundCase{"FourMegabytesOfOnePixelRows", Reader::Aaf, [] { return UniformAaf(1, 16384); }, OutcomeKind::Done},
        BoundCase{"FourMegabytesOfSquareGlyphs", Reader::Aaf, [] { return UniformAaf(128, 128); }, OutcomeKind::Done},
        BoundCase{"FourMegabytesOneByteShort", Reader::Aaf, [] { return UniformAaf(128, 128, 128 * 128 * 256 - 1); },
                  OutcomeKind::Damaged},
        BoundCase{"FullSheet", Reader::Sheet, FullSheet, OutcomeKind::Done, 2},
        BoundCase{"InfoHeaderSizeNearFourGigabytes", Reader::Sheet,
                  [] { return Edited(FullSheet(), [](Bytes& b) { PutLe32(b, 14, 0xFFFFFFF0); }); },
                  OutcomeKind::InvalidSheet},
        BoundCase{"PixelsFarPastTheEnd", Reader::Sheet,
                  [] { return Edited(FullSheet(), [](Bytes& b) { PutLe32(b, 10, 0xFFFFFF00); }); },
                  OutcomeKind::InvalidSheet},
        BoundCase{"SheetCutShort", Reader::Sheet,
                  [] { return Edited(FullSheet(), [](Bytes& b) { b.resize(100000); }); }, OutcomeKind::InvalidSheet}),
    [](const auto& info) { return std::string(info.param.Name); });

// Keeps the error messages and drops the other notices, so that the test can tell that a load went
// through without a complaint.
class QuietNotices : public Notices {
public:
    void ShowError(const std::string& message, const std::string&) override { Errors.push_back(message); }
    void ShowFontInfo(const std::array<std::string, 4>&) override {}
    void ShowNote(const std::string&) override {}

    std::vector<std::string> Errors;
};

// The whole load as the user starts it: the file's bytes, then the model built from them.
TEST(LoadMemory, AFontOfSeveralMegabytesCostsAboutTwiceItsSize) {
    // mkdtemp writes the folder's final name over the X's, so it needs a string it may change, and
    // `pattern` holds the real path only after the call.
    std::string pattern = (fs::temp_directory_path() / "vorlith-bounds-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path path = folder / "large.aaf";
    const Bytes bytes = UniformAaf(1, 16384);
    {
        // The stream lives in its own block so that it is flushed and closed before the converter
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    QuietNotices notices;
    Converter converter(notices);
    converter.StartUp();
    converter.State.InFileName = path.string();
    // Placed after StartUp and the setting of the file name, so only what LoadFont allocates is
    // counted. `bytes` is still held, but is part of the starting total.
    const test::PeakHeap heap;
    converter.LoadFont();
    const std::size_t growth = heap.Growth();

    EXPECT_TRUE(notices.Errors.empty());
    EXPECT_EQ(converter.Font.Headers[255].Height, 16384);
    // The file's bytes, the model's pixels and one read buffer.
    EXPECT_LE(growth, 2 * bytes.size() + 128 * 1024) << bytes.size() << "-byte file";
    // The overloads that take an error_code do not throw, so trouble while cleaning up cannot fail
    // the test.
    std::error_code ignored;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace vorlith
