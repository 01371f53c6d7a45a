/*
 * Reads and writes whole files, and reads files step by step, through the Win32 file calls. A
 * write goes to a new temporary file beside the resolved target, is flushed and closed, and only
 * then moved over the target, so a failed write leaves the old contents in place. From its
 * creation until the move or the cleanup, the temporary file is marked as in flight, and the steps
 * that change this state run with interrupts held. FileReader keeps one open handle and its own
 * count of the position; its reading methods refuse to work unless the constructor accepted the
 * file.
 */
#include "platform/FileIo.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/Interrupt.h"
#include "platform/PathText.h"
#include "platform/ReadOnly.h"
#include "platform/TempName.h"

namespace vorlith {
namespace {

// Besides sizing the reads, this is the size from which ReadPieces reads straight into a piece
// instead of through its buffer.
constexpr DWORD ReadChunk = 64 * 1024;
// Also the most that FileReader::Read asks of one ReadFile call.
constexpr DWORD WriteChunk = 1024 * 1024;
constexpr int MaxLinkDepth = 40;
constexpr int MaxTempAttempts = 100;

std::string SystemText(DWORD error) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, so it must be released with LocalFree. Inserts are ignored
    // because no arguments are passed for placeholders in the message.
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text = length != 0 ? std::wstring(buffer, length) : L"Error " + std::to_wstring(error);
    if (buffer != nullptr) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L'.')) text.pop_back();
    // Goes through a path only to use its conversion from wide text to UTF-8.
    return Utf8FromPath(std::filesystem::path(text));
}

std::string ReasonFor(const std::filesystem::path& path, const std::string& why) {
    return Utf8FromPath(path) + ": " + why;
}

// Sole owner of a Win32 handle. Copying is deleted because two owners would close the same handle
// twice.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (Valid()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return handle_; }
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // The handle is given up even when closing fails, so the destructor does not try again. The
    // result matters to CommitTemp, which must not move a file whose closing failed.
    bool Close() {
        BOOL closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed != 0;
    }

private:
    HANDLE handle_;
};

// Filled by ResolveTarget and meaningful only when that returned an empty text. With Exists false
// there is nothing to back up and there are no attributes to carry over.
struct Target {
    std::filesystem::path Path;  // symbolic links followed
    bool Exists = false;
};

// Follows symbolic links to the file that is to be written. Returns an empty text or the reason.
std::string ResolveTarget(const std::filesystem::path& path, Target& target) {
    std::filesystem::path current = path;
    // Looks at up to 41 paths, so a chain of 40 links ending in a file still resolves, while a
    // 41st link, or a loop, ends in the error below.
    for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
        std::error_code error;
        std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
        // Tested before the error code, because a missing file is a normal target: it is about to
        // be created. A link whose end is missing resolves to that end.
        if (status.type() == std::filesystem::file_type::not_found) {
            target.Path = current;
            return {};
        }
        if (error) return SystemText(static_cast<DWORD>(error.value()));
        if (status.type() == std::filesystem::file_type::symlink) {
            std::filesystem::path link = std::filesystem::read_symlink(current, error);
            if (error) return SystemText(static_cast<DWORD>(error.value()));
            current = link.is_absolute() ? link : current.parent_path() / link;
            continue;
        }
        if (status.type() == std::filesystem::file_type::directory) return "Is a directory";
        if (status.type() != std::filesystem::file_type::regular) return "Not a regular file";
        target.Path = current;
        target.Exists = true;
        return {};
    }
    return SystemText(ERROR_CANT_RESOLVE_FILENAME);
}

// Returns 0 on success, so callers can test the result as a condition.
DWORD WriteAll(HANDLE file, std::span<const std::uint8_t> bytes) {
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // The minimum is taken as size_t before narrowing, so a size beyond 32 bits is not cut.
        // 2.5 MiB goes out as 1, 1 and 0.5 MiB.
        DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(left, WriteChunk));
        DWORD written = 0;
        if (!WriteFile(file, data, wanted, &written, nullptr)) return GetLastError();
        // Success without progress would repeat this loop forever, so it counts as a full disk.
        if (written == 0) return ERROR_DISK_FULL;
        data += written;
        left -= written;
    }
    return ERROR_SUCCESS;
}

// Write-through makes the call return only once the move has reached the disk. Copying is not
// allowed, so both paths must be on one volume, which is why the temporary file is made beside the
// target.
DWORD MoveInto(const std::filesystem::path& temp, const std::filesystem::path& target) {
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return GetLastError();
    return ERROR_SUCCESS;
}

// Puts the new file in the place of an existing one, which gives it its attributes, as a replaced
// POSIX file keeps its permission bits. A read-only file cannot be replaced, yet a font written
// earlier is left read-only and must be written over again: the attribute is lifted for the move
// and comes back with the others, on the new file or on the old one that stayed.
// (ReplaceFileW would keep them itself on Windows, but not under Wine, where a failed replacement
// also leaves a file of its own behind.)
DWORD ReplaceKeepingAttributes(const std::filesystem::path& temp, const std::filesystem::path& target) {
    // Read before the move, since afterwards the name belongs to the new file.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return MoveInto(temp, target);
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        // A file with no attribute but read-only would leave 0 here; FILE_ATTRIBUTE_NORMAL is the
        // value that stands for no attributes.
        const DWORD writable = attributes & ~FILE_ATTRIBUTE_READONLY;
        if (!SetFileAttributesW(target.c_str(), writable != 0 ? writable : FILE_ATTRIBUTE_NORMAL))
            return GetLastError();
    }
    const DWORD error = MoveInto(temp, target);
    // Runs whether or not the move worked. MoveInto has already saved its error code, so this call
    // cannot overwrite it.
    SetFileAttributesW(target.c_str(), attributes);
    return error;
}

// Moves the existing `target` to `backup` (an earlier backup, read-only or not, gives way) and the
// new file into its place with the old one's attributes; the old one comes back where that fails.
DWORD BackUpAndMove(const std::filesystem::path& temp, const std::filesystem::path& target,
                    const std::filesystem::path& backup) {
    // Taken while the name still means the old file. Its read-only attribute need not be lifted
    // here: the old file is moved away, so nothing read-only stands in the way of the new one.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const DWORD earlier = GetFileAttributesW(backup.c_str());
    // MoveFileExW does not replace a read-only file, so the attribute of an earlier backup is
    // lifted first.
    if (earlier != INVALID_FILE_ATTRIBUTES && (earlier & FILE_ATTRIBUTE_READONLY) != 0) {
        const DWORD writable = earlier & ~FILE_ATTRIBUTE_READONLY;
        SetFileAttributesW(backup.c_str(), writable != 0 ? writable : FILE_ATTRIBUTE_NORMAL);
    }
    if (!MoveFileExW(target.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return GetLastError();
    const DWORD error = MoveInto(temp, target);
    if (error != ERROR_SUCCESS) {
        // Does not replace: if something else has taken the name meanwhile, it stays and the old
        // file remains as the backup. The old file carries its attributes with it.
        MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        return error;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(target.c_str(), attributes);
    return ERROR_SUCCESS;
}

// The order matters: contents are written, flushed and closed before the target is touched, so an
// error in any of these steps leaves the old file as it was. The caller deletes the temporary file
// on failure.
DWORD CommitTemp(Handle& file, const std::filesystem::path& temp, const Target& target,
                 std::span<const std::uint8_t> bytes, const std::filesystem::path& backup) {
    if (DWORD error = WriteAll(file.Get(), bytes)) return error;
    if (!FlushFileBuffers(file.Get())) return GetLastError();
    if (!file.Close()) return GetLastError();
    // Held through the move and the clearing of the mark, so that an interrupt finds neither a
    // half-done exchange nor a mark for a file already moved.
    const InterruptsHeld held;
    const DWORD error = !target.Exists   ? MoveInto(temp, target.Path)
                        : backup.empty() ? ReplaceKeepingAttributes(temp, target.Path)
                                         : BackUpAndMove(temp, target.Path, backup);
    // On failure the mark stays until WriteJoined has deleted the temporary file.
    if (error == ERROR_SUCCESS) ClearTempInFlight();
    return error;
}

// Reads at most `limit` bytes; with `refuseLonger` a file longer than `limit` is not read at all.
ReadResult ReadRegularFile(const std::filesystem::path& path, std::uintmax_t limit, bool refuseLonger) {
    ReadResult result;
    // Asked first because CreateFileW refuses a folder with a less telling error. If the
    // attributes cannot be had, the open below supplies the reason.
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.Reason = ReasonFor(path, "Is a directory");
        return result;
    }
    Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.Valid()) {
        result.Reason = ReasonFor(path, SystemText(GetLastError()));
        return result;
    }
    // Devices and pipes can be opened like files, but are not of the disk type.
    if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
        result.Reason = ReasonFor(path, "Not a regular file");
        return result;
    }
    // From here on, Opened without Ok means that the file was too large or that reading failed.
    result.Opened = true;

    std::vector<std::uint8_t>& bytes = result.Bytes;
    LARGE_INTEGER size;
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0) {
        result.FileSize = static_cast<std::uintmax_t>(size.QuadPart);
    }
    if (refuseLonger && result.FileSize > limit) {
        result.TooLarge = true;
        return result;
    }
    // The size is only a hint for the reservation. The loop ends at the limit or at the real end,
    // as another program may be writing to the file.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(result.FileSize, limit)));
    std::vector<std::uint8_t> chunk(ReadChunk);
    while (bytes.size() < limit) {
        // With a limit of 100000 the calls ask for at most 65536 and then 34464 bytes.
        DWORD wanted = static_cast<DWORD>(std::min<std::uintmax_t>(ReadChunk, limit - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(file.Get(), chunk.data(), wanted, &got, nullptr)) {
            result.Reason = ReasonFor(path, SystemText(GetLastError()));
            // A failed read hands out no partial contents.
            bytes.clear();
            return result;
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    result.Ok = true;
    return result;
}

// Writes `bytes` safely, with what `options` asks besides.
WriteResult WriteJoined(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        const WriteOptions& options) {
    WriteResult result;
    if (path.empty()) {
        result.Reason = ReasonFor(path, SystemText(ERROR_PATH_NOT_FOUND));
        return result;
    }
    Target target;
    if (std::string why = ResolveTarget(path, target); !why.empty()) {
        result.Reason = ReasonFor(path, why);
        return result;
    }
    // Checked before a temporary file exists, so a refusal leaves nothing to clean up.
    if (options.RefuseReadOnly && target.Exists && IsReadOnly(target.Path)) {
        result.ReadOnly = true;
        result.Reason = Utf8FromPath(path) + ": the file is read-only";
        return result;
    }

    std::filesystem::path temp;
    HANDLE created = INVALID_HANDLE_VALUE;
    DWORD createError = ERROR_SUCCESS;
    for (int attempt = 0; attempt < MaxTempAttempts && created == INVALID_HANDLE_VALUE; ++attempt) {
        temp = TempPathBeside(target.Path);
        // Shared for deleting only, so that an interrupt can remove it while it is open.
        const InterruptsHeld held;
        created = CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        // Read at once, before another call can change the last error.
        createError = created == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (created != INVALID_HANDLE_VALUE) MarkTempInFlight(temp);
        // Only a name already taken is worth another attempt; CREATE_NEW never opens an existing
        // file. Other errors would come back with the next name too.
        if (createError != ERROR_SUCCESS && createError != ERROR_FILE_EXISTS && createError != ERROR_ALREADY_EXISTS)
            break;
    }
    if (created == INVALID_HANDLE_VALUE) {
        result.Reason = ReasonFor(path, SystemText(createError));
        return result;
    }

    Handle file(created);
    if (DWORD error = CommitTemp(file, temp, target, bytes,
                                 options.KeepBackup ? BackupPathOf(target.Path) : std::filesystem::path())) {
        const InterruptsHeld held;
        // Still open if writing or flushing failed. Closed before the deletion, which could
        // otherwise be put off until the last handle is gone.
        if (file.Valid()) file.Close();
        DeleteFileW(temp.c_str());
        ClearTempInFlight();
        result.Reason = ReasonFor(path, SystemText(error));
        return result;
    }
    // The attribute comes after the move: a read-only file could not take the old one's place.
    if (options.LeaveReadOnly) SetReadOnly(target.Path);
    result.Ok = true;
    return result;
}

}  // namespace

// A longer file is cut at the limit and still comes back as Ok; comparing FileSize with the bytes
// shows it.
ReadResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
    return ReadRegularFile(path, limit, false);
}

// A longer file comes back with TooLarge set, without bytes and without Ok.
ReadResult ReadFileAtMost(const std::filesystem::path& path, std::uintmax_t maxSize) {
    return ReadRegularFile(path, maxSize, true);
}

// Added to the whole name, extension included: a.ttf gives a.ttf~.
std::filesystem::path BackupPathOf(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += L"~";
    return backup;
}

// Joined first: each WriteFile is a call into the system of its own, dearer than the copy.
WriteResult WritePiecesSafely(const std::filesystem::path& path, BytePieces pieces, const WriteOptions& options) {
    std::vector<std::uint8_t> bytes;
    // Summed first so that the joining below allocates only once.
    std::size_t total = 0;
    for (const std::span<const std::uint8_t> piece : pieces) total += piece.size();
    bytes.reserve(total);
    for (const std::span<const std::uint8_t> piece : pieces) bytes.insert(bytes.end(), piece.begin(), piece.end());
    return WriteJoined(path, bytes, options);
}

// The bytes are already in one piece, so this skips the joining copy.
WriteResult WriteFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool keepBackup) {
    WriteOptions options;
    options.KeepBackup = keepBackup;
    return WriteJoined(path, bytes, options);
}

FileReader::FileReader(const std::filesystem::path& path) : path_(path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason_ = ReasonFor(path, "Is a directory");
        return;
    }
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        reason_ = ReasonFor(path, SystemText(GetLastError()));
        return;
    }
    // Stored before the remaining checks, so that the destructor closes the handle of a refused
    // file too.
    handle_ = reinterpret_cast<std::intptr_t>(file);
    if (GetFileType(file) != FILE_TYPE_DISK) {
        reason_ = ReasonFor(path, "Not a regular file");
        return;
    }
    LARGE_INTEGER size;
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0) fileSize_ = static_cast<std::uintmax_t>(size.QuadPart);
    readOnly_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    // Set last: the reading methods and Skip do nothing until it is true.
    opened_ = true;
}

FileReader::~FileReader() {
    // -1 is INVALID_HANDLE_VALUE as an integer.
    if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// Fills the whole target or returns false; an empty target succeeds without a call. The position
// advances only on success, so the message adds what this call had read: 30 bytes from position
// 100 gives byte 130.
bool FileReader::Read(std::span<std::uint8_t> target) {
    if (!opened_) return false;
    std::size_t done = 0;
    while (done < target.size()) {
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(target.size() - done, WriteChunk));
        DWORD got = 0;
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), target.data() + done, wanted, &got, nullptr)) {
            reason_ = ReasonFor(path_, SystemText(GetLastError()));
            return false;
        }
        if (got == 0) {
            reason_ = Utf8FromPath(path_) + ": the file ended at byte " + std::to_string(position_ + done);
            return false;
        }
        done += got;
    }
    position_ += done;
    return true;
}

// Small pieces through one buffer, so that a font costs a few calls rather than one a glyph; a
// large one straight into its place. No buffer reads past the last piece.
bool FileReader::ReadPieces(std::span<const std::span<std::uint8_t>> targets) {
    if (!opened_) return false;
    // Bytes not yet given to a piece. For pieces of 10, 100000 and 20 bytes this starts at 100030:
    // one buffer of 65536 serves the first and part of the second, the next of 34494 serves the
    // rest.
    std::uint64_t left = 0;
    for (const std::span<std::uint8_t> target : targets) left += target.size();
    std::vector<std::uint8_t> buffer;
    std::span<const std::uint8_t> held;  // read, and not yet given to a piece
    for (std::span<std::uint8_t> target : targets) {
        while (!target.empty()) {
            if (held.empty() && target.size() >= ReadChunk) {
                if (!Read(target)) return false;
                left -= target.size();
                break;
            }
            if (held.empty()) {
                // Reached only with nothing held, so resizing cannot pull the memory from under
                // the view, and `left` is exactly what the pieces still need.
                buffer.resize(static_cast<std::size_t>(std::min<std::uint64_t>(ReadChunk, left)));
                if (!Read(buffer)) return false;
                held = buffer;
            }
            const std::size_t count = std::min(target.size(), held.size());
            std::copy_n(held.data(), count, target.data());
            held = held.subspan(count);
            target = target.subspan(count);
            left -= count;
        }
    }
    return true;
}

bool FileReader::Skip(std::uint64_t count) {
    if (!opened_) return false;
    // Needed because the system lets the file pointer go past the end without an error. The first
    // test keeps the subtraction from wrapping, and subtracting avoids an overflow of position
    // plus count. At 90 of 100 bytes, skipping 20 fails.
    if (fileSize_ < position_ || fileSize_ - position_ < count) {
        reason_ = Utf8FromPath(path_) + ": the file ends at byte " + std::to_string(fileSize_);
        return false;
    }
    LARGE_INTEGER distance;
    distance.QuadPart = static_cast<LONGLONG>(count);
    if (!SetFilePointerEx(reinterpret_cast<HANDLE>(handle_), distance, nullptr, FILE_CURRENT)) {
        reason_ = ReasonFor(path_, SystemText(GetLastError()));
        return false;
    }
    position_ += count;
    return true;
}

std::vector<std::uint8_t> FileReader::ReadUpTo(std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    if (!opened_) return bytes;
    // Not bounded by the length the file reports: some (in /proc, say) report none.
    bytes.resize(limit);
    // Shrinks to what was read, which is nothing after an error. The full limit is allocated
    // beforehand, so callers should keep it moderate.
    bytes.resize(ReadUpTo(std::span<std::uint8_t>(bytes)));
    return bytes;
}

// Unlike Read, takes the end of the file as a normal stop and returns the shorter count. An error
// also returns 0, and is told from an empty rest by the reason it sets.
std::size_t FileReader::ReadUpTo(std::span<std::uint8_t> target) {
    if (!opened_) return 0;
    std::size_t done = 0;
    while (done < target.size()) {
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(target.size() - done, ReadChunk));
        if (!ReadFile(reinterpret_cast<HANDLE>(handle_), target.data() + done, wanted, &got, nullptr)) {
            reason_ = ReasonFor(path_, SystemText(GetLastError()));
            return 0;
        }
        if (got == 0) break;
        done += got;
    }
    position_ += done;
    return done;
}

// Compares the files themselves, so different spellings or links to one file match. An error, such
// as a missing file, gives false.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace vorlith
