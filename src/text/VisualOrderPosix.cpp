/*
 * Puts a line into display order with FriBidi, copying it into FriBidi's character type and back,
 * and returns it unchanged if it is empty, too long for FriBidi's index type or not converted.
 */
#include "text/VisualOrder.h"

#include <fribidi.h>

#include <limits>
#include <vector>

namespace vorlith {

std::u32string VisualOrder(std::u32string_view line) {
    if (line.empty() || line.size() > static_cast<std::size_t>(std::numeric_limits<FriBidiStrIndex>::max())) {
        return std::u32string(line);
    }
    const std::vector<FriBidiChar> logical(line.begin(), line.end());
    std::vector<FriBidiChar> visual(logical.size());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // The result is the highest embedding level plus one, so 0 means failure.
    if (fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &direction, visual.data(),
                        nullptr, nullptr, nullptr) == 0) {
        return std::u32string(line);
    }
    return {visual.begin(), visual.end()};
}

}  // namespace vorlith
