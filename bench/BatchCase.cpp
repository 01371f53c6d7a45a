#include "BatchCase.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <span>

#include "BenchProcess.h"
#include "platform/FileIo.h"

namespace vorlith {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t BatchSizes[] = {1, 150, 600};

fs::path OutputFor(const fs::path& folder, const fs::path& input) {
    return folder / input.filename().replace_extension(".bmp");
}

void FreshFolder(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directory(folder);
}

// Plain writes, no flush each: making the inputs is not measured.
std::vector<fs::path> MakeInputs(const fs::path& folder, const std::vector<std::uint8_t>& font, std::size_t count) {
    FreshFolder(folder);
    std::vector<fs::path> inputs;
    for (std::size_t i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "font-%04zu.aaf", i);
        inputs.push_back(folder / name);
        std::ofstream out(inputs.back(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
        if (!out) {
            Fail("cannot write " + inputs.back().string());
        }
    }
    ::sync();  // so that no write-back of the inputs falls into a measurement
    return inputs;
}

void CheckOutputs(const fs::path& folder, std::span<const fs::path> inputs, const std::vector<std::uint8_t>& sheet) {
    for (const fs::path& input : inputs) {
        const ReadResult output = ReadWholeFile(OutputFor(folder, input));
        if (!output.Ok || output.Bytes != sheet) {
            Fail(OutputFor(folder, input).string() + " is not the sheet of " + input.string());
        }
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct BatchFigures {
    double ConverterPerFile = 0;  // ms of CPU
    double CopyPerFile = 0;
    double ConverterPeak = 0;  // MB
};

BatchFigures MeasureBatch(const std::string& self, const std::string& cli, const fs::path& folder,
                          std::span<const fs::path> inputs, const std::vector<std::uint8_t>& sheet, int runs) {
    const fs::path converted = folder / "batch-out";
    const fs::path copied = folder / "batch-copy";
    std::vector<std::string> convert = {cli, "-d", converted.string()};
    std::vector<std::string> copy = {self, DurableCopyFlag, std::to_string(sheet.size()), copied.string()};
    for (const fs::path& input : inputs) {
        convert.push_back(input.string());
        copy.push_back(input.string());
    }
    std::vector<double> converterTimes;
    std::vector<double> copyTimes;
    BatchFigures figures;
    const double files = static_cast<double>(inputs.size());
    // In turn, so that both meet the same disk weather; every output goes to an empty folder.
    for (int run = 0; run < runs; ++run) {
        FreshFolder(converted);
        const ChildUsage converter = RunChild(convert, "vorlith-fontconv failed on a batch");
        CheckOutputs(converted, inputs, sheet);
        converterTimes.push_back(converter.CpuMilliseconds / files);
        figures.ConverterPeak = std::max(figures.ConverterPeak, converter.PeakMegabytes);

        FreshFolder(copied);
        copyTimes.push_back(RunChild(copy, "the durable copy failed").CpuMilliseconds / files);
    }
    figures.ConverterPerFile = Median(converterTimes);
    figures.CopyPerFile = Median(copyTimes);
    return figures;
}

}  // namespace

int DurableCopy(const std::vector<std::string>& args) {
    if (args.size() < 3) {
        return 2;
    }
    const std::vector<std::uint8_t> bytes(std::stoul(args[0]), 0);
    const fs::path folder = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const ReadResult input = ReadWholeFile(args[i]);
        if (!input.Ok || !WriteFileSafely(OutputFor(folder, args[i]), bytes).Ok) {
            return 1;
        }
    }
    return 0;
}

void BatchCase(const std::string& self, const std::string& cli, const fs::path& folder,
               const std::vector<std::uint8_t>& font, const std::vector<std::uint8_t>& sheet, int runs) {
    const std::vector<fs::path> inputs =
        MakeInputs(folder / "batch-in", font, *std::max_element(std::begin(BatchSizes), std::end(BatchSizes)));
    std::printf("Batches of full fonts, vorlith-fontconv -d OUT IN... as a process of its own, CPU time (user +\n"
                "system) per file; durable copy: a process that reads each input and writes a file of the\n"
                "output's size through a temporary file, flush, rename and flush of the folder\n");
    std::printf("  %5s  %13s  %13s  %6s  %s\n", "files", "converter", "durable copy", "ratio", "peak memory");
    std::vector<BatchFigures> rows;
    for (const std::size_t count : BatchSizes) {
        // Small batches are cheap and noisy: more runs of them.
        const int batchRuns = count == 1 ? runs : std::max(1, runs / 5);
        rows.push_back(MeasureBatch(self, cli, folder, std::span(inputs).first(count), sheet, batchRuns));
        const BatchFigures& row = rows.back();
        std::printf("  %5zu  %10.3f ms  %10.3f ms  %6.2f  %8.1f MB\n", count, row.ConverterPerFile,
                    row.CopyPerFile, row.ConverterPerFile / row.CopyPerFile, row.ConverterPeak);
    }
    const BatchFigures& mid = rows[1];
    const BatchFigures& big = rows[2];
    std::printf("  cost per file, 600 files against 150 (1 is linear): converter %.2f, durable copy %.2f\n",
                big.ConverterPerFile / mid.ConverterPerFile, big.CopyPerFile / mid.CopyPerFile);
    std::printf("  peak memory, 600 files against 1: %+.1f MB\n", big.ConverterPeak - rows[0].ConverterPeak);
}

}  // namespace vorlith
