/*
 * Checks on POSIX systems what a safe write leaves on disk: contents, permission bits, symbolic
 * links, backups and the rest of the folder. Snapshot turns a folder into a map of relative paths
 * to kind, bits and contents; tests of successful writes count its entries to catch stray
 * temporary files, and the failure test compares whole maps from before and after. Failures are
 * table rows that prepare a folder and name the error expected. A full disk is imitated in a child
 * process, which sends its result back through a pipe. The umask belongs to the whole process, so
 * tests that change it put it back straight after the write, before any check can leave the test.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "platform/FileIo.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::Text;
using test::WriteBytes;

// Everything in a folder, recursively: each entry's kind, permission bits and contents.
void AddSnapshot(const fs::path& root, const fs::path& folder, std::map<std::string, std::string>& entries) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The status of the entry itself, links not followed: a link is recorded by its target's
        // text, so dangling links and loops can be listed too.
        fs::file_status status = entry.symlink_status();
        // Times are not recorded, so a file rewritten with the same bytes and bits counts as
        // unchanged.
        std::string what = std::to_string(static_cast<int>(status.type())) + " " +
                           std::to_string(static_cast<int>(status.permissions())) + " ";
        if (fs::is_symlink(status)) {
            what += fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            std::vector<std::uint8_t> bytes = ReadBytes(entry.path());
            what += std::string(bytes.begin(), bytes.end());
        } else if (fs::is_directory(status)) {
            // The root is handed down unchanged so that keys deep in the tree stay relative to it.
            // The folder itself gets an entry below as well, even when empty.
            AddSnapshot(root, entry.path(), entries);
        }
        // An entry of another kind, such as a FIFO, is kept with kind and bits alone; reading it
        // could wait forever.
        entries[entry.path().lexically_relative(root).string()] = what;
    }
}

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    // The folder is its own root and gets no entry, so the map's size is the number of things
    // inside it.
    AddSnapshot(folder, folder, entries);
    return entries;
}

unsigned Permissions(const fs::path& path) {
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the permission bits along with set-user-ID,
    // set-group-ID and sticky. As stat follows links, the bits are those of the file behind one.
    return info.st_mode & 07777;
}

std::vector<std::uint8_t> Pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    // i / 251 shifts the pattern so that it does not repeat every 256 bytes: byte 0 is 0, byte 256
    // is 1. The result depends on the size alone, so a test can call this again for the expected
    // bytes.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
    return bytes;
}

// Runs the write in a child process whose files may not grow past `limit` bytes, as on a
// full disk; with SIGXFSZ ignored, the write that crosses the limit fails with EFBIG.
WriteResult WriteWithFileSizeLimit(const fs::path& path, const std::vector<std::uint8_t>& bytes, rlim_t limit) {
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    // The limit holds for a whole process and, once the hard limit is lowered, an unprivileged
    // process cannot raise it again; in a child it ends with the child.
    pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit fileSize = {limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        WriteResult result = WriteFileSafely(path, bytes);
        // The two processes share no memory after the fork, so the result travels as text: '1' or
        // '0' for Ok, then the reason.
        std::string message = (result.Ok ? "1" : "0") + result.Reason;
        const char* next = message.data();
        std::size_t left = message.size();
        // A pipe may take fewer bytes than offered, so the rest is sent in further calls.
        while (left > 0) {
            ssize_t written = ::write(channel[1], next, left);
            // _exit leaves without running the exit handlers or flushing the output buffers
            // inherited from the test program; code 2 makes the parent's check of the status fail.
            if (written <= 0) ::_exit(2);
            next += written;
            left -= static_cast<std::size_t>(written);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    // The read loop ends only when no write end of the pipe is open. That is why the parent has
    // just closed its own copy; the child's goes when it exits.
    std::string message;
    char buffer[512];
    ssize_t got;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    // Waiting comes after reading: a child blocked on a full pipe would never exit if the parent
    // waited first.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

    WriteResult result;
    // A child that died before sending anything leaves the message empty, which counts as a failed
    // write without a reason.
    result.Ok = !message.empty() && message[0] == '1';
    result.Reason = message.empty() ? "" : message.substr(1);
    return result;
}

class WriteFileSafelyTest : public testing::Test {
protected:
    TempDir dir;
    // Declared after dir because members are initialised in order and this path is built from it.
    // GoogleTest makes a new fixture for each test, so each starts with an empty folder.
    fs::path out = dir / "out.aaf";
};

TEST_F(WriteFileSafelyTest, NewFileHoldsEveryByteAndGetsWhatTheUmaskAllows) {
    struct Row {
        mode_t Umask;
        std::size_t Size;
    };
    for (Row row : {Row{022, 0}, Row{022, 1}, Row{077, 5000}, Row{002, 3 * 1024 * 1024 + 17}}) {
        SCOPED_TRACE(testing::Message() << "umask " << std::oct << row.Umask << std::dec << ", " << row.Size);
        // The file of the row before must go: a replaced file keeps its own bits, and the umask
        // would not show.
        fs::remove(out);
        mode_t saved = ::umask(row.Umask);
        WriteResult result = WriteFileSafely(out, Pattern(row.Size));
        ::umask(saved);

        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_EQ(ReadBytes(out), Pattern(row.Size));
        // A new file starts from 0666 less the umask: 022 gives 0644, 077 gives 0600, 002 gives
        // 0664.
        EXPECT_EQ(Permissions(out), 0666u & ~row.Umask);
        EXPECT_EQ(Snapshot(dir.Path()).size(), 1u);
    }
}

TEST_F(WriteFileSafelyTest, NameNearTheLengthLimitStillGetsATemporaryFile) {
    // 251 letters and ".aaf" make 255 bytes, the longest name common Linux file systems take, so a
    // temporary name made by adding to this one would be too long.
    const fs::path longName = dir / (std::string(251, 'n') + ".aaf");
    WriteResult result = WriteFileSafely(longName, Text("long"));
    ASSERT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(ReadBytes(longName), Text("long"));
    EXPECT_EQ(Snapshot(dir.Path()).size(), 1u);
}

TEST_F(WriteFileSafelyTest, ReplacedFileKeepsItsPermissionBits) {
    for (unsigned mode : {0640u, 0604u, 0444u, 0755u, 0600u}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        // The old text is longer than the new one, so a write over it in place without cutting it
        // off would leave a tail.
        WriteBytes(out, Text("an older and longer output file"));
        ASSERT_EQ(::chmod(out.c_str(), mode), 0);

        WriteResult result = WriteFileSafely(out, Text("new"));

        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_EQ(ReadBytes(out), Text("new"));
        EXPECT_EQ(Permissions(out), mode);
        EXPECT_EQ(Snapshot(dir.Path()).size(), 1u);
    }
}

// A file left read-only loses only its write bits: those a replaced file had, or those that the
// umask allows a new one.
TEST_F(WriteFileSafelyTest, AFileLeftReadOnlyKeepsItsOtherBits) {
    struct Row {
        int Mode;  // of the file replaced; -1 for none
        mode_t Umask;
        unsigned After;
    };
    WriteOptions leave;
    leave.LeaveReadOnly = true;
    // The expected bits are the starting ones without 0222: 0640 becomes 0440 and 0755 becomes
    // 0555. With no old file the start is 0666 less the umask, so 027 gives 0640 and then 0440.
    for (const Row row : {Row{0640, 022, 0440}, Row{0755, 022, 0555}, Row{0444, 022, 0444}, Row{0600, 022, 0400},
                          Row{-1, 022, 0444}, Row{-1, 077, 0400}, Row{-1, 027, 0440}}) {
        SCOPED_TRACE(testing::Message() << std::oct << "mode " << (row.Mode < 0 ? 0 : row.Mode) << ", umask "
                                        << row.Umask);
        // Each row leaves its output read-only, so it is removed before the next one writes an old
        // file there. Removing needs write permission on the folder, not on the file.
        fs::remove(out);
        if (row.Mode >= 0) {
            WriteBytes(out, Text("an older output"));
            ASSERT_EQ(::chmod(out.c_str(), static_cast<mode_t>(row.Mode)), 0);
        }
        // Held in a named vector because the span below only refers to the bytes and must not
        // outlive them.
        const std::vector<std::uint8_t> bytes = Text("new");
        const std::span<const std::uint8_t> pieces[] = {bytes};
        mode_t saved = ::umask(row.Umask);
        const WriteResult result = WritePiecesSafely(out, pieces, leave);
        ::umask(saved);

        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_EQ(ReadBytes(out), Text("new"));
        EXPECT_EQ(Permissions(out), row.After);
    }
}

// The replaced file is kept as out.aaf~ with its own bits (a read-only font stays read-only), an
// earlier backup, read-only too, gives way, and a new output makes no backup.
TEST_F(WriteFileSafelyTest, ABackupKeepsTheReplacedFileWithItsBits) {
    const fs::path backup = dir / "out.aaf~";
    EXPECT_EQ(BackupPathOf(out), backup);
    // The last argument asks for a backup, but nothing is there yet to be kept.
    ASSERT_TRUE(WriteFileSafely(out, Text("first"), true).Ok);
    EXPECT_FALSE(fs::exists(backup));
    for (const char* next : {"second", "third"}) {
        SCOPED_TRACE(next);
        // Read before the write, since these bytes are what the backup must hold afterwards:
        // "first" in the first turn, "second" in the next, where the backup already there is
        // itself read-only.
        const std::vector<std::uint8_t> before = ReadBytes(out);
        ASSERT_EQ(::chmod(out.c_str(), 0444), 0);
        const WriteResult result = WriteFileSafely(out, Text(next), true);
        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_EQ(ReadBytes(out), Text(next));
        EXPECT_EQ(ReadBytes(backup), before);
        EXPECT_EQ(Permissions(backup), 0444u);
        EXPECT_EQ(Snapshot(dir.Path()).size(), 2u);
    }
}

TEST_F(WriteFileSafelyTest, SymbolicLinkIsWrittenThroughAndStays) {
    struct Row {
        const char* Name;
        std::function<fs::path(const TempDir&)> Link;  // makes the link, returns the file behind it
    };
    const std::vector<Row> rows = {
        {"relative, into another folder",
         [](const TempDir& d) {
             fs::create_directories(d / "fonts");
             fs::create_directories(d / "real");
             WriteBytes(d / "real" / "font.aaf", Text("old"));
             // The target counts from the link's folder, fonts, not from the working directory;
             // resolving it from anywhere else would miss real/font.aaf.
             fs::create_symlink("../real/font.aaf", d / "fonts" / "link.aaf");
             return d / "real" / "font.aaf";
         }},
        {"absolute",
         [](const TempDir& d) {
             fs::create_directories(d / "fonts");
             WriteBytes(d / "real.aaf", Text("old"));
             fs::create_symlink(d / "real.aaf", d / "fonts" / "link.aaf");
             return d / "real.aaf";
         }},
        {"a link to a link",
         [](const TempDir& d) {
             fs::create_directories(d / "fonts");
             WriteBytes(d / "fonts" / "real.aaf", Text("old"));
             fs::create_symlink("real.aaf", d / "fonts" / "middle.aaf");
             // Two steps to the file: link.aaf to middle.aaf to real.aaf. Stopping after one would
             // replace the middle link with a file.
             fs::create_symlink("middle.aaf", d / "fonts" / "link.aaf");
             return d / "fonts" / "real.aaf";
         }},
        {"dangling",
         [](const TempDir& d) {
             fs::create_directories(d / "fonts");
             // The target does not exist yet, so the write has to create it beside the link rather
             // than put a file in the link's place.
             fs::create_symlink("not-yet.aaf", d / "fonts" / "link.aaf");
             return d / "fonts" / "not-yet.aaf";
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TempDir here;
        fs::path behind = row.Link(here);
        fs::path link = here / "fonts" / "link.aaf";
        fs::path linkText = fs::read_symlink(link);
        // Only the dangling link gains an entry, the file it names: the folder and the link make
        // 2, so 3 are expected. The other rows must keep their count.
        std::size_t entries = Snapshot(here.Path()).size() + (fs::exists(behind) ? 0 : 1);

        WriteResult result = WriteFileSafely(link, Text("through"));

        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), linkText);
        EXPECT_EQ(ReadBytes(behind), Text("through"));
        EXPECT_EQ(Snapshot(here.Path()).size(), entries);
    }
}

// Our own stand-in for an error number: the text for an existing non-regular file.
constexpr int NotRegular = -1;

// One way for a write to fail: Error is the errno value whose text the reason must carry, or
// NotRegular, which cannot clash because errno values are positive.
struct FailureCase {
    const char* Name;
    std::function<fs::path(const TempDir&)> Prepare;  // returns the output path to write
    int Error;
    bool DiskFull = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failing
// case would show as raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.Name; }

class WriteFileSafelyFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(WriteFileSafelyFailure, LeavesEverythingAsItWas) {
    const FailureCase& failure = GetParam();
    TempDir dir;
    fs::path out = failure.Prepare(dir);
    // Taken after Prepare, so what the case itself set up counts as the state to be kept.
    const std::map<std::string, std::string> before = Snapshot(dir.Path());
    const std::vector<std::uint8_t> bytes = Pattern(256 * 1024);

    // 256 KiB against a limit of 4,096 bytes is sure to cross it. The child works in the same
    // folder, so whatever it left there shows in the snapshot below.
    WriteResult result = failure.DiskFull ? WriteWithFileSizeLimit(out, bytes, 4096) : WriteFileSafely(out, bytes);

    EXPECT_FALSE(result.Ok);
    std::string why = failure.Error == NotRegular ? "Not a regular file" : std::strerror(failure.Error);
    // The path in the reason is the one the caller gave, not the file a link leads to: writing
    // through link.aaf must name link.aaf.
    EXPECT_EQ(result.Reason, out.string() + ": " + why);
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

// Mode 0640 differs from the 0644 a new file gets under the common umask of 022, so an old output
// that was deleted and made anew would show in the snapshot.
fs::path WithOldOutput(const TempDir& dir) {
    WriteBytes(dir / "out.aaf", Text("the old output, which must survive"));
    ::chmod((dir / "out.aaf").c_str(), 0640);
    return dir / "out.aaf";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFileSafelyFailure,
    testing::Values(FailureCase{"MissingFolder", [](const TempDir& d) { return d / "missing" / "out.aaf"; }, ENOENT},
                    FailureCase{"FileInPlaceOfTheFolder",
                                [](const TempDir& d) {
                                    WriteBytes(d / "file", Text("x"));
                                    return d / "file" / "out.aaf";
                                },
                                ENOTDIR},
                    FailureCase{"FolderInPlaceOfTheOutput",
                                [](const TempDir& d) {
                                    fs::create_directory(d / "out.aaf");
                                    // A file inside makes the snapshot show that the folder was
                                    // neither emptied nor replaced.
                                    WriteBytes(d / "out.aaf" / "inside", Text("kept"));
                                    return d / "out.aaf";
                                },
                                EISDIR},
                    FailureCase{"FifoInPlaceOfTheOutput",
                                [](const TempDir& d) {
                                    ::mkfifo((d / "out.aaf").c_str(), 0644);
                                    // A plain blocking open of a FIFO for writing waits for a
                                    // reader, and none comes here, so such a write would hang
                                    // instead of failing.
                                    return d / "out.aaf";
                                },
                                NotRegular},
                    FailureCase{"LinkToAFolder",
                                [](const TempDir& d) {
                                    fs::create_directory(d / "sub");
                                    // The kind that counts is that of the link's target: the same
                                    // error as for a real folder, and the link stays.
                                    fs::create_symlink("sub", d / "out.aaf");
                                    return d / "out.aaf";
                                },
                                EISDIR},
                    FailureCase{"LinkLoop",
                                [](const TempDir& d) {
                                    fs::create_symlink("b.aaf", d / "a.aaf");
                                    // The two links name each other, so following them never
                                    // reaches a file and resolving has to give up with ELOOP.
                                    fs::create_symlink("a.aaf", d / "b.aaf");
                                    return d / "a.aaf";
                                },
                                ELOOP},
                    FailureCase{"DiskFullOverAnOldOutput", WithOldOutput, EFBIG, true},
                    FailureCase{"DiskFullForANewOutput", [](const TempDir& d) { return d / "out.aaf"; }, EFBIG, true},
                    FailureCase{"DiskFullThroughALink",
                                [](const TempDir& d) {
                                    fs::path real = WithOldOutput(d);
                                    // Only the file name goes into the link, which makes it
                                    // relative; both the link and the old file behind it must
                                    // outlast the failed write.
                                    fs::create_symlink(real.filename(), d / "link.aaf");
                                    return d / "link.aaf";
                                },
                                EFBIG, true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith
