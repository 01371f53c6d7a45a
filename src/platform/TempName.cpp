#include "platform/TempName.h"

#include <cstdint>
#include <random>
#include <string>

namespace vorlith {

std::filesystem::path TempPathBeside(const std::filesystem::path& target) {
    static constexpr char hexDigits[] = "0123456789abcdef";

    std::random_device device;
    std::uint64_t value = (std::uint64_t{device()} << 32) | device();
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
