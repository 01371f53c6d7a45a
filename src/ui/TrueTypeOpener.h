#pragma once

// A TrueType font read from its file for a fill, by one rule for the command line and both
// Translate windows: a file longer than MaxTrueTypeBytes is refused by its length, unread.

#include <cstdint>
#include <memory>
#include <string>

#include "text/truetype/TrueTypeFace.h"
#include "ui/TranslateFlow.h"

namespace vorlith {

// No outline font a translator uses comes near this; a larger file is no font.
inline constexpr std::uintmax_t MaxTrueTypeBytes = std::uintmax_t{64} * 1024 * 1024;

struct OpenedTrueType {
    std::unique_ptr<TrueTypeFace> Face;
    std::string Message;  // without a face: "Cannot read the TrueType font!" or "Not a TrueType font!"
    std::string Reason;   // and the detail line
};
OpenedTrueType OpenTrueTypeFile(const std::string& path);

// The Translate windows' opener: the same file read, its reason given for the flow's error box.
TranslateFlow::SourceOpener TrueTypeOpener();

}  // namespace vorlith
