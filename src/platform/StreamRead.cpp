/*
 * Reads a file through one reused buffer and hands each filled part to the sink, until the file
 * ends, the sink returns false or the read fails.
 */
#include "platform/StreamRead.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/PathText.h"

namespace vorlith {
namespace {

constexpr std::size_t PieceSize = std::size_t{64} * 1024;

std::string ReasonFor(const std::filesystem::path& path, const char* why) { return Utf8FromPath(path) + ": " + why; }

}  // namespace

StreamReadResult ReadInPieces(const std::filesystem::path& path,
                              const std::function<bool(std::span<const std::uint8_t>)>& sink) {
    StreamReadResult result;
    std::error_code error;
    // A folder can open as a stream on POSIX and fail only when read.
    if (std::filesystem::is_directory(path, error)) {
        result.Reason = ReasonFor(path, std::strerror(EISDIR));
        return result;
    }
    // Cleared so that an older error is not given as the reason.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.Reason = ReasonFor(path, errno != 0 ? std::strerror(errno) : "cannot be opened");
        return result;
    }
    result.Opened = true;
    std::vector<char> piece(PieceSize);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        // A short last read sets failbit, not badbit, and its bytes still count: 150 KiB arrives
        // as 64, 64 and 22.
        const std::streamsize got = in.gcount();
        if (got > 0 && !sink({reinterpret_cast<const std::uint8_t*>(piece.data()), static_cast<std::size_t>(got)}))
            break;
    }
    if (in.bad()) {
        result.Reason = ReasonFor(path, errno != 0 ? std::strerror(errno) : "cannot be read");
        return result;
    }
    result.Ok = true;
    return result;
}

}  // namespace vorlith
