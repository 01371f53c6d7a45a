#include "platform/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#include "platform/FileIdentity.h"
#include "platform/Interrupt.h"
#include "platform/PathText.h"
#include "platform/TempName.h"

namespace vorlith {
namespace {

constexpr std::size_t ReadChunk = std::size_t{64} * 1024;
constexpr std::size_t WriteChunk = std::size_t{1024} * 1024;
constexpr int MaxLinkDepth = 40;
constexpr int MaxTempAttempts = 100;
// Our own error number for an existing path that is neither a regular file nor a folder.
constexpr int NotRegularFile = -1;
// The permission bits that a read-only file has none of.
constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::string ReasonFor(const std::filesystem::path& path, int error) {
    const char* why = error == NotRegularFile ? "Not a regular file" : std::strerror(error);
    return Utf8FromPath(path) + ": " + why;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and tells whether that worked: a late write error may only show here.
    bool Close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

int ModeError(mode_t mode) {
    if (S_ISDIR(mode)) return EISDIR;
    return S_ISREG(mode) ? 0 : NotRegularFile;
}

struct Target {
    std::filesystem::path Path;  // the file to be written, symbolic links followed
    bool Exists = false;
    mode_t Mode = 0;  // permission bits of the existing file
};

// Follows symbolic links to the file that is to be written; the links themselves stay.
// Returns 0 or an error number.
int ResolveTarget(const std::filesystem::path& path, Target& target) {
    std::filesystem::path current = path;
    for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT) return errno;
            target.Path = current;
            return 0;
        }
        if (S_ISLNK(info.st_mode)) {
            std::error_code error;
            std::filesystem::path link = std::filesystem::read_symlink(current, error);
            if (error) return error.value();
            current = link.is_absolute() ? link : current.parent_path() / link;
            continue;
        }
        if (int error = ModeError(info.st_mode)) return error;
        target.Path = current;
        target.Exists = true;
        target.Mode = info.st_mode & 07777;
        return 0;
    }
    return ELOOP;
}

// A transfer of many pieces, to or from a file, in as few calls as the system takes: each call's
// pieces (at most WriteChunk bytes, at most as many pieces as one call takes), and how far the
// transfer has come.
template <typename Byte>
class PieceCursor {
public:
    static constexpr std::size_t MostPiecesACall = 1024;  // IOV_MAX on Linux; POSIX's least is 16
    using Batch = std::array<iovec, MostPiecesACall>;

    explicit PieceCursor(std::span<const std::span<Byte>> pieces) : pieces_(pieces) { PassFinished(); }

    bool Done() const { return piece_ == pieces_.size(); }
    std::uint64_t Moved() const { return moved_; }

    // The next call's pieces, into `batch`; how many.
    int Next(Batch& batch) const {
        std::size_t count = 0;
        std::size_t total = 0;
        const std::size_t most = std::min<std::size_t>(MostPiecesACall, IOV_MAX);
        for (std::size_t k = piece_; k < pieces_.size() && count < most && total < WriteChunk; ++k) {
            const std::span<Byte> rest = pieces_[k].subspan(k == piece_ ? done_ : 0);
            const std::size_t size = std::min(rest.size(), WriteChunk - total);
            if (size == 0) continue;
            // The calls take each address as void *, also where they only read through it.
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
            batch[count++] = {const_cast<std::remove_const_t<Byte>*>(rest.data()), size};
            total += size;
        }
        return static_cast<int>(count);
    }

    // Past `bytes` more of the pieces, as a call moved them.
    void Advance(std::size_t bytes) {
        moved_ += bytes;
        while (bytes > 0) {
            const std::size_t step = std::min(bytes, pieces_[piece_].size() - done_);
            done_ += step;
            bytes -= step;
            PassFinished();
        }
    }

private:
    void PassFinished() {
        while (piece_ < pieces_.size() && done_ == pieces_[piece_].size()) {
            ++piece_;
            done_ = 0;
        }
    }

    std::span<const std::span<Byte>> pieces_;
    std::size_t piece_ = 0;
    std::size_t done_ = 0;  // of pieces_[piece_]
    std::uint64_t moved_ = 0;
};

int WriteAll(int fd, BytePieces pieces) {
    PieceCursor<const std::uint8_t> cursor(pieces);
    PieceCursor<const std::uint8_t>::Batch batch{};
    while (!cursor.Done()) {
        const ssize_t written = ::writev(fd, batch.data(), cursor.Next(batch));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return ENOSPC;
        cursor.Advance(static_cast<std::size_t>(written));
    }
    return 0;
}

// Makes the rename itself last across a crash; a folder that cannot be synced changes nothing.
void SyncFolder(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) ::fsync(fd.Get());
}

// Keeps the existing `target` as `backup`: a second name for it where the file system has
// them, so that `target` never goes missing; else the file itself moves there. Returns 0 or an
// error number; `moved` tells which was done.
int KeepBackup(const std::filesystem::path& target, const std::filesystem::path& backup, bool& moved) {
    moved = false;
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return errno;
    if (::link(target.c_str(), backup.c_str()) == 0) return 0;
    if (::rename(target.c_str(), backup.c_str()) != 0) return errno;
    moved = true;
    return 0;
}

// Writes `pieces` into the new file `temp` and puts it in the place of `target`, keeping the old
// one as `backup` where that is not empty. Returns 0 or an error number; the caller removes
// `temp` on failure.
int CommitTemp(Descriptor& fd, const std::filesystem::path& temp, const Target& target, BytePieces pieces,
               const std::filesystem::path& backup, bool leaveReadOnly) {
    const mode_t mode = leaveReadOnly ? target.Mode & ~WriteBits : target.Mode;
    if (target.Exists && ::fchmod(fd.Get(), mode) != 0) return errno;
    if (int error = WriteAll(fd.Get(), pieces)) return error;
    if (::fsync(fd.Get()) != 0) return errno;
    if (!fd.Close()) return errno;
    const InterruptsHeld held;
    bool moved = false;
    if (target.Exists && !backup.empty()) {
        if (int error = KeepBackup(target.Path, backup, moved)) return error;
    }
    if (::rename(temp.c_str(), target.Path.c_str()) != 0) {
        const int error = errno;
        if (moved) ::rename(backup.c_str(), target.Path.c_str());
        return error;
    }
    ClearTempInFlight();
    return 0;
}

// Reads at most `limit` bytes; with `refuseLonger` a file longer than `limit` is not read at all.
ReadResult ReadRegularFile(const std::filesystem::path& path, std::uintmax_t limit, bool refuseLonger) {
    ReadResult result;
    // Non-blocking, so that a FIFO does not wait for a writer before it is refused.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.Valid()) {
        result.Reason = ReasonFor(path, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        result.Reason = ReasonFor(path, errno);
        return result;
    }
    if (int error = ModeError(info.st_mode)) {
        result.Reason = ReasonFor(path, error);
        return result;
    }
    int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags != -1) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
    result.Opened = true;
    result.FileSize = static_cast<std::uintmax_t>(info.st_size);
    if (refuseLonger && result.FileSize > limit) {
        result.TooLarge = true;
        return result;
    }

    // Read straight into the result: as far as the file was said to reach a step of at most
    // WriteChunk at a time, so that memory grows only with what was read, then a chunk at a time
    // for a file that grew meanwhile. Where the file was said to end, a small read looks past it
    // first, so that the buffer of a file that did not grow is not moved to a larger one.
    std::vector<std::uint8_t>& bytes = result.Bytes;
    const auto expected =
        static_cast<std::size_t>(std::min<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size), limit));
    bytes.reserve(expected);
    std::size_t done = 0;
    bool lookedPast = false;
    std::array<std::uint8_t, 512> past{};
    while (done < limit) {
        const bool lookPast = done == bytes.size() && done >= expected && !lookedPast;
        if (done == bytes.size() && !lookPast) {
            const std::size_t step = done < expected ? std::min(expected - done, WriteChunk) : ReadChunk;
            bytes.resize(done + static_cast<std::size_t>(std::min<std::uintmax_t>(step, limit - done)));
        }
        std::uint8_t* const to = lookPast ? past.data() : bytes.data() + done;
        const std::size_t room = lookPast
                                     ? static_cast<std::size_t>(std::min<std::uintmax_t>(past.size(), limit - done))
                                     : bytes.size() - done;
        const ssize_t got = ::read(fd.Get(), to, room);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.Reason = ReasonFor(path, errno);
            bytes.clear();
            return result;
        }
        if (got == 0) break;
        if (lookPast) {
            bytes.insert(bytes.end(), past.begin(), past.begin() + got);
            lookedPast = true;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    result.Ok = true;
    return result;
}

}  // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
    return ReadRegularFile(path, limit, false);
}

ReadResult ReadFileAtMost(const std::filesystem::path& path, std::uintmax_t maxSize) {
    return ReadRegularFile(path, maxSize, true);
}

std::filesystem::path BackupPathOf(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += "~";
    return backup;
}

WriteResult WriteFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool keepBackup) {
    const std::span<const std::uint8_t> whole[] = {bytes};
    WriteOptions options;
    options.KeepBackup = keepBackup;
    return WritePiecesSafely(path, whole, options);
}

WriteResult WritePiecesSafely(const std::filesystem::path& path, BytePieces pieces, const WriteOptions& options) {
    WriteResult result;
    if (path.empty()) {
        result.Reason = ReasonFor(path, ENOENT);
        return result;
    }
    Target target;
    if (int error = ResolveTarget(path, target)) {
        result.Reason = ReasonFor(path, error);
        return result;
    }
    if (options.RefuseReadOnly && target.Exists && (target.Mode & S_IWUSR) == 0) {
        result.ReadOnly = true;
        result.Reason = Utf8FromPath(path) + ": the file is read-only";
        return result;
    }

    // Created exclusively with 0666, so a new file gets what the umask allows (0444 for one to be
    // left read-only: the same as taking the write bits from that).
    const mode_t createMode = options.LeaveReadOnly ? 0444 : 0666;
    std::filesystem::path temp;
    int fdNumber = -1;
    int openError = 0;
    for (int attempt = 0; attempt < MaxTempAttempts && fdNumber < 0; ++attempt) {
        temp = TempPathBeside(target.Path);
        // An interrupt from here on removes the temporary file; none can come between.
        const InterruptsHeld held;
        fdNumber = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, createMode);
        openError = fdNumber < 0 ? errno : 0;
        if (fdNumber >= 0) MarkTempInFlight(temp);
        if (openError != 0 && openError != EEXIST) break;
    }
    if (fdNumber < 0) {
        result.Reason = ReasonFor(path, openError);
        return result;
    }

    Descriptor fd(fdNumber);
    if (int error = CommitTemp(fd, temp, target, pieces,
                               options.KeepBackup ? BackupPathOf(target.Path) : std::filesystem::path(),
                               options.LeaveReadOnly)) {
        const InterruptsHeld held;
        ::unlink(temp.c_str());
        ClearTempInFlight();
        result.Reason = ReasonFor(path, error);
        return result;
    }
    SyncFolder(target.Path);
    result.Ok = true;
    return result;
}

FileReader::FileReader(const std::filesystem::path& path) : path_(path) {
    // Non-blocking, so that a FIFO does not wait for a writer before it is refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        reason_ = ReasonFor(path, errno);
        return;
    }
    handle_ = fd;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason_ = ReasonFor(path, errno);
        return;
    }
    if (int error = ModeError(info.st_mode)) {
        reason_ = ReasonFor(path, error);
        return;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    opened_ = true;
    readOnly_ = (info.st_mode & WriteBits) == 0;
    fileSize_ = static_cast<std::uintmax_t>(info.st_size);
}

FileReader::~FileReader() {
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool FileReader::Read(std::span<std::uint8_t> target) {
    const std::span<std::uint8_t> whole[] = {target};
    return ReadPieces(whole);
}

bool FileReader::ReadPieces(std::span<const std::span<std::uint8_t>> targets) {
    if (!opened_) return false;
    PieceCursor<std::uint8_t> cursor(targets);
    PieceCursor<std::uint8_t>::Batch batch{};
    while (!cursor.Done()) {
        const ssize_t got = ::readv(static_cast<int>(handle_), batch.data(), cursor.Next(batch));
        if (got < 0) {
            if (errno == EINTR) continue;
            reason_ = ReasonFor(path_, errno);
            return false;
        }
        if (got == 0) {
            reason_ = Utf8FromPath(path_) + ": the file ended at byte " + std::to_string(position_ + cursor.Moved());
            return false;
        }
        cursor.Advance(static_cast<std::size_t>(got));
    }
    position_ += cursor.Moved();
    return true;
}

bool FileReader::Skip(std::uint64_t count) {
    if (!opened_) return false;
    if (fileSize_ < position_ || fileSize_ - position_ < count) {
        reason_ = Utf8FromPath(path_) + ": the file ends at byte " + std::to_string(fileSize_);
        return false;
    }
    if (::lseek(static_cast<int>(handle_), static_cast<off_t>(count), SEEK_CUR) < 0) {
        reason_ = ReasonFor(path_, errno);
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
    bytes.resize(ReadUpTo(std::span<std::uint8_t>(bytes)));
    return bytes;
}

std::size_t FileReader::ReadUpTo(std::span<std::uint8_t> target) {
    if (!opened_) return 0;
    std::size_t done = 0;
    while (done < target.size()) {
        const ssize_t got = ::read(static_cast<int>(handle_), target.data() + done, target.size() - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            reason_ = ReasonFor(path_, errno);
            return 0;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    position_ += done;
    return done;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    const std::optional<FileIdentity> identity = IdentityOf(a);
    return identity && identity == IdentityOf(b);
}

}  // namespace vorlith
