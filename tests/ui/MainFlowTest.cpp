/*
 * User actions are played into a MainFlow, and the tests check the flow's own state, what the fake
 * view was told to show, and the files in a temporary folder. Answers to dialogs are queued before
 * the action that opens them, and the dialogs' settings and the error boxes are recorded. The
 * usual order is input, output, Go!, because the type of the input decides what the output dialog
 * offers and a new input clears the output chosen before. Later tests add edits, where the undo
 * history decides whether the font counts as changed and whether the user is asked before it is
 * dropped.
 */
#include "ui/MainFlow.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "edit/GlyphEdit.h"
#include "font/AafFile.h"
#include "platform/ReadOnly.h"
#include "sheet/SheetReader.h"
#include "sheet/SheetWriter.h"
#include "support/ResavedForms.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

// The window's flow driven through a view and a host that stand in for any toolkit: what the
// user clicks goes to the flow, what the window would show is recorded.

namespace vorlith::test {
namespace {

namespace fs = std::filesystem;

// The three buttons as one comparable value, so a check meant for one of them covers the other two
// as well. The defaults are the state before an input is chosen.
struct ButtonStates {
    bool Open = true;
    bool Save = false;
    bool Go = false;

    bool operator==(const ButtonStates&) const = default;
};

void PrintTo(const ButtonStates& s, std::ostream* out) {
    *out << "{Open " << s.Open << ", Save " << s.Save << ", Go " << s.Go << "}";
}

class FakeView : public MainView {
public:
    // As the window is created: "Input file" enabled, the two others not, "Go!".
    ButtonStates Buttons;
    std::string GoCaption = "Go!";
    std::string OpenCaption, OpenHint, SaveCaption, SaveHint;
    std::array<std::string, 4> Panels;
    int StripRepaints = 0;
    int PropertiesRuns = 0;
    std::vector<FontProperties> PropertiesShown;
    // What the user does in the properties dialog: changes the fields and answers OK (true).
    std::deque<std::function<bool(FontProperties&)>> PropertiesAnswers;

    void SetButtonEnabled(MainButton button, bool enabled) override {
        (button == MainButton::OpenB   ? Buttons.Open
         : button == MainButton::SaveB ? Buttons.Save
                                       : Buttons.Go) = enabled;
    }
    void SetGoCaption(const std::string& caption) override { GoCaption = caption; }
    void ShowPath(PathLabel label, const std::string& caption, const std::string& hint) override {
        (label == PathLabel::OpenLabel ? OpenCaption : SaveCaption) = caption;
        (label == PathLabel::OpenLabel ? OpenHint : SaveHint) = hint;
    }
    void ShowPanels(const std::array<std::string, 4>& panels) override { Panels = panels; }
    void RepaintStrip() override { ++StripRepaints; }
    bool Changed = false;
    void ShowChanged(bool changed) override { Changed = changed; }
    bool RunFontProperties(FontProperties& values) override {
        ++PropertiesRuns;
        PropertiesShown.push_back(values);
        // A dialog that the test did not expect counts as a failure. The false stands for Cancel,
        // so the flow can still run to its end.
        if (PropertiesAnswers.empty()) {
            ADD_FAILURE() << "the properties dialog opened without an answer";
            return false;
        }
        // Moved out before the pop, which destroys the front entry. The answer works on the very
        // values the flow passed in, so what it sets reaches the flow.
        auto answer = std::move(PropertiesAnswers.front());
        PropertiesAnswers.pop_front();
        return answer(values);
    }
};

struct Shown {
    std::string Message;
    std::string Detail;
    ButtonStates Buttons;
};

// Adds to the scripted answers a snapshot of the buttons at the moment a box opens, since the flow
// may set them again once the box is closed. The view has to be built before the host, which keeps
// a reference to it.
class FakeHost : public ScriptedDialogs<DialogHost, Shown> {
public:
    explicit FakeHost(const FakeView& view) : view_(view) {}

    // Each box keeps the buttons' states as it was shown.
    void ShowErrorBox(const std::string& message, const std::string& detail) override {
        Errors.push_back({message, detail, view_.Buttons});
    }
    void ShowNoteBox(const std::string& message, const std::string& detail) override {
        Notes.push_back({message, detail, view_.Buttons});
    }
    // Checks the wording here for all tests in which the question comes up, then leaves the answer
    // to the queue.
    ChangesAnswer AskAboutChanges(const std::string& message, const std::string& detail) override {
        EXPECT_EQ(message, UnwrittenMessage);
        EXPECT_EQ(detail, UnwrittenDetail);
        return ScriptedDialogs::AskAboutChanges(message, detail);
    }

private:
    const FakeView& view_;
};

// A font small enough to check by hand. 'A' runs through the levels row by row: 0 1 2, 3 4 5, 6 7
// 8, then 9 0 1, as (3 * 3 + 1) % 10 is 0, so all ten levels occur. The taller glyph, 'i' with 5
// rows, matches Max. Height. The two gaps and the space width differ from one another, so a mix-up
// among them would show.
FontModel SmallFont() {
    FontModel font;
    font.MaxHeight = 5;
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = 5;
    font.Headers['A'].Resize(3, 4);
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 3; ++k) {
            font.Headers['A'].Glyph[r][k] = static_cast<Level>((r * 3 + k) % 10);
        }
    }
    font.Headers['i'].Resize(1, 5);
    font.Headers['i'].Glyph[2][0] = 9;
    return font;
}

const std::array<std::string, 4> SmallPanels{"Max. Height 5", "Horizontal Gap 1", "Vertical Gap 2", "Space Width 5"};

// The members are public because the functions in the rows of RefusedOutput get the fixture from
// outside and call its helpers. FormCreate runs before any click, as the creation of the window
// would.
class MainFlowTest : public testing::Test {
public:
    MainFlowTest() { flow.FormCreate(); }

    std::string File(const std::string& name) const { return (dir / name).string(); }
    std::string WriteFont(const std::string& name, const FontModel& font = SmallFont()) const {
        WriteBytes(dir / name, WriteAaf(font));
        return File(name);
    }
    std::string WriteSheet(const std::string& name, const FontModel& font = SmallFont()) const {
        LevelRamp ramp;
        MakeLevelColors(ramp);
        SheetImage image;
        DrawSheet(font, ramp, image);
        WriteBytes(dir / name, EncodeSheet(image));
        return File(name);
    }

    // The answer is queued before the click, because the dialog runs inside it. An empty optional
    // is a cancelled dialog.
    void ChooseInput(const std::optional<std::string>& answer) {
        host.OpenAnswers.push_back(answer);
        flow.OpenBClick();
    }
    void ChooseOutput(const std::optional<std::string>& answer) {
        host.SaveAnswers.push_back(answer);
        flow.SaveBClick();
    }
    const ConversionState& State() const { return flow.Engine().State; }

    TempDir dir;
    FakeView view;
    FakeHost host{view};
    MainFlow flow{view, host};
};

TEST_F(MainFlowTest, StartsWithNothingChosen) {
    EXPECT_EQ(view.OpenCaption, NotSelected);
    EXPECT_EQ(view.OpenHint, NotSelected);
    EXPECT_EQ(view.SaveCaption, NotSelected);
    EXPECT_EQ(view.SaveHint, NotSelected);
    EXPECT_EQ(State().InFileName, NotSelected);
    EXPECT_EQ(State().OutFileName, NotSelected);
    EXPECT_FALSE(State().FontToSheet);
    // Level 1 is a ninth of the way from black to full green: 255 / 9 is 28 and a bit, stored as
    // 0x1C.
    EXPECT_EQ(flow.Engine().Ramp.LevelColors[1], 0x001C00u);
    EXPECT_EQ(flow.Engine().Ramp.LevelColors[9], 0x00FF00u);
}

TEST_F(MainFlowTest, FontToSheetAndBackThroughTheDialogs) {
    const std::string font = WriteFont("font.aaf");
    const std::string sheet = File("sheet.bmp");
    const std::string back = File("back.aaf");

    ChooseInput(font);
    ASSERT_EQ(host.OpenRuns.size(), 1u);
    EXPECT_EQ(host.OpenRuns[0].Filter, "Input file (*.aaf,*.bmp)|*.AAF;*.BMP");
    EXPECT_EQ(host.OpenRuns[0].Title, "Select input file (bitmap or font)");
    EXPECT_EQ(host.OpenRuns[0].FileName, "");
    EXPECT_TRUE(State().FontToSheet);
    EXPECT_EQ(State().InFileName, font);
    EXPECT_EQ(view.OpenHint, font);
    EXPECT_EQ(view.Panels, SmallPanels);
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, false}));

    ChooseOutput(sheet);
    ASSERT_EQ(host.SaveRuns.size(), 1u);
    EXPECT_EQ(host.SaveRuns[0].DefaultExt, "bmp");
    EXPECT_EQ(host.SaveRuns[0].Filter, "Bitmap file (*.bmp)|*.BMP");
    EXPECT_EQ(host.SaveRuns[0].Title, "Select output bitmap file");
    EXPECT_EQ(view.SaveHint, sheet);
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, true}));

    flow.GoBClick();
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(fs::file_size(sheet), 153702u);
    EXPECT_EQ(view.GoCaption, "Ok!");
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, true}));

    // The sheet just written becomes the input, so the way back starts from the flow's own output.
    // The direction turns round, and the output chosen for the first direction no longer fits: it
    // is cleared, and Go! stays off until another is chosen.
    ChooseInput(sheet);
    EXPECT_EQ(host.OpenRuns[1].FileName, font) << "the name last chosen is offered again";
    EXPECT_FALSE(State().FontToSheet);
    EXPECT_EQ(State().OutFileName, NotSelected);
    EXPECT_EQ(view.SaveCaption, NotSelected);
    EXPECT_EQ(view.GoCaption, "Go!");
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, false}));

    ChooseOutput(back);
    EXPECT_EQ(host.SaveRuns[1].DefaultExt, "aaf");
    EXPECT_EQ(host.SaveRuns[1].Filter, "Vorlith font file (*.aaf)|*.AAF");
    EXPECT_EQ(host.SaveRuns[1].Title, "Select output font file");
    EXPECT_EQ(host.SaveRuns[1].FileName, File("sheet.aaf")) << "the input's name, never the last sheet's";
    flow.GoBClick();
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(view.GoCaption, "Ok!");
    EXPECT_EQ(ReadBytes(back), ReadBytes(font));
    EXPECT_TRUE(IsReadOnly(back));
}

// The first input dialog opens where the program started; the output dialog beside the input,
// offering its name with the other extension, whatever was chosen before.
TEST_F(MainFlowTest, DialogsStartWhereTheFilesAre) {
    host.OpenAnswers.push_back(std::nullopt);
    flow.OpenBClick();
    EXPECT_EQ(host.OpenRuns[0].InitialDir, fs::current_path().string());

    fs::create_directories(dir / "mods ü");
    // A folder name with a space and a letter outside ASCII, and an extension in capitals, have to
    // come through when the name for the output is made.
    const std::string font = WriteFont("mods ü/title.AAF");
    ChooseInput(font);
    ChooseOutput(File("elsewhere.bmp"));
    EXPECT_EQ(host.SaveRuns[0].FileName, File("mods ü/title.bmp"));
    // The dialog is run again and cancelled just to read the name it offers, now the chosen output
    // instead of the one made from the input.
    ChooseOutput(std::nullopt);
    EXPECT_EQ(host.SaveRuns[1].FileName, File("elsewhere.bmp")) << "the output chosen for this input";

    const std::string sheet = WriteSheet("mods ü/title.bmp");
    ChooseInput(sheet);
    ChooseOutput(std::nullopt);
    EXPECT_EQ(host.SaveRuns[2].FileName, File("mods ü/title.aaf"));
    EXPECT_EQ(host.SaveRuns[2].DefaultExt, "aaf");
}

TEST_F(MainFlowTest, CancelledDialogsChangeOnlyTheCaptionTheyShould) {
    ChooseInput(WriteFont("font.aaf"));
    ChooseOutput(File("out.bmp"));
    flow.GoBClick();
    ASSERT_EQ(view.GoCaption, "Ok!");

    ChooseOutput(std::nullopt);
    EXPECT_EQ(view.GoCaption, "Ok!") << "a cancelled save dialog leaves Ok!";
    EXPECT_EQ(State().OutFileName, File("out.bmp"));

    ChooseInput(std::nullopt);
    EXPECT_EQ(view.GoCaption, "Go!") << "a cancelled open dialog turns Ok! back";
    EXPECT_EQ(State().InFileName, File("font.aaf"));
    EXPECT_EQ(State().OutFileName, File("out.bmp"));
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, true}));
}

TEST_F(MainFlowTest, AWrongTypeKeepsTheInputButClearsTheOutput) {
    ChooseInput(WriteFont("font.aaf"));
    ChooseOutput(File("out.bmp"));
    const FileDialogSetup saveSetup = flow.SaveDialog;

    // No such file is written here, so the name alone leads to the refusal. The output is cleared
    // all the same, which turns Go! off, while the font loaded earlier stays in place.
    ChooseInput(File("picture.jpg"));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Wrong type of file!");
    EXPECT_EQ(State().InFileName, File("font.aaf"));
    EXPECT_TRUE(State().FontToSheet);
    EXPECT_EQ(State().OutFileName, NotSelected);
    EXPECT_EQ(view.OpenHint, File("font.aaf"));
    EXPECT_EQ(view.SaveCaption, NotSelected);
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, false}));
    EXPECT_EQ(flow.SaveDialog.Title, saveSetup.Title);
}

TEST_F(MainFlowTest, ARefusedInputLeavesNothingChosenAndTheLastPanels) {
    ChooseInput(WriteFont("font.aaf"));
    // The extension is right, so this file is refused for its contents. By then the old input has
    // been given up, unlike after a wrong extension, and with no input the output button goes off
    // too.
    WriteBytes(dir / "not.aaf", Text("AAFX and more"));

    ChooseInput(File("not.aaf"));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Not a Vorlith Font File!");
    EXPECT_EQ(State().InFileName, NotSelected);
    EXPECT_TRUE(State().FontToSheet);
    EXPECT_EQ(view.OpenCaption, NotSelected);
    EXPECT_EQ(view.Buttons, (ButtonStates{true, false, false}));
    EXPECT_EQ(view.Panels, SmallPanels);
    EXPECT_EQ(flow.SaveDialog.DefaultExt, "bmp") << "set up for the type even when refused";
}

TEST_F(MainFlowTest, AFileFromTheDesktopIsTakenAsIfChosenInTheDialog) {
    ChooseInput(WriteFont("font.aaf"));
    ChooseOutput(File("out.bmp"));
    flow.GoBClick();

    // The extension in capitals still counts as a sheet. Apart from the dialog the steps are the
    // same as for a chosen file: output cleared, caption back to Go!, output dialog set up for a
    // font.
    const std::string sheet = WriteSheet("dropped.BMP");
    flow.OpenFile(sheet);
    EXPECT_TRUE(host.OpenRuns.size() == 1u) << "no dialog runs";
    EXPECT_EQ(State().InFileName, sheet);
    EXPECT_FALSE(State().FontToSheet);
    EXPECT_EQ(view.OpenHint, sheet);
    EXPECT_EQ(State().OutFileName, NotSelected);
    EXPECT_EQ(view.GoCaption, "Go!");
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, false}));
    EXPECT_EQ(flow.SaveDialog.DefaultExt, "aaf");

    flow.OpenFile(File("notes.txt"));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Wrong type of file!");
    EXPECT_EQ(State().InFileName, sheet);
}

// Outputs that "Go!" must not write: each is refused in the error box before anything is
// written, and the buttons come back with "Go!" still showing.
struct RefusedOutputRow {
    // Becomes part of the test's name, where googletest takes letters, digits and underscores
    // only.
    const char* Name;
    // Functions rather than paths, because the rows are made before the test's fixture exists, and
    // with it the temporary folder.
    std::function<std::string(MainFlowTest&)> Input;  // loaded through the open dialog
    std::function<std::string(MainFlowTest&)> Output;
    std::string Message;
};

class RefusedOutput : public MainFlowTest, public testing::WithParamInterface<RefusedOutputRow> {};

TEST_P(RefusedOutput, IsRefusedBeforeAnythingIsWritten) {
    const RefusedOutputRow& row = GetParam();
    const std::string input = row.Input(*this);
    ChooseInput(input);
    ASSERT_EQ(State().InFileName, input);
    const std::string output = row.Output(*this);
    // Noted after both functions of the row have set up their files and before Go! runs. An output
    // that exists must keep its bytes, and one that does not must still be absent afterwards.
    const bool existed = fs::exists(output);
    const std::vector<std::uint8_t> before = existed ? ReadBytes(output) : std::vector<std::uint8_t>();
    const std::vector<std::uint8_t> inputBytes = ReadBytes(input);
    // Counts the entries directly in the folder, so a file left beside the output shows up
    // whatever its name is.
    const auto files = [this] { return std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()); };
    const auto filesBefore = files();
    ChooseOutput(output);

    flow.GoBClick();
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, row.Message);
    EXPECT_FALSE(host.Errors[0].Detail.empty());
    EXPECT_EQ(host.Errors[0].Buttons, (ButtonStates{false, false, false})) << "refused while Go! runs";
    EXPECT_EQ(view.GoCaption, "Go!");
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, true}));
    EXPECT_EQ(fs::exists(output), existed);
    if (existed) {
        EXPECT_EQ(ReadBytes(output), before);
    }
    EXPECT_EQ(ReadBytes(input), inputBytes);
    EXPECT_EQ(files(), filesBefore) << "no temporary file left";
}

// A font written over itself has the wrong extension for an output as well, yet the message
// expected is the one about the input file: that check comes first.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedOutput,
    testing::Values(
        RefusedOutputRow{"SheetOverItself", [](MainFlowTest& t) { return t.WriteSheet("kb.bmp"); },
                         [](MainFlowTest& t) { return t.File("kb.bmp"); }, "Output is the input file!"},
        RefusedOutputRow{"SheetOverItselfThroughAnotherFolder",
                         [](MainFlowTest& t) {
                             // The folder has to exist for sub/../kb.bmp to lead to the input on
                             // systems that follow each part of a path. The path reads differently
                             // from the input's, so a comparison of the two strings would not find
                             // them equal.
                             fs::create_directory(t.dir.Path() / "sub");
                             return t.WriteSheet("kb.bmp");
                         },
                         [](MainFlowTest& t) { return (t.dir.Path() / "sub" / ".." / "kb.bmp").string(); },
                         "Output is the input file!"},
        RefusedOutputRow{"FontOverItself", [](MainFlowTest& t) { return t.WriteFont("kb.aaf"); },
                         [](MainFlowTest& t) { return t.File("kb.aaf"); }, "Output is the input file!"},
        RefusedOutputRow{"SheetIntoABmpName", [](MainFlowTest& t) { return t.WriteSheet("kb.bmp"); },
                         [](MainFlowTest& t) { return t.File("new.bmp"); }, "Output file must end in .aaf!"},
        RefusedOutputRow{"FontIntoAnAafName", [](MainFlowTest& t) { return t.WriteFont("kb.aaf"); },
                         [](MainFlowTest& t) { return t.File("other.aaf"); }, "Output file must end in .bmp!"},
        RefusedOutputRow{"FontOverAnExistingFontName",
                         [](MainFlowTest& t) {
                             t.WriteFont("game.aaf");
                             return t.WriteFont("kb.aaf");
                         },
                         [](MainFlowTest& t) { return t.File("game.aaf"); }, "Output file must end in .bmp!"},
        RefusedOutputRow{"SheetIntoANameOfNoType", [](MainFlowTest& t) { return t.WriteSheet("kb.bmp"); },
                         [](MainFlowTest& t) { return t.File("kb.txt"); }, "Output file must end in .aaf!"}),
    [](const testing::TestParamInfo<RefusedOutputRow>& info) { return std::string(info.param.Name); });

// The sheet layer says what is wrong; the window adds what its user can do, which is not an
// option of the command line's alone (the window has none such).
TEST_F(MainFlowTest, AnOffColourIsRefusedWithTheWindowsOwnAdvice) {
    ResavedForm form;
    form.BitCount = 24;
    std::vector<std::uint8_t> bytes = ResavedSheetOf(SmallFont(), form);
    // A 24-bit bitmap has 54 bytes of headers here, then rows from the bottom up, with the bytes
    // of a pixel in the order blue, green, red. This is the red of the pixel at column 186, row
    // 120 from the top, which is row 359 from the bottom. A row takes 640 * 3 = 1920 bytes and
    // needs no padding, as 1920 is a multiple of 4. Flipping a bit changes the byte whatever it
    // held.
    bytes[54 + (479 - 120) * 640 * 3 + 186 * 3 + 2] ^= 0x40;  // in the cell of 'A'
    WriteBytes(dir / "off.bmp", bytes);
    ChooseInput(File("off.bmp"));

    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Not valid BMP for convert!");
    const std::string& detail = host.Errors[0].Detail;
    const std::string end = "in the cell of character 65 'A'. " + WindowSheetColoursAdvice;
    ASSERT_GT(detail.size(), end.size()) << detail;
    EXPECT_EQ(detail.substr(detail.size() - end.size()), end);
    EXPECT_EQ(State().InFileName, NotSelected);
}

TEST_F(MainFlowTest, ASheetThatLostItsMetricsIsWrittenOnlyOnceTheyAreSet) {
    // This sheet, saved again at 24 bits, keeps its glyphs but not its metrics. It is accepted as
    // input with a note, and the writing is held back until the metrics are set.
    ResavedForm form;
    form.BitCount = 24;
    WriteBytes(dir / "rgb.bmp", ResavedSheetOf(SmallFont(), form));
    ChooseInput(File("rgb.bmp"));
    ASSERT_EQ(host.Notes.size(), 1u);
    ChooseOutput(File("back.aaf"));

    flow.GoBClick();
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "The sheet's metrics were lost!");
    EXPECT_FALSE(fs::exists(File("back.aaf")));
    EXPECT_EQ(view.GoCaption, "Go!");

    // A cancelled dialog sets nothing.
    view.PropertiesAnswers.push_back([](FontProperties&) { return false; });
    flow.StatBarClick();
    flow.GoBClick();
    ASSERT_EQ(host.Errors.size(), 2u);
    EXPECT_FALSE(fs::exists(File("back.aaf")));

    view.PropertiesAnswers.push_back([](FontProperties& values) {
        // The space width and the two gaps of SmallFont. As the file written below equals the one
        // made from SmallFont, the glyphs and Max. Height must have come through without being set
        // here.
        values = {5, 1, 2};
        return true;
    });
    flow.StatBarClick();
    EXPECT_EQ(view.PropertiesShown.back().SpaceWidth, 1) << "space width 0 shows as 1";
    flow.GoBClick();
    EXPECT_EQ(host.Errors.size(), 2u);
    EXPECT_EQ(view.GoCaption, "Ok!");
    EXPECT_EQ(ReadBytes(File("back.aaf")), WriteAaf(SmallFont()));

    // The next sheet that lost its metrics needs them set again; a proper one does not.
    ChooseInput(File("rgb.bmp"));
    ChooseOutput(File("again.aaf"));
    flow.GoBClick();
    EXPECT_EQ(host.Errors.size(), 3u);
    ChooseInput(WriteSheet("proper.bmp"));
    ChooseOutput(File("proper.aaf"));
    flow.GoBClick();
    EXPECT_EQ(host.Errors.size(), 3u);
    EXPECT_EQ(view.GoCaption, "Ok!");
}

TEST_F(MainFlowTest, MetricsASheetLostAreToSetAgainWhenTheirSettingIsUndone) {
    ResavedForm form;
    form.BitCount = 24;
    WriteBytes(dir / "rgb.bmp", ResavedSheetOf(SmallFont(), form));
    ChooseInput(File("rgb.bmp"));
    ChooseOutput(File("back.aaf"));
    view.PropertiesAnswers.push_back([](FontProperties& values) {
        values = {5, 1, 2};
        return true;
    });
    flow.StatBarClick();
    // Undo takes back the numbers and also the fact that they were set, so Go! refuses as if the
    // dialog had not been answered. Redo brings both back.
    flow.UndoClick();
    flow.GoBClick();
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "The sheet's metrics were lost!");
    EXPECT_FALSE(fs::exists(File("back.aaf")));
    flow.RedoClick();
    flow.GoBClick();
    EXPECT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(ReadBytes(File("back.aaf")), WriteAaf(SmallFont()));
}

TEST_F(MainFlowTest, ACannotWriteKeepsGoAndTheButtons) {
    ChooseInput(WriteFont("font.aaf"));
    // The name passes the checks on outputs, and the write itself fails for lack of the folder.
    // The buttons are enabled again, so the user can choose another place.
    ChooseOutput((dir.Path() / "missing" / "out.bmp").string());
    flow.GoBClick();
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Cannot write the output file!");
    EXPECT_EQ(view.GoCaption, "Go!");
    EXPECT_EQ(view.Buttons, (ButtonStates{true, true, true}));
}

struct ReleaseRow {
    MouseButton Button;
    int X, Y;
    bool Picks;
};

class StripRelease : public MainFlowTest, public testing::WithParamInterface<ReleaseRow> {};

TEST_P(StripRelease, PicksTheEndOfItsButtonInsideTheHitArea) {
    const ReleaseRow& row = GetParam();
    ChooseInput(WriteFont("font.aaf"));
    const int repaints = view.StripRepaints;
    host.ColorAnswers.push_back(0xFFFFFF);
    flow.FormMouseUp(row.Button, row.X, row.Y);
    const LevelRamp& ramp = flow.Engine().Ramp;
    if (!row.Picks) {
        EXPECT_TRUE(host.ColorRuns.empty());
        EXPECT_EQ(ramp.LowColor, 0x000000u);
        EXPECT_EQ(ramp.HighColor, 0x00FF00u);
        return;
    }
    ASSERT_EQ(host.ColorRuns.size(), 1u);
    EXPECT_EQ(host.ColorRuns[0], 0x000000u) << "the first dialog opens on black";
    // The left button sets the high end of the ramp and the right one the low end. The other end
    // must keep its colour.
    EXPECT_EQ(row.Button == MouseButton::Left ? ramp.HighColor : ramp.LowColor, 0xFFFFFFu);
    EXPECT_EQ(row.Button == MouseButton::Left ? ramp.LowColor : ramp.HighColor,
              row.Button == MouseButton::Left ? 0x000000u : 0x00FF00u);
    EXPECT_EQ(view.StripRepaints, repaints + 1);
}

// The area reaches from (11, 72) to (245, 121), both included. Two rows hit those corners, and
// four lie one pixel outside, one on each side: x 10, y 71, x 246 and y 122. The middle button
// picks nothing even inside.
INSTANTIATE_TEST_SUITE_P(
    Rows, StripRelease,
    testing::Values(ReleaseRow{MouseButton::Left, 11, 72, true}, ReleaseRow{MouseButton::Left, 245, 121, true},
                    ReleaseRow{MouseButton::Right, 100, 90, true}, ReleaseRow{MouseButton::Left, 10, 72, false},
                    ReleaseRow{MouseButton::Left, 11, 71, false}, ReleaseRow{MouseButton::Left, 246, 121, false},
                    ReleaseRow{MouseButton::Right, 245, 122, false}, ReleaseRow{MouseButton::Middle, 100, 90, false}));

TEST_F(MainFlowTest, ColourPicksGoByTheLastAcceptedColourAndOnlyForAFont) {
    // The click below opens no dialog, so this answer stays queued and is taken by the first click
    // after the font is loaded.
    host.ColorAnswers.push_back(0x0000FF);
    flow.FormMouseUp(MouseButton::Left, 100, 90);
    EXPECT_TRUE(host.ColorRuns.empty()) << "nothing chosen yet";

    ChooseInput(WriteFont("font.aaf"));
    flow.FormMouseUp(MouseButton::Left, 100, 90);
    EXPECT_EQ(flow.Engine().Ramp.HighColor, 0x0000FFu);
    host.ColorAnswers.push_back(std::nullopt);
    flow.FormMouseUp(MouseButton::Right, 100, 90);
    ASSERT_EQ(host.ColorRuns.size(), 2u);
    EXPECT_EQ(host.ColorRuns[1], 0x0000FFu) << "opens on the colour last accepted";
    EXPECT_EQ(flow.Engine().Ramp.LowColor, 0x000000u) << "cancel changes nothing";

    // The strip's keys pick as its buttons do.
    host.ColorAnswers.push_back(0x00FFFF);
    flow.StripKey(MouseButton::Right);
    EXPECT_EQ(flow.Engine().Ramp.LowColor, 0x00FFFFu);

    ChooseInput(WriteSheet("sheet.bmp"));
    host.ColorAnswers.push_back(0x123456);
    flow.FormMouseUp(MouseButton::Left, 100, 90);
    flow.StripKey(MouseButton::Left);
    EXPECT_EQ(host.ColorRuns.size(), 3u) << "a sheet brings its own colours";
    host.ColorAnswers.clear();
}

TEST_F(MainFlowTest, PropertiesShowTheMetricsLimitedAndStoreOnlyOnOk) {
    // With nothing loaded the dialog must not run, so this answer is left over and is cleared
    // before the next ones are queued.
    view.PropertiesAnswers.push_back([](FontProperties&) { return true; });
    flow.StatBarClick();
    EXPECT_EQ(view.PropertiesRuns, 0) << "nothing loaded";
    view.PropertiesAnswers.clear();

    FontModel font = SmallFont();
    // A space width of 0 and a horizontal gap of 40 lie outside what the dialog shows: they appear
    // as 1 and 30, while the vertical gap of 3 stays as it is.
    font.SpaceWidth = 0;
    font.HorzGap = 40;
    font.VertGap = 3;
    ChooseInput(WriteFont("font.aaf", font));

    view.PropertiesAnswers.push_back([](FontProperties& values) {
        values.VertGap = 7;
        return false;
    });
    flow.StatBarClick();
    ASSERT_EQ(view.PropertiesShown.size(), 1u);
    EXPECT_EQ(view.PropertiesShown[0].SpaceWidth, 1);
    EXPECT_EQ(view.PropertiesShown[0].HorzGap, 30);
    EXPECT_EQ(view.PropertiesShown[0].VertGap, 3);
    EXPECT_EQ(flow.Engine().Font.HorzGap, 40) << "Cancel leaves the metrics";
    EXPECT_EQ(view.Panels[1], "Horizontal Gap 40");

    // The user changes the vertical gap alone, but OK stores the other fields as shown too, so the
    // limited values 1 and 30 replace the 0 and 40 of the font.
    view.PropertiesAnswers.push_back([](FontProperties& values) {
        values.VertGap = 7;
        return true;
    });
    flow.StatBarClick();
    const FontModel& model = flow.Engine().Font;
    EXPECT_EQ(model.SpaceWidth, 1);
    EXPECT_EQ(model.HorzGap, 30);
    EXPECT_EQ(model.VertGap, 7);
    EXPECT_EQ(model.MaxHeight, 5);
    EXPECT_EQ(view.Panels,
              (std::array<std::string, 4>{"Max. Height 5", "Horizontal Gap 30", "Vertical Gap 7", "Space Width 1"}));
}

// A stroke on the loaded font, recorded as the editor records it.
void Stroke(MainFlow& flow, int x, int y) {
    FontModel& font = flow.Engine().Font;
    const TSHeader before = font.Headers['A'];
    SetPixel(font.Headers['A'].Glyph, x, y, 9);
    EditStep step;
    step.AddGlyph('A', before, font.Headers['A']);
    flow.RecordEdit(std::move(step));
}

TEST_F(MainFlowTest, AnEditIsMarkedUntilWrittenAndGoReadsGoAgain) {
    ChooseInput(WriteFont("font.aaf"));
    ChooseOutput(File("out.aaf.bmp"));
    flow.GoBClick();
    ASSERT_EQ(view.GoCaption, "Ok!");
    EXPECT_FALSE(view.Changed);

    Stroke(flow, 0, 0);
    EXPECT_TRUE(flow.Changed());
    EXPECT_TRUE(view.Changed);
    EXPECT_EQ(view.GoCaption, "Go!") << "the window never looks saved when it is not";

    flow.GoBClick();
    EXPECT_EQ(view.GoCaption, "Ok!");
    EXPECT_FALSE(view.Changed) << "written";
    // The mark depends on where in the history the font was last written, not on how many edits
    // were made: undo moves away from that place and redo returns to it.
    flow.UndoClick();
    EXPECT_TRUE(view.Changed) << "the font written had the stroke";
    EXPECT_EQ(view.GoCaption, "Go!");
    flow.RedoClick();
    EXPECT_FALSE(view.Changed) << "back to the font as written";

    // A failed write leaves the font marked.
    Stroke(flow, 1, 0);
    ChooseOutput((dir.Path() / "missing" / "out.bmp").string());
    flow.GoBClick();
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_TRUE(view.Changed);
    EXPECT_EQ(host.ChangesAsked, 0);
}

TEST_F(MainFlowTest, UndoAndRedoGoThroughStrokesAndTheProperties) {
    const std::string font = WriteFont("font.aaf");
    ChooseInput(font);
    const FontModel read = flow.Engine().Font;
    // Pixel (2, 3) goes from 1 to 9. The new space width becomes the second step, so strokes and
    // properties share one history and are undone in reverse order.
    Stroke(flow, 2, 3);
    view.PropertiesAnswers.push_back([](FontProperties& values) {
        values.SpaceWidth = 9;
        return true;
    });
    flow.StatBarClick();
    EXPECT_EQ(view.Panels[3], "Space Width 9");
    const FontModel edited = flow.Engine().Font;

    flow.UndoClick();
    EXPECT_EQ(view.Panels[3], "Space Width 5");
    flow.UndoClick();
    EXPECT_EQ(flow.Engine().Font, read);
    EXPECT_FALSE(view.Changed) << "undone back to the font as read";
    EXPECT_FALSE(flow.CanUndo());
    flow.RedoClick();
    flow.RedoClick();
    EXPECT_EQ(flow.Engine().Font, edited);
    EXPECT_FALSE(flow.CanRedo());

    // Another input starts a history of its own.
    host.ChangesAnswers.push_back(ChangesAnswer::Drop);
    ChooseInput(font);
    EXPECT_FALSE(flow.CanUndo());
    EXPECT_FALSE(view.Changed);
    EXPECT_EQ(flow.Engine().Font, read);
}

// One answer to the question about unwritten changes and what must follow from it. Output answers
// the output dialog, and empty means cancel. Proceeds tells whether the new input or the closing
// goes ahead, and Written whether the edited font reached the file. A write that does not succeed
// has the same effect as going back.
struct ChangesRow {
    const char* Name;
    ChangesAnswer Answer;
    // For Write: the output dialog's answer.
    std::optional<std::string> Output;
    bool Proceeds;
    bool Written;
};

// The names hold spaces, so they are printed as the parameter's value and not used as test names.
void PrintTo(const ChangesRow& row, std::ostream* out) { *out << row.Name; }

class DroppingChanges : public MainFlowTest, public testing::WithParamInterface<ChangesRow> {
public:
    void SetUp() override {
        ChooseInput(WriteFont("font.aaf"));
        // (0, 0) of 'A' goes from 0 to 9, so each row starts with one unwritten edit. The output
        // dialog gets an answer only in the rows that choose to write.
        Stroke(flow, 0, 0);
        edited = flow.Engine().Font;
        host.ChangesAnswers.push_back(GetParam().Answer);
        if (GetParam().Answer == ChangesAnswer::Write) {
            host.SaveAnswers.push_back(GetParam().Output ? std::optional(File(*GetParam().Output)) : std::nullopt);
        }
    }
    // To be called after the first question and before another one, as it expects exactly one. The
    // empty queues show that both the question and, for Write, the output dialog took their
    // answers.
    void CheckWritten() {
        const ChangesRow& row = GetParam();
        EXPECT_EQ(host.ChangesAsked, 1);
        EXPECT_TRUE(host.ChangesAnswers.empty());
        EXPECT_TRUE(host.SaveAnswers.empty());
        if (row.Written) {
            FontModel back;
            LevelRamp ramp;
            ASSERT_TRUE(ReadSheet(ReadBytes(File(*row.Output)), back, ramp, {}).Ok());
            EXPECT_EQ(back.Headers['A'], edited.Headers['A']);
        } else if (row.Output) {
            EXPECT_FALSE(fs::exists(File(*row.Output)));
        }
    }
    FontModel edited;
};

TEST_P(DroppingChanges, AnotherInputAsksFirst) {
    host.OpenAnswers.push_back(WriteSheet("other.bmp"));
    flow.OpenBClick();
    CheckWritten();
    // SetUp needed one run to load the font. A second appears only where the flow went on, so the
    // question comes before the dialog and not after it.
    EXPECT_EQ(host.OpenRuns.size(), GetParam().Proceeds ? 2u : 1u);
    if (GetParam().Proceeds) {
        EXPECT_EQ(State().InFileName, File("other.bmp"));
        EXPECT_FALSE(view.Changed);
    } else {
        host.OpenAnswers.clear();
        EXPECT_EQ(State().InFileName, File("font.aaf"));
        EXPECT_EQ(flow.Engine().Font, edited) << "nothing of the edit is lost";
        EXPECT_TRUE(view.Changed);
    }
}

TEST_P(DroppingChanges, ClosingAsksFirst) {
    EXPECT_EQ(flow.FormCloseQuery(), GetParam().Proceeds);
    CheckWritten();
    // A file from the desktop is asked about too.
    if (!GetParam().Proceeds) {
        host.ChangesAnswers.push_back(ChangesAnswer::Back);
        flow.OpenFile(WriteSheet("other.bmp"));
        EXPECT_EQ(State().InFileName, File("font.aaf"));
    }
}

// The last three rows choose to write and stop at different points: the output dialog, the check
// of the extension, and the write itself. In each of them the font stays loaded and marked as
// changed.
INSTANTIATE_TEST_SUITE_P(
    Rows, DroppingChanges,
    testing::Values(ChangesRow{"back", ChangesAnswer::Back, std::nullopt, false, false},
                    ChangesRow{"drop", ChangesAnswer::Drop, std::nullopt, true, false},
                    ChangesRow{"write", ChangesAnswer::Write, "edited.aaf.bmp", true, true},
                    ChangesRow{"write cancelled in the output dialog", ChangesAnswer::Write, std::nullopt, false,
                               false},
                    ChangesRow{"write refused by Go's checks", ChangesAnswer::Write, "edited.txt", false, false},
                    ChangesRow{"write that fails", ChangesAnswer::Write, "missing/edited.bmp", false, false}));

TEST_F(MainFlowTest, NothingIsAskedOfAFontThatWasNotEdited) {
    ChooseInput(WriteFont("font.aaf"));
    // No answer is queued, so the second input and the closing have to go through without a
    // question. The count at the end confirms it.
    ChooseInput(WriteFont("other.aaf"));
    EXPECT_TRUE(flow.FormCloseQuery());
    Stroke(flow, 0, 0);
    flow.UndoClick();
    EXPECT_TRUE(flow.FormCloseQuery()) << "undone back to the font as read";
    EXPECT_EQ(host.ChangesAsked, 0);
}

}  // namespace
}  // namespace vorlith::test
