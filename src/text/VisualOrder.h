#pragma once

// Lines in the order they are seen: the game sets every character left to right, so a line
// with right-to-left letters (Hebrew) must hold them in display order. The bidirectional
// algorithm is the system's library's (FriBidi on Linux, Uniscribe on Windows).

#include <string>
#include <string_view>

namespace vorlith {

// One line (no line break in it), its paragraph's direction taken from its first strong letter.
std::u32string VisualOrder(std::u32string_view line);

}  // namespace vorlith
