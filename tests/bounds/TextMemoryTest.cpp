// A translation's texts may be of any size: they are read piece by piece and counted in place,
// so what coverage holds does not grow with the text.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bounds/HeapCounter.h"
#include "text/Coverage.h"
#include "text/TextFile.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;

TEST(TextMemory, CountingAHugeTextHoldsAFixedAmount) {
    const fs::path path = fs::temp_directory_path() / ("vorlith-huge-text-" + std::to_string(::getpid()) + ".txt");
    std::uint64_t lines = 0;
    {
        std::ofstream out(path, std::ios::binary);
        const std::string line = "Zażółć gęślą jaźń, Съешь же ещё этих мягких французских булок 𝄞\n";
        for (std::size_t written = 0; written < 32u * 1024 * 1024; written += line.size()) {
            out << line;
            ++lines;
        }
    }
    std::uint64_t total = 0;
    const test::PeakHeap peak;
    CharCounts counts;
    const TextRead read = ReadUtf8File(path, [&](std::span<const char32_t> chars) {
        counts.Add(chars);
        total += chars.size();
        return true;
    });
    const std::size_t growth = peak.Growth();
    fs::remove(path);
    ASSERT_EQ(read.Kind, TextReadKind::Done);
    EXPECT_GT(total, 16u * 1024 * 1024);
    EXPECT_EQ(counts.Counts().at(U'ż'), lines);
    EXPECT_EQ(counts.Counts().at(U'𝄞'), lines);
    EXPECT_LT(growth, 2u * 1024 * 1024) << "for 32 MB of text";
}

}  // namespace
}  // namespace vorlith
