/*
 * Makes one GDI font for a dpi, then measures and draws text with it. Each use selects the font
 * into a device context and puts the old object back afterwards, because the destructor's
 * DeleteObject needs a font that no context still holds. Measuring and drawing share LabelFormat,
 * so a label's measured size matches what is drawn.
 */
#include "ui/win32/WindowFont.h"

#include <iterator>

#include "ui/win32/Dpi.h"

namespace vorlith::win32 {

WindowFont::WindowFont(UINT dpi, int width) {
    LOGFONTW face{};
    // A negative height asks for the height of the characters; a positive one would mean the whole
    // cell, internal leading included, and give smaller letters.
    face.lfHeight = -Scaled(Height, dpi);
    face.lfWidth = width;
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(std::data(face.lfFaceName), L"MS Shell Dlg 2", LF_FACESIZE);
    font_ = CreateFontIndirectW(&face);
}

WindowFont::~WindowFont() {
    if (font_ != nullptr) DeleteObject(font_);
}

SIZE WindowFont::Extent(const std::wstring& text, HWND window) const {
    RECT box{0, 0, 0, 0};
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, font_);
    // DT_CALCRECT draws nothing and only stretches `box` to the text, which is why it can start
    // empty.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | LabelFormat);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return SIZE{box.right - box.left, box.bottom - box.top};
}

void WindowFont::DrawCaption(const DRAWITEMSTRUCT& item) const {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const int length = GetWindowTextLengthW(item.hwndItem);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(item.hwndItem, text.data(), length + 1);
    // Cuts off the place for the terminating null, which DrawTextW would otherwise count as a
    // character.
    text.resize(static_cast<std::size_t>(length));
    const HGDIOBJ old = SelectObject(item.hDC, font_);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(COLOR_BTNTEXT));
    RECT box = item.rcItem;
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &box, LabelFormat);
    SelectObject(item.hDC, old);
}

int WindowFont::AverageWidth() const {
    TEXTMETRICW metrics{};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font_);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmAveCharWidth;
}

}  // namespace vorlith::win32
