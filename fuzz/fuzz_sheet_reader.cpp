#include <cstddef>
#include <cstdint>
#include <span>

#include "sheet/SheetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorlith::FontModel font;
    vorlith::LevelRamp ramp;
    vorlith::SheetImage image;
    vorlith::ReadSheet(std::span<const std::uint8_t>(data, size), font, ramp, image);
    return 0;
}
