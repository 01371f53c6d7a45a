/*
 * Drives the second-font panel with window messages and checks both its controls and the font data
 * behind them. The fixture loads one font, saves another to disk, opens the Translate window and
 * sets the loaded font's code page; each test then opens the second font through the panel.
 * Copying by character matches glyphs through the two code pages, while copying by code keeps the
 * number. Copies land in the main window's font, so the tests read them there.
 */
#include <array>
#include <string>

#include "WindowFixture.h"
#include "support/SourceFonts.h"
#include "ui/win32/SourceFontPanel.h"
#include "ui/win32/TranslateWindow.h"

// Another font opened beside the loaded one in the Win32 Translate window, by its real
// controls, and its glyphs copied over into the font that "Go!" writes.

namespace vorlith::win32::test {
namespace {

using vorlith::test::LoadedLine;
using vorlith::test::OtherLine;

class SourceFontPanelTest : public WindowTest {
protected:
    // The order matters: the input is loaded and the link clicked before T() is used, because T()
    // dereferences TranslateF(), which is null until the link has opened the window. P() depends
    // on T() in turn.
    SourceFontPanelTest() {
        const std::string path = folder.File("line.aaf");
        WriteBytes(path, WriteAaf(LoadedLine()));
        ChooseInput(path);
        WriteBytes(folder.File("other.aaf"), WriteAaf(OtherLine()));
        SendMessageW(window.Label3(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(window.Label3(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        Choose(T().CodePageBox(), "cp1250: Central European");
    }
    TranslateWindow& T() { return *window.TranslateF(); }
    SourceFontPanel& P() { return T().SourcePanel(); }

    // Picks the item of a list by its text, as the user does, with the note the list sends.
    void Choose(HWND box, const std::string& item) {
        // The search starts at the top (-1) and returns CB_ERR, a negative, when no item matches
        // exactly. The ASSERT then leaves this helper alone; the calling test goes on.
        const LRESULT index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                           reinterpret_cast<LPARAM>(Wide(item).c_str()));
        ASSERT_GE(index, 0) << item;
        // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the note is sent by hand below;
        // without it the window would not hear of the choice.
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
    }
    void ClickGlyph(int code, WPARAM keys = 0) {
        const RECT cell = P().Grid().CellRect(code);
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        SendMessageW(P().Grid().Handle(), WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        SendMessageW(P().Grid().Handle(), WM_LBUTTONUP, keys, at);
    }
    const TSHeader& Glyph(int code) { return window.Flow().Engine().Font.Headers[static_cast<std::size_t>(code)]; }
    // Pixels of `colour` in a cell of a grid, as it paints itself once scrolled into sight.
    static int CellPixels(GlyphGrid& grid, int code, COLORREF colour) {
        RECT shown;
        GetClientRect(grid.Handle(), &shown);
        // CellRect moves as the grid scrolls, so it is asked again after each line. The limit of
        // 100 ends the loop if the cell never comes into sight, and the clamped bounds below keep
        // the count inside the picture.
        for (int step = 0; step < 100 && grid.CellRect(code).bottom > shown.bottom; ++step) {
            SendMessageW(grid.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
        }
        const Picture picture(grid.Handle());
        const RECT cell = grid.CellRect(code);
        int count = 0;
        for (int y = std::max<int>(cell.top, 0); y < std::min<int>(cell.bottom, picture.Height()); ++y) {
            for (int x = std::max<int>(cell.left, 0); x < std::min<int>(cell.right, picture.Width()); ++x) {
                count += picture.At(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(SourceFontPanelTest, AnotherFontsGridIsShownBesideAndItsGlyphsAreCopiedByCharacter) {
    EXPECT_TRUE(IsWindowVisible(P().SourceB()));
    EXPECT_FALSE(IsWindowVisible(P().Grid().Handle()));
    const RECT alone = PlaceOf(T().TextEdit());
    host.OpenAnswers.push_back(folder.File("other.aaf"));
    Click(P().SourceB());
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message;
    EXPECT_TRUE(IsWindowVisible(P().Grid().Handle()));
    EXPECT_TRUE(IsWindowVisible(T().Grid().Handle()));
    EXPECT_EQ(Caption(P().NameLabel()), "other.aaf");
    const RECT font = PlaceOf(T().Grid().Handle());
    const RECT other = PlaceOf(P().Grid().Handle());
    // A RECT's right edge is exclusive, so this lets the grids touch but not overlap.
    EXPECT_GT(other.left, font.right - 1) << "beside the font's grid";
    EXPECT_GT(PlaceOf(T().TextEdit()).left, other.right) << "the text beside both";
    EXPECT_LT(font.right, alone.left) << "the grids share the room the font's had";
    EXPECT_FALSE(IsWindowEnabled(P().CopySelectedB()));
    // The mask drops the top byte, so the value compares with a plain RGB colour. At zoom 2 a
    // glyph pixel is a 2 × 2 square, so 4 pixels give the 16 below.
    const COLORREF ink = window.Flow().Engine().Ramp.LevelColors[9] & 0xFFFFFFu;
    EXPECT_EQ(CellPixels(P().Grid(), 0xA6, ink), 16) << "a bottom row of 4 pixels at zoom 2";

    Choose(P().PageBox(), "iso-8859-2");
    ClickGlyph(0xA6);
    ClickGlyph(0xB6, MK_CONTROL);
    EXPECT_EQ(Caption(P().SelectionLabel()), "2 glyphs selected");
    ASSERT_TRUE(IsWindowEnabled(P().CopySelectedB()));
    Click(P().CopySelectedB());
    // Ś is 0xA6 in iso-8859-2 and 0x8C in cp1250; ś likewise goes from 0xB6 to 0x9C. The glyph
    // follows its character, so its code changes.
    EXPECT_EQ(Glyph(0x8C).Glyph, OtherLine().Headers[0xA6].Glyph);
    EXPECT_EQ(Glyph(0x9C).Glyph, OtherLine().Headers[0xB6].Glyph);
    EXPECT_EQ(CellPixels(T().Grid(), 0x8C, ink), 16) << "the font's grid follows";
    EXPECT_EQ(Caption(window.Handle()).front(), '*');
    EXPECT_NE(Caption(P().CopiedText()).find("Took 2 codes from other.aaf:"), std::string::npos);

    Click(P().CopyMissingB());
    // Z had no glyph and gets one; A had its own and keeps it.
    EXPECT_EQ(Glyph('Z').Height, 8);
    EXPECT_EQ(Glyph('A').Glyph, LoadedLine().Headers['A'].Glyph);
    EXPECT_EQ(Panel(0), "Max. Height 8");
    // Each copy is one step to undo, with the usual keys as the message loop hands them on; a
    // text field keeps them for its text.
    std::array<BYTE, 256> keys{};
    GetKeyboardState(keys.data());
    std::array<BYTE, 256> before = keys;
    // The messages below name just the letter, so Ctrl is marked as down (the high bit) in this
    // thread's key state. The saved state is put back afterwards, or Ctrl would stay held for
    // later tests in the thread.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys.data());
    const MSG inText{T().TextEdit(), WM_KEYDOWN, 'Z', 1, 0, {}};
    EXPECT_FALSE(T().UndoKey(inText));
    const MSG undo{P().Grid().Handle(), WM_KEYDOWN, 'Z', 1, 0, {}};
    EXPECT_TRUE(T().UndoKey(undo));
    // One undo takes back the copy of missing glyphs and leaves the earlier copy of two.
    EXPECT_EQ(Glyph('Z').Height, 0);
    EXPECT_EQ(Glyph(0x8C).Glyph, OtherLine().Headers[0xA6].Glyph);
    const MSG redo{P().Grid().Handle(), WM_KEYDOWN, 'Y', 1, 0, {}};
    EXPECT_TRUE(T().UndoKey(redo));
    EXPECT_EQ(Glyph('Z').Height, 8);
    EXPECT_TRUE(T().UndoKey(undo));
    SetKeyboardState(before.data());

    ChooseOutput(folder.File("copied.bmp"));
    Click(window.GoB());
    ASSERT_TRUE(host.Errors.empty()) << host.Errors[0].Message << " " << host.Errors[0].Detail;
    EXPECT_EQ(Caption(window.GoB()), "Ok!");
}

TEST_F(SourceFontPanelTest, TheGridStandsInPlaceOfTheFontsByChoiceAndADoubleClickCopiesByCode) {
    host.OpenAnswers.push_back(folder.File("other.aaf"));
    Click(P().SourceB());
    const RECT font = PlaceOf(T().Grid().Handle());
    Choose(P().PlaceBox(), "in place of this font");
    EXPECT_FALSE(IsWindowVisible(T().Grid().Handle()));
    EXPECT_EQ(PlaceOf(P().Grid().Handle()).left, font.left);

    Choose(P().CopyByBox(), "by code");
    const RECT cell = P().Grid().CellRect(0xA6);
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    ClickGlyph(0xA6);
    // Windows sends a press and a release before the double-click message, hence the plain click
    // first.
    SendMessageW(P().Grid().Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    EXPECT_EQ(Glyph(0xA6).Glyph, OtherLine().Headers[0xA6].Glyph) << "the same code, though cp1250 has ¦ there";
    // 0x8C is where copying by character put this glyph in the test above; by code it stays empty.
    EXPECT_EQ(Glyph(0x8C).Width, 0);

    Click(P().CloseB());
    EXPECT_FALSE(IsWindowVisible(P().Grid().Handle()));
    EXPECT_TRUE(IsWindowVisible(T().Grid().Handle())) << "the font's grid comes back";
}

}  // namespace
}  // namespace vorlith::win32::test
