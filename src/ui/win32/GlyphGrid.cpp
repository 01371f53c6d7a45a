/*
 * Draws a font's glyphs as a scrolled grid of cells and reports clicks and Enter to the parent
 * window as WM_COMMAND notes. Glyphs, colours, selection and code page are read through flow_ and
 * never altered here, so a click changes nothing on screen until the parent acts on its note.
 * Painting and hit-testing share one layout, derived from columns_, zoom_, dpi_ and scrollY_
 * through CellSize. Code that changes the first three must then call UpdateScrollBar, which brings
 * scrollY_ back into range.
 */
#include "ui/win32/GlyphGrid.h"

#include <algorithm>
#include <array>
#include <vector>

#include "ui/win32/Dpi.h"
#include "ui/win32/ScrolledPane.h"
#include "ui/win32/WindowClass.h"

namespace vorlith::win32 {

namespace {

// The glyph grid: the code's line on top, the 30 x 30 glyph box under it.
constexpr int CellLabelHeight = 14;
// At zoom 1 the inset and box fill the cell's width, 5 + 30 + 5 = 40; downwards 14 + 5 + 30 = 49
// leaves 7 of the 56 under the box.
constexpr int GlyphInset = 5;
constexpr int GlyphBox = 30;
constexpr COLORREF EmptyCrossColor = RGB(0xC0, 0x40, 0x40);

// Characters from 0x10000 up become a surrogate pair: U+1F600 gives v = 0xF600, hence 0xD83D and
// 0xDE00.
std::wstring Utf16Of(char32_t c) {
    if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
    const char32_t v = c - 0x10000;
    return {static_cast<wchar_t>(0xD800 + (v >> 10)), static_cast<wchar_t>(0xDC00 + (v & 0x3FF))};
}

// A TColor as a pixel of a 32-bit DIB: blue in the low byte.
std::uint32_t DibPixel(TColor color) {
    // A TColor has red in its low byte, so 0x332211 becomes 0x112233; its top byte is dropped.
    const std::uint32_t red = color & 0xFFu;
    const std::uint32_t green = (color >> 8) & 0xFFu;
    const std::uint32_t blue = (color >> 16) & 0xFFu;
    return (red << 16) | (green << 8) | blue;
}

}  // namespace

// owned_ must stay declared before flow_ in the class, since members are initialised in that order
// and flow_ binds to what owned_ holds.
GlyphGrid::GlyphGrid(HWND parent, int id, const TranslateFlow& flow)
    : owned_(std::make_unique<TranslateGridContent>(flow)), flow_(*owned_) {
    Create(parent, id);
}

// The content is kept by reference, so it must outlive the grid; owned_ stays null.
GlyphGrid::GlyphGrid(HWND parent, int id, const GlyphGridContent& content) : flow_(content) { Create(parent, id); }

void GlyphGrid::Create(HWND parent, int id) {
    // Without CS_DBLCLKS Windows sends no WM_LBUTTONDBLCLK, and a double-click would arrive as two
    // plain clicks.
    RegisterWindowClass(InstanceOf(parent),
                        {ClassName, &ObjectWindowProc<GlyphGrid, &GlyphGrid::hwnd_, &GlyphGrid::HandleMessage>,
                         COLOR_WINDOW, CS_DBLCLKS});
    MakeControl(parent, ClassName, L"", WS_VSCROLL | WS_TABSTOP, id, WS_EX_CLIENTEDGE, this);
}

LRESULT GlyphGrid::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd_, &paint);
            Paint(dc, paint.rcPaint);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT client;
            GetClientRect(hwnd_, &client);
            Paint(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        // Paint fills the background itself; erasing first would only flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE: {
            // At 96 dpi and zoom 1 a client 330 wide holds 330 / 40 = 8 columns. The inner max
            // keeps the division from a zero cell width.
            const int columns = std::clamp(static_cast<int>(LOWORD(lParam)) / std::max<int>(CellSize().cx, 1), 1,
                                           static_cast<int>(Columns));
            if (columns != columns_) {
                columns_ = columns;
                InvalidateRect(hwnd_, nullptr, FALSE);
            }
            UpdateScrollBar();
            return 0;
        }
        case WM_VSCROLL: {
            RECT client;
            GetClientRect(hwnd_, &client);
            ScrollTo(
                ScrollRequest(hwnd_, SB_VERT, LOWORD(wParam), scrollY_, client.bottom, Rows() * CellSize().cy + 1));
            return 0;
        }
        // Only the sign of the wheel's delta counts: each message scrolls by one line.
        case WM_MOUSEWHEEL:
            SendMessageW(hwnd_, WM_VSCROLL, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(hwnd_);
            return 0;
        case WM_LBUTTONUP:
            // Shift wins when Ctrl is held too.
            OnClick(lParam, (wParam & MK_SHIFT) != 0 ? RangeNote : (wParam & MK_CONTROL) != 0 ? ToggleNote : 0);
            return 0;
        case WM_GETDLGCODE: {
            // Enter is the grid's own, not the dialog manager's default button.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            // lParam is null when the dialog manager asks in general and not about one key.
            if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
                return DLGC_WANTMESSAGE;
            }
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        }
        case WM_KEYDOWN:
            if (wParam == VK_RETURN && flow_.Current()) {
                Notify(ActivateNote + *flow_.Current());
                return 0;
            }
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        case WM_LBUTTONDBLCLK:
            OnClick(lParam, ActivateNote);
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

// The font stays the caller's: it is selected at each paint and never deleted here, so it must
// live as long as the grid draws with it. The column count is left for the next WM_SIZE or
// ZoomChanged.
void GlyphGrid::SetDpi(UINT dpi, HFONT font) {
    dpi_ = dpi;
    font_ = font;
    UpdateScrollBar();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void GlyphGrid::ZoomChanged() {
    // Taken first, because CellSize and through it the column count depend on zoom_.
    zoom_ = flow_.Zoom();
    RECT client;
    GetClientRect(hwnd_, &client);
    columns_ =
        std::clamp(static_cast<int>(client.right) / std::max<int>(CellSize().cx, 1), 1, static_cast<int>(Columns));
    UpdateScrollBar();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

SIZE GlyphGrid::CellSize() const {
    // Zoom 2 at 96 dpi gives a box of 60, so a cell is max(40, 70) = 70 wide and 56 - 30 + 60 = 86
    // high.
    const int box = GlyphBox * zoom_;
    return SIZE{Scaled(std::max(CellWidth, box + 2 * GlyphInset), dpi_), Scaled(CellHeight - GlyphBox + box, dpi_)};
}

// Rounds up, so that a part-filled last row counts: 256 glyphs in 10 columns take 26 rows.
int GlyphGrid::Rows() const { return (CharCount + columns_ - 1) / columns_; }

int GlyphGrid::OuterWidth(int columns) const {
    return columns * CellSize().cx + 1 + GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_) +
           2 * GetSystemMetricsForDpi(SM_CXEDGE, dpi_);
}

// Neighbouring cells share an edge, one's right being the next one's left. Code 35 in 16 columns
// is column 3, row 2.
RECT GlyphGrid::CellRect(int code) const {
    const SIZE cell = CellSize();
    const int column = code % columns_;
    const int row = code / columns_;
    return RECT{column * cell.cx, row * cell.cy - scrollY_, (column + 1) * cell.cx, (row + 1) * cell.cy - scrollY_};
}

void GlyphGrid::UpdateScrollBar() {
    RECT client;
    GetClientRect(hwnd_, &client);
    // The extra pixel is for the grid line that closes the last row.
    const int total = Rows() * CellSize().cy + 1;
    scrollY_ = std::clamp(scrollY_, 0, std::max<int>(total - client.bottom, 0));
    SetScroll(hwnd_, SB_VERT, scrollY_, client.bottom, total);
}

// The position may lie out of range; UpdateScrollBar clamps it.
void GlyphGrid::ScrollTo(int position) {
    if (position == scrollY_) return;
    scrollY_ = position;
    UpdateScrollBar();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void GlyphGrid::OnClick(LPARAM at, int note) const {
    const int x = GET_X_LPARAM(at);
    const int y = GET_Y_LPARAM(at) + scrollY_;
    // Division rounds towards zero, so a slightly negative position would otherwise count as
    // column or row 0.
    if (x < 0 || y < 0) return;
    const SIZE cell = CellSize();
    const int column = x / cell.cx;
    const int row = y / cell.cy;
    const int code = row * columns_ + column;
    // Right of the last column the sum would name a glyph of the next row: column 16 of row 0
    // gives code 16. The last row may also end in cells without a glyph.
    if (column >= columns_ || code >= CharCount) return;
    Notify(note + code);
}

// The note travels in the high word of wParam, code in its low byte: activating code 0x41 sends
// 0x141. SendMessageW returns only once the parent has handled it.
void GlyphGrid::Notify(int note) const {
    // The flow is the parent's; it is told through the parent's own call.
    SendMessageW(GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), note), reinterpret_cast<LPARAM>(hwnd_));
}

void GlyphGrid::Paint(HDC dc, const RECT& area) const {
    FillBox(dc, area, GetSysColor(COLOR_WINDOW));
    if (!flow_.HasFont()) return;
    const FontModel& font = flow_.Font();
    const LevelRamp& ramp = flow_.Ramp();
    const HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    HPEN gridPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN crossPen = CreatePen(PS_SOLID, 1, EmptyCrossColor);
    const HGDIOBJ oldPen = SelectObject(dc, gridPen);
    std::array<std::uint32_t, LevelCount> levelPixels{};
    for (std::size_t level = 0; level < levelPixels.size(); ++level) {
        levelPixels[level] = DibPixel(ramp.LevelColors[level]);
    }
    std::vector<std::uint32_t> pixels;
    for (int code = 0; code < CharCount; ++code) {
        const RECT cell = CellRect(code);
        RECT overlap;
        // Cells scrolled out of view or outside the area to repaint are skipped.
        if (!IntersectRect(&overlap, &cell, &area)) continue;
        const bool selected = flow_.IsSelected(code);
        FillBox(dc, RECT{cell.left + 1, cell.top + 1, cell.right, cell.bottom},
                GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // Selected anew for each cell, because an empty glyph leaves the cross pen in the DC.
        SelectObject(dc, gridPen);
        MoveToEx(dc, cell.left, cell.bottom, nullptr);
        LineTo(dc, cell.left, cell.top);
        LineTo(dc, cell.right, cell.top);
        LineTo(dc, cell.right, cell.bottom);
        LineTo(dc, cell.left, cell.bottom);

        std::wstring label = std::to_wstring(code);
        // A code with no character in the page, or with a control character, shows its number
        // alone.
        if (const std::optional<char32_t> c = flow_.Page().CharOf(code); c && !IsControl(*c)) {
            label += L' ' + Utf16Of(*c);
        }
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT line{cell.left + Scaled(2, dpi_), cell.top + Scaled(1, dpi_), cell.right - Scaled(1, dpi_),
                  cell.top + Scaled(CellLabelHeight, dpi_)};
        DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &line,
                  DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

        const RECT box{cell.left + Scaled(GlyphInset, dpi_), cell.top + Scaled(CellLabelHeight + GlyphInset, dpi_),
                       cell.left + Scaled(GlyphInset + GlyphBox * zoom_, dpi_),
                       cell.top + Scaled(CellLabelHeight + GlyphInset + GlyphBox * zoom_, dpi_)};
        FillBox(dc, box, ramp.LevelColors[0] & 0xFFFFFFu);
        const TSHeader& header = font.Headers[static_cast<std::size_t>(code)];
        if (!HasGlyph(font, static_cast<std::uint8_t>(code))) {
            SelectObject(dc, crossPen);
            MoveToEx(dc, box.left, box.top, nullptr);
            LineTo(dc, box.right, box.bottom);
            // LineTo leaves out its end point, so aiming one pixel past the left edge makes the
            // diagonal finish on the box's corner pixel.
            MoveToEx(dc, box.right - 1, box.top, nullptr);
            LineTo(dc, box.left - 1, box.bottom);
            continue;
        }
        // Bottom-right in its box, as it stands in its sheet cell; a glyph too large for a
        // sheet shows its bottom-right 30 x 30.
        const int width = std::min<int>(header.Width, GlyphBox);
        const int height = std::min<int>(header.Height, GlyphBox);
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        for (int r = 0; r < height; ++r) {
            for (int k = 0; k < width; ++k) {
                // A glyph 40 wide is read from column 40 - 30 = 10 on. Levels are capped at the
                // last one to stay inside levelPixels.
                const Level level = std::min<Level>(header.Glyph[header.Height - height + r][header.Width - width + k],
                                                    static_cast<Level>(LevelCount - 1));
                pixels[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(k)] =
                    levelPixels[level];
            }
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height marks the rows as top-down, the order in which pixels was filled.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const int shownWidth = Scaled(width * zoom_, dpi_);
        const int shownHeight = Scaled(height * zoom_, dpi_);
        StretchDIBits(dc, box.right - shownWidth, box.bottom - shownHeight, shownWidth, shownHeight, 0, 0, width,
                      height, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    // The old objects go back first, since a pen must not be deleted while it is selected in a DC.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldFont);
    DeleteObject(gridPen);
    DeleteObject(crossPen);
}

}  // namespace vorlith::win32
