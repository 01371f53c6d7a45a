/*
 * Mouse and key events go into a GlyphEditFlow that edits the font held by a real MainFlow, and
 * the tests read the outcome from that font, its undo history and the recording views. The fixture
 * writes a test font to a temporary folder, opens it and shows 'A' before the first event, since
 * the editor works on the font the main flow has loaded. Glyphs are compared as rows of digits,
 * one digit a level, so an expected picture can be read off the test.
 */
#include "ui/GlyphEditFlow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font/AafFile.h"
#include "support/EditFont.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

// The glyph editor's flow driven through a view that stands in for any toolkit: the mouse in
// the picture's pixels, keys as the views forward them, a clipboard of its own.

namespace vorlith::test {
namespace {

class EditMainView : public MainView {
public:
    void SetButtonEnabled(MainButton, bool) override {}
    void SetGoCaption(const std::string& caption) override { GoCaption = caption; }
    void ShowPath(PathLabel, const std::string&, const std::string&) override {}
    void ShowPanels(const std::array<std::string, 4>& panels) override { Panels = panels; }
    void RepaintStrip() override {}
    bool RunFontProperties(FontProperties&) override { return false; }
    void ShowChanged(bool changed) override { Changed = changed; }

    std::string GoCaption;
    std::array<std::string, 4> Panels;
    bool Changed = false;
};

struct Box {
    std::string Message;
    std::string Detail;
};

// The editor asks nothing of the user: any box it shows fails the test.
class EditHost : public ScriptedDialogs<DialogHost, Box> {
public:
    void ShowErrorBox(const std::string& message, const std::string& detail) override {
        ADD_FAILURE() << message << ": " << detail;
    }
};

// Counts the calls it gets and keeps the clipboard as a plain member that outlives a change of
// glyph, so a test can copy at one code and paste at another. Until something is copied, taking
// from it gives an empty optional.
class FakeEditView : public GlyphEditView {
public:
    void RedrawGlyph() override { ++Redraws; }
    void ShowGlyphState() override { ++States; }
    void PutOnClipboard(const ClipGlyph& glyph) override { Clipboard = glyph; }
    std::optional<ClipGlyph> TakeFromClipboard() override { return Clipboard; }

    int Redraws = 0;
    int States = 0;
    std::optional<ClipGlyph> Clipboard;
};

std::string Text(const TGlyph& glyph) {
    std::string text;
    for (std::size_t r = 0; r < glyph.size(); ++r) {
        for (Level level : glyph[r]) {
            text += static_cast<char>('0' + level);
        }
        text += '\n';
    }
    return text;
}

std::string Text(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += row + '\n';
    }
    return text;
}

class GlyphEditFlowTest : public testing::Test {
protected:
    GlyphEditFlowTest() {
        main.FormCreate();
        WriteBytes(dir.Path() / "font.aaf", WriteAaf(EditFont()));
        main.OpenFile((dir.Path() / "font.aaf").string());
        // Hooked up after the font is opened, so that the opening itself is not counted in
        // fontChanges.
        main.FontChanged = [this] { ++fontChanges; };
        // 'A' is 4 by 6 with the rows 9999, 9009, 9009, 9559, 9009, 9009, from which the expected
        // rows below are worked out.
        edit.Open('A');
    }

    // The middle of a glyph pixel in the picture.
    std::pair<int, int> At(int x, int y) const {
        const auto [px, py] = edit.PointOf(x, y);
        return {px + edit.Zoom() / 2, py + edit.Zoom() / 2};
    }
    void Press(int x, int y, EditButton button = EditButton::Left, bool alt = false) {
        const auto [px, py] = At(x, y);
        edit.MousePress(px, py, button, alt);
    }
    void Move(int x, int y) {
        const auto [px, py] = At(x, y);
        edit.MouseMove(px, py);
    }
    void Release(int x, int y) {
        const auto [px, py] = At(x, y);
        edit.MouseRelease(px, py);
    }
    // Goes through the halfway pixel, so a tool sees a place before the last one and has to take
    // back what it showed there. Drag(1, 0, 2, 2) moves to (1, 1) first.
    void Drag(int x0, int y0, int x1, int y1, EditButton button = EditButton::Left) {
        Press(x0, y0, button);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Move(x1, y1);
        Release(x1, y1);
    }
    // Shift is a flag of its own and the character stays lower case, as in 'r' with Shift for the
    // filled rectangle. The result tells whether the editor took the key.
    bool Key(char c, bool ctrl = false, bool shift = false) {
        KeyPress key;
        key.Character = c;
        key.Ctrl = ctrl;
        key.Shift = shift;
        return edit.KeyPressed(key);
    }
    bool Key(EditKey named, bool ctrl = false) {
        KeyPress key;
        key.Key = named;
        key.Ctrl = ctrl;
        return edit.KeyPressed(key);
    }
    const FontModel& Font() const { return main.Engine().Font; }
    std::string Glyph(int code) const { return Text(Font().Headers[static_cast<std::size_t>(code)].Glyph); }

    // The members are built in this order: main needs mainView and host, and edit needs view and
    // main, with page reached through a function.
    TempDir dir;
    EditMainView mainView;
    EditHost host;
    MainFlow main{mainView, host};
    FakeEditView view;
    // In cp1252 the code 0xC1 is Á and 0xB4 the acute accent, which the tests of the reference and
    // of overlaying rely on.
    CodePage page = std::move(*LoadCodePage(*FindCodePage("cp1252")).Page);
    GlyphEditFlow edit{view, main, [this]() -> const CodePage& { return page; }};
    int fontChanges = 0;
};

TEST_F(GlyphEditFlowTest, AStrokeIsOneStepDrawnLiveAndUndoneWithItsKeys) {
    const std::string before = Glyph('A');
    Press(1, 1);
    EXPECT_EQ(Font().Headers['A'].Glyph[1][1], 9) << "drawn as the button goes down";
    EXPECT_GE(fontChanges, 1) << "the grid and the text follow the stroke";
    EXPECT_EQ(mainView.GoCaption, "Go!");
    Move(2, 2);
    // The pointer jumps from row 2 to row 4. The pixel between them, (2, 3), is drawn as well,
    // which turns 9559 into 9599.
    Move(2, 4);
    Release(2, 4);
    const std::string stroke = Glyph('A');
    EXPECT_EQ(stroke, Text({"9999", "9909", "9099", "9599", "9099", "9009"}));
    EXPECT_EQ(main.History().Steps(), 1u) << "one drag, one step";
    EXPECT_TRUE(mainView.Changed);

    // The right button draws level 0.
    Drag(0, 5, 3, 5, EditButton::Right);
    EXPECT_EQ(Font().Headers['A'].Glyph[5][0], 0);
    EXPECT_EQ(Font().Headers['A'].Glyph[5][3], 0);

    EXPECT_TRUE(Key('z', true));
    EXPECT_EQ(Glyph('A'), stroke);
    EXPECT_TRUE(Key('z', true));
    EXPECT_EQ(Glyph('A'), before);
    EXPECT_FALSE(mainView.Changed);
    EXPECT_TRUE(Key('y', true));
    EXPECT_EQ(Glyph('A'), stroke);
    Key('z', true);
    EXPECT_TRUE(Key('z', true, true)) << "Ctrl+Shift+Z redoes too";
    EXPECT_EQ(Glyph('A'), stroke);
}

TEST_F(GlyphEditFlowTest, ADragThatChangesNothingLeavesTheFontUnmarked) {
    Press(0, 0);
    Release(0, 0);
    EXPECT_FALSE(mainView.Changed) << "a pixel drawn in the level it had";
    Key('l');
    // (0, 1) is 9 and (1, 1) is 0, so the line changes the glyph only while it reaches the second
    // pixel. Going back must restore that 0, or the release would leave a step behind.
    Press(0, 1);
    Move(1, 1);
    EXPECT_TRUE(mainView.Changed) << "the line shows as it is dragged";
    Release(0, 1);
    EXPECT_FALSE(mainView.Changed) << "dragged back to a pixel of its own level";
    EXPECT_EQ(main.History().Steps(), 0u);
}

TEST_F(GlyphEditFlowTest, KeysChooseToolsAndLevelsAndEveryToolHasItsKeyInItsTip) {
    const std::vector<std::pair<KeyPress, EditTool>> rows = {
        {{EditKey::Character, 'l'}, EditTool::Line},
        {{EditKey::Character, 'r'}, EditTool::Rectangle},
        {{EditKey::Character, 'r', false, true}, EditTool::FilledRectangle},
        {{EditKey::Character, 'f'}, EditTool::Fill},
        {{EditKey::Character, 's'}, EditTool::Select},
        {{EditKey::Character, 'i'}, EditTool::Picker},
        {{EditKey::Character, 'p'}, EditTool::Pencil},
    };
    for (const auto& [key, tool] : rows) {
        EXPECT_TRUE(edit.KeyPressed(key));
        EXPECT_EQ(edit.Tool(), tool) << key.Character;
    }
    for (const EditToolInfo& info : EditTools()) {
        EXPECT_NE(info.Tip.find('('), std::string::npos) << info.Name;
    }
    EXPECT_TRUE(Key('3'));
    EXPECT_EQ(edit.CurrentLevel(), 3);
    EXPECT_FALSE(Key('q')) << "a key of no tool is left to the window";

    // Alt+click picks the level under the pointer, with any tool.
    Press(1, 3, EditButton::Left, true);
    EXPECT_EQ(edit.CurrentLevel(), 5);
    EXPECT_EQ(main.History().Steps(), 0u);
}

TEST_F(GlyphEditFlowTest, ShapesFollowTheDragAndLeaveOnlyTheLastOne) {
    edit.Open(0xC1);
    edit.Resize(5, 5);
    Key('l');
    Press(0, 0);
    // Lays the line along the top row first. When the pointer goes on to (4, 4) that row must be
    // restored, or 9s would stay at (1, 0) to (4, 0).
    Move(4, 0);
    Move(4, 4);
    Release(4, 4);
    EXPECT_EQ(Glyph(0xC1), Text({"90000", "09000", "00900", "00090", "00009"}));
    Key('r', false, true);
    Key('4');
    Drag(1, 3, 3, 4);
    EXPECT_EQ(Glyph(0xC1), Text({"90000", "09000", "00900", "04440", "04449"}));
    Key('r');
    Key('2');
    Drag(0, 0, 4, 2);
    EXPECT_EQ(Glyph(0xC1), Text({"22222", "29002", "22222", "04440", "04449"}));
    Key('f');
    Key('7');
    // The fill takes the joined 0s at (2, 1) and (3, 1). The 9 and the 2s around them hold it in,
    // so the 0s of the lower rows stay.
    Press(2, 1);
    Release(2, 1);
    EXPECT_EQ(Glyph(0xC1), Text({"22222", "29772", "22222", "04440", "04449"}));
    EXPECT_EQ(main.History().Steps(), 5u) << "the resize, the line, two rectangles and the fill";
}

TEST_F(GlyphEditFlowTest, ASelectionMovesByDragAndArrowsAndIsCutAndPasted) {
    Key('s');
    Drag(0, 0, 1, 1);
    ASSERT_EQ(edit.Selection(), (PixelRect{0, 0, 2, 2}));
    // The pixels 99 over 90 are lifted, leaving level 0, and set down one column to the right:
    // 9999 and 9009 become 0999 and 0909.
    Key(EditKey::Right);
    EXPECT_EQ(Glyph('A'), Text({"0999", "0909", "9009", "9559", "9009", "9009"}));
    // The press lands inside the moved selection, so it carries the pixels on instead of selecting
    // anew, by (1, 2). Rows 2 and 3 take 99 and 90 on their right, giving 9099 and 9590.
    Drag(1, 0, 2, 2);
    EXPECT_EQ(Glyph('A'), Text({"0099", "0009", "9099", "9590", "9009", "9009"}))
        << "lifted once: what lay under it where it started comes back";
    EXPECT_EQ(main.History().Steps(), 2u);
    Key('z', true);
    EXPECT_EQ(Glyph('A'), Text({"0999", "0909", "9009", "9559", "9009", "9009"}));
    EXPECT_FALSE(edit.Selection()) << "undo lets the selection go";

    Key('s');
    Drag(0, 3, 3, 3);
    Key('x', true);
    EXPECT_EQ(Glyph('A'), Text({"0999", "0909", "9009", "0000", "9009", "9009"}));
    ASSERT_TRUE(view.Clipboard);
    EXPECT_FALSE(view.Clipboard->Whole);
    Key(EditKey::Escape);
    Key('v', true);
    EXPECT_EQ(Glyph('A'), Text({"0999", "0909", "9009", "9559", "9009", "9009"})) << "back where it was cut";
    // Up moves the pasted row over row 2, and Delete then removes it: row 2 shows 9009 again and
    // row 3 the 0000 left by the cut.
    Key(EditKey::Up);
    Key(EditKey::Delete);
    EXPECT_EQ(Glyph('A'), Text({"0999", "0909", "9009", "0000", "9009", "9009"}))
        << "what the pasted area covered comes back";
}

TEST_F(GlyphEditFlowTest, WholeGlyphsArePastedBetweenCodesAndOverOneAnother) {
    Key('c', true);
    ASSERT_TRUE(view.Clipboard);
    EXPECT_TRUE(view.Clipboard->Whole);
    edit.Open(0xC1);
    EXPECT_EQ(edit.Reference(), std::optional<int>('A')) << "Á shows A behind it";
    Key('v', true);
    EXPECT_EQ(Font().Headers[0xC1].Glyph, Font().Headers['A'].Glyph);
    EXPECT_EQ(Font().Headers[0xC1].Width, 4);
    EXPECT_EQ(Font().Headers[0xC1].Height, 6);

    // Á of A and the acute: both stand on the bottom, the frame grows, the higher level stays.
    edit.Open(0xB4);
    EXPECT_EQ(edit.Reference(), std::nullopt);
    Key('c', true);
    edit.Open(0xC1);
    // Shift lays the copied glyph over the one there instead of replacing it. 'A' has 6 rows and
    // the result 8, so 'A' starts at row 2 and the accent's stroke shows in rows 0 and 1.
    Key('v', true, true);
    EXPECT_EQ(Glyph(0xC1), Text({"0090", "0700", "9999", "9009", "9009", "9559", "9009", "9009"}));
    EXPECT_EQ(main.History().Steps(), 2u);

    // The line is 8 rows; a glyph made taller carries Max. Height with it, and back.
    edit.Resize(4, 9);
    EXPECT_EQ(Font().MaxHeight, 9);
    EXPECT_EQ(mainView.Panels[0], "Max. Height 9");
    Key('z', true);
    EXPECT_EQ(Font().MaxHeight, 8);
    EXPECT_EQ(mainView.Panels[0], "Max. Height 8");
}

TEST_F(GlyphEditFlowTest, TheFrameIsResizedByItsFieldsAndByDraggingItsEdges) {
    // Column 4 is the first one past a glyph of width 4, so the press lands just outside its right
    // edge. Dragging by two zooms adds two columns of level 0.
    const auto [rightX, rightY] = edit.PointOf(4, 2);
    edit.MousePress(rightX + 1, rightY + 1, EditButton::Left, false);
    edit.MouseMove(rightX + 1 + 2 * edit.Zoom(), rightY + 1);
    EXPECT_EQ(Font().Headers['A'].Width, 6) << "live while dragged";
    edit.MouseRelease(rightX + 1 + 2 * edit.Zoom(), rightY + 1);
    EXPECT_EQ(Glyph('A'), Text({"999900", "900900", "900900", "955900", "900900", "900900"}));

    // Row -1 lies just above the glyph. Pulling the edge down by three zooms leaves 6 - 3 = 3
    // rows, the lower ones, as the bottom stays in place.
    const auto [topX, topY] = edit.PointOf(1, -1);
    edit.MousePress(topX + 1, topY + 1, EditButton::Left, false);
    edit.MouseRelease(topX + 1, topY + 1 + 3 * edit.Zoom());
    EXPECT_EQ(Glyph('A'), Text({"955900", "900900", "900900"})) << "rows go at the top";

    // Columns now come and go on the left: 955900 loses its first two and becomes 5900.
    edit.SetColumnSide(ColumnSide::Left);
    edit.Resize(4, 3);
    EXPECT_EQ(Glyph('A'), Text({"5900", "0900", "0900"}));
    EXPECT_EQ(main.History().Steps(), 3u);
    edit.Resize(4, 3);
    EXPECT_EQ(main.History().Steps(), 3u) << "the same size changes nothing";
}

TEST_F(GlyphEditFlowTest, ShiftFlipAndClearAreOneStepEach) {
    // Pixels pushed out on the left are lost and level 0 comes in on the right: 9559 becomes 5590,
    // not 5599.
    Key(EditKey::Left, true);
    EXPECT_EQ(Glyph('A'), Text({"9990", "0090", "0090", "5590", "0090", "0090"}));
    Key('h');
    EXPECT_EQ(Glyph('A'), Text({"0999", "0900", "0900", "0955", "0900", "0900"}));
    Key('v');
    EXPECT_EQ(Glyph('A'), Text({"0900", "0900", "0955", "0900", "0900", "0999"}));
    Key(EditKey::Delete, true);
    EXPECT_EQ(Glyph('A'), Text({"0000", "0000", "0000", "0000", "0000", "0000"}));
    EXPECT_EQ(main.History().Steps(), 4u);
}

TEST_F(GlyphEditFlowTest, ThePictureShowsTheLevelsTheGuidesAndTheReference) {
    // End colours of three channels, so that a channel out of place shows.
    LevelRamp& ramp = main.Engine().Ramp;
    ramp.HighColor = MakeColor(0xF0, 0x80, 0x20);
    MakeLevelColors(ramp);
    edit.Open('A');
    const auto colour = [&](int x, int y) {
        const auto [px, py] = At(x, y);
        const auto rgb = edit.Picture().At(px, py);
        return MakeColor(rgb[0], rgb[1], rgb[2]);
    };
    EXPECT_EQ(colour(0, 0), ramp.LevelColors[9]);
    EXPECT_EQ(colour(1, 3), ramp.LevelColors[5]);
    EXPECT_EQ(colour(1, 1), ramp.LevelColors[0]);

    const EditGuides guides = edit.Guides();
    EXPECT_EQ(guides.LineTop, -2) << "a line of 8 rows over a glyph of 6";
    EXPECT_EQ(guides.LineBottom, 6);
    EXPECT_EQ(guides.Baseline, std::optional<int>(6)) << "H stands on the line's bottom";
    EXPECT_EQ(guides.CapitalTop, std::optional<int>(0));
    EXPECT_EQ(guides.SmallTop, std::optional<int>(2));
    const auto [px, py] = edit.PointOf(0, -2);
    const auto line = edit.Picture().At(px + 3, py);
    EXPECT_EQ(line[2], 0xFF) << "the line's top is drawn";

    edit.Open(0xC1);
    edit.Resize(4, 6);
    // The glyph itself is at level 0 here and the 9 of 'A' is mixed in weakly, so the colour
    // matches neither end. Without the reference the plain colour of level 0 is back.
    EXPECT_NE(colour(0, 0), ramp.LevelColors[0]) << "A faintly behind the empty Á";
    EXPECT_NE(colour(0, 0), ramp.LevelColors[9]);
    edit.ChooseReference(std::nullopt);
    EXPECT_EQ(colour(0, 0), ramp.LevelColors[0]);
}

TEST_F(GlyphEditFlowTest, NothingIsDrawnWithoutAFontAndAnotherFontEndsADrag) {
    Press(1, 1);
    // The state is changed directly, so the editor has to be told. That call ends the drag begun
    // above, and the release finds nothing to record. While no input is chosen, a press and a
    // shift do nothing either.
    main.Engine().State.InFileName = NotSelected;
    edit.FontChanged();
    Release(1, 1);
    EXPECT_EQ(main.History().Steps(), 0u) << "the drag ended with the font";
    Press(2, 2);
    Key(EditKey::Left, true);
    EXPECT_EQ(main.History().Steps(), 0u);
}

}  // namespace
}  // namespace vorlith::test
