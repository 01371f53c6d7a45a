/*
 * Drives a SourceFontFlow against a real MainFlow, with fake views that record what they are told
 * and a scripted host that answers the dialogs. The fixture writes two fonts to a temporary
 * directory and loads one through the main flow, so each test starts with a font open. A test
 * queues a file name, opens it as the source, selects or copies glyphs, then reads the result from
 * the main flow's font and the messages from the fake view. Copies go through the main flow, which
 * is why its undo, redo and changed state are checked here too.
 */
#include "ui/SourceFontFlow.h"

#include <gtest/gtest.h>

#include "font/AafFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "text/CodePage.h"

// Another font opened beside the loaded one, with a view and a host that stand in for any
// toolkit, on the main window's flow and history.

namespace vorlith::test {
namespace {

class CaptionView : public MainView {
public:
    void SetButtonEnabled(MainButton, bool) override {}
    void SetGoCaption(const std::string& caption) override { Go = caption; }
    void ShowPath(PathLabel, const std::string&, const std::string&) override {}
    void ShowPanels(const std::array<std::string, 4>& panels) override { Panels = panels; }
    void RepaintStrip() override {}
    bool RunFontProperties(FontProperties&) override { return false; }

    std::string Go;
    std::array<std::string, 4> Panels;
};

// Each call overwrites what the one before it stored, so a test reads the latest report and must
// check a value before the next action replaces it. Only the redraws are counted.
class FakeSourceView : public SourceFontView {
public:
    void ShowSource(const std::string& name) override { Name = name; }
    void RedrawSourceGrid() override { ++GridRedraws; }
    void ShowSourceSelection(const std::string& description, bool canCopy) override {
        Selection = description;
        CanCopy = canCopy;
    }
    void ShowSourcePlace(SourcePlace place) override { Place = place; }
    void ShowCopied(const std::string& listing) override { Listing = listing; }

    std::string Name;
    int GridRedraws = 0;
    std::string Selection;
    bool CanCopy = false;
    SourcePlace Place = SourcePlace::Beside;
    std::string Listing;
};

class QuietNotices : public Notices {
public:
    // An error from the converter fails the running test but does not stop it, since ADD_FAILURE
    // is not fatal.
    void ShowError(const std::string& message, const std::string&) override { ADD_FAILURE() << message; }
    void ShowFontInfo(const std::array<std::string, 4>&) override {}
    void ShowNote(const std::string&) override {}
};

// The record type given to ScriptedDialogs; the tests read Message from the entries in
// host.Errors.
struct Box {
    std::string Message;
    std::string Detail;
};

using ScriptedHost = ScriptedDialogs<DialogHost, Box>;

// A glyph `width` wide and 5 high, its bottom row of `level`.
TSHeader Bar(int width, Level level) {
    TSHeader header;
    header.Resize(static_cast<std::uint16_t>(width), 5);
    for (int k = 0; k < width; ++k) {
        // The row index comes first, so row 4 is the last of five. Bar(3, 9) sets Glyph[4][0] to
        // Glyph[4][2] to 9.
        header.Glyph[4][k] = level;
    }
    return header;
}

// The font, for cp1250: A and B. The other font, for iso-8859-2: A, C, Ś (0xA6 there, 0x8C
// in cp1250) and ś (0xB6 there, 0x9C), and 0xA6 and 0xB6 are ¦ and ¶ in cp1250.
FontModel Font() {
    FontModel font;
    font.MaxHeight = 5;
    font.HorzGap = 1;
    font.VertGap = 1;
    font.SpaceWidth = 3;
    font.Headers['A'] = Bar(3, 9);
    font.Headers['B'] = Bar(3, 8);
    return font;
}

FontModel Other() {
    // Starting from Font() keeps the height, gaps and space width equal, so the two differ only in
    // glyphs. A exists in both with different widths, 3 and 4, which shows whether a copy replaced
    // it; B is emptied, so only the loaded font has it.
    FontModel font = Font();
    font.Headers['A'] = Bar(4, 2);
    font.Headers['B'] = TSHeader();
    font.Headers['C'] = Bar(5, 3);
    font.Headers[0xA6] = Bar(6, 4);
    font.Headers[0xB6] = Bar(2, 5);
    return font;
}

// A glyph or a font as drawn, without the offsets of the file it was read from.
TSHeader Drawn(TSHeader header) {
    header.Offset = 0;
    return header;
}
FontModel Drawn(FontModel font) {
    // The loop needs a reference: it clears the offsets in the by-value copy, and the caller's
    // font keeps its own.
    for (TSHeader& header : font.Headers) {
        header.Offset = 0;
    }
    return font;
}

// Members are built in the order they are declared, so the views, the host and the main flow must
// stand before the flows that take references to them. The constructor body runs after all of them
// exist.
class SourceFontFlowTest : public testing::Test {
protected:
    SourceFontFlowTest() {
        mainFlow.FormCreate();
        WriteBytes(dir / "font.aaf", WriteAaf(Font()));
        WriteBytes(dir / "other.aaf", WriteAaf(Other()));
        // The answer has to be queued before the click, because the click is what asks the host
        // for a file.
        host.OpenAnswers.push_back((dir / "font.aaf").string());
        mainFlow.OpenBClick();
    }

    void Open(const std::string& name) {
        host.OpenAnswers.push_back((dir / name).string());
        source.OpenSourceClick();
    }
    TSHeader Glyph(int code) { return Drawn(mainFlow.Engine().Font.Headers[static_cast<std::size_t>(code)]); }

    TempDir dir;
    CaptionView mainView;
    ScriptedHost host;
    MainFlow mainFlow{mainView, host};
    CodePage page = *LoadCodePage(*FindCodePage("cp1250")).Page;
    FakeSourceView view;
    // The callback returns the fixture's page by reference, so a test that assigns page changes
    // the font's code page for the flow without building a new one.
    SourceFontFlow source{view, host, mainFlow, [this]() -> const CodePage& { return page; }};
};

TEST_F(SourceFontFlowTest, OpensAFontOrSheetBesideTheFontAndKeepsItWhenAnotherIsRefused) {
    Open("other.aaf");
    // Run 0 is the fixture's own opening of font.aaf and run 1 is the source's. The size is
    // asserted because the next lines index into the list.
    ASSERT_EQ(host.OpenRuns.size(), 2U);
    EXPECT_EQ(host.OpenRuns[1].Filter, "Font or glyph sheet (*.aaf,*.bmp)|*.AAF;*.BMP");
    EXPECT_EQ(host.OpenRuns[1].InitialDir, dir.Path().string()) << "first where the loaded font is";
    EXPECT_EQ(view.Name, "other.aaf");
    ASSERT_TRUE(source.HasSource());
    EXPECT_EQ(Drawn(source.Source()), Other());
    EXPECT_EQ(source.SourcePage().Name(), "cp1250") << "seen in the font's code page until one is chosen";

    // Two bytes are no font, so opening them must give one error and leave the earlier source and
    // its name in place.
    WriteBytes(dir / "broken.aaf", {'n', 'o'});
    Open("broken.aaf");
    ASSERT_EQ(host.Errors.size(), 1U);
    EXPECT_EQ(host.Errors[0].Message, NotAFontMessage);
    EXPECT_EQ(view.Name, "other.aaf");
    EXPECT_EQ(Drawn(source.Source()), Other());

    // A sheet is a source as well, read in the main window's colours.
    QuietNotices quiet;
    // A separate converter writes the sheet, so the main flow's font and history are not touched
    // by preparing the file.
    Converter writer(quiet);
    writer.StartUp();
    writer.Font = Other();
    writer.State.OutFileName = (dir / "other.bmp").string();
    ASSERT_TRUE(writer.SaveSheet());
    Open("other.bmp");
    EXPECT_EQ(view.Name, "other.bmp");
    EXPECT_EQ(Drawn(source.Source()), Other());
    EXPECT_TRUE(host.Notes.empty());
}

TEST_F(SourceFontFlowTest, TheMissingGlyphsAreCopiedByCharacterOrByCodeEachOneStepToUndo) {
    Open("other.aaf");
    source.SourcePageChosen("iso-8859-2");
    // No copy mode has been chosen yet, so this also shows that copying goes by character at
    // first. C, 0xA6 and 0xB6 are taken, which makes the 3 in the listing; A is skipped because
    // the font already has it.
    source.CopyMissingClick();
    EXPECT_EQ(Glyph(0x8C), Other().Headers[0xA6]) << "Ś from where iso-8859-2 has it";
    EXPECT_EQ(Glyph(0x9C), Other().Headers[0xB6]);
    EXPECT_EQ(Glyph('C'), Other().Headers['C']);
    EXPECT_EQ(Glyph('A'), Font().Headers['A']) << "a glyph the font has stays";
    // By character, Ś goes to 0x8C, so its old code 0xA6 must stay empty in the font.
    EXPECT_TRUE(Glyph(0xA6).Glyph.empty());
    EXPECT_NE(view.Listing.find("Took 3 codes from other.aaf:"), std::string::npos) << view.Listing;
    EXPECT_NE(view.Listing.find("code 140 (0x8C) U+015A Ś  from code 166 (0xA6) U+015A Ś"), std::string::npos)
        << view.Listing;
    EXPECT_TRUE(mainFlow.Changed());
    EXPECT_EQ(mainView.Go, "Go!");

    mainFlow.UndoClick();
    EXPECT_EQ(Drawn(mainFlow.Engine().Font), Font()) << "the whole copy is one step";
    EXPECT_FALSE(mainFlow.Changed());

    // The undo above emptied the copied codes again, so the same source glyphs count as missing
    // and this run differs only in the mode.
    source.CopyByChosen(CopyBy::Code);
    source.CopyMissingClick();
    EXPECT_EQ(Glyph(0xA6), Other().Headers[0xA6]) << "the same code, though cp1250 has ¦ there";
    EXPECT_TRUE(Glyph(0x8C).Glyph.empty());
    mainFlow.UndoClick();
    mainFlow.RedoClick();
    EXPECT_EQ(Glyph(0xA6), Other().Headers[0xA6]);
}

TEST_F(SourceFontFlowTest, SelectedGlyphsGoOverWhatTheirCodesHoldAndWhatHasNoPlaceIsListed) {
    Open("other.aaf");
    source.SourcePageChosen("iso-8859-2");
    EXPECT_FALSE(view.CanCopy);
    source.SourceClicked('A', SelectHow::Only);
    EXPECT_EQ(view.Selection, "Code 65 (0x41)  U+0041 A  4 x 5");
    // The range runs from the A clicked before to C and so takes in B. Toggling B removes it and
    // toggling 0xB6 adds it, leaving A, C and 0xB6, the three glyphs reported.
    source.SourceClicked('C', SelectHow::Range);
    source.SourceClicked('B', SelectHow::Toggle);
    source.SourceClicked(0xB6, SelectHow::Toggle);
    EXPECT_EQ(view.Selection, "3 glyphs selected");
    EXPECT_TRUE(view.CanCopy);
    source.CopySelectedClick();
    // Unlike the copy of missing glyphs, a selected glyph replaces one already there: A goes from
    // 3 wide to 4.
    EXPECT_EQ(Glyph('A'), Other().Headers['A']) << "replaced";
    EXPECT_EQ(Glyph('B'), Font().Headers['B']) << "toggled out";
    EXPECT_EQ(Glyph('C'), Other().Headers['C']);
    EXPECT_EQ(Glyph(0x9C), Other().Headers[0xB6]);

    // A character the font's code page lacks: Ŕ of cp1250 is no letter of cp1251.
    page = *LoadCodePage(*FindCodePage("cp1251")).Page;
    source.SourcePageChosen("cp1250");
    source.SourceClicked(0xC0, SelectHow::Only);
    source.CopySelectedClick();
    // A copy that takes nothing still produces a listing, which names the reason for the glyph
    // left behind.
    EXPECT_NE(view.Listing.find("Took 0 codes from other.aaf:"), std::string::npos) << view.Listing;
    EXPECT_NE(view.Listing.find("left: cp1251 has no code for it"), std::string::npos) << view.Listing;
}

TEST_F(SourceFontFlowTest, TheGridStandsBesideOrInPlaceAndClosingForgetsTheSource) {
    Open("other.aaf");
    source.PlaceChosen(SourcePlace::InPlace);
    EXPECT_EQ(view.Place, SourcePlace::InPlace);
    // Something is selected before closing, so the later checks cover a close with a selection and
    // a changed place, not just an idle one.
    source.SourceClicked('A', SelectHow::Only);
    source.CloseSourceClick();
    EXPECT_FALSE(source.HasSource());
    EXPECT_EQ(view.Name, "");
    EXPECT_EQ(view.Place, SourcePlace::Beside) << "the font's grid comes back";
    EXPECT_FALSE(view.CanCopy);
    // With no source open the copy does nothing, and the font still counts as unchanged.
    source.CopyMissingClick();
    EXPECT_FALSE(mainFlow.Changed());
}

}  // namespace
}  // namespace vorlith::test
