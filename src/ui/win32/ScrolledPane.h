#pragma once

#include "ui/win32/Win32.h"

namespace vorlith::win32 {

// What the Translate window's scrolled panes (its pictures and its glyph grid) share.

// The position a scroll bar request asks for, in a range of `total` pixels of which `page` show.
int ScrollRequest(HWND window, int bar, int request, int position, int page, int total);
// The scroll bar `bar` of `window` at `position` in a range of `total` pixels of which `page` show.
void SetScroll(HWND window, int bar, int position, int page, int total);
void FillBox(HDC dc, const RECT& box, COLORREF color);

}  // namespace vorlith::win32
