#pragma once

#include <string>

namespace vorlith {

// An output is named for what it holds: a font made into a sheet goes to a name ending in
// "bmp", a sheet made into a font to one ending in "aaf" (the last three characters, any
// case, as an input's type is told).
std::string OutputExtensionFor(bool fontToSheet);
bool OutputNameFits(const std::string& output, const std::string& extension);

// "Output file must end in .bmp!": the refusal of an output named otherwise.
std::string WrongOutputTypeMessage(const std::string& extension);
// Its detail line for a conversion: what the output will hold and why the name matters.
std::string WrongOutputTypeDetail(bool fontToSheet);

}  // namespace vorlith
