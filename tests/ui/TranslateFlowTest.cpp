#include "ui/TranslateFlow.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "font/AafFile.h"
#include "support/TempDir.h"
#include "support/TestFonts.h"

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
};

class AnsweringHost : public DialogHost {
public:
    std::deque<std::optional<std::string>> OpenAnswers;
    std::vector<FileDialogSetup> OpenRuns;
    std::vector<std::string> Errors;

    std::optional<std::string> RunOpenDialog(const FileDialogSetup& setup) override {
        OpenRuns.push_back(setup);
        if (OpenAnswers.empty()) {
            ADD_FAILURE() << "an open dialog ran without an answer";
            return std::nullopt;
        }
        auto answer = OpenAnswers.front();
        OpenAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> SaveAnswer;
    std::optional<std::string> RunSaveDialog(const FileDialogSetup&) override { return SaveAnswer; }
    std::optional<TColor> RunColorDialog(TColor) override { return std::nullopt; }
    void ShowErrorBox(const std::string& message, const std::string& detail) override {
        Errors.push_back(message + "|" + detail);
    }
    void ShowNoteBox(const std::string&, const std::string&) override {}
};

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
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0];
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
    host.SaveAnswer = sheet;
    mainFlow.SaveBClick();
    mainFlow.GoBClick();
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0];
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
    EXPECT_EQ(view.Listing.rfind("Filled 2 codes at ", 0), 0u) << view.Listing;
    EXPECT_EQ(view.Listing.find(" + U+"), std::string::npos) << "rendered whole, as chosen before:\n" << view.Listing;
    EXPECT_NE(view.Listing.find("U+0141 Ł  left as it was: 2 rows of its ink would be cut"), std::string::npos)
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
    EXPECT_NE(view.Listing.find("Code 65 (0x41)  U+0041 A  kept: it is not empty (Replace redraws it)"),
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
    EXPECT_EQ(host.Errors[0].rfind("Not a list of codes!|Codes are numbers from 0 to 255", 0), 0u) << host.Errors[0];
    EXPECT_EQ(host.Errors[1], "Character not in the code page!|U+0436 ж is not in cp1250.");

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
    EXPECT_EQ(host.Errors[0], "Not a TrueType font!|no font in it");
    EXPECT_FALSE(view.FillShown);

    // A line that holds no capitals to measure the new glyphs on.
    FontModel empty;
    empty.MaxHeight = 12;
    LoadFont(empty, "empty.aaf");
    FillFrom((dir / "sans.ttf").string());
    ASSERT_EQ(host.Errors.size(), 2u);
    EXPECT_EQ(host.Errors[1].rfind("Cannot fit new glyphs to this font!|", 0), 0u) << host.Errors[1];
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
    EXPECT_TRUE(host.Errors.empty()) << host.Errors[0];
    EXPECT_EQ(view.Text, "ok\nó\n");

    // UTF-8 gone wrong after a letter of its own is refused, and the text stays.
    WriteBytes(dir / "neither.txt", {0xC5, 0xBC, '\n', 0xF3, '\n'});
    host.OpenAnswers.push_back((dir / "neither.txt").string());
    translate.LoadTextClick();
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].rfind("The text is no UTF-8!|Line 2, column 1 ", 0), 0u) << host.Errors[0];
    EXPECT_EQ(view.Text, "ok\nó\n");

    // Saved as "Unicode" by Notepad: UTF-16 with its byte order mark.
    WriteBytes(dir / "notepad.txt", {0xFF, 0xFE, 'o', 0, 'k', 0});
    host.OpenAnswers.push_back((dir / "notepad.txt").string());
    translate.LoadTextClick();
    ASSERT_EQ(host.Errors.size(), 2u);
    EXPECT_EQ(host.Errors[1], "The text is no UTF-8!|The text is UTF-16: save it as UTF-8.");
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

}  // namespace
}  // namespace vorlith::test
