/*
 * Drives the glyph editor with window messages and checks what it does to the loaded font. The
 * fixture writes EditFont to a file, loads it through the main window and opens the Translate
 * window; a double click in that window's grid then opens the editor on a glyph. Mouse strokes,
 * keys and fields sent to the editor change the headers in the engine's font, which the tests read
 * through Header. Modifier keys come from HeldKeys, which has to live around the key it modifies.
 */
#include <array>
#include <cstring>
#include <string>

#include "WindowFixture.h"
#include "support/EditFont.h"
#include "ui/GlyphClipboard.h"
#include "ui/win32/GlyphEditor.h"
#include "ui/win32/TranslateWindow.h"

namespace vorlith::win32::test {
namespace {

using vorlith::test::EditFont;

// Keys held down as the editor reads them, for one press.
class HeldKeys {
public:
    // A sent WM_KEYDOWN says nothing of Ctrl or Shift, so they are set in the thread's key table,
    // where the high bit, 0x80, means down. The table is saved whole first, and the destructor
    // puts it back, so no key stays held for later messages.
    explicit HeldKeys(std::initializer_list<int> keys) {
        GetKeyboardState(before_.data());
        std::array<BYTE, 256> state = before_;
        for (int key : keys) state[static_cast<std::size_t>(key)] = 0x80;
        SetKeyboardState(state.data());
    }
    ~HeldKeys() { SetKeyboardState(before_.data()); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::array<BYTE, 256> before_{};
};

class GlyphEditorTest : public WindowTest {
protected:
    GlyphEditorTest() {
        const std::string path = folder.File("edit.aaf");
        WriteBytes(path, WriteAaf(EditFont()));
        ChooseInput(path);
        // The click on Label3 opens the Translate window; T() and what builds on it dereference
        // that window and so need this done first.
        SendMessageW(window.Label3(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageW(window.Label3(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
    TranslateWindow& T() { return *window.TranslateF(); }

    // Sends the four messages Windows gives for a double click: down, up, double click in place of
    // the second down, up. The first pair selects the cell, and the point is the middle of the
    // cell's rectangle.
    GlyphEditor& OpenByDoubleClick(int code) {
        const RECT cell = T().Grid().CellRect(code);
        const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        SendMessageW(T().Grid().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(T().Grid().Handle(), WM_LBUTTONUP, 0, at);
        SendMessageW(T().Grid().Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageW(T().Grid().Handle(), WM_LBUTTONUP, 0, at);
        EXPECT_NE(T().Editor(), nullptr);
        return *T().Editor();
    }
    // Adds half the zoom to the pixel's corner, so the point lies inside the magnified pixel: at a
    // zoom of 16 it is 8 further right and down.
    static LPARAM At(GlyphEditor& editor, int x, int y) {
        const auto [px, py] = editor.Flow().PointOf(x, y);
        const int half = editor.Flow().Zoom() / 2;
        return MAKELPARAM(px + half, py + half);
    }
    static void Key(GlyphEditor& editor, WPARAM key) { SendMessageW(editor.Canvas(), WM_KEYDOWN, key, 0); }
    // A reference into the live font: later edits show through it. A test that needs the old state
    // has to copy the header first.
    const TSHeader& Header(int code) { return window.Flow().Engine().Font.Headers[static_cast<std::size_t>(code)]; }
};

TEST_F(GlyphEditorTest, OpensFromTheGridAndItsEditButton) {
    GlyphEditor& editor = OpenByDoubleClick('A');
    EXPECT_EQ(editor.Flow().Code(), 'A');
    EXPECT_TRUE(IsWindowVisible(editor.Handle()));
    EXPECT_EQ(Utf8(TextOf(editor.DescriptionLabel())), "Code 65 (0x41) A, 4 x 6");
    const RECT cell = T().Grid().CellRect(0xC1);
    SendMessageW(T().Grid().Handle(), WM_LBUTTONUP, 0,
                 MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    Click(T().EditB());
    EXPECT_EQ(editor.Flow().Code(), 0xC1);
    EXPECT_EQ(editor.CodeEdit().Value(), 0xC1);
    // The code field acts on a change of its text at once, unlike the width and height fields: 180
    // is 0xB4.
    SetWindowTextW(editor.CodeEdit().Editor(), L"180");
    EXPECT_EQ(editor.Flow().Code(), 0xB4) << "another code without the grid";
    for (std::size_t i = 0; i < EditTools().size(); ++i) {
        EXPECT_EQ(Utf8(HintOf(editor.Hints(), editor.Handle(), reinterpret_cast<UINT_PTR>(editor.ToolButtons()[i]))),
                  EditTools()[i].Tip);
    }
}

TEST_F(GlyphEditorTest, EnterOnTheGridOpensTheSelectedGlyph) {
    const RECT cell = T().Grid().CellRect('H');
    const LPARAM at = MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    SendMessageW(T().Grid().Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(T().Grid().Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(GetFocus(), T().Grid().Handle());
    EXPECT_EQ(T().Editor(), nullptr) << "a click only selects";
    // As the message loop hands it on: through the Translate window's dialog manager, which
    // would take Enter for its default button were the grid not to ask for it.
    MSG enter{T().Grid().Handle(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(T().Handle(), &enter));
    ASSERT_NE(T().Editor(), nullptr);
    EXPECT_EQ(T().Editor()->Flow().Code(), 'H');
    EXPECT_TRUE(IsWindowVisible(T().Editor()->Handle()));
}

TEST_F(GlyphEditorTest, ALabelsLetterTakesItsFieldTypedOverAndEnterGivesTheCanvasTheKeys) {
    GlyphEditor& editor = OpenByDoubleClick('A');
    SetFocus(editor.Canvas());
    // Alt+O, as the message loop hands the keys to the editor's dialog manager.
    MSG key{};
    key.hwnd = editor.Canvas();
    key.message = WM_SYSCHAR;
    key.wParam = L'o';
    key.lParam = static_cast<LPARAM>(1u | (1u << 29));
    EXPECT_TRUE(IsDialogMessageW(editor.Handle(), &key));
    ASSERT_EQ(GetFocus(), editor.CodeEdit().Editor());
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(editor.CodeEdit().Editor(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 2u) << "\"65\" selected, to be typed over";
    SetWindowTextW(editor.CodeEdit().Editor(), L"193");
    EXPECT_EQ(editor.Flow().Code(), 0xC1);
    MSG enter{editor.CodeEdit().Editor(), WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(editor.Handle(), &enter));
    EXPECT_EQ(GetFocus(), editor.Canvas());
}

TEST_F(GlyphEditorTest, AStrokeByTheMouseIsDrawnAndUndoneByItsKeys) {
    GlyphEditor& editor = OpenByDoubleClick('A');
    const TSHeader before = Header('A');
    // The stroke runs from column 1, row 2 over column 2, row 2 to column 2, row 4. Glyph is
    // indexed by row first, so its ends are Glyph[2][1] and Glyph[4][2]; the whole stroke is one
    // undo step.
    SendMessageW(editor.Canvas(), WM_LBUTTONDOWN, MK_LBUTTON, At(editor, 1, 2));
    SendMessageW(editor.Canvas(), WM_MOUSEMOVE, MK_LBUTTON, At(editor, 2, 2));
    SendMessageW(editor.Canvas(), WM_MOUSEMOVE, MK_LBUTTON, At(editor, 2, 4));
    SendMessageW(editor.Canvas(), WM_LBUTTONUP, 0, At(editor, 2, 4));
    EXPECT_EQ(Header('A').Glyph[2][1], 9);
    EXPECT_EQ(Header('A').Glyph[4][2], 9);
    EXPECT_EQ(window.Flow().History().Steps(), 1u);
    EXPECT_EQ(TextOf(window.Handle()), L"*Vorlith font converter");
    EXPECT_EQ(TextOf(T().Handle()), L"*Translate");
    EXPECT_EQ(TextOf(editor.Handle()), L"*Edit glyph");

    const Picture shown(editor.Canvas());
    const TColor ink = window.Flow().Engine().Ramp.LevelColors[9];
    const LPARAM pixel = At(editor, 1, 2);
    EXPECT_EQ(shown.At(LOWORD(pixel), HIWORD(pixel)), RGB(RedOf(ink), GreenOf(ink), BlueOf(ink)));

    {
        const HeldKeys ctrl{VK_CONTROL};
        Key(editor, 'Z');
    }
    EXPECT_EQ(Header('A'), before);
    EXPECT_EQ(TextOf(window.Handle()), L"Vorlith font converter");
    {
        const HeldKeys ctrl{VK_CONTROL};
        Key(editor, 'Y');
    }
    EXPECT_EQ(Header('A').Glyph[4][2], 9);
    {
        const HeldKeys ctrlShift{VK_CONTROL, VK_SHIFT};
        Key(editor, 'Z');
    }
    EXPECT_EQ(Header('A').Glyph[4][2], 9) << "nothing left to redo";
    Click(editor.CommandButtons()[0]);
    EXPECT_EQ(Header('A'), before);
}

TEST_F(GlyphEditorTest, KeysAndFieldsChooseLevelsToolsAndTheFrame) {
    GlyphEditor& editor = OpenByDoubleClick('A');
    Key(editor, '4');
    EXPECT_EQ(editor.Flow().CurrentLevel(), 4);
    {
        const HeldKeys shift{VK_SHIFT};
        Key(editor, 'R');
    }
    EXPECT_EQ(editor.Flow().Tool(), EditTool::FilledRectangle);
    EXPECT_EQ(SendMessageW(editor.ToolButtons()[4], BM_GETCHECK, 0, 0), BST_CHECKED);
    Click(editor.ToolButtons()[0]);
    SendMessageW(editor.Canvas(), WM_RBUTTONDOWN, MK_RBUTTON, At(editor, 0, 0));
    SendMessageW(editor.Canvas(), WM_RBUTTONUP, 0, At(editor, 0, 0));
    EXPECT_EQ(Header('A').Glyph[0][0], 0) << "the right button draws 0";

    // Setting a text does not move the focus, so the notice an edit control sends its parent when
    // left is sent by hand.
    const auto type = [&editor](HWND field, const wchar_t* text) {
        SetWindowTextW(field, text);
        SendMessageW(editor.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(field), EN_KILLFOCUS),
                     reinterpret_cast<LPARAM>(field));
    };
    // Were the width taken here, cropping to 1 would lose columns 1 to 3 before the 5 arrives; the
    // level at Glyph[1][3] later shows that they survived.
    SetWindowTextW(editor.WidthEdit().Editor(), L"1");
    EXPECT_EQ(Header('A').Width, 4) << "taken as the field is left, not at each key";
    type(editor.WidthEdit().Editor(), L"5");
    EXPECT_EQ(Header('A').Width, 5);
    EXPECT_EQ(Header('A').Glyph[1][3], 9) << "no column was lost on the way";
    type(editor.HeightEdit().Editor(), L"9");
    EXPECT_EQ(Header('A').Height, 9);
    EXPECT_EQ(Panel(0), "Max. Height 9");
}

TEST_F(GlyphEditorTest, GlyphsGoThroughTheClipboardAndAreComposed) {
    GlyphEditor& editor = OpenByDoubleClick('A');
    {
        const HeldKeys ctrl{VK_CONTROL};
        Key(editor, 'C');
    }
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatW(Wide(GlyphClipFormat).c_str())));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB)) << "a grey picture beside it";
    editor.Flow().Open(0xC1);
    {
        const HeldKeys ctrl{VK_CONTROL};
        Key(editor, 'V');
    }
    EXPECT_EQ(Header(0xC1).Glyph, Header('A').Glyph);
    editor.Flow().Open(0xB4);
    {
        const HeldKeys ctrl{VK_CONTROL};
        Key(editor, 'C');
    }
    editor.Flow().Open(0xC1);
    {
        // Ctrl+Shift+V composes instead of replacing: the copied 0xB4 is joined with the glyph
        // already in 0xC1. That one came from A, which is 6 high; the result is 8 high.
        const HeldKeys ctrlShift{VK_CONTROL, VK_SHIFT};
        Key(editor, 'V');
    }
    EXPECT_EQ(Header(0xC1).Height, 8);
    EXPECT_EQ(Header(0xC1).Glyph[0][2], 9);
    EXPECT_EQ(Header(0xC1).Glyph[2][0], 9);

    // Only the grey picture, as a paint program leaves it: the nearest levels.
    ASSERT_TRUE(OpenClipboard(editor.Handle()));
    // Removes the editor's own glyph format too, so the paste has just the picture to go by.
    EmptyClipboard();
    // Three pixels of 4 bytes make a row of 12, already a multiple of 4, so no padding is needed.
    // 0xFF makes the untouched pixels white, level 0.
    std::vector<std::uint8_t> dib(sizeof(BITMAPINFOHEADER) + 2 * 12, 0xFF);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = 3;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::memcpy(dib.data(), &header, sizeof(header));
    // Bottom-up: the second row first.
    std::uint8_t* pixels = dib.data() + sizeof(header);
    // Offset 4 is pixel 1 of the row stored first, the lower one, so grey lands in Glyph[1][1];
    // offset 12 begins the upper row, so black lands in Glyph[0][0]. On an even scale 0x80 is (255
    // - 128) * 9 / 255 = 4.48, nearest to 4, and black is 9.
    pixels[4] = pixels[5] = pixels[6] = 0x80;
    pixels[12] = pixels[13] = pixels[14] = 0;
    // SetClipboardData asks for movable memory and, once it succeeds, the system owns the block,
    // so it is not freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(memory), dib.data(), dib.size());
    GlobalUnlock(memory);
    SetClipboardData(CF_DIB, memory);
    CloseClipboard();
    {
        const HeldKeys ctrl{VK_CONTROL};
        Key(editor, 'V');
    }
    EXPECT_EQ(Header(0xC1).Glyph, (TGlyph{{9, 0, 0}, {0, 4, 0}}));
}

TEST_F(GlyphEditorTest, ClosingTheMainWindowWithAStrokeNotWrittenAsksFirst) {
    GlyphEditor& editor = OpenByDoubleClick('A');
    SendMessageW(editor.Canvas(), WM_LBUTTONDOWN, MK_LBUTTON, At(editor, 1, 1));
    SendMessageW(editor.Canvas(), WM_LBUTTONUP, 0, At(editor, 1, 1));
    // Answers are queued before the message, since the question is asked while WM_CLOSE is being
    // handled. Back keeps the window; Write then takes the file name from SaveAnswers and lets it
    // close.
    host.ChangesAnswers.push_back(ChangesAnswer::Back);
    SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window.Handle()));
    EXPECT_EQ(host.ChangesAsked, 1);
    host.ChangesAnswers.push_back(ChangesAnswer::Write);
    host.SaveAnswers.push_back(folder.File("edited.bmp"));
    SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(host.ChangesAsked, 2);
    EXPECT_TRUE(host.Errors.empty());
    EXPECT_EQ(window.Handle(), nullptr) << "written, the window closed";
}

}  // namespace
}  // namespace vorlith::win32::test
