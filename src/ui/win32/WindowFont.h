#pragma once

#include <string>

#include "ui/win32/Win32.h"

namespace vorlith::win32 {

// The font of the converter's windows at one dpi: 11 pixels high at 96 dpi, in the dialog
// face that Windows and Wine map to Tahoma ("MS Sans Serif" of old is a bitmap font that
// neither scales nor is always there).
class WindowFont {
public:
    static constexpr int Height = 11;
    // How the window's labels draw their text, and Extent measures it.
    static constexpr UINT LabelFormat = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS;

    // `width` 0: the face's own width; otherwise the average character width, for a narrowed face.
    explicit WindowFont(UINT dpi, int width = 0);
    ~WindowFont();
    WindowFont(const WindowFont&) = delete;
    WindowFont& operator=(const WindowFont&) = delete;

    HFONT Handle() const { return font_; }

    // The size of `text` drawn in this font on one line, on the screen or in `window`.
    SIZE Extent(const std::wstring& text, HWND window = nullptr) const;
    int AverageWidth() const;

private:
    HFONT font_;
};

}  // namespace vorlith::win32
