#include "ui/TranslateFlow.h"

#include <gtest/gtest.h>

#include <set>

#include "font/AafFile.h"
#include "platform/ReadOnly.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/TestFonts.h"
#include "text/CodeTableFile.h"

// The Translate window's logic with a view and a host that stand in for any toolkit, on the
// main window's flow, and a stand-in outline font.

namespace vorlith::test {
namespace {

class NullMainView : public MainView {
public:
    void SetButtonEnabled(MainButton, bool) override {}
    void SetGoCaption(const std::string&) override {}
    void ShowPath(PathLabel, const std::string&, const std::string&) override {}
    void ShowPanels(const std::array<std::string, 4>& panels) override { Panels = panels; }
    void RepaintStrip() override {}
    bool RunFontProperties(FontProperties&) override { return false; }

    std::array<std::string, 4> Panels;
};

class FakeTranslateView : public TranslateView {
public:
    std::optional<bool> Loaded;
    int GridRedraws = 0;
    int PreviewRedraws = 0;
    int SelectedCode = -1;
    std::string Selection;
    std::vector<std::string> Missing;
    std::string Summary;
    std::string Text;
    bool FillShown = false;
    int FillSize = 0;
    int FillBaseline = 0;
    std::string Listing;
    std::string Choice;
    bool ChoiceIsTable = false;

    void ShowFontLoaded(bool loaded) override { Loaded = loaded; }
    void RedrawGrid() override { ++GridRedraws; }
    void ShowSelection(int code, const std::string& description) override {
        SelectedCode = code;
        Selection = description;
    }
    void RedrawPreview() override { ++PreviewRedraws; }
    void ShowMissing(const std::vector<std::string>& lines, const std::string& summary) override {
        Missing = lines;
        Summary = summary;
    }
    void SetText(const std::string& utf8) override { Text = utf8; }
    void ShowFill(bool pending, int size, int baseline, const std::string& listing) override {
        FillShown = pending;
        FillSize = size;
        FillBaseline = baseline;
        Listing = listing;
    }
    void ShowCodeChoice(const std::string& choice, bool table) override {
        Choice = choice;
        ChoiceIsTable = table;
    }
};

// A box the flow showed: its message and its detail.
struct Box {
    std::string Message;
    std::string Detail;
};

// A box as the expectations below write it: "Message|Detail".
std::string Joined(const Box& box) { return box.Message + "|" + box.Detail; }

using AnsweringHost = ScriptedDialogs<DialogHost, Box>;

// Every character a solid box 1 to 3 wide (by its number, so that ź and ż differ, as a
// coverage that looks for copied glyphs wants), 7/10 of the size tall on the baseline; Ż as
// tall as the size, more than the line has room for; a caron a bar above the capitals.
class BoxSource : public GlyphSource {
public:
    bool HasChar(char32_t c) const override { return c != U'ж'; }
    std::optional<InkBitmap> Render(char32_t c, int size) override {
        InkBitmap ink;
        ink.Advance = 4;
        ink.Width = 1 + static_cast<int>(c % 3);
        ink.Top = c == U'Ł' ? size : size * 7 / 10;
        ink.Height = ink.Top;
        if (c == 0x30C) {
            ink.Width = 2;
            ink.Top = size * 7 / 10 + 2;
            ink.Height = 1;
        }
        ink.Coverage.assign(static_cast<std::size_t>(ink.Width) * ink.Height, 255);
        return ink;
    }
};

// Printable ASCII, each glyph 4 x 12 inked in rows 2 to 9: the capitals stand on row 9.
FontModel AsciiFont() { return AsciiBoxFont(4, false); }

const std::string Polish = "Zażółć gęślą jaźń";

class TranslateFlowTest : public testing::Test {
protected:
    TranslateFlowTest() {
        mainFlow.FontChanged = [this] { translate.FontChanged(); };
        mainFlow.FormCreate();
        translate.FontChanged();
    }

    void LoadFont(const FontModel& font = AsciiFont(), const std::string& name = "font.aaf") {
        WriteBytes(dir / name, WriteAaf(font));
        host.OpenAnswers.push_back((dir / name).string());
        mainFlow.OpenBClick();
    }
    void FillFrom(const std::string& path) {
        host.OpenAnswers.push_back(path);
        translate.FillClick();
    }
    const FontModel& Font() { return mainFlow.Engine().Font; }

    TempDir dir;
    NullMainView mainView;
    AnsweringHost host;
    MainFlow mainFlow{mainView, host};
    FakeTranslateView view;
    int opened = 0;
    TranslateFlow translate{view, host, mainFlow, [this](const std::string& path, std::string& reason) {
                                ++opened;
                                if (path.ends_with(".ttf")) {
                                    return std::unique_ptr<GlyphSource>(std::make_unique<BoxSource>());
                                }
                                reason = "no font in it";
                                return std::unique_ptr<GlyphSource>();
                            }};
};

TEST_F(TranslateFlowTest, WithoutAFontItSaysSoAndOffersTheInputDialog) {
    EXPECT_EQ(view.Loaded, false);
    host.OpenAnswers.push_back(std::nullopt);
    translate.ChooseInputClick();
    ASSERT_EQ(host.OpenRuns.size(), 1u);
    EXPECT_EQ(host.OpenRuns[0].Title, "Select input file (bitmap or font)");
    EXPECT_EQ(view.Loaded, false);

    const int grids = view.GridRedraws;
    LoadFont();
    EXPECT_EQ(view.Loaded, true) << "the main window's new font reaches the Translate window";
    EXPECT_GT(view.GridRedraws, grids);
    EXPECT_GT(translate.Preview().Width, 0) << "without a text, the font's own glyphs";
}

TEST_F(TranslateFlowTest, ATextIsCheckedAndDrawnInTheChosenCodePage) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    translate.TextChanged(Polish);
    // ż ó ł ć ę ś ą ź ń: nine letters the font has no glyph for.
    ASSERT_EQ(view.Missing.size(), 9u);
    EXPECT_NE(view.Missing[0].find("empty glyph"), std::string::npos) << view.Missing[0];
    EXPECT_EQ(view.Summary.rfind("9 of ", 0), 0u) << view.Summary;
    const RgbImage preview = translate.Preview();
    EXPECT_GT(preview.Width, 0);

    translate.CodePageChosen("cp1251");
    EXPECT_NE(view.Missing[0].find("not in cp1251"), std::string::npos) << view.Missing[0];

    translate.CodePageChosen("cp1250");
    translate.TextChanged("Zazolc");
    EXPECT_TRUE(view.Missing.empty());
    EXPECT_EQ(view.Summary.rfind("All ", 0), 0u) << view.Summary;
}

TEST_F(TranslateFlowTest, ZoomScalesThePreviewAndAMissingLineSelectsItsGlyph) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    translate.TextChanged("Aą");
    translate.ZoomChanged(1);
    const int width = translate.Preview().Width;
    translate.ZoomChanged(3);
    EXPECT_EQ(translate.Preview().Width, 3 * width);
    translate.ZoomChanged(20);
    EXPECT_EQ(translate.Zoom(), TranslateFlow::MaxZoom);

    ASSERT_EQ(view.Missing.size(), 1u);
    translate.MissingClicked(0);
    EXPECT_EQ(view.SelectedCode, 185) << "ą is 0xB9 in cp1250";
    EXPECT_EQ(view.Selection, "Code 185 (0xB9)  U+0105 ą  0 x 0  empty");
    translate.GlyphClicked('A');
    EXPECT_EQ(view.Selection, "Code 65 (0x41)  U+0041 A  4 x 12");
}

TEST_F(TranslateFlowTest, AFillIsShownBeforeItIsAcceptedAndCancelLeavesTheFont) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    translate.TextChanged(Polish);
    const FontModel before = Font();

    FillFrom((dir / "sans.ttf").string());
    ASSERT_TRUE(host.Errors.empty()) << Joined(host.Errors[0]);
    EXPECT_EQ(host.OpenRuns.back().Filter, "TrueType font (*.ttf,*.otf)|*.TTF;*.OTF");
    ASSERT_TRUE(view.FillShown);
    EXPECT_EQ(view.FillBaseline, 9) << "the capitals' row";
    EXPECT_EQ(view.Listing.rfind("Filled 9 codes", 0), 0u) << view.Listing;
    EXPECT_EQ(Font().Headers[185].Width, 0) << "nothing in the font before it is accepted";
    EXPECT_NE(translate.FillPreview().Pixels, translate.Preview().Pixels);

    translate.FillBaselineChanged(8);
    EXPECT_EQ(view.FillBaseline, 8);
    translate.CancelFill();
    EXPECT_FALSE(view.FillShown);
    EXPECT_EQ(WriteAaf(Font()), WriteAaf(before));
    EXPECT_EQ(view.Missing.size(), 9u);
}

TEST_F(TranslateFlowTest, AnAcceptedFillGoesIntoTheFontThatGoWrites) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    translate.TextChanged(Polish);
    FillFrom((dir / "sans.ttf").string());
    translate.AcceptFill();

    EXPECT_FALSE(view.FillShown);
    EXPECT_TRUE(view.Missing.empty()) << view.Missing[0];
    // The capitals fill the line: it grows a row for the marks above them.
    EXPECT_EQ(Font().Headers[185].Height, 13);
    EXPECT_EQ(Font().Headers['A'].Glyph[5][0], 9) << "the font's own glyphs stay";
    EXPECT_EQ(mainView.Panels[0], "Max. Height 13");

    // "Go!" writes the font the fill changed.
    const std::string sheet = (dir / "filled.bmp").string();
    host.SaveAnswers.push_back(sheet);
    mainFlow.SaveBClick();
    mainFlow.GoBClick();
    ASSERT_TRUE(host.Errors.empty()) << Joined(host.Errors[0]);
    host.OpenAnswers.push_back(sheet);
    mainFlow.OpenBClick();
    EXPECT_EQ(Font().Headers[185].Height, 13);
}

// The window offers what --fill-from does; each choice makes the waiting fill again, with the
// size and the row the user set, and its listing says what was done.
TEST_F(TranslateFlowTest, EachChoiceOfTheFillMakesItAgain) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    translate.TextChanged("Ž Ł ą");
    translate.FillComposeChosen(false);
    FillFrom((dir / "sans.ttf").string());
    ASSERT_TRUE(view.FillShown);
    EXPECT_EQ(view.Listing.rfind("Filled 2 codes from the TrueType font at ", 0), 0u) << view.Listing;
    EXPECT_EQ(view.Listing.find(" + U+"), std::string::npos) << "rendered whole, as chosen before:\n" << view.Listing;
    EXPECT_NE(view.Listing.find("Glyph left as it was! code 163 (0xA3) U+0141 Ł: 2 rows of its ink would be cut"),
              std::string::npos)
        << "the stand-in cannot be scaled to fit:\n"
        << view.Listing;

    translate.FillSizeChanged(13);
    translate.FillComposeChosen(true);
    EXPECT_EQ(view.FillSize, 13) << "the size typed stays";
    EXPECT_NE(view.Listing.find("Z + U+030C"), std::string::npos) << view.Listing;
    translate.FillAccentsChosen(AccentRoom::Fit);
    const RgbImage fitted = translate.FillPreview();

    // Rise grows the line for Ž's caron; Ł, rendered whole, is fitted to the line, which this
    // stand-in cannot do.
    translate.FillAccentsChosen(AccentRoom::Rise);
    EXPECT_EQ(view.Listing.rfind("Filled 2 codes", 0), 0u) << view.Listing;
    EXPECT_NE(view.Listing.find("Max. Height grows from 12 to 13, for Ž"), std::string::npos) << view.Listing;
    EXPECT_GT(translate.FillPreview().Height, fitted.Height) << "the after-preview follows";
    translate.FillAccentsChosen(AccentRoom::Cut);
    EXPECT_NE(view.Listing.find(" of ink cut above the line"), std::string::npos) << view.Listing;
    translate.FillAccentsChosen(AccentRoom::Fit);
    EXPECT_EQ(view.Listing.find("Max. Height grows"), std::string::npos) << view.Listing;

    translate.FillWeightChosen(0.5);
    EXPECT_NE(view.Listing.find("Stems: +0.5 px chosen"), std::string::npos) << view.Listing;
    translate.FillWeightChosen(std::nullopt);

    translate.FillCodesChanged("65,ą");
    EXPECT_NE(view.Listing.find("code 65 (0x41) U+0041 A  kept: it is not empty (Replace redraws it)"),
              std::string::npos)
        << view.Listing;
    translate.FillReplaceChosen(true);
    EXPECT_EQ(view.Listing.rfind("Filled 2 codes", 0), 0u) << view.Listing;

    const std::string listing = view.Listing;
    for (const std::string wrong : {"300", "ж"}) {
        translate.FillCodesChanged(wrong);
        EXPECT_EQ(view.Listing, listing) << "a wrong list keeps the fill as it was";
    }
    ASSERT_EQ(host.Errors.size(), 2u);
    EXPECT_EQ(Joined(host.Errors[0]).rfind("Not a list of codes!|Codes are numbers from 0 to 255", 0), 0u)
        << Joined(host.Errors[0]);
    EXPECT_EQ(Joined(host.Errors[1]), "Character not in the code page!|U+0436 ж is not in cp1250.");

    translate.FillCodesChanged("30-33");
    EXPECT_NE(
        view.Listing.find("Codes: skipped 3 codes of 30-33 that are control characters or the space: 30, 31, 32."),
        std::string::npos)
        << view.Listing;
    translate.AcceptFill();
    EXPECT_EQ(translate.Choices().Codes, "30-33") << "the choices stay for the next fill";
    EXPECT_TRUE(translate.Choices().Replace);
}

TEST_F(TranslateFlowTest, TheTrueTypeDialogOpensInTheFontsFolderAndMovesNoOtherDialog) {
    translate.SetFontsFolder("/usr/share/fonts");
    LoadFont();
    const FileDialogSetup open = mainFlow.OpenDialog;
    const FileDialogSetup save = mainFlow.SaveDialog;
    FillFrom((dir / "fonts" / "sans.ttf").string());
    EXPECT_EQ(host.OpenRuns.back().InitialDir, "/usr/share/fonts");
    WriteBytes(dir / "pl.txt", Text("ok"));
    host.OpenAnswers.push_back((dir / "pl.txt").string());
    translate.LoadTextClick();
    FillFrom((dir / "fonts" / "sans.ttf").string());
    EXPECT_EQ(host.OpenRuns.back().FileName, (dir / "fonts" / "sans.ttf").string()) << "the font chosen last";

    for (const auto& [now, before] : {std::pair{mainFlow.OpenDialog, open}, std::pair{mainFlow.SaveDialog, save}}) {
        EXPECT_EQ(now.FileName, before.FileName);
        EXPECT_EQ(now.InitialDir, before.InitialDir);
    }
}

TEST_F(TranslateFlowTest, AnAcceptedFillIsOneStepToUndoAndMarksTheFontChanged) {
    LoadFont();
    const FontModel read = Font();
    translate.CodePageChosen("cp1250");
    translate.TextChanged(Polish);
    FillFrom((dir / "sans.ttf").string());
    EXPECT_FALSE(mainFlow.Changed()) << "a fill waiting for Accept is no change yet";
    translate.AcceptFill();
    const FontModel filled = Font();
    EXPECT_TRUE(mainFlow.Changed());
    EXPECT_NE(filled, read);

    mainFlow.UndoClick();
    EXPECT_EQ(Font(), read);
    EXPECT_FALSE(mainFlow.Changed());
    EXPECT_FALSE(view.Missing.empty()) << "the text lacks its letters again";
    mainFlow.RedoClick();
    EXPECT_EQ(Font(), filled);
    EXPECT_TRUE(view.Missing.empty());
}

TEST_F(TranslateFlowTest, WhatCannotBeFilledIsSaidAndChangesNothing) {
    translate.FillClick();
    EXPECT_TRUE(host.OpenRuns.empty()) << "nothing to fill before a font is loaded";

    LoadFont();
    FillFrom((dir / "notes.txt").string());
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(Joined(host.Errors[0]), "Not a TrueType font!|no font in it");
    EXPECT_FALSE(view.FillShown);

    // A line that holds no capitals to measure the new glyphs on.
    FontModel empty;
    empty.MaxHeight = 12;
    LoadFont(empty, "empty.aaf");
    FillFrom((dir / "sans.ttf").string());
    ASSERT_EQ(host.Errors.size(), 2u);
    EXPECT_EQ(Joined(host.Errors[1]).rfind("Cannot fit new glyphs to this font!|", 0), 0u) << Joined(host.Errors[1]);
    EXPECT_FALSE(view.FillShown);
}

TEST_F(TranslateFlowTest, AnotherFontLoadedDropsAFillMadeForTheLastOne) {
    LoadFont();
    translate.TextChanged(Polish);
    translate.CodePageChosen("cp1250");
    FillFrom((dir / "sans.ttf").string());
    ASSERT_TRUE(view.FillShown);
    LoadFont(AsciiFont(), "other.aaf");
    EXPECT_FALSE(view.FillShown);
    EXPECT_FALSE(translate.FillPending());
    translate.AcceptFill();
    EXPECT_EQ(Font().Headers[185].Width, 0);
}

// A fill waiting while another code page is chosen was drawn for the characters of the page
// before; accepted as it was, code 0x9C would get ś where cp1252 shows œ.
TEST_F(TranslateFlowTest, AWaitingFillIsMadeAgainForAnotherCodePage) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    translate.TextChanged("ś");
    FillFrom((dir / "sans.ttf").string());
    ASSERT_TRUE(view.FillShown);
    EXPECT_NE(view.Listing.find("(0x9C) U+015B"), std::string::npos) << view.Listing;

    translate.CodePageChosen("cp1252");
    ASSERT_TRUE(view.FillShown) << "cp1252 lacks ś: the fill takes every empty code";
    EXPECT_EQ(view.Listing.find("U+015B"), std::string::npos) << view.Listing;
    EXPECT_NE(view.Listing.find("(0x9C) U+0153"), std::string::npos) << view.Listing;

    // Where the fill cannot be made again, it goes: nothing waits to be accepted.
    translate.FillCodesChanged("0x9C");
    translate.CodePageChosen("cp1250");
    ASSERT_TRUE(view.FillShown);
    translate.FillCodesChanged("ś");
    const std::size_t errors = host.Errors.size();
    translate.CodePageChosen("cp1252");
    EXPECT_GT(host.Errors.size(), errors) << "cp1252 has no ś";
    EXPECT_FALSE(view.FillShown);
    EXPECT_FALSE(translate.FillPending());
}

TEST_F(TranslateFlowTest, ATextFileIsLoadedInUtf8OrRefusedWithItsLine) {
    LoadFont();
    WriteBytes(dir / "pl.txt", Text("Zażółć\ngęślą\n"));
    host.OpenAnswers.push_back((dir / "pl.txt").string());
    translate.LoadTextClick();
    EXPECT_EQ(view.Text, "Zażółć\ngęślą\n");
    EXPECT_FALSE(view.Missing.empty());

    // In the code page itself, as the game's strings are: read in it, with a note.
    WriteBytes(dir / "latin1.txt", {'o', 'k', '\n', 0xF3, '\n'});
    host.OpenAnswers.push_back((dir / "latin1.txt").string());
    translate.LoadTextClick();
    EXPECT_TRUE(host.Errors.empty()) << Joined(host.Errors[0]);
    EXPECT_EQ(view.Text, "ok\nó\n");

    // UTF-8 gone wrong after a letter of its own is refused, and the text stays.
    WriteBytes(dir / "neither.txt", {0xC5, 0xBC, '\n', 0xF3, '\n'});
    host.OpenAnswers.push_back((dir / "neither.txt").string());
    translate.LoadTextClick();
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(Joined(host.Errors[0]).rfind("The text is no UTF-8!|Line 2, column 1 ", 0), 0u) << Joined(host.Errors[0]);
    EXPECT_EQ(view.Text, "ok\nó\n");

    // Saved as "Unicode" by Notepad: UTF-16 with its byte order mark.
    WriteBytes(dir / "notepad.txt", {0xFF, 0xFE, 'o', 0, 'k', 0});
    host.OpenAnswers.push_back((dir / "notepad.txt").string());
    translate.LoadTextClick();
    ASSERT_EQ(host.Errors.size(), 2u);
    EXPECT_EQ(Joined(host.Errors[1]), "The text is no UTF-8!|The text is UTF-16: save it as UTF-8.");
    EXPECT_EQ(view.Text, "ok\nó\n");
}

// A glyph copied from the base letter is what the text lacks too, and its line selects it;
// cp1258's decomposed letters and marks are said once, after the entries.
TEST_F(TranslateFlowTest, ACopiedGlyphAndTheCodePagesMarksAreListed) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    FontModel& font = mainFlow.Engine().Font;
    font.Headers[0xD5] = font.Headers['O'];
    font.Headers[0xD5].Glyph[0][0] = 9;
    // Ő drawn anew: no longer the box that every letter of this font is.
    std::fill(font.Headers[0xD5].Glyph[3].begin(), font.Headers[0xD5].Glyph[3].end(), Level{0});
    font.Headers[0x8E] = font.Headers['Z'];
    translate.FontChanged();
    translate.TextChanged("Ő Ž");
    ASSERT_EQ(view.Missing.size(), 1u);
    EXPECT_EQ(view.Missing[0], "U+017D Ž  code 142 (0x8E)  looks like Z (code 90)  1 use");
    EXPECT_EQ(view.Summary, "1 of 3 characters missing (0 not in cp1250, 0 empty glyphs, 1 look-alike), 1 of 3 uses.");
    translate.MissingClicked(0);
    EXPECT_EQ(view.SelectedCode, 0x8E);
    // A fill redraws it, though it is not empty, and leaves the others.
    const FontModel before = Font();
    FillFrom((dir / "sans.ttf").string());
    translate.AcceptFill();
    EXPECT_NE(Font().Headers[0x8E], before.Headers[0x8E]);
    EXPECT_EQ(Font().Headers[0xD5], before.Headers[0xD5]);
    EXPECT_TRUE(view.Missing.empty()) << view.Missing[0];

    translate.CodePageChosen("cp1258");
    translate.TextChanged("ế");
    // ế itself is missing too: the game would set its acute beside the ê.
    ASSERT_EQ(view.Missing.size(), 5u);
    EXPECT_EQ(view.Missing[0], "U+1EBF ế  set beside its letter by the game  1 use");
    EXPECT_EQ(view.Missing[2], "U+0301 ◌́ COMBINING ACUTE ACCENT  code 236 (0xEC)  empty glyph  1 use");
    EXPECT_EQ(view.Missing[3].rfind("cp1258 writes 1 character of the text as a letter and combining marks", 0), 0u)
        << view.Missing[3];
    EXPECT_EQ(view.Missing[4].rfind("The game sets a combining mark as a character of its own", 0), 0u)
        << view.Missing[4];
    translate.MissingClicked(4);
    EXPECT_EQ(view.SelectedCode, 0x8E) << "a note selects nothing";
}

// "Table file..." beside the code pages: the grid's characters, the coverage and the fill go
// through the table; a code page chosen after it and the table chosen again switch back and forth.
TEST_F(TranslateFlowTest, ATableFileIsWhatTheGlyphsTheTextAndTheFillAreSeenIn) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    WriteBytes(dir / "ro.tbl", Text("@cp1250\nAA=Ș\nBA=ș\nDE=Ț\nFE=ț\n"));
    host.OpenAnswers.push_back((dir / "ro.tbl").string());
    translate.TableFileClick();
    ASSERT_TRUE(host.Errors.empty()) << Joined(host.Errors[0]);
    EXPECT_EQ(host.OpenRuns.back().Filter, "Code table (*.tbl)|*.TBL");
    EXPECT_EQ(view.Choice, "ro.tbl: code table");
    EXPECT_TRUE(view.ChoiceIsTable);
    translate.GlyphClicked(0xBA);
    EXPECT_EQ(view.Selection, "Code 186 (0xBA)  U+0219 ș  0 x 0  empty");

    translate.TextChanged("și ț");
    ASSERT_EQ(view.Missing.size(), 2u);
    EXPECT_EQ(view.Missing[0], "U+0219 ș  code 186 (0xBA)  empty glyph  1 use");
    FillFrom((dir / "sans.ttf").string());
    translate.AcceptFill();
    EXPECT_GT(Font().Headers[0xBA].Width, 0);
    EXPECT_GT(Font().Headers[0xFE].Width, 0);
    EXPECT_TRUE(view.Missing.empty()) << view.Missing[0];

    translate.CodePageChosen("cp1250");
    EXPECT_FALSE(translate.OnTable());
    EXPECT_EQ(view.Missing.size(), 2u) << "cp1250 has neither ș nor ț";
    translate.GlyphClicked(0xBA);
    EXPECT_EQ(view.Selection.find("U+0219"), std::string::npos) << view.Selection;
    const std::size_t dialogs = host.OpenRuns.size();
    translate.TableChosen();
    EXPECT_EQ(host.OpenRuns.size(), dialogs) << "the table loaded last, without a dialog";
    EXPECT_TRUE(translate.OnTable());
    EXPECT_TRUE(view.Missing.empty());
}

// A table that cannot be read is refused with the words of --encoding, and the list shows
// again what was chosen; a character given to two codes is taken, with a note.
TEST_F(TranslateFlowTest, ATableThatCannotBeReadIsRefusedAndTheChoiceStays) {
    LoadFont();
    translate.CodePageChosen("cp1250");
    struct Refused {
        const char* Name;
        std::string Bytes;
        std::string Error;
    };
    for (const Refused& row : {
             Refused{"twice.tbl", "41=A\n\n41=B\n",
                     "Not a code table!|Line 3: code 41 is given twice, on lines 1 and 3."},
             Refused{"bad.tbl", "@cp1250\n41 A\n",
                     "Not a code table!|Line 2: '41 A' is no line of a table: write XX=character with the code in "
                     "hexadecimal, 00 to FF."},
             Refused{"large.tbl", std::string(MaxCodeTableBytes + 1, '#'),
                     "Cannot read the code table!|A table of 256 codes is far smaller than 1024 KB."},
         }) {
        WriteBytes(dir / row.Name, Text(row.Bytes));
        host.OpenAnswers.push_back((dir / row.Name).string());
        view.Choice.clear();
        translate.TableFileClick();
        ASSERT_FALSE(host.Errors.empty()) << row.Name;
        EXPECT_EQ(Joined(host.Errors.back()), row.Error);
        EXPECT_EQ(view.Choice, "cp1250") << row.Name;
        EXPECT_FALSE(view.ChoiceIsTable);
        EXPECT_EQ(translate.Page().Name(), "cp1250");
    }
    host.OpenAnswers.push_back((dir / "gone.tbl").string());
    translate.TableFileClick();
    EXPECT_EQ(Joined(host.Errors.back()).rfind("Cannot read the code table!|" + (dir / "gone.tbl").string(), 0), 0u)
        << Joined(host.Errors.back());

    WriteBytes(dir / "two.tbl", Text("@cp1250\nAA=Ș\n80=Ș\n"));
    host.OpenAnswers.push_back((dir / "two.tbl").string());
    translate.TableFileClick();
    ASSERT_EQ(host.Notes.size(), 1u);
    EXPECT_EQ(Joined(host.Notes[0]),
              "The table gives a character to two codes.|U+0218 Ș is given to code AA on line 2 and to code 80 on "
              "line 3; texts are written with the first.");
    EXPECT_TRUE(translate.OnTable());
    host.OpenAnswers.push_back(std::nullopt);
    translate.TableFileClick();
    EXPECT_EQ(view.Choice, "two.tbl: code table") << "cancelled, the table stays";
    EXPECT_TRUE(view.ChoiceIsTable);
}

const std::string Vietnamese = "Tiếng Việt\r\nok\n";

// "Make table..." makes the table --make-table makes, on the code page chosen and with the
// loaded font's empty glyphs first, saves it where the user says and sees the glyphs in it.
TEST_F(TranslateFlowTest, ATableMadeForTheTextIsSavedAndChosen) {
    FontModel font = AsciiFont();
    font.Headers[0x81] = font.Headers['A'];
    LoadFont(font);
    translate.CodePageChosen("cp1258");
    WriteBytes(dir / "vi.txt", Text(Vietnamese));
    host.OpenAnswers.push_back((dir / "vi.txt").string());
    translate.LoadTextClick();

    host.SaveAnswers.push_back(std::nullopt);
    translate.MakeTableClick();
    ASSERT_EQ(host.SaveRuns.size(), 1u);
    EXPECT_EQ(host.SaveRuns[0].FileName, (dir / "vi.tbl").string()) << "beside the text";
    EXPECT_EQ(host.SaveRuns[0].DefaultExt, "tbl");
    EXPECT_FALSE(std::filesystem::exists(dir / "vi.tbl")) << "cancelled";
    EXPECT_FALSE(translate.OnTable());

    host.SaveAnswers.push_back((dir / "vi.tbl").string());
    translate.MakeTableClick();
    ASSERT_TRUE(host.Errors.empty()) << Joined(host.Errors[0]);
    EXPECT_EQ(ReadBytes(dir / "vi.tbl"), Text("@cp1258\n80=ế\n82=ệ\n")) << "0x81's glyph is not empty";
    EXPECT_EQ(view.Choice, "vi.tbl: code table");
    ASSERT_EQ(host.Notes.size(), 1u);
    EXPECT_EQ(Joined(host.Notes[0]),
              "The code table is written.|Took 2 codes of cp1258 for characters it lacks:\n"
              "  code 128 (0x80)  U+1EBF ế  instead of U+20AC €\n"
              "  code 130 (0x82)  U+1EC7 ệ  instead of U+201A ‚\n");
    // Each letter is a glyph of its own now, not a mark the game sets beside its letter.
    ASSERT_EQ(view.Missing.size(), 2u);
    EXPECT_EQ(view.Missing[0], "U+1EBF ế  code 128 (0x80)  empty glyph  1 use");
}

// "Save for the game..." writes what --encode writes: through the code page, a letter and its
// mark; through a table, the letter's own code; the line ends as they were.
TEST_F(TranslateFlowTest, TheTextIsWrittenForTheGameThroughTheCodePageOrTheTable) {
    LoadFont();
    translate.CodePageChosen("cp1258");
    WriteBytes(dir / "vi.txt", Text(Vietnamese));
    host.OpenAnswers.push_back((dir / "vi.txt").string());
    translate.LoadTextClick();
    host.SaveAnswers.push_back((dir / "marks.bin").string());
    translate.SaveGameTextClick();
    ASSERT_TRUE(host.Errors.empty()) << Joined(host.Errors[0]);
    EXPECT_EQ(host.SaveRuns[0].FileName, (dir / "vi.bin").string());
    EXPECT_EQ(ReadBytes(dir / "marks.bin"), Text("Ti\xEA\xECng Vi\xEA\xF2t\r\nok\n"));

    WriteBytes(dir / "vi.tbl", Text("@cp1258\n80=ế\n81=ệ\n"));
    host.OpenAnswers.push_back((dir / "vi.tbl").string());
    translate.TableFileClick();
    host.SaveAnswers.push_back((dir / "vi.bin").string());
    translate.SaveGameTextClick();
    EXPECT_EQ(ReadBytes(dir / "vi.bin"), Text("Ti\x80ng Vi\x81t\r\nok\n"));
    EXPECT_EQ(Joined(host.Notes.back()),
              "The text is written for the game.|" + (dir / "vi.bin").string() + ": 15 bytes in vi.tbl.");
}

// Nothing is made or written where it cannot be, and what was there stays.
TEST_F(TranslateFlowTest, WhatCannotBeMadeOrWrittenIsSaidAndWritesNothing) {
    LoadFont();
    translate.CodePageChosen("cp1252");
    for (const auto click : {&TranslateFlow::MakeTableClick, &TranslateFlow::SaveGameTextClick}) {
        (translate.*click)();
        EXPECT_EQ(Joined(host.Errors.back()), "There is no text!|Type or load the text of the translation first.");
    }
    translate.TextChanged("ok");
    translate.MakeTableClick();
    EXPECT_EQ(Joined(host.Notes.back()),
              "No table is needed.|cp1252 has a code of its own for every character of the text.");

    std::u32string chinese;
    for (char32_t c = 0x4E00; c < 0x4E00 + 200; ++c) {
        chinese += c;
    }
    std::string utf8;
    for (const char32_t c : chinese) {
        utf8 += Utf8Of(c);
    }
    translate.TextChanged(utf8);
    translate.MakeTableClick();
    EXPECT_EQ(Joined(host.Errors.back())
                  .rfind("Too many characters for one table!|The texts need 200 characters that cp1252 "
                         "lacks, and only ",
                         0),
              0u)
        << Joined(host.Errors.back());

    translate.TextChanged("ok\nżx");
    translate.SaveGameTextClick();
    EXPECT_EQ(Joined(host.Errors.back()),
              "Character not in the code page!|Line 2, column 1: U+017C ż is not in cp1252; nothing was written.");
    EXPECT_TRUE(host.SaveRuns.empty()) << "refused before a file is asked for";

    translate.TextChanged("ok\n");
    const std::vector<std::uint8_t> kept = Text("kept");
    WriteBytes(dir / "old.bin", kept);
    SetReadOnly(dir / "old.bin");
    struct Output {
        std::filesystem::path Path;
        std::string Error;
    };
    for (const Output& row : {
             Output{dir / "old.bin",
                    "Cannot write the output file!|" + (dir / "old.bin").string() + ": the file is read-only"},
             Output{dir / "font.aaf",
                    "Output is the input file!|Writing it would replace the font that is loaded: choose another file."},
             Output{dir / "no" / "such.bin", "Cannot write the output file!|" + (dir / "no").string()},
         }) {
        const std::vector<std::uint8_t> before = ReadBytes(row.Path);
        host.SaveAnswers.push_back(row.Path.string());
        translate.SaveGameTextClick();
        EXPECT_EQ(Joined(host.Errors.back()).rfind(row.Error, 0), 0u) << Joined(host.Errors.back());
        EXPECT_EQ(ReadBytes(row.Path), before);
    }
    EXPECT_EQ(ReadBytes(dir / "old.bin"), kept);
}

}  // namespace
}  // namespace vorlith::test
