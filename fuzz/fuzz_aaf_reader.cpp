#include <cstddef>
#include <cstdint>
#include <span>

#include "font/AafFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorlith::FontModel font;
    vorlith::ReadAaf(std::span<const std::uint8_t>(data, size), font);
    return 0;
}
