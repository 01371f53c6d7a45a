#pragma once

#include "ui/win32/Win32.h"

namespace vorlith::win32 {

inline constexpr UINT BaseDpi = USER_DEFAULT_SCREEN_DPI;

// A length laid out at 96 dpi, on a monitor of `dpi`.
inline int Scaled(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), static_cast<int>(BaseDpi)); }
// A length on a monitor of `dpi`, back at 96 dpi.
inline int Unscaled(int value, UINT dpi) { return MulDiv(value, static_cast<int>(BaseDpi), static_cast<int>(dpi)); }

// A rectangle given at 96 dpi as left, top, width and height.
struct Place {
    int Left;
    int Top;
    int Width;
    int Height;
};

inline RECT ScaledRect(const Place& place, UINT dpi) {
    return RECT{Scaled(place.Left, dpi), Scaled(place.Top, dpi), Scaled(place.Left + place.Width, dpi),
                Scaled(place.Top + place.Height, dpi)};
}

// The outer size of a window whose client area is `width` x `height` at 96 dpi.
inline SIZE WindowSizeFor(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
    RECT frame{0, 0, Scaled(width, dpi), Scaled(height, dpi)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The top-left corner that centres a window of `size` in the work area of `monitor`.
inline POINT CentredIn(HMONITOR monitor, SIZE size) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    const RECT& area = info.rcWork;
    return POINT{area.left + (area.right - area.left - size.cx) / 2, area.top + (area.bottom - area.top - size.cy) / 2};
}

}  // namespace vorlith::win32
