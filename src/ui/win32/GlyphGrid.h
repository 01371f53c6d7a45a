#pragma once

#include <memory>

#include "ui/GlyphGridContent.h"
#include "ui/TranslateFlow.h"
#include "ui/win32/Win32.h"

namespace vorlith::win32 {

// The font's 256 glyphs, 16 to a row: each cell shows its code, its character in the code
// page and the glyph in its level colours; an empty glyph is crossed out. A click selects;
// a double-click or Enter activates the glyph selected. Scrolled up and down; its own window
// class.
class GlyphGrid {
public:
    static constexpr const wchar_t* ClassName = L"VorlithFontConverterGlyphGrid";
    static constexpr int Columns = 16;
    // At 96 dpi.
    static constexpr int CellWidth = 40;
    static constexpr int CellHeight = 56;
    // Added to the code in the note of a double-click or of Enter, which opens the glyph in the
    // editor.
    static constexpr int ActivateNote = 0x100;
    // Added to the code in the note of a click with Ctrl or Shift held. The code is the note's
    // low byte.
    static constexpr int ToggleNote = 0x200;
    static constexpr int RangeNote = 0x400;

    // The loaded font, as the Translate window sees it.
    GlyphGrid(HWND parent, int id, const TranslateFlow& flow);
    GlyphGrid(HWND parent, int id, const GlyphGridContent& content);
    GlyphGrid(const GlyphGrid&) = delete;
    GlyphGrid& operator=(const GlyphGrid&) = delete;

    HWND Handle() const { return hwnd_; }
    void SetDpi(UINT dpi, HFONT font);
    // The glyphs are drawn at the flow's zoom, and the cells grow with them.
    void ZoomChanged();
    // The outer width that shows `columns` columns beside the scroll bar, at the current dpi.
    int OuterWidth(int columns = Columns) const;
    // As many columns as the grid's width holds, 1 to 16.
    int ShownColumns() const { return columns_; }
    // A cell's size in client pixels, at the current dpi and zoom.
    SIZE CellSize() const;
    // The cell of `code` in the grid's client pixels, as it is scrolled now.
    RECT CellRect(int code) const;

private:
    void Create(HWND parent, int id);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc, const RECT& area) const;
    void UpdateScrollBar();
    void ScrollTo(int position);
    void OnClick(LPARAM at, int note = 0) const;
    void Notify(int note) const;
    int Rows() const;

    HWND hwnd_ = nullptr;
    std::unique_ptr<GlyphGridContent> owned_;
    const GlyphGridContent& flow_;
    UINT dpi_ = 96;
    int zoom_ = 1;
    int columns_ = Columns;
    HFONT font_ = nullptr;
    int scrollY_ = 0;
};

}  // namespace vorlith::win32
