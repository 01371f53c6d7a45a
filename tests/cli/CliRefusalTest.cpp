/*
 * Runs the converter on command lines, inputs and outputs it has to refuse, and checks what it
 * reports and what it leaves on disk. The tests are table driven: a row supplies arguments, file
 * contents or a set-up step, and the test body prepares a temporary folder, runs the program once
 * or more and compares exit code, error text and folder listing. Command line mistakes are
 * expected to end in 2, refused files and failed writes in 1. Snapshots of the folder are taken
 * after the set-up and before the run, so a difference can only come from the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/CliHarness.h"
#include "font/AafFile.h"
#include "platform/ReadOnly.h"
#include "sheet/SheetWriter.h"

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

const std::string Prefix = "vorlith-fontconv: ";
// Holds its own line end, while Lines() hands lines back without one; the comparison in CliUsage
// adds it back.
const std::string HelpHint = "Try 'vorlith-fontconv --help' for more information.\n";
// Three bytes are too short for a font or a sheet, so finding them again after a run shows that
// the output was not replaced.
const Bytes OldOutput = {'o', 'l', 'd'};

// MakeLevelColors fills its argument in place; returning the ramp by value lets the tables and
// tests below use it inside an expression.
LevelRamp StartUpRamp() {
    LevelRamp ramp;
    MakeLevelColors(ramp);
    return ramp;
}

// Name also becomes the last part of the GoogleTest name through the lambda at the end of the
// table, so it must be unique within its table and hold only letters, digits or underscores.
struct UsageCase {
    const char* Name;
    std::vector<std::string> Args;  // "F" stands for an existing font, "O" for an output
    const char* Mentions;           // what the message must name
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the namespace of
// UsageCase. Without it a failure would print the row as raw bytes.
void PrintTo(const UsageCase& row, std::ostream* os) { *os << row.Name; }

class CliUsage : public ::testing::TestWithParam<UsageCase> {
protected:
    // GoogleTest builds a new fixture object for each row, so no row sees files left by another.
    TempFolder folder;
};

TEST_P(CliUsage, IsExitTwoWithAHintAndWritesNothing) {
    // The font is real and readable, so a refusal has to come from the arguments and not from a
    // missing input.
    WriteFile(folder.In("font.aaf"), SampleAafBytes());
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().Args) {
        // Only an argument that is exactly "F" or "O" is replaced; "--colour=000000" or "."
        // reaches the program as written.
        args.push_back(arg == "F" ? folder.In("font.aaf") : arg == "O" ? folder.In("out.bmp") : arg);
    }

    const CliRun run = RunCli(folder, args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Out, "");
    const std::vector<std::string> lines = Lines(run.Err);
    // An assertion that stops the test, because both lines are indexed below.
    ASSERT_EQ(lines.size(), 2u) << run.Err;
    // rfind with position 0 can match only at the start, which makes this a "starts with" check
    // that does not search the rest of the line.
    EXPECT_EQ(lines[0].rfind(Prefix, 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().Mentions), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1] + "\n", HelpHint);
    // The listing must still be the font alone: neither out.bmp nor a temporary file may remain.
    EXPECT_EQ(Listing(folder.Work()), std::vector<std::string>{"font.aaf"});
}

// The numeric rows sit just outside the ranges: 0 and 31 for a space width of 1 to 30, -1 and 31
// for gaps of 0 to 30. "99999999999" does not fit 32 bits, so a parser that wrapped round could
// take it for something else. "##00000" has seven characters, as many as a hash and six digits, so
// counting characters is not enough to refuse it. Rows with options after the files show that
// these are still parsed there.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsage,
    ::testing::Values(UsageCase{"NoArguments", {}, "missing INPUT"}, UsageCase{"NoOutput", {"F"}, "missing OUTPUT"},
                      UsageCase{"ThreeFiles", {"F", "O", "O"}, "-d DIR"},
                      UsageCase{"UnknownLongOption", {"--bogus", "F", "O"}, "'--bogus'"},
                      UsageCase{"UnknownShortOption", {"-x", "F", "O"}, "'-x'"},
                      UsageCase{"UnknownOptionWithValue", {"--colour=000000", "F", "O"}, "'--colour=000000'"},
                      UsageCase{"ColourNotHex", {"--low", "GGGGGG", "F", "O"}, "'GGGGGG'"},
                      UsageCase{"ColourTooShort", {"--high", "12345", "F", "O"}, "'12345'"},
                      UsageCase{"ColourTooLong", {"--high", "1234567", "F", "O"}, "'1234567'"},
                      UsageCase{"ColourTwoHashes", {"--low", "##00000", "F", "O"}, "'##00000'"},
                      UsageCase{"ColourHashOnly", {"--low=#", "F", "O"}, "'--low'"},
                      UsageCase{"ColourMissing", {"F", "O", "--low"}, "'--low' needs a value"},
                      UsageCase{"SpaceWidthZero", {"--space-width", "0", "F", "O"}, "from 1 to 30"},
                      UsageCase{"SpaceWidth31", {"--space-width", "31", "F", "O"}, "'31'"},
                      UsageCase{"HorzGap31", {"--horz-gap", "31", "F", "O"}, "from 0 to 30"},
                      UsageCase{"VertGapNegative", {"--vert-gap", "-1", "F", "O"}, "'-1'"},
                      UsageCase{"VertGapWord", {"--vert-gap", "abc", "F", "O"}, "'abc'"},
                      UsageCase{"VertGapPlusSign", {"--vert-gap", "+3", "F", "O"}, "'+3'"},
                      UsageCase{"VertGapEmpty", {"--vert-gap=", "F", "O"}, "'--vert-gap'"},
                      UsageCase{"HorzGapHuge", {"--horz-gap", "99999999999", "F", "O"}, "'99999999999'"},
                      UsageCase{"MetricAfterTheFiles", {"F", "O", "--space-width", "99"}, "'99'"},
                      UsageCase{"MetricMissing", {"F", "O", "--horz-gap"}, "'--horz-gap' needs a value"},
                      UsageCase{"InfoTwoFiles", {"--info", "F", "F"}, "--info"},
                      UsageCase{"InfoNoFile", {"--info"}, "--info"},
                      UsageCase{"InfoWithFolder", {"--info", "-d", ".", "F"}, "-d"},
                      UsageCase{"FolderNoInputs", {"-d", "."}, "INPUT"},
                      UsageCase{"FolderMissing", {"F", "-d"}, "'-d' needs a value"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The sheet of the sample font with the frame of character 0 taken away where it is measured.
Bytes SheetWithoutFirstFrame() {
    SheetImage image;
    DrawSheet(SampleFont(), StartUpRamp(), image);
    // Clears x = 0 to 30 inclusive, 31 pixels of row 30, and leaves the rest as drawn. The image
    // is then encoded in the normal way, so the gap in the frame is the one thing wrong with the
    // file.
    for (int x = 0; x <= 30; ++x) {
        image.At(x, 30) = 0;
    }
    return EncodeSheet(image);
}

// Gives a copy of the sample font in which one character has another size and its first pixel
// another level. `code` is used directly as an index into Headers, and width and height must be at
// least 1 for Glyph[0][0] to exist.
FontModel WithGlyph(int code, std::uint16_t width, std::uint16_t height, Level level) {
    FontModel font = SampleFont();
    // The size is set before the pixel, as it decides whether there is a first row and column to
    // write to.
    font.Headers[code].Resize(width, height);
    font.Headers[code].Glyph[0][0] = level;
    return font;
}

// Works on its own copy, so the caller's bytes stay whole. `size` must be below the current
// length; a larger one would lengthen the data with zeros instead of cutting it.
Bytes Truncated(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// One input the program must refuse, with the wording expected. InputBytes is a function so that
// fonts and sheets are built when the row runs, not when the table is put together.
struct RefusalCase {
    const char* Name;
    const char* Input;
    std::function<std::optional<Bytes>()> InputBytes;  // nullopt: no such file
    const char* Output;
    const char* Message;
    // An empty string asks for no second line at all, and any other text must be the second line
    // exactly.
    std::optional<std::string> Detail;  // nullopt: any one line
};

void PrintTo(const RefusalCase& row, std::ostream* os) { *os << row.Name; }

class CliRefusedInput : public ::testing::TestWithParam<RefusalCase> {
protected:
    TempFolder folder;
};

TEST_P(CliRefusedInput, IsReportedAndKeepsTheOutput) {
    const RefusalCase& row = GetParam();
    // A row without bytes leaves the path unwritten, so the program meets a name with no file
    // behind it.
    if (const std::optional<Bytes> bytes = row.InputBytes()) {
        WriteFile(folder.In(row.Input), *bytes);
    }
    // The output exists beforehand, so opening it for writing before the input has been checked
    // would show up as lost content.
    WriteFile(folder.In(row.Output), OldOutput);
    const std::vector<std::string> before = Listing(folder.Work());

    const CliRun run = RunCli(folder, {folder.In(row.Input), folder.In(row.Output)});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Out, "");
    const std::vector<std::string> lines = Lines(run.Err);
    ASSERT_FALSE(lines.empty());
    // The message has to name the input, although the output's path was on the command line too.
    EXPECT_EQ(lines[0], Prefix + folder.In(row.Input) + ": " + row.Message);
    if (row.Detail) {
        // Compares the whole error text, so an extra line fails as well. For GlyphTooWide that is
        // the message, a line end, the sentence about character 65 and a line end.
        EXPECT_EQ(run.Err, lines[0] + "\n" + (row.Detail->empty() ? "" : *row.Detail + "\n"));
    } else {
        EXPECT_LE(lines.size(), 2u) << run.Err;
    }
    EXPECT_EQ(ReadFile(folder.In(row.Output)), OldOutput);
    // Content and listing are checked separately: the line above catches an overwritten output,
    // this one a leftover temporary file.
    EXPECT_EQ(Listing(folder.Work()), before);
}

// The first two rows pass a good font under a bad name, so the name alone decides. The two cut
// files keep their beginnings, so the refusal has to come from what is missing further on.
// Character 65 is 31 wide, one more than a cell holds, and character 66 has an allowed size but
// level 16, one above the highest, so each breaks a single limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusedInput,
    ::testing::Values(
        RefusalCase{"WrongType", "font.txt", [] { return SampleAafBytes(); }, "out.bmp", "Wrong type of file!", ""},
        RefusalCase{"NameTooShortForAType", "af", [] { return SampleAafBytes(); }, "out.bmp", "Wrong type of file!",
                    ""},
        RefusalCase{"NoSignature", "broken.aaf", [] { return Bytes(2060, 'a'); }, "out.bmp", "Not a Vorlith Font File!",
                    ""},
        RefusalCase{"NoSuchFont", "absent.aaf", [] { return std::nullopt; }, "out.bmp", "Not a Vorlith Font File!",
                    std::nullopt},
        RefusalCase{"FontCutShort", "cut.aaf", [] { return Truncated(SampleAafBytes(), 3000); }, "out.bmp",
                    "Font file is damaged!", std::nullopt},
        RefusalCase{"GlyphTooWide", "wide.aaf", [] { return WriteAaf(WithGlyph(65, 31, 12, 1)); }, "out.bmp",
                    "Font does not fit a glyph sheet!", "Character 65 is 31 x 12; a cell holds 30 x 30."},
        RefusalCase{"LevelAbove15", "level.aaf", [] { return WriteAaf(WithGlyph(66, 2, 2, 16)); }, "out.bmp",
                    "Font does not fit a glyph sheet!", std::nullopt},
        RefusalCase{"NoSuchSheet", "absent.bmp", [] { return std::nullopt; }, "out.aaf", "Not valid BMP for convert!",
                    std::nullopt},
        RefusalCase{"NotASheet", "junk.bmp", [] { return Bytes(1000, 'B'); }, "out.aaf", "Not valid BMP for convert!",
                    std::nullopt},
        RefusalCase{"SheetCutShort", "cut.bmp",
                    [] { return Truncated(SheetBytes(SampleFont(), StartUpRamp()), 100000); }, "out.aaf",
                    "Not valid BMP for convert!", std::nullopt},
        RefusalCase{"SheetMissingAFrame", "frameless.bmp", [] { return SheetWithoutFirstFrame(); }, "out.aaf",
                    "Not valid BMP for convert!", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// An output that cannot be written though the input is good. Prepare puts the obstacle in place,
// and FileSizeLimit, where given, goes to RunCli.
struct WriteFailureCase {
    const char* Name;
    const char* Input;  // font.aaf or sheet.bmp
    const char* Output;
    std::function<void(const TempFolder&)> Prepare;
    std::optional<std::uint64_t> FileSizeLimit;
};

void PrintTo(const WriteFailureCase& row, std::ostream* os) { *os << row.Name; }

class CliRefusedWrite : public ::testing::TestWithParam<WriteFailureCase> {
protected:
    TempFolder folder;
};

TEST_P(CliRefusedWrite, NamesTheOutputAndKeepsWhatWasThere) {
    const WriteFailureCase& row = GetParam();
    WriteFile(folder.In("font.aaf"), SampleAafBytes());
    WriteFile(folder.In("sheet.bmp"), SheetBytes(SampleFont(), StartUpRamp()));
    // Runs after both inputs are written and before the listing, so whatever it creates counts as
    // part of the state to be kept.
    row.Prepare(folder);
    const std::vector<std::string> before = Listing(folder.Work());
    // Asked before the run: with a missing folder or a directory in the output's place there is no
    // old content to compare afterwards.
    const bool outputWasFile = fs::is_regular_file(folder.In(row.Output));

    const CliRun run = RunCli(folder, {folder.In(row.Input), folder.In(row.Output)}, row.FileSizeLimit);
    EXPECT_EQ(run.ExitCode, 1);
    const std::vector<std::string> lines = Lines(run.Err);
    ASSERT_EQ(lines.size(), 2u) << run.Err;
    EXPECT_EQ(lines[0], Prefix + folder.In(row.Output) + ": Cannot write the output file!");
    // Looks for the last path component only, such as "out.bmp" for "nowhere/out.bmp", which
    // leaves the rest of the wording free.
    EXPECT_NE(lines[1].find(fs::path(row.Output).filename().string()), std::string::npos) << lines[1];
    EXPECT_EQ(Listing(folder.Work()), before);
    if (outputWasFile) {
        EXPECT_EQ(ReadFile(folder.In(row.Output)), OldOutput);
    }
}

// The limits of 100000 and 10000 bytes are smaller than the sheet and the font to be written, so
// those writes start and then fail, and the old three bytes must still be there.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusedWrite,
    ::testing::Values(WriteFailureCase{"SheetIntoMissingFolder", "font.aaf", "nowhere/out.bmp",
                                       [](const TempFolder&) {}, std::nullopt},
                      WriteFailureCase{"FontIntoMissingFolder", "sheet.bmp", "nowhere/out.aaf",
                                       [](const TempFolder&) {}, std::nullopt},
                      WriteFailureCase{"FolderInTheOutputsPlace", "font.aaf", "out.bmp",
                                       [](const TempFolder& f) { fs::create_directory(f.In("out.bmp")); },
                                       std::nullopt},
                      WriteFailureCase{"SheetPastTheFileSizeLimit", "font.aaf", "out.bmp",
                                       [](const TempFolder& f) { WriteFile(f.In("out.bmp"), OldOutput); }, 100000},
                      WriteFailureCase{"FontPastTheFileSizeLimit", "sheet.bmp", "out.aaf",
                                       [](const TempFolder& f) { WriteFile(f.In("out.aaf"), OldOutput); }, 10000},
                      WriteFailureCase{"ReadOnlySheet", "font.aaf", "out.bmp",
                                       [](const TempFolder& f) {
                                           // The content has to be written first; once the file is
                                           // read-only this call could no longer fill it.
                                           WriteFile(f.In("out.bmp"), OldOutput);
                                           SetReadOnly(f.In("out.bmp"));
                                       },
                                       std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// One way of writing an output path that leads back to the input.
struct SameFileCase {
    const char* Name;
    // Makes whatever the spelling needs and returns the output's spelling of `input`.
    std::function<std::string(const TempFolder&, const std::string& input)> Spell;
};

void PrintTo(const SameFileCase& row, std::ostream* os) { *os << row.Name; }

// ".bmp" for a font, ".aaf" for a sheet.
std::string OtherType(const std::string& input) { return input.ends_with("aaf") ? ".bmp" : ".aaf"; }

class CliOutputIsInput : public ::testing::TestWithParam<SameFileCase> {
protected:
    TempFolder folder;
};

TEST_P(CliOutputIsInput, IsRefusedBeforeAnythingIsWritten) {
    WriteFile(folder.In("font.aaf"), SampleAafBytes());
    WriteFile(folder.In("sheet.bmp"), SheetBytes(SampleFont(), StartUpRamp()));
    // ParentSegment goes through "sub/..", which POSIX systems resolve only if "sub" exists.
    fs::create_directory(folder.Work() / "sub");

    // One folder serves all three inputs, so links made for an earlier input are still there for
    // the next. "absent.aaf" is not created, which covers an input that has no file identity to
    // compare.
    for (const std::string input : {"font.aaf", "sheet.bmp", "absent.aaf"}) {
        SCOPED_TRACE(input);
        // Spell may create a link, so it must run before the listing is taken.
        const std::string output = GetParam().Spell(folder, input);
        const bool exists = fs::exists(folder.In(input));
        const Bytes original = exists ? ReadFile(folder.In(input)) : Bytes{};
        const std::vector<std::string> before = Listing(folder.Work());

        const CliRun run = RunCli(folder, {folder.In(input), output});
        // A name that is the input's own is of the wrong type and refused by that first.
        const std::string needed = input.ends_with("aaf") ? "bmp" : "aaf";
        // With font.aaf, SamePath gives an output ending in "aaf" where "bmp" is needed, so the
        // type check answers with 2. HardLink gives "hard-font.aaf.bmp", which passes that check
        // and must be caught as the same file with 1.
        if (!output.ends_with(needed)) {
            EXPECT_EQ(run.ExitCode, 2);
            EXPECT_EQ(Lines(run.Err).at(0), Prefix + output + ": Output file must end in ." + needed + "!");
        } else {
            // For a link named after absent.aaf this code is the one thing required of the error,
            // as the text may depend on how the missing input is noticed.
            EXPECT_EQ(run.ExitCode, 1);
            if (exists || fs::path(output).lexically_normal() == fs::path(folder.In(input))) {
                EXPECT_EQ(run.Err, Prefix + output + ": Output is the input file!\n");
            }
        }
        EXPECT_EQ(Listing(folder.Work()), before);
        if (exists) {
            EXPECT_EQ(ReadFile(folder.In(input)), original);
        }
    }
}

// The path spellings and LinkedFolder keep the input's ending and so take the wrong type branch;
// the two link rows reach the check for the same file.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliOutputIsInput,
    ::testing::Values(SameFileCase{"SamePath", [](const TempFolder& f, const std::string& in) { return f.In(in); }},
                      SameFileCase{"DotSegment", [](const TempFolder& f,
                                                    const std::string& in) { return (f.Work() / "." / in).string(); }},
                      SameFileCase{"ParentSegment",
                                   [](const TempFolder& f, const std::string& in) {
                                       return (f.Work() / "sub" / ".." / in).string();
                                   }},
                      SameFileCase{"DoubleSlash", [](const TempFolder& f,
                                                     const std::string& in) { return f.Work().string() + "//" + in; }},
                      // Links named for the output's type, so that only the file's identity tells.
                      SameFileCase{"HardLink",
                                   [](const TempFolder& f, const std::string& in) {
                                       const std::string link = f.In("hard-" + in + OtherType(in));
                                       // Hard linking absent.aaf fails. The error code overload
                                       // keeps that from throwing, and the returned name then has
                                       // no file behind it.
                                       std::error_code missing;
                                       fs::create_hard_link(f.In(in), link, missing);
                                       return link;
                                   }},
                      SameFileCase{"SymbolicLink",
                                   [](const TempFolder& f, const std::string& in) {
                                       const std::string link = f.In("soft-" + in + OtherType(in));
                                       // A symbolic link may point at nothing, so this works for
                                       // absent.aaf too and leaves a dangling link.
                                       fs::create_symlink(f.In(in), link);
                                       return link;
                                   }},
                      SameFileCase{"LinkedFolder",
                                   [](const TempFolder& f, const std::string& in) {
                                       // The row calls this once per input, and from the second
                                       // call on the alias is already there; the error code
                                       // absorbs that. The alias is made in Root(), not inside the
                                       // folder it points to.
                                       std::error_code exists;
                                       fs::create_directory_symlink(f.Work(), f.Root() / "alias", exists);
                                       return (f.Root() / "alias" / in).string();
                                   }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vorlith::test
