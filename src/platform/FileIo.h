#pragma once

// The program's file calls. Every file is read or written in a few large calls,
// never one call per byte.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vorlith {

struct ReadResult {
    bool Ok = false;
    bool Opened = false;          // false: the file could not be opened at all, or is no regular file
    bool TooLarge = false;        // ReadFileAtMost only: longer than allowed, so not read at all
    std::uintmax_t FileSize = 0;  // the file's length when it was opened, whatever was read of it
    std::vector<std::uint8_t> Bytes;
    std::string Reason;  // "<path>: <system reason>" when not Ok (empty for TooLarge)
};

// Reads the whole regular file at `path`, opened for reading only. A folder or any other file
// that is not a regular one is refused without being read.
// At most `limit` bytes are read; a longer file yields only its first `limit` bytes, and the
// memory taken is bounded by `limit`, not by the file's length.
ReadResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit = UINTMAX_MAX);

// The same for a file that must not be longer than `maxSize`: a longer one is refused by its
// length (TooLarge, FileSize set) before anything of it is read.
ReadResult ReadFileAtMost(const std::filesystem::path& path, std::uintmax_t maxSize);

// A regular file read from front to back into buffers that the caller owns, so that what is read
// is held once. A folder or any other file that is not a regular one is refused unopened.
class FileReader {
public:
    explicit FileReader(const std::filesystem::path& path);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    bool Opened() const { return opened_; }
    std::uintmax_t FileSize() const { return fileSize_; }
    // Whether the file was already read-only when it was opened, as SetReadOnly leaves a file:
    // without any write permission (POSIX), with the attribute (Windows).
    bool WasReadOnly() const { return readOnly_; }
    // Fills `target` whole with the next bytes; false where the file ends first or cannot be read.
    bool Read(std::span<std::uint8_t> target);
    // Fills each of `targets` whole, in turn, with the next bytes, in as few calls as the system
    // allows; false where the file ends first or cannot be read.
    bool ReadPieces(std::span<const std::span<std::uint8_t>> targets);
    // Passes over the next `count` bytes; false where the file ends first.
    bool Skip(std::uint64_t count);
    // Up to `limit` next bytes, fewer only at the end of the file; empty with Reason on an error.
    std::vector<std::uint8_t> ReadUpTo(std::size_t limit);
    // The same into `target`, whose memory a caller reading piece by piece keeps: how many bytes
    // were read (0 with Reason on an error).
    std::size_t ReadUpTo(std::span<std::uint8_t> target);
    // "<path>: <system reason>" after a failure.
    const std::string& Reason() const { return reason_; }

private:
    std::filesystem::path path_;
    std::intptr_t handle_ = -1;
    bool opened_ = false;
    bool readOnly_ = false;
    std::uintmax_t fileSize_ = 0;
    std::uintmax_t position_ = 0;
    std::string reason_;
};

struct WriteResult {
    bool Ok = false;
    std::string Reason;     // "<path>: <system reason>" when not Ok
    bool ReadOnly = false;  // refused, since the file is read-only and was to be kept so
};

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and only then
// puts it in the place of `path`. On failure the temporary file is removed and an existing file
// at `path` stays as it was. An existing `path` that is not a regular file is refused; a symbolic
// link is written through to the file it points to. A replaced file keeps its permissions (on
// Windows its attributes, read-only included); a new one gets the usual permissions of a new file.
// With `keepBackup`, an existing file at `path` is kept as `path`~ (as cp --backup keeps it,
// replacing an earlier backup) before the new one takes its place; it comes back where that fails.
WriteResult WriteFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                            bool keepBackup = false);

// Bytes that make one file when written one piece after another.
using BytePieces = std::span<const std::span<const std::uint8_t>>;

// What WritePiecesSafely does besides writing.
struct WriteOptions {
    // Keeps the file it replaces as `path`~, as WriteFileSafely with keepBackup does.
    bool KeepBackup = false;
    // Leaves a read-only file (IsReadOnly) as it is and writes nothing: ReadOnly in the result.
    bool RefuseReadOnly = false;
    // Makes the new file read-only, as SetReadOnly does, before it takes the place of `path`.
    bool LeaveReadOnly = false;
};

// WriteFileSafely for a file of `pieces`, written as they lie rather than joined first.
WriteResult WritePiecesSafely(const std::filesystem::path& path, BytePieces pieces, const WriteOptions& options = {});

// Where WriteFileSafely with `keepBackup` keeps the file that it replaces: `path`~.
std::filesystem::path BackupPathOf(const std::filesystem::path& path);

// Whether `a` and `b` name the same existing file (by any name).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace vorlith
