// Times the two conversions as the command line runs them (read, parse, encode, safe write with
// its flush to disk) against plain file traffic of the same bytes, and shows what hostile fonts
// cost in time and memory. Prints figures only; nothing here passes or fails.
//
//   vorlith-bench [RUNS]      RUNS per measurement, median taken (default 25; batches of many
//                             files get RUNS / 5)
//
// Each hostile font is loaded in a process of its own, so that its peak memory is its own; each
// batch runs the real vorlith-fontconv.

#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BatchCase.h"
#include "BenchProcess.h"
#include "EditCase.h"
#include "TranslateCase.h"
#include "font/AafFile.h"
#include "platform/FileIo.h"
#include "platform/FreedMemory.h"
#include "platform/PathText.h"
#include "platform/ReadOnly.h"
#include "ui/Converter.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class QuietNotices : public Notices {
public:
    void ShowError(const std::string& message, const std::string& detail) override {
        LastError = detail.empty() ? message : message + " (" + detail + ")";
    }
    void ShowFontInfo(const std::array<std::string, 4>&) override {}
    void ShowNote(const std::string&) override {}

    std::string LastError;
};

double Milliseconds(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Medians {
    double Wall = 0;  // ms
    double Cpu = 0;   // ms of this process's CPU time, user + system
};

// Medians of `a` and `b`, run in turn so that both meet the same disk weather.
std::pair<Medians, Medians> MedianPair(int runs, const std::function<void()>& a, const std::function<void()>& b) {
    const std::function<void()>* works[2] = {&a, &b};
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const double cpuStart = CpuMilliseconds();
            wall[k].push_back(Milliseconds(*works[k]));
            cpu[k].push_back(CpuMilliseconds() - cpuStart);
        }
    }
    return {{Median(wall[0]), Median(cpu[0])}, {Median(wall[1]), Median(cpu[1])}};
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

std::string Size(std::uintmax_t bytes) {
    char text[32];
    if (bytes < 10 * 1024) {
        std::snprintf(text, sizeof text, "%ju B", bytes);
    } else if (bytes < 10 * 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.0f KB", static_cast<double>(bytes) / 1024.0);
    } else {
        std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    }
    return text;
}

void Save(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    const WriteResult written = WriteFileSafely(path, bytes);
    if (!written.Ok) {
        Fail(written.Reason);
    }
}

FontModel SquareFont(std::uint16_t side) {
    FontModel font;
    for (int c = 0; c < CharCount; ++c) {
        font.Headers[c].Resize(side, side);
        for (int r = 0; r < side; ++r) {
            for (int k = 0; k < side; ++k) {
                font.Headers[c].Glyph[r][k] = static_cast<Level>((r + k + c) % 10);
            }
        }
    }
    font.MaxHeight = side;
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = 4;
    return font;
}

// 2060 bytes: the signature, metrics and 256 descriptors of width x height, and no pixels.
std::vector<std::uint8_t> HostileAaf(std::uint16_t width, std::uint16_t height) {
    std::vector<std::uint8_t> bytes = {'A', 'A', 'F', 'F', 0, 12, 0, 1, 0, 4, 0, 2};
    for (int c = 0; c < CharCount; ++c) {
        const std::uint8_t descriptor[8] = {static_cast<std::uint8_t>(width >> 8),
                                            static_cast<std::uint8_t>(width & 0xFF),
                                            static_cast<std::uint8_t>(height >> 8),
                                            static_cast<std::uint8_t>(height & 0xFF),
                                            0,
                                            0,
                                            0,
                                            0};
        bytes.insert(bytes.end(), std::begin(descriptor), std::end(descriptor));
    }
    return bytes;
}

// A font of 256 glyphs of width x height written piece by piece, so that making it does not raise
// this process's peak memory, which a child started later would inherit.
void WriteLargeAaf(const fs::path& path, std::uint16_t width, std::uint16_t height) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto word = [&](std::uint16_t value) {
        out.put(static_cast<char>(value >> 8)).put(static_cast<char>(value & 0xFF));
    };
    out.write("AAFF", 4);
    for (const std::uint16_t metric : {height, std::uint16_t{1}, std::uint16_t{4}, std::uint16_t{2}}) {
        word(metric);
    }
    const std::uint32_t glyphBytes = std::uint32_t{width} * height;
    for (std::uint32_t c = 0; c < CharCount; ++c) {
        word(width);
        word(height);
        const std::uint32_t offset = c * glyphBytes;
        word(static_cast<std::uint16_t>(offset >> 16));
        word(static_cast<std::uint16_t>(offset & 0xFFFF));
    }
    const std::string row(width, '\x05');
    for (int line = 0; line < CharCount * height; ++line) {
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    if (!out) {
        Fail("cannot write " + path.string());
    }
}

// One conversion exactly as vorlith-fontconv does it: a fresh converter from the start-up state.
bool Convert(const fs::path& input, const fs::path& output, bool fontToSheet, QuietNotices& notices) {
    Converter converter(notices);
    converter.StartUp();
    converter.State.FontToSheet = fontToSheet;
    converter.State.InFileName = Utf8FromPath(input);
    if (!converter.LoadInput()) {
        return false;
    }
    converter.State.OutFileName = Utf8FromPath(output);
    return converter.SaveOutput();
}

constexpr const char* LoadOnlyFlag = "--load-only";

// How much of a font a case reads, as the command line's modes read it: "whole" (a preview, a
// fill), "sheet" (a conversion to a sheet), "metrics" (--info).
FontNeed NeedNamed(const std::string& name) {
    if (name == "sheet") return FontNeed::ForSheet;
    if (name == "metrics") return FontNeed::Metrics;
    return FontNeed::Whole;
}

// In the child: loads `path` (a font or a sheet by its name) `runs` times, reading as much of a
// font as `need` says, and writes "<median ms> <outcome>" to `result`.
int LoadOnly(const fs::path& path, int runs, const fs::path& result, FontNeed need) {
    QuietNotices notices;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        times.push_back(Milliseconds([&] {
            Converter converter(notices);
            converter.StartUp();
            converter.FontRead = need;
            converter.State.FontToSheet = path.extension() == ".aaf";
            converter.State.InFileName = Utf8FromPath(path);
            notices.LastError.clear();
            converter.LoadInput();
        }));
    }
    const double ms = Median(times);
    std::ofstream out(result);
    out << ms << ' ' << (notices.LastError.empty() ? "loaded" : notices.LastError) << '\n';
    return out ? 0 : 1;
}

struct ChildLoad {
    double Milliseconds = 0;
    std::string Outcome;
    double PeakMegabytes = 0;
};

ChildLoad LoadInChild(const std::string& self, const fs::path& path, int runs, const fs::path& result,
                      const std::string& need = "whole") {
    const ChildUsage usage = RunChild({self, LoadOnlyFlag, path.string(), std::to_string(runs), result.string(), need},
                                      "the loading process failed for " + path.string());
    ChildLoad load;
    std::ifstream in(result);
    in >> load.Milliseconds;
    std::getline(in >> std::ws, load.Outcome);
    load.PeakMegabytes = usage.PeakMegabytes;
    return load;
}

void LoadOnlyCase(const std::string& self, const char* name, const fs::path& path, int runs, const fs::path& folder,
                  double referencePeak, const std::string& need = "whole") {
    const ChildLoad load = LoadInChild(self, path, runs, folder / "result.txt", need);
    // A process's peak varies by a few hundred kilobytes from run to run: less than that is
    // no growth worth a ratio.
    constexpr double NoiseMegabytes = 0.5;
    const double growth = std::max(0.0, load.PeakMegabytes - referencePeak);
    const double fileMegabytes = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
    char ratio[16] = "noise";
    if (growth >= NoiseMegabytes) {
        std::snprintf(ratio, sizeof ratio, "%.1f x", growth / fileMegabytes);
    }
    std::printf("  %-34s %9s  %9.3f ms  %7.1f MB  %+7.1f MB  %7s  %s\n", name, Size(fs::file_size(path)).c_str(),
                load.Milliseconds, load.PeakMegabytes, growth, ratio, load.Outcome.c_str());
}

void DirectionCase(const char* name, const fs::path& input, const fs::path& output, bool fontToSheet,
                   const fs::path& scratch, int runs) {
    QuietNotices notices;
    if (!Convert(input, output, fontToSheet, notices)) {
        Fail(std::string(name) + ": " + notices.LastError);
    }
    const ReadResult produced = ReadWholeFile(output);
    if (!produced.Ok) {
        Fail(produced.Reason);
    }

    const auto [convert, baseline] = MedianPair(
        runs,
        [&] {
            if (!Convert(input, output, fontToSheet, notices)) {
                Fail(std::string(name) + ": " + notices.LastError);
            }
        },
        [&] {
            const ReadResult read = ReadWholeFile(input);
            if (!read.Ok) {
                Fail(read.Reason);
            }
            Save(scratch, produced.Bytes);
        });
    std::printf("  %-14s %7s %7s  %9.3f ms %9.3f ms %5.2f  %7.3f ms %7.3f ms %5.2f  %6.1f MB\n", name,
                Size(fs::file_size(input)).c_str(), Size(produced.Bytes.size()).c_str(), convert.Wall, baseline.Wall,
                convert.Wall / baseline.Wall, convert.Cpu, baseline.Cpu, convert.Cpu / baseline.Cpu, PeakMegabytes());
}

int Run(const std::string& self, int runs) {
    std::string pattern = (fs::temp_directory_path() / "vorlith-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        Fail("cannot make a temporary folder");
    }
    const fs::path folder = pattern;

    const fs::path empty = folder / "empty.aaf";
    const fs::path hostile = folder / "hostile.aaf";
    const fs::path tall = folder / "tall.aaf";
    const fs::path large = folder / "large.aaf";
    const fs::path font = folder / "full.aaf";
    const fs::path sheet = folder / "full.bmp";
    const fs::path back = folder / "back.aaf";
    Save(empty, WriteAaf(FontModel{}));
    Save(hostile, HostileAaf(65535, 65535));
    Save(tall, HostileAaf(0, 65535));
    WriteLargeAaf(large, 128, 128);
    // Glyphs one pixel wide, the most rows a file's bytes can buy, at sizes a factor 4 apart.
    const std::pair<const char*, std::uint16_t> columnFonts[] = {
        {"256 glyphs of 1 x 4096", 4096}, {"256 glyphs of 1 x 16384", 16384}, {"256 glyphs of 1 x 65535", 65535}};
    std::vector<fs::path> columns;
    for (const auto& [name, height] : columnFonts) {
        columns.push_back(folder / ("columns-" + std::to_string(height) + ".aaf"));
        WriteLargeAaf(columns.back(), 1, height);
    }

    std::printf("Vorlith font converter benchmark: median of %d runs each, files in %s\n\n", runs,
                folder.string().c_str());
    std::printf("Hostile fonts, read only, each in a process of its own\n");
    const ChildLoad reference = LoadInChild(self, empty, runs, folder / "result.txt");
    std::printf(
        "(peak memory of a process loading an empty 2060-byte font: %.1f MB; growth is above that,\n"
        " and its ratio to the file's size)\n",
        reference.PeakMegabytes);
    std::printf("  %-34s %9s  %12s  %10s  %10s  %7s  %s\n", "case", "file", "time", "peak", "growth", "ratio",
                "outcome");
    LoadOnlyCase(self, "256 glyphs announced 65535 x 65535", hostile, runs, folder, reference.PeakMegabytes);
    LoadOnlyCase(self, "256 glyphs announced 0 x 65535", tall, runs, folder, reference.PeakMegabytes);
    LoadOnlyCase(self, "256 glyphs of 128 x 128", large, std::max(3, runs / 5), folder, reference.PeakMegabytes);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        LoadOnlyCase(self, columnFonts[i].first, columns[i], std::max(3, runs / 5), folder, reference.PeakMegabytes);
    }
    // 3 GB files that take no room on the disk: each must cost what it holds, not its length.
    const fs::path sparseFont = folder / "sparse.aaf";
    const fs::path sparseSheet = folder / "sparse.bmp";
    Save(sparseFont, {'A', 'A', 'F', 'F'});
    Save(sparseSheet, {'B', 'M'});
    for (const fs::path& file : {sparseFont, sparseSheet}) {
        fs::resize_file(file, std::uintmax_t{3} << 30);
    }
    LoadOnlyCase(self, "3 GB sparse: AAFF, then zeros", sparseFont, runs, folder, reference.PeakMegabytes);
    LoadOnlyCase(self, "3 GB sparse: BM, then zeros", sparseSheet, runs, folder, reference.PeakMegabytes);
    // 4 KB on the disk, 4 GB announced by one descriptor and there to be read: a conversion to a
    // sheet refuses it by its descriptor, --info reads its header alone.
    const fs::path sparseGlyph = folder / "sparse-glyph.aaf";
    {
        std::vector<std::uint8_t> head = HostileAaf(0, 0);
        for (const std::size_t at : {0, 1, 2, 3}) head[12 + 8 * 65 + at] = 0xFF;
        Save(sparseGlyph, head);
        fs::resize_file(sparseGlyph, AafDescriptorsEnd + std::uintmax_t{65535} * 65535);
    }
    LoadOnlyCase(self, "1 glyph 65535 x 65535, to a sheet", sparseGlyph, runs, folder, reference.PeakMegabytes,
                 "sheet");
    LoadOnlyCase(self, "1 glyph 65535 x 65535, --info", sparseGlyph, runs, folder, reference.PeakMegabytes, "metrics");
    std::printf("\n");

    Save(font, WriteAaf(SquareFont(MaxGlyphSide)));
    std::printf("Full font, 256 glyphs of 30 x 30, through the converter as vorlith-fontconv runs it\n");
    std::printf(
        "(baseline: ReadWholeFile of the input and WriteFileSafely of the same output bytes;\n"
        " wall-clock time, then CPU time)\n");
    std::printf("  %-14s %7s %7s  %12s %12s %5s  %10s %10s %5s  %s\n", "direction", "input", "output", "converter",
                "baseline", "ratio", "cpu conv.", "cpu base.", "ratio", "peak memory");
    DirectionCase("font -> sheet", font, sheet, true, folder / "scratch.bmp", runs);
    DirectionCase("sheet -> font", sheet, back, false, folder / "scratch.aaf", runs);
    std::printf("\n");

    const ReadResult fontBytes = ReadWholeFile(font);
    const ReadResult sheetBytes = ReadWholeFile(sheet);
    if (!fontBytes.Ok || !sheetBytes.Ok) {
        Fail("cannot read back the full font and its sheet");
    }
    BatchCase(self, VORLITH_CLI_PATH, folder, fontBytes.Bytes, sheetBytes.Bytes, runs);
    std::printf("\n");
    TranslateCase(runs);
    EditCase(runs);

    for (const fs::path& file : {empty, hostile, tall, large, font, back, folder / "sparse.aaf", sparseGlyph}) {
        ClearReadOnly(file);
    }
    for (const fs::path& file : columns) {
        ClearReadOnly(file);
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}

}  // namespace
}  // namespace vorlith

int main(int argc, char** argv) {
    // As vorlith-fontconv does, for conversions one after the other in one process.
    vorlith::KeepFreedMemory();
    if (argc == 6 && std::string(argv[1]) == vorlith::LoadOnlyFlag) {
        return vorlith::LoadOnly(argv[2], std::atoi(argv[3]), argv[4], vorlith::NeedNamed(argv[5]));
    }
    if (argc > 1 && std::string(argv[1]) == vorlith::DurableCopyFlag) {
        return vorlith::DurableCopy(std::vector<std::string>(argv + 2, argv + argc));
    }
    // --translate, --edit: only the Translate window's case or the editor's, which need no
    // files of size.
    const bool translateOnly = argc > 1 && std::string(argv[1]) == "--translate";
    const bool editOnly = argc > 1 && std::string(argv[1]) == "--edit";
    const int first = translateOnly || editOnly ? 2 : 1;
    int runs = 25;
    if (argc > first) {
        runs = std::atoi(argv[first]);
        if (runs < 1) {
            std::fprintf(stderr, "usage: vorlith-bench [--translate | --edit] [RUNS]\n");
            return 2;
        }
    }
    if (translateOnly) {
        vorlith::TranslateCase(runs);
        return 0;
    }
    if (editOnly) {
        vorlith::EditCase(runs);
        return 0;
    }
    return vorlith::Run(std::filesystem::absolute(argv[0]).string(), runs);
}
