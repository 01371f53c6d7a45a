#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "WindowFixture.h"
#include "text/GlyphSource.h"
#include "ui/win32/TranslateWindow.h"

namespace vorlith::win32::test {
namespace {

// Nine of its letters are no glyph of the sample font, and nor are its other letters but g.
const std::string Polish = "Zażółć gęślą jaźń";

// A stand-in for an outline font: a solid bar for every character, of a width of its own
// (bars all alike would be glyphs that look like each other).
class BarSource : public GlyphSource {
public:
    bool HasChar(char32_t) const override { return true; }
    std::optional<InkBitmap> Render(char32_t c, int size) override {
        InkBitmap ink;
        // The letters of the texts below each of a width of its own.
        const std::size_t letter = std::u32string_view(U"ZażółćgęśląjźńH").find(c);
        ink.Width = 1 + static_cast<int>(letter != std::u32string_view::npos ? letter : c % 7);
        ink.Advance = ink.Width + 1;
        ink.Top = size * 7 / 10;
        ink.Height = ink.Top;
        ink.Coverage.assign(static_cast<std::size_t>(ink.Width) * static_cast<std::size_t>(ink.Height), 255);
        return ink;
    }
};

TranslateFlow::SourceOpener BarOpener() {
    return [](const std::string& path, std::string& reason) -> std::unique_ptr<GlyphSource> {
        if (path.ends_with(".ttf")) return std::make_unique<BarSource>();
        reason = "no font in it";
        return nullptr;
    };
}

// The sample font with a capital H to measure a fill against: 11 x 20, its stems and bar two
// pixels thick in rows 2 to 15, as a font of that size draws them, with room for descenders.
FontModel FontWithCapital() {
    FontModel font = SampleFont();
    TSHeader& h = font.Headers['H'];
    h.Resize(11, 20);
    for (int row = 2; row <= 15; ++row) {
        for (int column = 0; column < 11; ++column) {
            const bool stem = column <= 1 || column >= 9;
            h.Glyph[row][column] = stem || row == 8 || row == 9 ? 9 : 0;
        }
    }
    return font;
}

int Count(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

bool Holds(const Picture& shown, COLORREF colour) {
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            if (shown.At(x, y) == colour) return true;
        }
    }
    return false;
}

class TranslateWindowTest : public WindowTest {
protected:
    explicit TranslateWindowTest(TranslateFlow::SourceOpener fillSource = BarOpener())
        : WindowTest(std::move(fillSource)) {}

    // The user's click on the main window's second text line.
    TranslateWindow& OpenTranslate() {
        SendMessageW(window.Label3(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(window.Label3(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        EXPECT_NE(window.TranslateF(), nullptr) << "the link opened no Translate window";
        return *window.TranslateF();
    }
    TranslateWindow& T() { return *window.TranslateF(); }

    // What a control tells its parent, as the user's action makes it do.
    void Notify(HWND control, int code) {
        SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                     reinterpret_cast<LPARAM>(control));
    }
    void ChooseCodePage(const std::string& name) {
        // Listed with its languages: "cp1250: Central European".
        const LRESULT index = SendMessageW(T().CodePageBox(), CB_FINDSTRING, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(Wide(name + ":").c_str()));
        ASSERT_GE(index, 0) << name << " is not offered";
        SendMessageW(T().CodePageBox(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        Notify(T().CodePageBox(), CBN_SELCHANGE);
    }
    // A several-line edit control sends no change note for WM_SETTEXT; typing does.
    void SetTextField(const std::wstring& text) {
        SendMessageW(T().TextEdit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        Notify(T().TextEdit(), EN_CHANGE);
    }
    void ClickMissing(int line) {
        SendMessageW(T().MissingList(), LB_SETCURSEL, static_cast<WPARAM>(line), 0);
        Notify(T().MissingList(), LBN_SELCHANGE);
    }
    std::wstring MissingLine(int line) {
        const auto length = static_cast<std::size_t>(SendMessageW(T().MissingList(), LB_GETTEXTLEN, line, 0));
        std::vector<wchar_t> text(length + 1, L'\0');
        SendMessageW(T().MissingList(), LB_GETTEXT, line, reinterpret_cast<LPARAM>(text.data()));
        return text.data();
    }
    void FillFrom(const std::string& path) {
        host.OpenAnswers.push_back(path);
        Click(T().FillB());
    }
    // Types into a field a key at a time over what it holds, as the user does.
    void Type(HWND field, const std::wstring& keys) {
        SetFocus(field);
        SendMessageW(field, EM_SETSEL, 0, -1);
        for (const wchar_t key : keys) SendMessageW(field, WM_CHAR, key, 0);
    }
    // Lets the window's timers run for `milliseconds`.
    void Wait(DWORD milliseconds) {
        const ULONGLONG end = GetTickCount64() + milliseconds;
        MSG message;
        while (GetTickCount64() < end) {
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
            Sleep(10);
        }
    }
    std::string Listing() { return Utf8(TextOf(T().ListingText())); }
    void Choose(HWND list, int index) {
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        Notify(list, CBN_SELCHANGE);
    }
    bool FillPanelShown() {
        return IsWindowVisible(T().AcceptB()) && IsWindowVisible(T().CancelB()) &&
               IsWindowVisible(T().FillView().Handle()) && IsWindowVisible(T().ListingText());
    }
    COLORREF Level(int level) { return window.Flow().Engine().Ramp.LevelColors[level] & 0xFFFFFFu; }
    // The sample font with the Polish text in cp1250.
    void PolishInCp1250() {
        LoadSampleFont(FontWithCapital());
        OpenTranslate();
        ChooseCodePage("cp1250");
        SetTextField(Wide(Polish));
    }
};

TEST_F(TranslateWindowTest, TheLinkOpensTheWindowWhichOffersTheInputWithoutAFont) {
    EXPECT_EQ(Caption(window.Label3()), "Translate...");
    EXPECT_EQ(Hint(window.Label3()), "See the font, check a translation's text and fill what it lacks");
    EXPECT_EQ(window.TranslateF(), nullptr) << "made before it is asked for";
    TranslateWindow& translate = OpenTranslate();
    EXPECT_TRUE(IsWindowVisible(translate.Handle()));
    EXPECT_EQ(Utf8(TextOf(translate.Handle())), "Translate");
    EXPECT_EQ(GetWindow(translate.Handle(), GW_OWNER), window.Handle());
    std::array<wchar_t, 64> className{};
    GetClassNameW(translate.Handle(), className.data(), static_cast<int>(className.size()));
    EXPECT_EQ(std::wstring(className.data()), TranslateWindow::ClassName);

    EXPECT_TRUE(IsWindowVisible(translate.NoFontLabel()));
    EXPECT_EQ(Caption(translate.NoFontLabel()), "No font or glyph sheet is loaded.");
    EXPECT_TRUE(IsWindowVisible(translate.InputB()));
    EXPECT_EQ(Caption(translate.InputB()), "&Input file...");
    for (HWND tool : {translate.CodePageBox(), translate.TextEdit(), translate.MissingList(), translate.Grid().Handle(),
                      translate.AcceptB()}) {
        EXPECT_FALSE(IsWindowVisible(tool)) << "a tool shows without a font";
    }

    // The offer runs the main window's own input dialog; the font reaches this window.
    const std::string path = folder.File("offered.aaf");
    WriteBytes(path, WriteAaf(SampleFont()));
    host.OpenAnswers.push_back(path);
    Click(translate.InputB());
    ASSERT_EQ(host.OpenRuns.size(), 1u);
    EXPECT_EQ(host.OpenRuns[0].Title, "Select input file (bitmap or font)");
    EXPECT_EQ(window.Flow().Engine().State.InFileName, path);
    EXPECT_FALSE(IsWindowVisible(translate.NoFontLabel()));
    EXPECT_FALSE(IsWindowVisible(translate.InputB()));
    for (HWND tool : {translate.CodePageBox(), translate.TextEdit(), translate.MissingList(), translate.Grid().Handle(),
                      translate.LoadTextB(), translate.FillB()}) {
        EXPECT_TRUE(IsWindowVisible(tool)) << "a tool is hidden with a font";
    }
    EXPECT_FALSE(FillPanelShown()) << "the fill panel shows before a fill";

    // Closed, it is kept; the link shows the same window again.
    SendMessageW(translate.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(translate.Handle()));
    EXPECT_EQ(&OpenTranslate(), &translate);
    EXPECT_TRUE(IsWindowVisible(translate.Handle()));
}

TEST_F(TranslateWindowTest, ControlsCarryTheirMnemonicsAndDefaults) {
    LoadSampleFont();
    TranslateWindow& translate = OpenTranslate();
    std::array<wchar_t, 32> page{};
    GetWindowTextW(translate.CodePageBox(), page.data(), static_cast<int>(page.size()));
    EXPECT_EQ(std::wstring(page.data()), L"cp1252: Western European");
    EXPECT_EQ(SendMessageW(translate.CodePageBox(), CB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(TranslateCodePages().size() + 1))
        << "the code pages and \"Table file...\"";
    EXPECT_EQ(translate.ZoomEdit().Value(), translate.Flow().Zoom());
    EXPECT_EQ(translate.ZoomEdit().MinValue(), 1);
    EXPECT_EQ(translate.ZoomEdit().MaxValue(), 8);
    EXPECT_EQ(Caption(translate.LoadTextB()), "&Load text...");
    EXPECT_EQ(Caption(translate.FillB()), "&Fill from TrueType...");
    EXPECT_EQ(Caption(translate.AcceptB()), "&Accept");
    EXPECT_EQ(Caption(translate.CancelB()), "Ca&ncel");
    // Each label stands just before its field, where the dialog manager takes its letter to.
    const std::vector<std::pair<std::string, HWND>> labelled = {{"&Code page", translate.CodePageBox()},
                                                                {"&Zoom", translate.ZoomEdit().Editor()},
                                                                {"&Text", translate.TextEdit()},
                                                                {"&Size", translate.SizeEdit().Editor()},
                                                                {"&Baseline", translate.BaselineEdit().Editor()}};
    for (const auto& [label, field] : labelled) {
        EXPECT_EQ(Caption(GetWindow(field, GW_HWNDPREV)), label);
    }

    // And the dialog manager takes them there: Alt and the letter, as the message loop hands
    // the keys to the window.
    for (const auto& [letter, field] : std::vector<std::pair<wchar_t, HWND>>{
             {L'c', translate.CodePageBox()}, {L'z', translate.ZoomEdit().Editor()}, {L't', translate.TextEdit()}}) {
        SetFocus(translate.LoadTextB());
        MSG key{};
        key.hwnd = translate.LoadTextB();
        key.message = WM_SYSCHAR;
        key.wParam = letter;
        key.lParam = static_cast<LPARAM>(1u | (1u << 29));
        EXPECT_TRUE(IsDialogMessageW(translate.Handle(), &key));
        EXPECT_EQ(GetFocus(), field) << "Alt+" << static_cast<char>(letter) << " went elsewhere";
    }

    // The grid in whole columns of cells as large as the zoom draws the glyphs, nothing cut off.
    RECT grid;
    GetClientRect(translate.Grid().Handle(), &grid);
    EXPECT_GE(translate.Grid().ShownColumns(), 8);
    EXPECT_GE(grid.right, translate.Grid().ShownColumns() * translate.Grid().CellSize().cx + 1);
    EXPECT_EQ(translate.Grid().CellSize().cx, 2 * GlyphGrid::CellWidth - 10) << "at zoom 2";
    // Nothing on the right runs into the grid or out of the window.
    RECT client;
    GetClientRect(translate.Handle(), &client);
    const RECT gridPlace = PlaceOf(translate.Grid().Handle());
    for (HWND control : {translate.TextEdit(), translate.PreviewView().Handle(), translate.MissingList(),
                         translate.FillB(), translate.LoadTextB()}) {
        const RECT place = PlaceOf(control);
        EXPECT_GE(place.left, gridPlace.right);
        EXPECT_LE(place.right, client.right);
        EXPECT_LE(place.bottom, client.bottom);
    }
}

TEST_F(TranslateWindowTest, APolishTextInCp1250ListsWhatItLacksAndIsDrawnInTheRamp) {
    LoadSampleFont();
    TranslateWindow& translate = OpenTranslate();
    // No text: the preview shows the font's own glyphs, and nothing is missing.
    EXPECT_GT(translate.PreviewView().ImageWidth(), 0);
    EXPECT_EQ(Count(translate.MissingList()), 0);
    EXPECT_TRUE(Holds(Picture(translate.PreviewView().Handle()), Level(9)));

    ChooseCodePage("cp1250");
    SetTextField(Wide(Polish));
    // Z a ż ó ł ć ę ś l ą j ź ń: every letter but g.
    EXPECT_EQ(Count(translate.MissingList()), 13);
    EXPECT_EQ(Count(translate.MissingList()), static_cast<int>(translate.Flow().Coverage().Missing.size()));
    EXPECT_EQ(Caption(translate.SummaryLabel()).rfind("13 of ", 0), 0u) << Caption(translate.SummaryLabel());
    const Picture shown(translate.PreviewView().Handle());
    EXPECT_TRUE(Holds(shown, Level(9))) << "the g is not in the preview in the ramp's level-9 colour";
    // Pixel for pixel the flow's picture, red, green and blue in their places.
    const RgbImage& image = translate.Flow().Preview();
    ASSERT_GT(image.Width, 0);
    const int right = std::min(image.Width, shown.Width()) - 1;
    const int bottom = std::min(image.Height, shown.Height()) - 1;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {right / 2, bottom / 2}, {right, bottom}}) {
        const std::array<std::uint8_t, 3> rgb = image.At(x, y);
        EXPECT_EQ(shown.At(x, y), RGB(rgb[0], rgb[1], rgb[2])) << x << ", " << y;
    }

    // The zoom scales the picture.
    const int width = translate.PreviewView().ImageWidth();
    Type(translate.ZoomEdit().Editor(), L"4");
    SetFocus(translate.TextEdit());
    EXPECT_EQ(translate.Flow().Zoom(), 4);
    EXPECT_EQ(translate.PreviewView().ImageWidth(), width * 2);

    // The same text in another code page: ż has no code in cp1252.
    ChooseCodePage("cp1252");
    EXPECT_NE(MissingLine(0), L"");
    EXPECT_EQ(Count(translate.MissingList()), static_cast<int>(translate.Flow().Coverage().Missing.size()));
}

TEST_F(TranslateWindowTest, LineEndsCrossBetweenTheFieldAndTheFlowAsLineEnds) {
    LoadSampleFont();
    TranslateWindow& translate = OpenTranslate();
    // Typed: the field's CR LF is one line end to the flow, which the font needs no glyph for.
    SendMessageW(translate.TextEdit(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"AB\r\ngA"));
    EXPECT_EQ(Count(translate.MissingList()), 0) << MissingLine(0);
    const int oneLine = translate.PreviewView().ImageHeight();
    SetTextField(L"ABgA");
    EXPECT_LT(translate.PreviewView().ImageHeight(), oneLine) << "the line end set no second line";

    // Loaded from a file: its LF lines show as lines in the field.
    const std::string text = folder.File("polski tekst.txt");
    const std::string lines = "Zażółć\ngęślą jaźń\n";
    WriteBytes(text, std::vector<std::uint8_t>(lines.begin(), lines.end()));
    ChooseCodePage("cp1250");
    host.OpenAnswers.push_back(text);
    Click(translate.LoadTextB());
    EXPECT_EQ(TextOf(translate.TextEdit()), Wide("Zażółć\r\ngęślą jaźń\r\n"));
    EXPECT_EQ(Count(translate.MissingList()), 13);
    EXPECT_EQ(SendMessageW(translate.TextEdit(), EM_GETLINECOUNT, 0, 0), 3);

    // A file in the code page itself, as the game's strings are, is read in it; one in UTF-16
    // is refused, the text left as it was.
    const std::string cp1250 = folder.File("cp1250.txt");
    WriteBytes(cp1250, {'Z', 'a', 0xBF, '\n'});
    host.OpenAnswers.push_back(cp1250);
    Click(translate.LoadTextB());
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(TextOf(translate.TextEdit()), Wide("Zaż\r\n"));
    // Windows' conversion of cp1250 defines every byte: only UTF-16 is refused here.
    const std::string neither = folder.File("unicode.txt");
    WriteBytes(neither, {0xFF, 0xFE, 'Z', 0, 'a', 0});
    host.OpenAnswers.push_back(neither);
    Click(translate.LoadTextB());
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "The text is no UTF-8!");
    EXPECT_EQ(TextOf(translate.TextEdit()), Wide("Zaż\r\n"));
}

TEST_F(TranslateWindowTest, AClickOnAMissingLineOrACellSelectsItsGlyph) {
    PolishInCp1250();
    TranslateWindow& translate = T();
    int line = 0;
    while (line < Count(translate.MissingList()) && MissingLine(line).find(L"ż") == std::wstring::npos) ++line;
    ASSERT_LT(line, Count(translate.MissingList())) << "no line for ż";
    ClickMissing(line);
    ASSERT_TRUE(translate.Flow().Selected().has_value());
    EXPECT_EQ(*translate.Flow().Selected(), 0xBF);
    EXPECT_EQ(Caption(translate.SelectionLabel()).rfind("Code 191 (0xBF)", 0), 0u)
        << Caption(translate.SelectionLabel());
    EXPECT_NE(Caption(translate.SelectionLabel()).find("empty"), std::string::npos);

    // A cell of the grid: A is code 65, scrolled into sight.
    GlyphGrid& grid = translate.Grid();
    RECT shown;
    GetClientRect(grid.Handle(), &shown);
    for (int step = 0; step < 100 && grid.CellRect('A').bottom > shown.bottom; ++step) {
        SendMessageW(grid.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    }
    const RECT a = grid.CellRect('A');
    ASSERT_LE(a.bottom, shown.bottom);
    SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(a.left + 10, a.top + 10));
    EXPECT_EQ(translate.Flow().Selected(), std::optional<int>('A'));
    EXPECT_EQ(Caption(translate.SelectionLabel()), "Code 65 (0x41)  U+0041 A  5 x 7");

    // The grid draws A's bottom-right pixel in its level colour, at the zoom as a square of it,
    // and crosses the empty C.
    const Picture cells(grid.Handle());
    const TSHeader& glyphA = window.Flow().Engine().Font.Headers['A'];
    const int bottomRight = glyphA.Glyph[glyphA.Height - 1][glyphA.Width - 1];
    const int zoom = translate.Flow().Zoom();
    ASSERT_EQ(zoom, 2);
    EXPECT_EQ(cells.At(a.left + 5 + 30 * zoom - 1, a.top + 14 + 5 + 30 * zoom - 1), Level(bottomRight));
    EXPECT_EQ(cells.At(a.left + 5 + 30 * zoom - 2, a.top + 14 + 5 + 30 * zoom - 2), Level(bottomRight));
    const RECT c = grid.CellRect('C');
    EXPECT_EQ(cells.At(c.left + 5 + 15 * zoom, c.top + 14 + 5 + 15 * zoom), RGB(0xC0, 0x40, 0x40));
    EXPECT_EQ(cells.At(c.left + 5 + 3, c.top + 14 + 5 + 15 * zoom), Level(0));
}

TEST_F(TranslateWindowTest, AFillShowsItsPanelCancelLeavesTheFontAcceptPutsTheGlyphsIn) {
    PolishInCp1250();
    TranslateWindow& translate = T();
    ASSERT_TRUE(IsWindowEnabled(translate.FillB()));
    const FontModel before = window.Flow().Engine().Font;

    // Not a font: said so, and no panel.
    FillFrom(folder.File("notes.txt"));
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Message, "Not a TrueType font!");
    EXPECT_FALSE(FillPanelShown());

    // While a dialog runs, the Translate window waits for it too.
    bool enabledDuringDialog = true;
    host.OpenAnswers.push_back(std::nullopt);
    host.OnOpen = [&] { enabledDuringDialog = IsWindowEnabled(translate.Handle()) != FALSE; };
    Click(translate.FillB());
    host.OnOpen = nullptr;
    EXPECT_FALSE(enabledDuringDialog) << "the window takes clicks while its dialog runs";
    EXPECT_TRUE(IsWindowEnabled(translate.Handle()));

    FillFrom(folder.File("bars.ttf"));
    ASSERT_EQ(host.Errors.size(), 1u) << host.Errors.back().Message << ": " << host.Errors.back().Detail;
    ASSERT_TRUE(FillPanelShown());
    EXPECT_FALSE(IsWindowEnabled(translate.FillB())) << "a second fill while one waits";
    EXPECT_EQ(Utf8(TextOf(translate.ListingText())).rfind("Filled 13 codes from the TrueType font at ", 0), 0u)
        << Utf8(TextOf(translate.ListingText()));
    EXPECT_GT(translate.SizeEdit().Value(), 0);
    EXPECT_GT(translate.FillView().ImageWidth(), 0);
    EXPECT_EQ(Count(translate.MissingList()), 13) << "the font changed before Accept";

    // Another size is filled again.
    const std::wstring listing = TextOf(translate.ListingText());
    translate.SizeEdit().SetValue(translate.SizeEdit().Value() + 6);
    EXPECT_TRUE(FillPanelShown());
    EXPECT_GT(translate.FillView().ImageHeight(), 0);

    Click(translate.CancelB());
    EXPECT_FALSE(FillPanelShown());
    EXPECT_TRUE(IsWindowEnabled(translate.FillB()));
    EXPECT_EQ(WriteAaf(window.Flow().Engine().Font), WriteAaf(before)) << "Cancel changed the font";
    EXPECT_EQ(Count(translate.MissingList()), 13);

    FillFrom(folder.File("bars.ttf"));
    ASSERT_TRUE(FillPanelShown());
    Click(translate.AcceptB());
    EXPECT_FALSE(FillPanelShown());
    EXPECT_EQ(Count(translate.MissingList()), 0) << MissingLine(0);
    EXPECT_TRUE(HasGlyph(window.Flow().Engine().Font, 0xBF)) << "ż is not in the main window's font";
    EXPECT_EQ(host.Errors.size(), 1u);
}

// Digits typed one by one stay as typed; the fill is made again once the number is whole: after
// a pause, on Enter, on leaving the field.
TEST_F(TranslateWindowTest, NumbersAreKeptAsTypedAndTheFillWaitsForThem) {
    PolishInCp1250();
    TranslateWindow& translate = T();
    FillFrom(folder.File("bars.ttf"));
    ASSERT_TRUE(FillPanelShown());

    Type(translate.SizeEdit().Editor(), L"13");
    EXPECT_EQ(TextOf(translate.SizeEdit().Editor()), L"13");
    EXPECT_EQ(Listing().find("at 13 px"), std::string::npos) << "nothing is made halfway:\n" << Listing();
    Wait(TranslateWindow::TypingPause + 300);
    EXPECT_NE(Listing().find("at 13 px"), std::string::npos) << Listing();
    EXPECT_EQ(TextOf(translate.SizeEdit().Editor()), L"13");

    Type(translate.BaselineEdit().Editor(), L"10");
    EXPECT_EQ(TextOf(translate.BaselineEdit().Editor()), L"10");
    SendMessageW(translate.Handle(), WM_COMMAND, IDOK, 0);  // Enter, from the dialog manager
    EXPECT_NE(Listing().find("standing on row 10"), std::string::npos) << Listing();
    EXPECT_EQ(TextOf(translate.BaselineEdit().Editor()), L"10");
    EXPECT_TRUE(host.Errors.size() == 0u) << host.Errors[0].Message;

    Type(translate.ZoomEdit().Editor(), L"3");
    SetFocus(translate.TextEdit());
    EXPECT_EQ(translate.Flow().Zoom(), 3) << "leaving the field";
}

// The choices of --fill-from, each making the waiting fill again.
TEST_F(TranslateWindowTest, TheFillsChoicesAreThoseOfTheCommandLine) {
    PolishInCp1250();
    TranslateWindow& translate = T();
    FillFrom(folder.File("bars.ttf"));
    ASSERT_TRUE(FillPanelShown());
    EXPECT_TRUE(IsWindowVisible(translate.AccentsBox()) && IsWindowVisible(translate.CodesEdit()));

    EXPECT_EQ(translate.Flow().Choices().Accents, AccentRoom::Rise) << "capitals whole by default";
    Choose(translate.AccentsBox(), 1);
    EXPECT_EQ(translate.Flow().Choices().Accents, AccentRoom::Fit);
    Click(translate.ComposeBox());
    EXPECT_FALSE(translate.Flow().Choices().Compose);
    EXPECT_EQ(Listing().find(" + U+"), std::string::npos) << Listing();
    Choose(translate.WeightBox(), 0);
    EXPECT_EQ(translate.Flow().Choices().Weight, std::nullopt);

    Type(translate.CodesEdit(), L"72");
    SendMessageW(translate.Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_NE(Listing().find("U+0048 H  kept: it is not empty"), std::string::npos) << Listing();
    Click(translate.ReplaceBox());
    EXPECT_EQ(Listing().rfind("Filled 1 code from the TrueType font at", 0), 0u) << Listing();
    EXPECT_TRUE(host.Errors.empty()) << host.Errors[0].Message;
}

// A dialog opened from the window belongs to it; Esc closes the window as Cancel does.
TEST_F(TranslateWindowTest, DialogsBelongToTheWindowAndEscClosesItAsCancel) {
    PolishInCp1250();
    TranslateWindow& translate = T();
    bool mainEnabled = true;
    host.OnOpen = [&] { mainEnabled = IsWindowEnabled(window.Handle()) != FALSE; };
    FillFrom(folder.File("notes.txt"));
    host.OnOpen = nullptr;
    EXPECT_EQ(host.OpenOwners.back(), translate.Handle());
    EXPECT_EQ(host.ErrorOwners.back(), translate.Handle());
    EXPECT_FALSE(mainEnabled) << "the main window waits for the dialog too";
    EXPECT_TRUE(IsWindowEnabled(window.Handle()));
    EXPECT_EQ(host.Owner, nullptr);

    FillFrom(folder.File("bars.ttf"));
    ASSERT_TRUE(FillPanelShown());
    SendMessageW(translate.Handle(), WM_COMMAND, IDCANCEL, 0);  // Esc, from the dialog manager
    EXPECT_FALSE(IsWindowVisible(translate.Handle()));
    EXPECT_FALSE(translate.Flow().FillPending());
    EXPECT_FALSE(HasGlyph(window.Flow().Engine().Font, 0xBF));
}

// At 144 and 192 dpi the window, a fill waiting, fits the work area of the screen (1024 x 768
// under the tests' Xvfb), its least size too, and every control lies whole in it.
TEST_F(TranslateWindowTest, FitsTheWorkAreaAtEveryDpi) {
    PolishInCp1250();
    TranslateWindow& translate = T();
    FillFrom(folder.File("bars.ttf"));
    ASSERT_TRUE(FillPanelShown());
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(translate.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    for (const UINT dpi : {144u, 192u}) {
        SCOPED_TRACE(dpi);
        RECT suggested = work;
        SendMessageW(translate.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        MINMAXINFO limits{};
        SendMessageW(translate.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_LE(limits.ptMinTrackSize.x, work.right - work.left);
        EXPECT_LE(limits.ptMinTrackSize.y, work.bottom - work.top);
        RECT client;
        GetClientRect(translate.Handle(), &client);
        for (HWND control :
             {translate.FillB(), translate.LoadTextB(), translate.ZoomEdit().Arrows(), translate.TextEdit(),
              translate.PreviewView().Handle(), translate.MissingList(), translate.FillView().Handle(),
              translate.SizeEdit().Arrows(), translate.BaselineEdit().Arrows(), translate.AccentsBox(),
              translate.WeightBox(), translate.ComposeBox(), translate.ReplaceBox(), translate.CodesEdit(),
              translate.ListingText(), translate.AcceptB(), translate.CancelB(), translate.MakeTableB(),
              translate.SaveGameTextB()}) {
            const RECT place = PlaceOf(control);
            EXPECT_LE(place.right, client.right) << GetDlgCtrlID(control);
            EXPECT_LE(place.bottom, client.bottom) << GetDlgCtrlID(control);
            EXPECT_GT(place.bottom - place.top, 0) << GetDlgCtrlID(control);
        }
        EXPECT_LE(PlaceOf(translate.ZoomEdit().Arrows()).right, PlaceOf(translate.LoadTextB()).left)
            << "the bar's parts side by side";
    }
}

// "Table file..." ends the code page list; "Make table..." makes a table for the text and saves
// it, and the list, the grid and the missing list follow it; "Save for the game..." writes the
// text through it.
TEST_F(TranslateWindowTest, ATableIsMadeChosenAndTheTextWrittenThroughIt) {
    LoadSampleFont();
    TranslateWindow& translate = OpenTranslate();
    const HWND list = translate.CodePageBox();
    const auto pages = static_cast<int>(TranslateCodePages().size());
    const auto item = [list](int index) {
        std::vector<wchar_t> text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, index, 0)) + 1);
        SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        return Utf8(text.data());
    };
    EXPECT_EQ(item(pages), "Table file...");
    EXPECT_EQ(Caption(translate.MakeTableB()), "&Make table...");
    EXPECT_EQ(Caption(translate.SaveGameTextB()), "Save for the &game...");
    EXPECT_TRUE(IsWindowVisible(translate.MakeTableB()));
    EXPECT_GE(PlaceOf(translate.MakeTableB()).top, PlaceOf(translate.TextEdit()).bottom) << "under the text";
    ChooseCodePage("cp1258");
    SetTextField(Wide("Tiếng Việt\r\nok\r\n"));
    EXPECT_EQ(Utf8(MissingLine(0)), "U+1EBF ế  set beside its letter by the game  1 use");

    host.SaveAnswers.push_back(folder.File("vi.tbl"));
    Click(translate.MakeTableB());
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message << ": " << host.Errors[0].Detail;
    ASSERT_EQ(host.Notes.size(), 1u);
    EXPECT_EQ(host.Notes[0].Detail.rfind("Took 2 codes of cp1258 for characters it lacks:\n", 0), 0u)
        << host.Notes[0].Detail;
    EXPECT_EQ(Caption(list), "vi.tbl: code table");
    EXPECT_EQ(item(pages + 1), "Table file...");
    const std::optional<std::uint8_t> e = translate.Flow().Page().CodeOf(U'ế');
    const std::optional<std::uint8_t> ee = translate.Flow().Page().CodeOf(U'ệ');
    ASSERT_TRUE(e && ee);
    // The sample font lacks letters of its own too; ế is one of them now, as an empty glyph.
    int line = 0;
    while (line < Count(translate.MissingList()) && Utf8(MissingLine(line)).rfind("U+1EBF", 0) != 0) ++line;
    ASSERT_LT(line, Count(translate.MissingList()));
    EXPECT_EQ(Utf8(MissingLine(line)).rfind("U+1EBF ế  code " + std::to_string(*e), 0), 0u) << Utf8(MissingLine(line));
    ClickMissing(line);
    EXPECT_NE(Caption(translate.SelectionLabel()).find("U+1EBF ế"), std::string::npos)
        << Caption(translate.SelectionLabel());

    // A table refused leaves the list on the one chosen; a code page and the table again switch.
    const std::string bad = folder.File("bad.tbl");
    WriteBytes(bad, vorlith::test::Text("41=A\n41=B\n"));
    host.OpenAnswers.push_back(bad);
    Choose(list, pages + 1);
    ASSERT_EQ(host.Errors.size(), 1u);
    EXPECT_EQ(host.Errors[0].Detail, "Line 2: code 41 is given twice, on lines 1 and 2.");
    EXPECT_EQ(Caption(list), "vi.tbl: code table");
    ChooseCodePage("cp1258");
    EXPECT_FALSE(translate.Flow().OnTable());
    Choose(list, pages);
    EXPECT_TRUE(translate.Flow().OnTable());
    EXPECT_EQ(host.OpenRuns.size(), 2u) << "the table loaded last, without a dialog";

    const std::string game = folder.File("vi.bin");
    host.SaveAnswers.push_back(game);
    Click(translate.SaveGameTextB());
    ASSERT_EQ(host.Errors.size(), 1u) << host.Errors.back().Message << ": " << host.Errors.back().Detail;
    const std::string expected =
        "Ti" + std::string(1, static_cast<char>(*e)) + "ng Vi" + std::string(1, static_cast<char>(*ee)) + "t\nok\n";
    EXPECT_EQ(ReadBytes(game), vorlith::test::Text(expected));
}

TEST_F(TranslateWindowTest, AnotherFontInTheMainWindowReachesTheWindowAndDropsAWaitingFill) {
    PolishInCp1250();
    TranslateWindow& translate = T();
    FillFrom(folder.File("bars.ttf"));
    ASSERT_TRUE(FillPanelShown());

    FontModel fuller = FontWithCapital();
    fuller.Headers[0xBF] = fuller.Headers['A'];  // ż
    LoadSampleFont(fuller);
    EXPECT_FALSE(FillPanelShown()) << "a fill made for the old font waits for the new one";
    // ż has a glyph now, but A's: it is listed as A's look-alike.
    ASSERT_EQ(Count(translate.MissingList()), 13);
    bool listed = false;
    for (int line = 0; line < 13; ++line) {
        listed = listed || MissingLine(line).find(L"U+017C ż  code 191 (0xBF)  looks like A") == 0;
    }
    EXPECT_TRUE(listed);
}

// With the build's own TrueType renderer and a real font.
class TranslateWindowTrueType : public TranslateWindowTest {
protected:
    TranslateWindowTrueType() : TranslateWindowTest(TrueTypeOpener()) {}
};

TEST_F(TranslateWindowTrueType, FillsFromDejaVuSans) {
    PolishInCp1250();
    TranslateWindow& translate = T();
    FillFrom(R"(Z:\usr\share\fonts\truetype\dejavu\DejaVuSans.ttf)");
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message << ": " << host.Errors[0].Detail;
    ASSERT_TRUE(FillPanelShown());
    Click(translate.CancelB());
    EXPECT_EQ(Count(translate.MissingList()), 13);
    FillFrom(R"(Z:\usr\share\fonts\truetype\dejavu\DejaVuSans.ttf)");
    ASSERT_TRUE(FillPanelShown());
    Click(translate.AcceptB());
    EXPECT_EQ(Count(translate.MissingList()), 0) << MissingLine(0);
}

}  // namespace
}  // namespace vorlith::win32::test
