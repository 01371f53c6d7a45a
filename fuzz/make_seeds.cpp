// Writes the seed corpus of the fuzz targets, made by the engine itself:
//   fuzz-make-seeds fuzz/seeds
// A few files per target, each reaching a different part of its reader.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "SeedFont.h"
#include "font/AafFile.h"
#include "sheet/BmpPicture.h"
#include "sheet/SheetFormat.h"
#include "sheet/SheetWriter.h"
#include "support/ResavedForms.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using vorlith::fuzz::SeedFont;

// Draws the font as a sheet picture. The ramp's two end colours are set before MakeLevelColors,
// and DrawSheet uses the finished ramp. In both colours the three channels differ, so a mix-up of
// red and blue would change the palette.
vorlith::SheetImage ImageOf(const vorlith::FontModel& font) {
    vorlith::LevelRamp ramp;
    ramp.LowColor = 0x102030;
    ramp.HighColor = 0xF0E0D0;
    vorlith::MakeLevelColors(ramp);
    vorlith::SheetImage image;
    vorlith::DrawSheet(font, ramp, image);
    return image;
}

Bytes SheetOf(const vorlith::FontModel& font) { return vorlith::EncodeSheet(ImageOf(font)); }

// The sheet as other paint programs save it again, one file per form the reader decodes.
std::vector<std::pair<std::string, Bytes>> ResavedSheets(const vorlith::FontModel& font) {
    const vorlith::SheetImage image = ImageOf(font);
    std::vector<vorlith::TColor> colours;
    // Palette entries hold blue, green and red in that order, as BMP stores them, while MakeColor
    // takes red first, hence the indexes 2, 1, 0.
    for (const vorlith::PaletteEntry& entry : image.SheetPalette)
        colours.push_back(vorlith::MakeColor(entry[2], entry[1], entry[0]));
    using Form = vorlith::test::ResavedForm;
    const auto form = [](auto change) {
        Form f;
        change(f);
        return f;
    };
    // Each form names just the fields that differ from a default ResavedForm. A file name that
    // begins with "rle" has an effect: main also writes those files for the round-trip target.
    const std::pair<std::string, Form> forms[] = {
        {"rle8.bmp", form([](Form& f) { f.Compression = 1, f.PaletteSize = 256, f.ClrUsed = 0; })},
        {"rle4.bmp", form([](Form& f) { f.BitCount = 4, f.Compression = 2, f.HeaderSize = 124; })},
        {"rle8-reordered.bmp", form([](Form& f) { f.Compression = 1, f.Reorder = true; })},
        {"core4.bmp", form([](Form& f) { f.BitCount = 4, f.HeaderSize = 12, f.PaletteSize = 16; })},
        {"top-down4.bmp", form([](Form& f) { f.BitCount = 4, f.TopDown = true, f.PaletteSize = f.ClrUsed = 16; })},
        {"8bit-reordered.bmp", form([](Form& f) { f.Reorder = true, f.FourthByte = 0xFF; })},
        {"16bit-565.bmp", form([](Form& f) { f.BitCount = 16, f.Compression = 3, f.Rgb565 = true; })},
        {"24bit.bmp", form([](Form& f) { f.BitCount = 24, f.HeaderSize = 108; })},
        {"32bit-fields.bmp", form([](Form& f) { f.BitCount = 32, f.Compression = 3; })},
    };
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& [name, f] : forms)
        files.emplace_back(name, vorlith::test::ResavedWriter(image, colours, f).Bytes());
    return files;
}

// Overwrites four existing bytes, lowest first, and never grows the buffer, so at + 3 must lie
// inside it. 186 becomes BA 00 00 00.
void PutLe32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// The same sheet as GIMP 2.10 saves it: a 124-byte info header, palette at 138, pixels at 186.
Bytes WithLargeInfoHeader(Bytes sheet) {
    // The 84 bytes are the 124 of the new info header less the 40 of the old one. The first three
    // values are the red, green and blue masks.
    Bytes extension(84, 0);
    PutLe32(extension, 0, 0x00FF0000);
    PutLe32(extension, 4, 0x0000FF00);
    PutLe32(extension, 8, 0x000000FF);
    PutLe32(extension, 16, 0x73524742);
    // Offset 54 is the end of the 14-byte file header and the 40-byte info header. Inserting there
    // moves the pixels from 102 to 186, which holds for a palette of 12 four-byte entries. The
    // file size is patched after this step because it has to count the inserted bytes.
    sheet.insert(sheet.begin() + 54, extension.begin(), extension.end());
    PutLe32(sheet, 14, 124);
    PutLe32(sheet, 10, 186);
    PutLe32(sheet, 2, static_cast<std::uint32_t>(sheet.size()));
    return sheet;
}

std::uint32_t Le(const Bytes& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int k = count - 1; k >= 0; --k) value = value << 8 | bytes[at + k];
    return value;
}

// An uncompressed sheet with the pixels of one row of cells alone (codes 60 to 79, where 'A' is),
// in the file's row order, which the raw-bytes targets repeat to the file's length
// (SheetInput.h): every row of cells then holds those glyphs. Run lengths are short already and
// stay whole.
Bytes OneCellRow(const Bytes& file) {
    // A 12-byte core header has 16-bit width and height, so its bit count sits at 24 instead of
    // 28, and it has no compression field to read.
    const bool core = Le(file, 14, 4) == 12;
    const std::uint32_t bits = Le(file, core ? 24 : 28, 2);
    const std::uint32_t compression = core ? 0 : Le(file, 30, 4);
    if (compression == vorlith::BiRle8 || compression == vorlith::BiRle4) return file;
    const bool topDown = !core && static_cast<std::int32_t>(Le(file, 22, 4)) < 0;
    // BMP rows are padded to whole groups of four bytes: 10 pixels of 4 bits are 40 bits, and (40
    // + 31) / 32 * 4 gives 8 bytes.
    const std::size_t stride = (std::size_t{vorlith::SheetWidth} * bits + 31) / 32 * 4;
    const std::size_t pixels = Le(file, 10, 4);
    // Twenty cells to a row put code 60 at the start of row 3, counted from 0.
    constexpr int CellRow = 3;
    const int top = vorlith::CellSize * CellRow;
    // Bottom-up, the picture's rows are stored from its last.
    const std::size_t first =
        static_cast<std::size_t>(topDown ? top : vorlith::SheetHeight - top - vorlith::CellSize) * stride;
    // Headers and palette are kept unchanged, so they still describe the full picture height
    // although one row of cells follows.
    Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(pixels));
    const auto rows = file.begin() + static_cast<std::ptrdiff_t>(pixels + first);
    cut.insert(cut.end(), rows, rows + static_cast<std::ptrdiff_t>(stride * vorlith::CellSize));
    return cut;
}

// Puts one byte before the data; main passes 0 ahead of a font and 1 ahead of a sheet.
Bytes Prefixed(std::uint8_t first, const Bytes& rest) {
    Bytes out{first};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

bool Write(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-make-seeds SEEDS-FOLDER\n");
        return 2;
    }
    const fs::path root = argv[1];
    const Bytes font = vorlith::WriteAaf(SeedFont());
    // A font that breaks off 100 bytes early, which needs the written font to be at least that
    // long.
    const Bytes cut(font.begin(), font.end() - 100);
    const Bytes sheet = SheetOf(SeedFont());
    const Bytes gimp = WithLargeInfoHeader(sheet);

    // The && chain stops at the first write that fails, and ok stays false through the loop below,
    // so no later file is written.
    bool ok = Write(root / "fuzz_aaf_reader" / "font.aaf", font) && Write(root / "fuzz_aaf_reader" / "cut.aaf", cut) &&
              Write(root / "fuzz_aaf_reader" / "empty.aaf", vorlith::WriteAaf(vorlith::FontModel{})) &&
              Write(root / "fuzz_sheet_reader" / "sheet.bmp", OneCellRow(sheet)) &&
              Write(root / "fuzz_sheet_reader" / "gimp.bmp", OneCellRow(gimp)) &&
              Write(root / "fuzz_round_trip" / "font", Prefixed(0, font)) &&
              Write(root / "fuzz_round_trip" / "sheet", Prefixed(1, OneCellRow(sheet))) &&
              Write(root / "fuzz_round_trip" / "gimp", Prefixed(1, OneCellRow(gimp)));
    for (const auto& [name, bytes] : ResavedSheets(SeedFont())) {
        ok = ok && Write(root / "fuzz_sheet_reader" / name, OneCellRow(bytes));
        if (name.rfind("rle", 0) == 0) ok = ok && Write(root / "fuzz_round_trip" / name, Prefixed(1, bytes));
    }
    if (!ok) {
        std::fprintf(stderr, "fuzz-make-seeds: cannot write into %s\n", root.string().c_str());
        return 1;
    }
    return 0;
}
