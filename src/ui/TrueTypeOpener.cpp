/*
 * Turns a TrueType file into a face by reading it under a size limit and then parsing its bytes,
 * stopping with a message and a reason at the first step that fails. The opener wraps the same
 * function for the flow, passing on the face and the reason but not the message.
 */
#include "ui/TrueTypeOpener.h"

#include "platform/FileIo.h"
#include "platform/PathText.h"

namespace vorlith {

OpenedTrueType OpenTrueTypeFile(const std::string& path) {
    ReadResult file = ReadFileAtMost(PathFromUtf8(path), MaxTrueTypeBytes);
    // Tested before Ok, so that an oversized file gets its own explanation. The shift turns bytes
    // into megabytes: 67108864 >> 20 is 64.
    if (file.TooLarge) {
        return {nullptr, "Not a TrueType font!",
                "It is larger than " + std::to_string(MaxTrueTypeBytes >> 20) + " MB."};
    }
    if (!file.Ok) {
        return {nullptr, "Cannot read the TrueType font!", file.Reason};
    }
    TrueTypeFace::Opened opened = TrueTypeFace::Open(std::move(file.Bytes));
    if (!opened.Face) {
        return {nullptr, "Not a TrueType font!", opened.Reason};
    }
    return {std::move(opened.Face), {}, {}};
}

TranslateFlow::SourceOpener TrueTypeOpener() {
    return [](const std::string& path, std::string& reason) -> std::unique_ptr<GlyphSource> {
        OpenedTrueType opened = OpenTrueTypeFile(path);
        reason = std::move(opened.Reason);
        return std::move(opened.Face);
    };
}

}  // namespace vorlith
