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

// One size of batch and what each run of it cost.
struct Batch {
    std::span<const fs::path> Inputs;
    std::vector<double> ConverterTimes;  // ms of CPU per file
    std::vector<double> CopyTimes;
    double ConverterPeak = 0;  // MB

    double ConverterPerFile() const { return Median(ConverterTimes); }
    double CopyPerFile() const { return Median(CopyTimes); }
};

// The converter and the copy one after the other, so that both meet the same disk weather, the
// one first in one run and the other in the next: the file system places a batch's new files
// faster or slower by what was placed just before, and neither should always follow the other.
// Every run writes into new folders, removed only at the end: a file system may work harder to
// place new files while many have just been deleted, which no batch into a fresh or kept folder
// meets.
void RunBatch(Batch& batch, int run, const std::string& self, const std::string& cli, const fs::path& folder,
              const std::vector<std::uint8_t>& sheet) {
    const std::string name = std::to_string(batch.Inputs.size()) + "-" + std::to_string(run);
    const fs::path converted = folder / ("batch-out-" + name);
    const fs::path copied = folder / ("batch-copy-" + name);
    std::vector<std::string> convert = {cli, "-d", converted.string()};
    std::vector<std::string> copy = {self, DurableCopyFlag, std::to_string(sheet.size()), copied.string()};
    for (const fs::path& input : batch.Inputs) {
        convert.push_back(input.string());
        copy.push_back(input.string());
    }
    const double files = static_cast<double>(batch.Inputs.size());
    const auto runConverter = [&] {
        fs::create_directory(converted);
        const ChildUsage converter = RunChild(convert, "vorlith-fontconv failed on a batch");
        batch.ConverterTimes.push_back(converter.CpuMilliseconds / files);
        batch.ConverterPeak = std::max(batch.ConverterPeak, converter.PeakMegabytes);
    };
    const auto runCopy = [&] {
        fs::create_directory(copied);
        batch.CopyTimes.push_back(RunChild(copy, "the durable copy failed").CpuMilliseconds / files);
    };
    if (run % 2 == 0) {
        runConverter();
        runCopy();
    } else {
        runCopy();
        runConverter();
    }
    CheckOutputs(converted, batch.Inputs, sheet);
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
    std::printf(
        "Batches of full fonts, vorlith-fontconv -d OUT IN... as a process of its own, CPU time (user +\n"
        "system) per file; durable copy: a process that reads each input and writes a file of the\n"
        "output's size through a temporary file, flush, rename and flush of the folder\n");
    std::printf("  %5s  %13s  %13s  %6s  %s\n", "files", "converter", "durable copy", "ratio", "peak memory");
    std::vector<Batch> batches;
    for (const std::size_t count : BatchSizes) {
        batches.emplace_back().Inputs = std::span(inputs).first(count);
    }
    // Sizes in turn, so that a busy spell of the machine falls on all of them; the single file
    // is cheap and noisy and gets more runs.
    // An even number, so that the converter and the copy each go first as often.
    const int largeRuns = std::max(2, (runs / 5 + 1) / 2 * 2);
    for (int run = 0; run < runs; ++run) {
        for (Batch& batch : batches) {
            if (batch.Inputs.size() == 1 || run < largeRuns) {
                RunBatch(batch, run, self, cli, folder, sheet);
            }
        }
    }
    for (const Batch& batch : batches) {
        std::printf("  %5zu  %10.3f ms  %10.3f ms  %6.2f  %8.1f MB\n", batch.Inputs.size(), batch.ConverterPerFile(),
                    batch.CopyPerFile(), batch.ConverterPerFile() / batch.CopyPerFile(), batch.ConverterPeak);
    }
    const Batch& mid = batches[1];
    const Batch& big = batches[2];
    std::printf("  cost per file, 600 files against 150 (1 is linear): converter %.2f, durable copy %.2f\n",
                big.ConverterPerFile() / mid.ConverterPerFile(), big.CopyPerFile() / mid.CopyPerFile());
    std::printf("  peak memory, 600 files against 1: %+.1f MB\n", big.ConverterPeak - batches[0].ConverterPeak);
}

}  // namespace vorlith
