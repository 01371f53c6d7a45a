/*
 * Runs the glyph editing window and translates between Win32 and the editing logic in flow_.
 * Clicks, keys and field changes arrive in HandleMessage or HandleCanvas and become calls on
 * flow_; RedrawGlyph and ShowGlyphState carry its state back into the pixel buffer, the fields and
 * the buttons. The frame and the canvas are two window classes served by one object. Filling a
 * field raises the same notification as typing in it, so writing_ marks the stretches in which
 * OnCommand must ignore such notes.
 */
#include "ui/win32/GlyphEditor.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "ui/GlyphClipboard.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"
#include "ui/win32/WindowClass.h"

namespace vorlith::win32 {

namespace {

// WS_CLIPCHILDREN keeps the frame's background painting off the controls, which would otherwise
// flicker while the window is resized.
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;
constexpr int StartWidth = 720;
constexpr int StartHeight = 640;

// Places at 96 dpi.
constexpr int Margin = 8;
constexpr int Gap = 4;
constexpr int RowHeight = 23;
constexpr int LabelHeight = 13;
constexpr int ButtonPadding = 14;
constexpr int LevelSide = 24;
constexpr int NumberWidth = 44;
constexpr int ArrowsWidth = 17;
// What an edit control's frame and margins take beside its text.
constexpr int NumberMargins = 12;

// Registering a name again yields the same format number, so nothing needs to be cached, and
// another program using the name shares the format.
UINT GlyphClipboardFormat() { return RegisterClipboardFormatW(Wide(GlyphClipFormat).c_str()); }

// The high bit tells whether the key is down as of the message being handled; the low bit is the
// toggle state and is masked out.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Letters and digits have virtual-key codes equal to their uppercase ASCII characters, so 'C'
// becomes 'a' + 2 = 'c' whatever Shift or Caps Lock says; Shift is reported by its flag alone. A
// key outside the list gives nothing, and OnKey then leaves it to the default handling.
std::optional<KeyPress> KeyOf(WPARAM virtualKey) {
    KeyPress key;
    key.Ctrl = Held(VK_CONTROL);
    key.Shift = Held(VK_SHIFT);
    key.Alt = Held(VK_MENU);
    if (virtualKey >= '0' && virtualKey <= '9') {
        key.Character = static_cast<char>(virtualKey);
    } else if (virtualKey >= 'A' && virtualKey <= 'Z') {
        key.Character = static_cast<char>('a' + (virtualKey - 'A'));
    } else {
        switch (virtualKey) {
            case VK_LEFT:
                key.Key = EditKey::Left;
                break;
            case VK_RIGHT:
                key.Key = EditKey::Right;
                break;
            case VK_UP:
                key.Key = EditKey::Up;
                break;
            case VK_DOWN:
                key.Key = EditKey::Down;
                break;
            case VK_DELETE:
                key.Key = EditKey::Delete;
                break;
            case VK_ESCAPE:
                key.Key = EditKey::Escape;
                break;
            default:
                return std::nullopt;
        }
    }
    return key;
}

// A DIB's pixels, any common form, as greys (0 black, 255 white) row by row from the top.
std::optional<TGlyph> LevelsOfDib(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(BITMAPINFOHEADER)) return std::nullopt;
    BITMAPINFOHEADER header{};
    // Copied, not cast, so that the bytes need no particular alignment.
    std::memcpy(&header, data, sizeof(header));
    const int bits = header.biBitCount;
    const bool topDown = header.biHeight < 0;
    const long long width = header.biWidth;
    // Widened before it is negated, because the lowest 32-bit height has no positive counterpart
    // in 32 bits.
    const long long height = topDown ? -static_cast<long long>(header.biHeight) : header.biHeight;
    // The side limit also keeps the sizes below small: the widest row, 4096 pixels of 32 bits,
    // takes 16384 bytes. Headers longer than BITMAPINFOHEADER pass, since the pixels are found
    // through biSize.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || header.biSize < sizeof(header) ||
        (bits != 8 && bits != 24 && bits != 32) ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)) {
        return std::nullopt;
    }
    std::size_t paletteBytes = 0;
    // An 8-bit picture with a colour count of 0 carries the full palette, 256 entries of 4 bytes.
    if (bits == 8)
        paletteBytes = sizeof(RGBQUAD) * (header.biClrUsed != 0 ? std::min<DWORD>(header.biClrUsed, 256) : 256);
    // After a plain 40-byte header the three colour masks take 12 bytes of their own; a longer
    // header has room for them inside.
    if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(header)) paletteBytes = 12;
    // Rows are padded to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, 16 bytes.
    const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    const std::size_t pixels = header.biSize + paletteBytes;
    // Counts the complete rows present, so that cut-off data is refused before a row is read. The
    // first test keeps the unsigned subtraction from wrapping.
    if (size < pixels || (size - pixels) / stride < static_cast<std::size_t>(height)) return std::nullopt;
    // A picture larger than a glyph frame is cropped to its top-left part, not shrunk.
    const int shownWidth = static_cast<int>(std::min<long long>(width, MaxFrameSide));
    const int shownHeight = static_cast<int>(std::min<long long>(height, MaxFrameSide));
    TGlyph glyph(static_cast<std::uint16_t>(shownWidth), static_cast<std::uint16_t>(shownHeight));
    for (int y = 0; y < shownHeight; ++y) {
        // Bottom-up storage puts the top row last: of 10 rows, row 0 is read from stored row 9.
        const long long row = topDown ? y : height - 1 - y;
        const std::uint8_t* line = data + pixels + static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < shownWidth; ++x) {
            int blue = 0;
            int green = 0;
            int red = 0;
            if (bits == 8) {
                const std::size_t entry = header.biSize + 4 * std::size_t{line[x]};
                // A pixel whose index lies past the palette keeps the level the new glyph started
                // with. With 16 colours after a 40-byte header, pixels is 104; index 15 gives
                // entry 100 and is read, index 16 gives 104 and is skipped.
                if (entry + 3 > pixels) continue;
                blue = data[entry];
                green = data[entry + 1];
                red = data[entry + 2];
            } else {
                const std::uint8_t* pixel = line + static_cast<std::size_t>(x) * static_cast<std::size_t>(bits / 8);
                blue = pixel[0];
                green = pixel[1];
                red = pixel[2];
            }
            // The weights add up to 32, so white stays 255, while pure red gives 255 * 11 / 32 =
            // 87.
            SetPixel(glyph, x, y, LevelOfGrey((red * 11 + green * 16 + blue * 5) / 32));
        }
    }
    return glyph;
}

// The grey picture as an 8-bit DIB with a palette of greys, bottom-up.
std::vector<std::uint8_t> GreyDib(const TGlyph& glyph) {
    const int width = glyph.Width();
    const int height = glyph.Height();
    // Rounded up to a multiple of four, as DIB rows must be: a width of 5 takes 8 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) / 4 * 4;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biClrUsed = 256;
    // Filled with zeros, so the palette's reserved bytes and the padding of the rows need no
    // writing.
    std::vector<std::uint8_t> dib(sizeof(header) + sizeof(RGBQUAD) * 256 + stride * static_cast<std::size_t>(height),
                                  0);
    std::memcpy(dib.data(), &header, sizeof(header));
    for (int i = 0; i < 256; ++i) {
        std::uint8_t* entry = dib.data() + sizeof(header) + 4 * static_cast<std::size_t>(i);
        // Entry i is the grey i, which lets the grey values be stored directly as palette indexes.
        entry[0] = entry[1] = entry[2] = static_cast<std::uint8_t>(i);
    }
    const std::vector<std::uint8_t> grey = GreyPictureOf(glyph);
    for (int y = 0; y < height; ++y) {
        // A positive biHeight means bottom-up, so the glyph's top row goes to the end of the
        // block.
        std::uint8_t* line =
            dib.data() + sizeof(header) + sizeof(RGBQUAD) * 256 + static_cast<std::size_t>(height - 1 - y) * stride;
        std::copy_n(grey.begin() + static_cast<std::ptrdiff_t>(y) * width, width, line);
    }
    return dib;
}

// Puts a copy of the bytes on the clipboard, which the caller must have opened. Once
// SetClipboardData succeeds the system owns the block, so it is freed here only on failure.
bool PutGlobal(UINT format, const std::vector<std::uint8_t>& bytes) {
    // At least one byte is asked for, because a movable block of size 0 comes back discarded and
    // cannot be locked.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::max<std::size_t>(bytes.size(), 1));
    if (memory == nullptr) return false;
    void* at = GlobalLock(memory);
    if (at == nullptr) {
        GlobalFree(memory);
        return false;
    }
    std::memcpy(at, bytes.data(), bytes.size());
    GlobalUnlock(memory);
    if (SetClipboardData(format, memory) == nullptr) {
        GlobalFree(memory);
        return false;
    }
    return true;
}

// Lets `read` look at a clipboard block in place; its result must be a std::optional, as nothing
// is returned when the block is absent or cannot be locked. The block still belongs to the
// clipboard, so it is unlocked but not freed, and `read` must copy what it keeps. GlobalSize may
// round up, so the size passed can exceed what was stored.
template <typename Read>
auto ReadGlobal(UINT format, Read read) -> decltype(read(nullptr, 0)) {
    HANDLE memory = GetClipboardData(format);
    if (memory == nullptr) return std::nullopt;
    const auto* at = static_cast<const std::uint8_t*>(GlobalLock(memory));
    if (at == nullptr) return std::nullopt;
    auto result = read(at, GlobalSize(memory));
    GlobalUnlock(memory);
    return result;
}

}  // namespace

// Creates the window hidden. Both classes are registered first, because WM_CREATE arrives inside
// CreateWindowExW and CreateControls then makes the canvas from the second class. hwnd_ and
// canvas_ are filled through ObjectWindowProc, which is why the object itself goes along as the
// creation parameter.
GlyphEditor::GlyphEditor(HINSTANCE instance, HWND owner, MainFlow& main, std::function<const CodePage&()> page)
    : instance_(instance), main_(main), flow_(*this, main, std::move(page)) {
    RegisterWindowClass(instance,
                        {ClassName, &ObjectWindowProc<GlyphEditor, &GlyphEditor::hwnd_, &GlyphEditor::HandleMessage>});
    RegisterWindowClass(
        instance, {CanvasClassName, &ObjectWindowProc<GlyphEditor, &GlyphEditor::canvas_, &GlyphEditor::HandleCanvas>,
                   COLOR_BTNFACE, CS_DBLCLKS});
    dpi_ = owner != nullptr ? GetDpiForWindow(owner) : BaseDpi;
    const SIZE size = WindowSizeFor(StartWidth, StartHeight, Style, ExStyle, dpi_);
    CreateWindowExW(ExStyle, ClassName, L"Edit glyph", Style, CW_USEDEFAULT, CW_USEDEFAULT, size.cx, size.cy, owner,
                    nullptr, instance, this);
}

GlyphEditor::~GlyphEditor() {
    // Destroying the frame destroys its child controls with it, the canvas included.
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

// Handles the frame's messages, among them those its controls send to their parent. WM_CREATE runs
// before the constructor's CreateWindowExW returns, so whatever CreateControls uses, such as dpi_
// and flow_, must be set before that call.
LRESULT GlyphEditor::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            return 0;
        case WM_COMMAND:
            // Enter in a field, as the dialog manager passes it on: what was typed counts at
            // each change already; the canvas takes the keys again.
            if (lParam == 0 && LOWORD(wParam) == IDOK) {
                SetFocus(canvas_);
                return 0;
            }
            OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_DRAWITEM:
            DrawLevel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_SIZE:
            Layout();
            return 0;
        case WM_VSCROLL:
            // A step of the width's or the height's arrows.
            if (reinterpret_cast<HWND>(lParam) == widthEdit_->Arrows() ||
                reinterpret_cast<HWND>(lParam) == heightEdit_->Arrows()) {
                // The arrows change the text without the field being left, so no EN_KILLFOCUS
                // would come to apply the size. The other fields need nothing here, as OnCommand
                // follows their EN_CHANGE.
                ResizeFromFields();
            }
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            // dpi_ and font_ are renewed before SetWindowPos, because a change of size there sends
            // WM_SIZE at once and Layout measures with both.
            dpi_ = HIWORD(wParam);
            font_ = std::make_unique<WindowFont>(dpi_);
            EnumChildWindows(
                hwnd_,
                [](HWND child, LPARAM font) -> BOOL {
                    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(font_->Handle()));
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_KEYDOWN:
            if (OnKey(wParam)) return 0;
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        case WM_NEXTDLGCTL: {
            // What the dialog manager asks for a label's letter or Tab (a window that is no
            // dialog must do it itself): the focus to a control, a field's text selected to be
            // typed over, as in a dialog.
            HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                            : GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0 ? TRUE : FALSE);
            if (next != nullptr) {
                SetFocus(next);
                // A control that answers DLGC_HASSETSEL understands EM_SETSEL, where 0 to -1
                // selects the whole text.
                if ((SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
                    SendMessageW(next, EM_SETSEL, 0, -1);
                }
            }
            return 0;
        }
        case WM_CLOSE:
            // Closing only hides the window, so its controls and the state in flow_ remain for the
            // next Edit.
            ShowWindow(hwnd_, SW_HIDE);
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

// Handles the canvas's messages. dragging_ is set from a press until a button is released or the
// capture is lost, and moves and releases reach the flow only while it is set.
LRESULT GlyphEditor::HandleCanvas(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(canvas_, &paint);
            PaintCanvas(dc);
            EndPaint(canvas_, &paint);
            return 0;
        }
        // The caller supplies the device context here, as when a picture of the window is taken,
        // so there is no BeginPaint and EndPaint pair.
        case WM_PRINTCLIENT:
            PaintCanvas(reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased, because PaintCanvas fills the whole client area
            // itself; erasing first would make it flicker.
            return 1;
        case WM_GETDLGCODE:
            // Claims the arrows, Tab, Enter and Escape, which the dialog manager would otherwise
            // use to move between controls or to press buttons.
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            SetFocus(canvas_);
            // The capture keeps moves and the release coming when the pointer leaves the canvas.
            // Positions can then be negative, which GET_X_LPARAM and GET_Y_LPARAM preserve and
            // LOWORD would not.
            SetCapture(canvas_);
            dragging_ = true;
            flow_.MousePress(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                             message == WM_LBUTTONDOWN ? EditButton::Left : EditButton::Right, Held(VK_MENU));
            return 0;
        case WM_MOUSEMOVE:
            if (dragging_) flow_.MouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (dragging_) {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the
                // flag still set, that case would end the stroke too and the flow would get two
                // releases.
                dragging_ = false;
                if (GetCapture() == canvas_) ReleaseCapture();
                flow_.MouseRelease(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            }
            return 0;
        case WM_CAPTURECHANGED:
            // The capture was taken away in the middle of a stroke. This message carries no
            // position, so the stroke ends where the pointer is now, converted from screen to
            // canvas coordinates.
            if (dragging_) {
                dragging_ = false;
                POINT at{};
                GetCursorPos(&at);
                ScreenToClient(canvas_, &at);
                flow_.MouseRelease(at.x, at.y);
            }
            return 0;
        case WM_KEYDOWN:
            if (OnKey(wParam)) return 0;
            return DefWindowProcW(canvas_, message, wParam, lParam);
        default:
            return DefWindowProcW(canvas_, message, wParam, lParam);
    }
}

// True only if the key has a KeyPress and the flow used it; otherwise the window procedures pass
// the message on to DefWindowProcW.
bool GlyphEditor::OnKey(WPARAM key) {
    const std::optional<KeyPress> press = KeyOf(key);
    return press && flow_.KeyPressed(*press);
}

// Makes a visible child with the next id and registers a non-empty hint for it with hints_, which
// must therefore exist already. TTF_IDISHWND says that uId holds the control's handle, not a
// number.
HWND GlyphEditor::Make(const wchar_t* kind, const wchar_t* text, DWORD style, const std::wstring& hint) {
    HWND control = MakeControl(hwnd_, kind, text, WS_VISIBLE | style, nextId_++);
    if (!hint.empty()) {
        // lpszText is not const, so it points at a local copy that lives until the message has
        // been handled.
        std::wstring shown = hint;
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        info.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
        info.hwnd = hwnd_;
        info.uId = reinterpret_cast<UINT_PTR>(control);
        info.hinst = instance_;
        info.lpszText = shown.data();
        SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    return control;
}

void GlyphEditor::CreateControls() {
    // The fields' change notes while they are made are no user's.
    writing_ = true;
    // Made before the controls, because Make adds their hints to it.
    hints_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
    // BS_CHECKBOX does not toggle by itself, so the pressed look changes only when ShowGlyphState
    // sets it. The buttons stand in the order of EditTools(), and OnCommand and ShowGlyphState
    // pair them by index.
    for (const EditToolInfo& info : EditTools()) {
        toolButtons_.push_back(
            Make(WC_BUTTONW, Wide(info.Name).c_str(), WS_TABSTOP | BS_PUSHLIKE | BS_CHECKBOX, Wide(info.Tip)));
    }
    // A button's position in levelButtons_ is its level, which OnCommand and DrawLevel rely on.
    // Being owner-drawn, the buttons get their colour from DrawLevel.
    for (int level = 0; level < LevelCount; ++level) {
        const std::wstring digit = std::to_wstring(level);
        levelButtons_.push_back(Make(WC_BUTTONW, digit.c_str(), BS_OWNERDRAW,
                                     std::wstring(L"Level ").append(digit).append(L" (").append(digit).append(L")")));
    }
    for (const EditCommandInfo& info : EditCommands()) {
        commandButtons_.push_back(Make(WC_BUTTONW, Wide(info.Name).c_str(), WS_TABSTOP | BS_PUSHBUTTON,
                                       Wide(info.Name + " (" + info.Key + ")")));
    }
    // Each label is made just before its field, so that its underlined letter leads there. The
    // order of labels_ must also match the array of fields in Layout.
    labels_.push_back(Make(WC_STATICW, L"C&ode", SS_LEFT, L"The code of the glyph edited"));
    codeEdit_ = std::make_unique<SpinEdit>(hwnd_, nextId_++, 0, CharCount - 1, 3);
    labels_.push_back(Make(WC_STATICW, L"&Width", SS_LEFT));
    widthEdit_ = std::make_unique<SpinEdit>(hwnd_, nextId_++, 0, MaxFrameSide, 2);
    labels_.push_back(Make(WC_STATICW, L"&Height", SS_LEFT));
    heightEdit_ = std::make_unique<SpinEdit>(hwnd_, nextId_++, 0, MaxFrameSide, 2);
    // This box toggles itself, unlike the tool buttons, so OnCommand only has to read its state.
    leftColumns_ = Make(WC_BUTTONW, L"Columns at the &left", WS_TABSTOP | BS_AUTOCHECKBOX);
    labels_.push_back(Make(WC_STATICW, L"&Zoom", SS_LEFT));
    zoomEdit_ = std::make_unique<SpinEdit>(hwnd_, nextId_++, GlyphEditFlow::MinZoom, GlyphEditFlow::MaxZoom, 2);
    labels_.push_back(
        Make(WC_STATICW, L"&Behind", SS_LEFT, L"The code of the glyph shown faintly behind; -1 for none"));
    referenceEdit_ = std::make_unique<SpinEdit>(hwnd_, nextId_++, -1, CharCount - 1, 3);
    description_ = Make(WC_STATICW, L"", SS_LEFT | SS_NOPREFIX);
    // The handle returned is not needed, as canvas_ is set through the class's window procedure.
    // Made last, the canvas also comes last in the tab order.
    MakeControl(hwnd_, CanvasClassName, L"", WS_VISIBLE | WS_TABSTOP, nextId_++, WS_EX_CLIENTEDGE, this);
    // Written here because ShowGlyphState updates the code, the sizes and the reference but not
    // the zoom.
    zoomEdit_->SetValue(flow_.Zoom());
    writing_ = false;
    font_ = std::make_unique<WindowFont>(dpi_);
    EnumChildWindows(
        hwnd_,
        [](HWND child, LPARAM font) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font_->Handle()));
}

// The tools, the levels and the commands in rows on top, the fields under them, then the glyph.
void GlyphEditor::Layout() {
    // Without a font CreateControls has not finished, so there is nothing to measure or place yet.
    if (font_ == nullptr) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    const auto s = [this](int value) { return Scaled(value, dpi_); };
    const auto width = [&](HWND button) { return font_->Extent(TextOf(button), button).cx + s(ButtonPadding); };
    int y = s(Margin);
    // Places buttons from left to right and moves y below them, so the order of the calls is the
    // order on screen.
    const auto row = [&](const std::vector<HWND>& buttons, bool square) {
        int x = s(Margin);
        for (HWND button : buttons) {
            const int w = square ? s(LevelSide) : width(button);
            // Wraps a button that would pass the right margin. The second test leaves the first
            // button of a row where it is even if the window is narrower, since a new row would
            // not help.
            if (x + w > client.right - s(Margin) && x > s(Margin)) {
                x = s(Margin);
                y += s(RowHeight) + s(Gap);
            }
            MoveWindow(button, x, y, w, square ? s(LevelSide) : s(RowHeight), TRUE);
            x += w + s(Gap);
        }
        y += (square ? s(LevelSide) : s(RowHeight)) + s(Gap);
    };
    row(toolButtons_, false);
    row(levelButtons_, true);
    row(commandButtons_, false);
    int x = s(Margin);
    // Centres a label on its field: at 96 dpi it starts (23 - 13) / 2 = 5 pixels lower.
    const int labelTop = y + (s(RowHeight) - s(LabelHeight)) / 2;
    const std::array<SpinEdit*, 5> edits{codeEdit_.get(), widthEdit_.get(), heightEdit_.get(), zoomEdit_.get(),
                                         referenceEdit_.get()};
    // The codes take three digits, the sizes two; each field as wide as its digits in the
    // window's font, the edit control's margins and the arrows.
    const std::array<const wchar_t*, 5> widest{L"888", L"88", L"88", L"88", L"888"};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const int labelWidth = font_->Extent(TextOf(labels_[i]), labels_[i]).cx;
        MoveWindow(labels_[i], x, labelTop, labelWidth, s(LabelHeight), TRUE);
        x += labelWidth + s(Gap);
        // NumberWidth is the least width: at 96 dpi a field grows past 44 once its digits take
        // more than 44 - 12 - 17 = 15 pixels.
        const int fieldWidth =
            std::max(s(NumberWidth), static_cast<int>(font_->Extent(widest[i], edits[i]->Editor()).cx) +
                                         s(NumberMargins) + s(ArrowsWidth));
        edits[i]->Place(RECT{x, y, x + fieldWidth, y + s(RowHeight)}, s(ArrowsWidth));
        x += fieldWidth + 2 * s(Gap);
        // The check box stands after the height field, where it was also created, so Tab goes on
        // from left to right.
        if (i == 2) {
            const int boxWidth = width(leftColumns_) + s(ButtonPadding);
            MoveWindow(leftColumns_, x, y, boxWidth, s(RowHeight), TRUE);
            x += boxWidth + s(Gap);
        }
    }
    y += s(RowHeight) + s(Gap);
    MoveWindow(description_, s(Margin), y, client.right - 2 * s(Margin), s(LabelHeight), TRUE);
    y += s(LabelHeight) + s(Gap);
    // The canvas gets the space left over; the lower bound of 0 covers a window too small to have
    // any.
    MoveWindow(canvas_, s(Margin), y, std::max<int>(client.right - 2 * s(Margin), 0),
               std::max<int>(client.bottom - y - s(Margin), 0), TRUE);
}

// Finds the control by its handle and acts on its notification. While writing_ is set, the notes
// come from the program filling the fields, and passing them on would feed the flow its own
// values.
void GlyphEditor::OnCommand(HWND control, int code) {
    if (writing_ || control == nullptr) return;
    for (std::size_t i = 0; i < toolButtons_.size(); ++i) {
        if (control == toolButtons_[i] && code == BN_CLICKED) {
            flow_.ChooseTool(EditTools()[i].Tool);
            // The canvas takes the focus back, so that the keys go to the glyph right after the
            // choice.
            SetFocus(canvas_);
            return;
        }
    }
    for (std::size_t i = 0; i < levelButtons_.size(); ++i) {
        if (control == levelButtons_[i] && code == BN_CLICKED) {
            flow_.ChooseLevel(static_cast<Level>(i));
            SetFocus(canvas_);
            return;
        }
    }
    for (std::size_t i = 0; i < commandButtons_.size(); ++i) {
        if (control == commandButtons_[i] && code == BN_CLICKED) {
            // Unlike a tool or a level, a command leaves the focus on its button, which can be
            // pressed again from the keyboard.
            flow_.Run(EditCommands()[i].Command);
            return;
        }
    }
    // A size typed is taken as the field is left, not at each key: "12" is no frame of 1 first.
    if (code == EN_KILLFOCUS && (control == widthEdit_->Editor() || control == heightEdit_->Editor())) {
        ResizeFromFields();
    } else if (code == EN_CHANGE && control == codeEdit_->Editor()) {
        // Followed at each change, so typing 65 opens glyph 6 and then glyph 65. Text that gives
        // no number, or one out of range, leaves the open glyph alone.
        const std::optional<int> glyph = ParseWholeNumber(codeEdit_->Text());
        if (glyph && *glyph >= 0 && *glyph < CharCount) flow_.Open(*glyph);
    } else if (code == EN_CHANGE && control == zoomEdit_->Editor()) {
        if (const std::optional<int> zoom = ParseWholeNumber(zoomEdit_->Text())) flow_.SetZoom(*zoom);
    } else if (code == EN_CHANGE && control == referenceEdit_->Editor()) {
        if (const std::optional<int> reference = ParseWholeNumber(referenceEdit_->Text())) {
            // A negative number means no reference; ShowGlyphState writes that state back as -1.
            flow_.ChooseReference(*reference < 0 ? std::nullopt : reference);
        }
    } else if (control == leftColumns_ && code == BN_CLICKED) {
        // The box has already changed when BN_CLICKED arrives, so this reads the new state.
        flow_.SetColumnSide(SendMessageW(leftColumns_, BM_GETCHECK, 0, 0) == BST_CHECKED ? ColumnSide::Left
                                                                                         : ColumnSide::Right);
    }
}

// Takes both sizes together and does nothing unless both are numbers from 0 to MaxFrameSide. It
// also runs when a field is left untouched, so Resize can be given the size the glyph already has.
void GlyphEditor::ResizeFromFields() {
    const std::optional<int> w = ParseWholeNumber(widthEdit_->Text());
    const std::optional<int> h = ParseWholeNumber(heightEdit_->Text());
    if (w && h && *w >= 0 && *w <= MaxFrameSide && *h >= 0 && *h <= MaxFrameSide) flow_.Resize(*w, *h);
}

void GlyphEditor::DrawLevel(const DRAWITEMSTRUCT& item) const {
    const auto found = std::find(levelButtons_.begin(), levelButtons_.end(), item.hwndItem);
    if (found == levelButtons_.end()) return;
    const auto level = static_cast<std::size_t>(found - levelButtons_.begin());
    const TColor color = main_.Engine().Ramp.LevelColors[level];
    const COLORREF fill = RGB(RedOf(color), GreenOf(color), BlueOf(color));
    const bool current = level == flow_.CurrentLevel();
    // The whole button is filled with the frame colour, then the level's colour is laid over a
    // smaller rectangle, leaving a border of 3 pixels for the current level and 1 for the others.
    HBRUSH frame = CreateSolidBrush(current ? RGB(0x30, 0x70, 0xFF) : RGB(0x80, 0x80, 0x80));
    FillRect(item.hDC, &item.rcItem, frame);
    DeleteObject(frame);
    RECT inside = item.rcItem;
    const int border = current ? 3 : 1;
    InflateRect(&inside, -border, -border);
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(item.hDC, &inside, brush);
    DeleteObject(brush);
    // The weights add up to 10. Pure green gives 255 * 6 / 10 = 153, above 128, and gets a black
    // digit; pure red gives 76 and gets a white one.
    const int lightness = (RedOf(color) * 3 + GreenOf(color) * 6 + BlueOf(color)) / 10;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, lightness > 128 ? RGB(0, 0, 0) : RGB(0xFF, 0xFF, 0xFF));
    const std::wstring digit = std::to_wstring(level);
    RECT text = item.rcItem;
    DrawTextW(item.hDC, digit.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Draws from the copy in bits_ and asks nothing of flow_, so repainting an uncovered window needs
// no new picture.
void GlyphEditor::PaintCanvas(HDC dc) const {
    RECT client;
    GetClientRect(canvas_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    if (bits_.empty()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bitsWidth_;
    // The negative height says that the rows run from the top down, as RedrawGlyph writes them.
    info.bmiHeader.biHeight = -bitsHeight_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Drawn unscaled from the canvas's corner, so the mouse positions given to the flow are also
    // positions in the picture.
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(bitsWidth_), static_cast<DWORD>(bitsHeight_), 0, 0, 0,
                      static_cast<UINT>(bitsHeight_), bits_.data(), &info, DIB_RGB_COLORS);
}

void GlyphEditor::Edit(int code) {
    // Opened before the window is shown, so that the previous glyph does not appear first.
    flow_.Open(code);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    SetFocus(canvas_);
}

// Converts the flow's picture to the form PaintCanvas draws. bits_ and its two sizes must change
// together, because PaintCanvas takes the extent of the data from them.
void GlyphEditor::RedrawGlyph() {
    const RgbImage& picture = flow_.Picture();
    bitsWidth_ = picture.Width;
    bitsHeight_ = picture.Height;
    // Three bytes a pixel, rounded up to a multiple of four: a width of 5 gives 15, then 16.
    const std::size_t stride = (static_cast<std::size_t>(picture.Width) * 3 + 3) / 4 * 4;
    bits_.assign(stride * static_cast<std::size_t>(picture.Height), 0);
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            const auto rgb = picture.At(x, y);
            std::uint8_t* pixel = bits_.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
            // The DIB stores blue first, the picture red first.
            pixel[0] = rgb[2];
            pixel[1] = rgb[1];
            pixel[2] = rgb[0];
        }
    }
    // canvas_ is null until the canvas has been made. No erasing is asked for, as PaintCanvas
    // covers everything.
    if (canvas_ != nullptr) InvalidateRect(canvas_, nullptr, FALSE);
}

// Brings the title, the fields and the buttons in line with the flow. writing_ is set around the
// fields because SetValue would otherwise reach OnCommand as if the user had typed.
void GlyphEditor::ShowGlyphState() {
    SetWindowTextW(hwnd_, Wide(WindowTitle("Edit glyph", main_.Changed())).c_str());
    SetWindowTextW(description_, Wide(flow_.Description()).c_str());
    writing_ = true;
    // A field the user is typing in keeps its text, and its caret, while it reads the same.
    const auto show = [](SpinEdit& field, int value) {
        if (ParseWholeNumber(field.Text()) != value) field.SetValue(value);
    };
    show(*codeEdit_, flow_.Code());
    show(*widthEdit_, flow_.Header().Width);
    show(*heightEdit_, flow_.Header().Height);
    show(*referenceEdit_, flow_.Reference().value_or(-1));
    writing_ = false;
    for (std::size_t i = 0; i < toolButtons_.size(); ++i) {
        SendMessageW(toolButtons_[i], BM_SETCHECK, EditTools()[i].Tool == flow_.Tool() ? BST_CHECKED : BST_UNCHECKED,
                     0);
    }
    // These buttons hold no check state, so the thick frame moves to another level only when they
    // are redrawn.
    for (HWND button : levelButtons_) InvalidateRect(button, nullptr, FALSE);
    for (std::size_t i = 0; i < commandButtons_.size(); ++i) {
        const EditCommand command = EditCommands()[i].Command;
        // For commands other than Undo and Redo both halves are true, so their buttons stay
        // enabled.
        EnableWindow(commandButtons_[i], (command != EditCommand::Undo || flow_.CanUndo()) &&
                                             (command != EditCommand::Redo || flow_.CanRedo()));
    }
}

// Offers the glyph in the program's own format and as a grey picture for other programs.
// EmptyClipboard must come before the data, as it drops the old contents and makes this window the
// owner.
void GlyphEditor::PutOnClipboard(const ClipGlyph& glyph) {
    if (!OpenClipboard(hwnd_)) return;
    EmptyClipboard();
    PutGlobal(GlyphClipboardFormat(), EncodeClipGlyph(glyph));
    // A glyph without width or height goes out in the program's own format alone, as it has no
    // pixels to show.
    if (glyph.Levels.Width() > 0 && glyph.Levels.Height() > 0) PutGlobal(CF_DIB, GreyDib(glyph.Levels));
    CloseClipboard();
}

// Tries the program's own format first and falls back to a picture if that is absent or cannot be
// decoded. Windows derives CF_DIB from other bitmap formats, so those serve as well.
std::optional<ClipGlyph> GlyphEditor::TakeFromClipboard() {
    if (!OpenClipboard(hwnd_)) return std::nullopt;
    std::optional<ClipGlyph> glyph;
    if (IsClipboardFormatAvailable(GlyphClipboardFormat())) {
        glyph = ReadGlobal(GlyphClipboardFormat(), [](const std::uint8_t* at, std::size_t size) {
            return DecodeClipGlyph(std::span<const std::uint8_t>(at, size));
        });
    }
    if (!glyph && IsClipboardFormatAvailable(CF_DIB)) {
        // The return type is spelled out because the lambda returns both std::nullopt and a
        // ClipGlyph.
        glyph = ReadGlobal(CF_DIB, [](const std::uint8_t* at, std::size_t size) -> std::optional<ClipGlyph> {
            std::optional<TGlyph> levels = LevelsOfDib(at, size);
            if (!levels) return std::nullopt;
            ClipGlyph whole;
            whole.Levels = std::move(*levels);
            whole.Whole = true;
            return whole;
        });
    }
    // Other programs cannot open the clipboard until this call, so no return may come between
    // opening and closing.
    CloseClipboard();
    return glyph;
}

}  // namespace vorlith::win32
