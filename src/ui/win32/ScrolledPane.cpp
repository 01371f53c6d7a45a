/*
 * Works out the position a scroll request leads to, sets a bar's range, page and position, and
 * fills boxes with one colour. ScrollRequest moves nothing itself: the caller keeps its result and
 * passes it to SetScroll.
 */
#include "ui/win32/ScrolledPane.h"

#include <algorithm>

namespace vorlith::win32 {

int ScrollRequest(HWND window, int bar, int request, int position, int page, int total) {
    const int line = std::max(page / 10, 8);
    int wanted = position;
    switch (request) {
        case SB_LINEUP:
            wanted -= line;
            break;
        case SB_LINEDOWN:
            wanted += line;
            break;
        case SB_PAGEUP:
            wanted -= page;
            break;
        case SB_PAGEDOWN:
            wanted += page;
            break;
        case SB_TOP:
            wanted = 0;
            break;
        case SB_BOTTOM:
            wanted = total;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            // The scroll message carries just 16 bits of the thumb's position, so the full value
            // is read from the bar.
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_TRACKPOS;
            GetScrollInfo(window, bar, &info);
            wanted = info.nTrackPos;
            break;
        }
        default:
            break;
    }
    // With total 1000 and page 300 the last position is 700, where SB_BOTTOM ends too; a page
    // larger than the total gives 0.
    return std::clamp(wanted, 0, std::max(total - page, 0));
}

void SetScroll(HWND window, int bar, int position, int page, int total) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The range includes nMax, so 1000 pixels run from 0 to 999.
    info.nMax = std::max(total - 1, 0);
    info.nPage = static_cast<UINT>(std::max(page, 0));
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
}

void FillBox(HDC dc, const RECT& box, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

}  // namespace vorlith::win32
