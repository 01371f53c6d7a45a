/*
 * Drives Converter as the window would: a test puts a path into State, calls a load or save, then
 * looks at the messages shown, the state left behind and the files on disk. RecordingNotices
 * stands in for the user interface and keeps what it is told, with a snapshot of the converter at
 * each error. The fixture supplies a temporary folder, a small font and writers for font and sheet
 * files. Two plain tests at the end cover the choice of input type and the status bar texts.
 */
#include "ui/Converter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "font/AafFile.h"
#include "platform/ReadOnly.h"
#include "sheet/SheetWriter.h"
#include "support/TempDir.h"

namespace vorlith {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Records what the user would see, with the input name as it stood at that moment,
// so that the order of effects can be checked.
class RecordingNotices : public Notices {
public:
    // Not owned. While it is null, errors are recorded without a snapshot, and the two AtError
    // lists no longer run parallel to Errors.
    const Converter* Watched = nullptr;
    std::vector<std::string> Errors;
    std::vector<std::string> InFileNameAtError;
    std::vector<TColor> Level1AtError;
    std::vector<std::array<std::string, 4>> Infos;

    void ShowError(const std::string& message, const std::string& detail) override {
        // Message and detail are joined by a line break, so one comparison in a test covers both.
        Errors.push_back(detail.empty() ? message : message + "\n" + detail);
        if (Watched != nullptr) {
            // Copied during the call: once LoadFont or LoadSheet has returned, the name and the
            // ramp have been reset, and the order could no longer be seen.
            InFileNameAtError.push_back(Watched->State.InFileName);
            Level1AtError.push_back(Watched->Ramp.LevelColors[1]);
        }
    }
    void ShowFontInfo(const std::array<std::string, 4>& panels) override { Infos.push_back(panels); }
    void ShowNote(const std::string& note) override { Notes.push_back(note); }

    std::vector<std::string> Notes;
};

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before StartUp, so that an error shown while starting would be recorded with its
        // snapshot too.
        notices_.Watched = &converter_;
        converter_.StartUp();
    }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    // MaxHeight is 12 although the tallest glyph has only 5 rows. The difference lets the sheet
    // test tell a stored height from a measured one.
    static FontModel SmallFont() {
        FontModel font;
        font.MaxHeight = 12;
        font.HorzGap = 1;
        font.VertGap = 2;
        font.SpaceWidth = 5;
        font.Headers['A'].Resize(3, 4);
        for (int r = 0; r < 4; ++r) {
            for (int k = 0; k < 3; ++k) {
                // Runs through all ten levels: the rows are 0 1 2, 3 4 5, 6 7 8 and 9 0 1.
                font.Headers['A'].Glyph[r][k] = static_cast<Level>((r * 3 + k) % 10);
            }
        }
        font.Headers['i'].Resize(1, 5);
        font.Headers['i'].Glyph[2][0] = 9;
        return font;
    }

    fs::path WriteFontFile(const std::string& name, const FontModel& font) const {
        const fs::path path = Path(name);
        WriteBytes(path, WriteAaf(font));
        return path;
    }

    // Uses a ramp of its own, so the converter's colours change only when it loads the sheet.
    fs::path WriteSheetFile(const std::string& name, const FontModel& font, TColor low, TColor high) const {
        LevelRamp ramp;
        ramp.LowColor = low;
        ramp.HighColor = high;
        // Must come after the two end colours are set and before DrawSheet, which is handed the
        // finished ramp.
        MakeLevelColors(ramp);
        SheetImage image;
        DrawSheet(font, ramp, image);
        const fs::path path = Path(name);
        WriteBytes(path, EncodeSheet(image));
        return path;
    }

    test::TempDir dir_;
    RecordingNotices notices_;
    // Declared after notices_, since members are built in order of declaration and the converter
    // is given a reference to it.
    Converter converter_{notices_};
};

TEST_F(ConverterTest, StartUpHasNothingChosenAndTheGreenRamp) {
    EXPECT_EQ(converter_.State.InFileName, NotSelected);
    EXPECT_EQ(converter_.State.OutFileName, NotSelected);
    EXPECT_FALSE(converter_.State.FontToSheet);
    // Level 1 of 9 has a green of 0x1C = 28, which is 255 / 9 = 28.3 without its fraction; level 9
    // has the full 255.
    EXPECT_EQ(converter_.Ramp.LevelColors[1], 0x001C00u);
    EXPECT_EQ(converter_.Ramp.LevelColors[9], 0x00FF00u);
    EXPECT_EQ(NotSelected.size(), 35u);
}

TEST_F(ConverterTest, LoadedFontShowsItsMetricsAndIsLeftReadOnly) {
    const fs::path path = WriteFontFile("font.aaf", SmallFont());
    // LoadFont takes no argument: the path in State is its input, and on failure that same field
    // is reset.
    converter_.State.InFileName = path.string();
    converter_.LoadFont();

    EXPECT_TRUE(notices_.Errors.empty());
    ASSERT_EQ(notices_.Infos.size(), 1u);
    const std::array<std::string, 4> expected{"Max. Height 12", "Horizontal Gap 1", "Vertical Gap 2", "Space Width 5"};
    EXPECT_EQ(notices_.Infos[0], expected);
    EXPECT_EQ(converter_.State.InFileName, path.string());
    // Loading has an effect on disk: a font that was read successfully is left write-protected.
    EXPECT_TRUE(IsReadOnly(path));
    EXPECT_EQ(converter_.Font.Headers['A'].Width, 3);
}

TEST_F(ConverterTest, RefusedFontKeepsThePreviousOneAndTheFileAsItWas) {
    const fs::path good = WriteFontFile("good.aaf", SmallFont());
    converter_.State.InFileName = good.string();
    converter_.LoadFont();

    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string message;  // and the line that says why, if any
    };
    // One byte short of a whole font. The size announced in the expected message is therefore the
    // cut size plus one, and all but 2060 bytes of that are pixels.
    std::vector<std::uint8_t> cut = WriteAaf(SmallFont());
    cut.resize(cut.size() - 1);
    const std::vector<Case> cases{
        {"lower.aaf", {'a', 'a', 'f', 'f', 0, 0, 0, 0}, NotAFontMessage},
        {"short.aaf", {'A', 'A'}, NotAFontMessage},
        {"cut.aaf", cut,
         DamagedFontMessage + "\nThe file ends at byte " + std::to_string(cut.size()) + "; its descriptors announce " +
             std::to_string(cut.size() + 1) + " bytes (" + std::to_string(cut.size() + 1 - 2060) + " of pixels)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = Path(c.name);
        WriteBytes(path, c.bytes);
        // Readable by all and writable by none, so a load that changed the permissions and then
        // failed without restoring them would be noticed.
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Cleared for each case so that index 0 belongs to it. Infos is kept on purpose: it must
        // still hold only the entry from the good font.
        notices_.Errors.clear();
        notices_.InFileNameAtError.clear();
        converter_.State.InFileName = path.string();
        converter_.LoadFont();

        ASSERT_EQ(notices_.Errors.size(), 1u);
        EXPECT_EQ(notices_.Errors[0], c.message);
        EXPECT_EQ(notices_.InFileNameAtError[0], path.string()) << "the box comes before the reset";
        EXPECT_EQ(converter_.State.InFileName, NotSelected);
        // A failed read changes nothing, the file's permissions included.
        EXPECT_EQ(fs::status(path).permissions(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // 12 and 3 come from the font loaded first, so a refused file has not partly overwritten
        // it.
        EXPECT_EQ(converter_.Font.MaxHeight, 12);
        EXPECT_EQ(converter_.Font.Headers['A'].Width, 3);
        EXPECT_EQ(notices_.Infos.size(), 1u) << "the status bar keeps the previous font";
    }
}

TEST_F(ConverterTest, MissingInputIsNotAFontAndFolderIsRefusedToo) {
    // A folder named like a font, that nobody may write: it is never touched.
    const fs::path folder = Path("folder.aaf");
    // The name ends in aaf, so nothing but the attempt to read it can show that it is no font.
    fs::create_directory(folder);
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder, readOnly);
    // Windows keeps no such bits on a folder: what matters is that they do not change.
    const fs::perms before = fs::status(folder).permissions();
    // Three ways to have no file to read: a path that does not exist, an ordinary folder and a
    // write-protected one.
    for (const fs::path& path : {Path("missing.aaf"), dir_.Path(), folder}) {
        notices_.Errors.clear();
        converter_.State.InFileName = path.string();
        converter_.LoadFont();
        ASSERT_EQ(notices_.Errors.size(), 1u);
        EXPECT_EQ(converter_.State.InFileName, NotSelected);
    }
    // Trying to load a missing file must not create it.
    EXPECT_FALSE(fs::exists(Path("missing.aaf")));
    EXPECT_EQ(fs::status(folder).permissions(), before);
    // Gives the owner full rights again, so that write protection does not hinder removing the
    // folder.
    fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(ConverterTest, SavedFontIsReadOnlyAndCanBeSavedAgain) {
    converter_.Font = SmallFont();
    const fs::path out = Path("out.aaf");
    converter_.State.OutFileName = out.string();
    ASSERT_TRUE(converter_.SaveFont());
    EXPECT_TRUE(IsReadOnly(out));
    // The second save meets the read-only file left by the first. The changed width makes the new
    // bytes differ, so the old content could not pass for them.
    converter_.Font.SpaceWidth = 7;
    ASSERT_TRUE(converter_.SaveFont());
    EXPECT_TRUE(IsReadOnly(out));
    EXPECT_EQ(ReadBytes(out), WriteAaf(converter_.Font));
    EXPECT_TRUE(notices_.Errors.empty());
}

TEST_F(ConverterTest, FailedWriteReportsThePathAndKeepsTheOldOutput) {
    converter_.Font = SmallFont();
    const fs::path existing = Path("existing.aaf");
    // A bystander that no save below names. Its three bytes must come through both failures
    // unchanged.
    WriteBytes(existing, {1, 2, 3});
    fs::create_directories(Path("folder.bmp"));

    struct Case {
        fs::path out;
        bool sheet;
    };
    // Two causes of failure, one for each kind of output: the parent folder does not exist, or a
    // folder already has the output's name.
    for (const Case& c : {Case{Path("no-such-folder") / "out.aaf", false}, Case{Path("folder.bmp"), true}}) {
        SCOPED_TRACE(c.out.string());
        notices_.Errors.clear();
        converter_.State.OutFileName = c.out.string();
        EXPECT_FALSE(c.sheet ? converter_.SaveSheet() : converter_.SaveFont());
        ASSERT_EQ(notices_.Errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the message and a line break.
        EXPECT_EQ(notices_.Errors[0].rfind(CannotWriteMessage + "\n", 0), 0u) << notices_.Errors[0];
        EXPECT_NE(notices_.Errors[0].find(c.out.string()), std::string::npos) << notices_.Errors[0];
    }
    EXPECT_TRUE(fs::is_directory(Path("folder.bmp")));
    // The two entries counted below are existing.aaf and folder.bmp; a leftover temporary file or
    // a newly made parent folder would make three.
    EXPECT_EQ(ReadBytes(existing), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

TEST_F(ConverterTest, FontThatDoesNotFitASheetWritesNothing) {
    converter_.Font = SmallFont();
    // One pixel wider than a cell's 30, while the height of 12 would fit. Code 65 is 'A', the
    // glyph that SmallFont already has.
    converter_.Font.Headers[65].Resize(31, 12);
    converter_.State.OutFileName = Path("out.bmp").string();
    EXPECT_FALSE(converter_.SaveSheet());
    ASSERT_EQ(notices_.Errors.size(), 1u);
    EXPECT_EQ(notices_.Errors[0], DoesNotFitMessage + "\nCharacter 65 is 31 x 12; a cell holds 30 x 30.");
    // A refused font must not leave an empty or half-written sheet behind.
    EXPECT_FALSE(fs::exists(Path("out.bmp")));
}

TEST_F(ConverterTest, SheetRoundTripCarriesGlyphsMetricsAndColours) {
    const fs::path sheet = WriteSheetFile("sheet.bmp", SmallFont(), 0xFFFFFF, 0x000080);
    converter_.State.InFileName = sheet.string();
    converter_.LoadSheet();
    ASSERT_TRUE(notices_.Errors.empty());
    // The font said 12, but after the sheet it is 5, the height of 'i'. The gaps and the space
    // width do come back unchanged.
    EXPECT_EQ(notices_.Infos.back()[0], "Max. Height 5") << "the largest height on the sheet";
    EXPECT_EQ(notices_.Infos.back()[3], "Space Width 5");
    EXPECT_EQ(converter_.Ramp.LevelColors[0], 0xFFFFFFu) << "the sheet's own colours";
    // Unlike LoadFont, LoadSheet does not write-protect what it has read.
    EXPECT_FALSE(IsReadOnly(sheet)) << "a sheet's attributes are left alone";

    converter_.State.OutFileName = Path("back.aaf").string();
    ASSERT_TRUE(converter_.SaveFont());
    FontModel back;
    // Reads the saved file into a separate model, so the comparison tests the bytes on disk and
    // not what the converter holds in memory.
    ASSERT_TRUE(ReadAaf(ReadBytes(Path("back.aaf")), back).Ok());
    FontModel expected = SmallFont();
    EXPECT_EQ(back.Headers['A'].Glyph, expected.Headers['A'].Glyph);
    EXPECT_EQ(back.Headers['i'].Glyph, expected.Headers['i'].Glyph);
    EXPECT_EQ(back.HorzGap, 1);
    EXPECT_EQ(back.VertGap, 2);

    // The sheet's colours stay in force for the next sheet, also after a font is loaded.
    converter_.State.InFileName = WriteFontFile("font.aaf", SmallFont()).string();
    converter_.LoadFont();
    converter_.State.OutFileName = Path("again.bmp").string();
    ASSERT_TRUE(converter_.SaveSheet());
    const std::vector<std::uint8_t> again = ReadBytes(Path("again.bmp"));
    // 14 bytes of file header and 40 of image header put the palette at byte 54; its first entry
    // of four bytes ends at 58.
    ASSERT_GE(again.size(), 58u);
    // The first palette entry is white, the low colour of the sheet loaded earlier, and not the
    // start of the green ramp.
    EXPECT_EQ(again[54], 0xFF);
    EXPECT_EQ(again[55], 0xFF);
    EXPECT_EQ(again[56], 0xFF);
}

TEST_F(ConverterTest, RefusedSheetShowsTheBoxThenRecomputesTheRamp) {
    // A sheet with white level colours but no frame in cell 0: refused after its palette was taken.
    FontModel font = SmallFont();
    const fs::path sheet = WriteSheetFile("noframe.bmp", font, 0xFFFFFF, 0xFFFFFF);
    std::vector<std::uint8_t> bytes = ReadBytes(sheet);
    // Cell 0's glyph bottom row is y = 30; clear its x = 0..31 at file row 479 - 30.
    const std::size_t row = 102 + static_cast<std::size_t>(479 - 30) * 320;
    // A byte holds two pixels of four bits, so 16 bytes are the 32 pixels of the cell's width.
    for (std::size_t n = 0; n < 16; ++n) {
        bytes[row + n] = 0;
    }
    WriteBytes(sheet, bytes);

    converter_.State.InFileName = sheet.string();
    converter_.LoadSheet();
    ASSERT_EQ(notices_.Errors.size(), 1u);
    EXPECT_EQ(notices_.Errors[0], InvalidSheetMessage +
                                      "\nCharacter 0 has no frame: its cell (column 0, row 0, pixels 0,0 to 31,31) "
                                      "needs a pixel of the frame colour on the glyph's bottom row and on its "
                                      "rightmost column.");
    EXPECT_EQ(notices_.InFileNameAtError[0], sheet.string());
    // Not the green 0x001C00 of the start: the palette was already taken over when the error
    // appeared. The checks that follow show the name and the ramp put back afterwards.
    EXPECT_EQ(notices_.Level1AtError[0], 0xFEFEFEu) << "the sheet's colours until the box is closed";
    EXPECT_EQ(converter_.State.InFileName, NotSelected);
    EXPECT_EQ(converter_.Ramp.LevelColors[1], 0x001C00u);
    // No font was accepted, so the status bar is not written to at all.
    EXPECT_TRUE(notices_.Infos.empty());
}

TEST_F(ConverterTest, UnreadableSheetIsAnInvalidSheet) {
    // A missing file and a folder fail before any pixel is seen, yet they give the same message as
    // a malformed sheet, followed by the path and the cause.
    for (const fs::path& path : {Path("missing.bmp"), dir_.Path()}) {
        notices_.Errors.clear();
        converter_.State.InFileName = path.string();
        converter_.LoadSheet();
        ASSERT_EQ(notices_.Errors.size(), 1u);
        // The system's reason for the file, as for a font that fails to read.
        EXPECT_EQ(notices_.Errors[0].rfind(InvalidSheetMessage + "\n" + path.string() + ": ", 0), 0u)
            << notices_.Errors[0];
        EXPECT_EQ(converter_.State.InFileName, NotSelected);
    }
}

TEST(InputTypeTest, LastThreeCharactersDecideInAnyCase) {
    struct Row {
        const char* name;
        InputType type;
    };
    // No dot is needed, so "/x/fontaaf" counts as a font, while in "/x/s.aaf.txt" only the final
    // txt matters. Names of fewer than three characters, the empty one included, must give Unknown
    // and not be read before their start.
    const Row rows[] = {
        {"/x/font.aaf", InputType::Font}, {"/x/FONT.AAF", InputType::Font}, {"/x/fontaaf", InputType::Font},
        {"aaf", InputType::Font},         {"/x/s.BmP", InputType::Sheet},   {"/x/s.jpg", InputType::Unknown},
        {"af", InputType::Unknown},       {"", InputType::Unknown},         {"/x/s.aaf.txt", InputType::Unknown},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(InputTypeOf(row.name), row.type) << row.name;
    }
}

TEST(FontInfoTest, PanelsInStatusBarOrderWithUnsignedValues) {
    FontModel font;
    // The largest 16-bit value: treated as a signed 16-bit number it would be shown as -1.
    font.MaxHeight = 65535;
    font.HorzGap = 0;
    font.VertGap = 2;
    font.SpaceWidth = 40;
    const std::array<std::string, 4> expected{"Max. Height 65535", "Horizontal Gap 0", "Vertical Gap 2",
                                              "Space Width 40"};
    EXPECT_EQ(FontInfoTexts(font), expected);
}

}  // namespace
}  // namespace vorlith
