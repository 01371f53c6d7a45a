/*
 * Checks reading and writing whole files on Windows, where attributes and the share modes of other
 * programs decide what can be opened or replaced. The read tests cover files that can be shared
 * and files that cannot. The write tests check that a replacement carries every byte and keeps the
 * attributes, and that a failed write changes nothing. The failures run as one parameterised test:
 * each case prepares a folder, and the folder's snapshots before and after the write must be
 * equal.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "platform/WinFiles.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using test::Attributes;
using test::OtherProgram;
using test::ReadBytes;
using test::Snapshot;
using test::TempDir;
using test::Text;
using test::WriteBytes;

const std::vector<std::uint8_t> OldOutput = Text("the old output, which must survive");

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST(ReadWholeFileWin, ReadsAReadOnlyFileAndOneAnotherProgramIsWriting) {
    TempDir dir;
    const fs::path font = dir / "font.aaf";
    WriteBytes(font, Text("AAFF"));

    ASSERT_TRUE(SetFileAttributesW(font.c_str(), FILE_ATTRIBUTE_READONLY));
    ReadResult result = ReadWholeFile(font);
    ASSERT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(result.Bytes, Text("AAFF"));

    // The read-only attribute has to go first, or the editor below could not open the file for
    // writing.
    ASSERT_TRUE(SetFileAttributesW(font.c_str(), FILE_ATTRIBUTE_NORMAL));
    // The editor holds the file with write access, so a reader gets in only if its own open allows
    // others to write.
    OtherProgram editor(font, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(editor.Holds());
    result = ReadWholeFile(font);
    ASSERT_TRUE(result.Ok) << result.Reason;
    EXPECT_EQ(result.Bytes, Text("AAFF"));
}

TEST(ReadWholeFileWin, RefusesAFolderAMissingFileAndOneLockedByAnotherProgram) {
    TempDir dir;
    fs::create_directory(dir / "folder.aaf");
    WriteBytes(dir / "locked.aaf", Text("AAFF"));
    // A share mode of 0 refuses every other open for as long as this handle lives.
    OtherProgram locker(dir / "locked.aaf", GENERIC_READ, 0);
    ASSERT_TRUE(locker.Holds());

    for (const fs::path& path : {dir / "folder.aaf", dir / "missing.aaf", dir / "locked.aaf"}) {
        SCOPED_TRACE(Utf8FromPath(path));
        ReadResult result = ReadWholeFile(path);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Opened);
        EXPECT_TRUE(result.Bytes.empty());
        // The system's own words follow the name.
        EXPECT_TRUE(StartsWith(result.Reason, Utf8FromPath(path) + ": ")) << result.Reason;
        // The 2 is the length of ": ", so some text must follow it.
        EXPECT_GT(result.Reason.size(), Utf8FromPath(path).size() + 2) << result.Reason;
    }
    EXPECT_EQ(ReadWholeFile(dir / "folder.aaf").Reason, Utf8FromPath(dir / "folder.aaf") + ": Is a directory");
}

// The folder's name is split into two literals because a hex escape takes in every hex digit after
// it, and the d would be read as part of \xB8.
TEST(WriteFileSafelyWin, CarriesEveryByteThroughNamesWithSpacesAndNonAsciiLetters) {
    TempDir dir;
    // Windows drops a space at the end of a name, so there is none.
    const fs::path folder = dir / PathFromUtf8(
                                      " \xC3\x9Cn\xC3\xAF c\xC3\xB8"
                                      "d\xC3\xA9 \xE5\xAD\x97");  // " Ünï cødé 字"
    fs::create_directory(folder);
    std::vector<std::uint8_t> bytes(3 * 1024 * 1024 + 17);
    // The term i / 251 keeps the pattern from repeating every 256 bytes, so a lost or swapped
    // block shows. Byte 0 is 0, while byte 256 is 7936 + 1, which is 1 once cut to a byte.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + i / 251);

    for (const char* name : {"big font.aaf", "gro\xC3\x9F \xF0\x9F\x98\x80.aaf"}) {  // "groß 😀.aaf"
        SCOPED_TRACE(name);
        const fs::path out = folder / PathFromUtf8(name);
        WriteResult result = WriteFileSafely(out, bytes);
        ASSERT_TRUE(result.Ok) << result.Reason;
        ReadResult back = ReadWholeFile(out);
        ASSERT_TRUE(back.Ok) << back.Reason;
        EXPECT_EQ(back.Bytes, bytes);
    }
    EXPECT_EQ(Snapshot(folder).size(), 2u) << "no temporary file is left";
}

TEST(WriteFileSafelyWin, ReplacedFileKeepsItsAttributesReadOnlyIncluded) {
    TempDir dir;
    const fs::path out = dir / "out.aaf";
    for (DWORD kept : {DWORD{FILE_ATTRIBUTE_NORMAL}, DWORD{FILE_ATTRIBUTE_READONLY},
                       DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_HIDDEN}}) {
        SCOPED_TRACE(testing::Message() << "attributes " << std::hex << kept);
        // Lifts what the previous round set, since a read-only or hidden file could not be
        // overwritten by WriteBytes. In the first round there is no file yet, and the call's
        // failure does not matter.
        SetFileAttributesW(out.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteBytes(out, OldOutput);
        ASSERT_TRUE(SetFileAttributesW(out.c_str(), kept));
        // The comparison is with what the system reports after setting, not with the value asked
        // for.
        const DWORD before = Attributes(out);

        WriteResult result = WriteFileSafely(out, Text("new"));

        ASSERT_TRUE(result.Ok) << result.Reason;
        EXPECT_EQ(ReadBytes(out), Text("new"));
        EXPECT_EQ(Attributes(out), before);
        EXPECT_EQ(Snapshot(dir.Path()).size(), 1u);
    }
}

struct FailureCase {
    const char* Name;
    // Makes the output's surroundings and returns the output path; what it returns as the
    // handle of another program is held during the write.
    std::function<fs::path(const TempDir&, std::unique_ptr<OtherProgram>&)> Prepare;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase; it makes a failed case show its name instead of its raw bytes.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.Name; }

class WriteFileSafelyWinFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(WriteFileSafelyWinFailure, KeepsTheOldOutputAndLeavesNoTemporaryFile) {
    TempDir dir;
    // Declared after dir and so destroyed before it, because an open handle could keep the folder
    // from being removed.
    std::unique_ptr<OtherProgram> other;
    const fs::path out = GetParam().Prepare(dir, other);
    // Taken after Prepare, so the files the case itself made count as the state to be kept.
    const auto before = Snapshot(dir.Path());

    WriteResult result = WriteFileSafely(out, std::vector<std::uint8_t>(256 * 1024, 7));

    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(StartsWith(result.Reason, Utf8FromPath(out) + ": ")) << result.Reason;
    EXPECT_GT(result.Reason.size(), Utf8FromPath(out).size() + 2) << result.Reason;
    other.reset();
    EXPECT_EQ(Snapshot(dir.Path()), before);
}

// The bytes are written before the attributes are set, as a read-only file would refuse them.
fs::path WithOldOutput(const TempDir& dir, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    WriteBytes(dir / "out.aaf", OldOutput);
    SetFileAttributesW((dir / "out.aaf").c_str(), attributes);
    return dir / "out.aaf";
}

// The names become part of the test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFileSafelyWinFailure,
    testing::Values(FailureCase{"MissingFolder", [](const TempDir& d, auto&) { return d / "missing" / "out.aaf"; }},
                    FailureCase{"FileInPlaceOfTheFolder",
                                [](const TempDir& d, auto&) {
                                    WriteBytes(d / "file", Text("x"));
                                    return d / "file" / "out.aaf";
                                }},
                    FailureCase{"FolderInPlaceOfTheOutput",
                                [](const TempDir& d, auto&) {
                                    fs::create_directory(d / "out.aaf");
                                    // With a file inside, the folder cannot be removed as an empty
                                    // one could.
                                    WriteBytes(d / "out.aaf" / "inside", Text("kept"));
                                    return d / "out.aaf";
                                }},
                    // A viewer that has the old output open and lets others only read it.
                    FailureCase{"OutputOpenInAnotherProgram",
                                [](const TempDir& d, std::unique_ptr<OtherProgram>& other) {
                                    fs::path out = WithOldOutput(d);
                                    // The handle shares reading but not deletion, so Windows
                                    // refuses to replace or rename the file while it is open.
                                    other = std::make_unique<OtherProgram>(out, GENERIC_READ, FILE_SHARE_READ);
                                    return out;
                                }},
                    FailureCase{"ReadOnlyOutputOpenInAnotherProgram",
                                [](const TempDir& d, std::unique_ptr<OtherProgram>& other) {
                                    fs::path out = WithOldOutput(d, FILE_ATTRIBUTE_READONLY);
                                    // Opening for reading only works on a read-only file, so the
                                    // attribute can already be set.
                                    other = std::make_unique<OtherProgram>(out, GENERIC_READ, FILE_SHARE_READ);
                                    return out;
                                }}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith
