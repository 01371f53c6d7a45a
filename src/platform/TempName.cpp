#include "platform/TempName.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <string>

namespace vorlith {

std::filesystem::path TempPathBeside(const std::filesystem::path& target) {
    static constexpr char hexDigits[] = "0123456789abcdef";

    // The system's randomness once a process, then a counter through a mixer: each name is new
    // for this process and hard to foresee for another, and the file is made exclusively anyway.
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (std::uint64_t{device()} << 32) | device();
    }();
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t value = seed + 0x9E3779B97F4A7C15u * (counter.fetch_add(1, std::memory_order_relaxed) + 1);
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9u;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBu;
    value ^= value >> 31;
    std::string suffix = ".";
    for (int i = 0; i < 12; ++i) {
        suffix += hexDigits[value & 0xF];
        value >>= 4;
    }
    suffix += ".tmp";

    // Room for the dot and the suffix within the usual 255-unit limit of a name.
    constexpr std::size_t MaxBaseLength = 200;
    auto base = target.filename().native();
    if (base.size() > MaxBaseLength) base.resize(MaxBaseLength);
    std::filesystem::path name = ".";
    name += base;
    name += suffix;
    return target.parent_path() / name;
}

}  // namespace vorlith
