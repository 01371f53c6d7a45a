/*
 * Shows an RGB picture unscaled, with scroll bars both ways. SetImage converts the picture into
 * bits_, which Paint hands to GDI, so width_, height_ and bits_ must change together. Resizing,
 * scrolling and a new picture all go through UpdateScrollBars, which keeps the offsets within the
 * picture.
 */
#include "ui/win32/ImageView.h"

#include <algorithm>

#include "ui/win32/ScrolledPane.h"
#include "ui/win32/WindowClass.h"

namespace vorlith::win32 {

ImageView::ImageView(HWND parent, int id) {
    RegisterWindowClass(
        InstanceOf(parent),
        {ClassName, &ObjectWindowProc<ImageView, &ImageView::hwnd_, &ImageView::HandleMessage>, COLOR_WINDOW});
    MakeControl(parent, ClassName, L"", WS_HSCROLL | WS_VSCROLL, id, WS_EX_CLIENTEDGE, this);
}

LRESULT ImageView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd_, &paint);
            Paint(dc);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        // Paint covers the whole client area, picture and surround, so nothing needs erasing.
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            UpdateScrollBars();
            return 0;
        case WM_HSCROLL:
            Scroll(SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_VSCROLL:
            Scroll(SB_VERT, LOWORD(wParam));
            return 0;
        // The wheel scrolls up and down only, one line for each message whatever its delta.
        case WM_MOUSEWHEEL:
            Scroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

// The pixels are copied, so the caller's image need not outlive the call. The scroll position is
// kept as far as the new size allows.
void ImageView::SetImage(const RgbImage& image) {
    // A picture whose rows are not all there shows as none.
    const bool whole =
        image.Width > 0 && image.Height > 0 &&
        image.Pixels.size() >= static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height) * 3;
    // With both sizes 0 the loops below do not run, bits_ ends up empty and Paint draws only the
    // background.
    width_ = whole ? image.Width : 0;
    height_ = whole ? image.Height : 0;
    // A DIB row takes a multiple of four bytes: 5 pixels are 15 bytes, and (15 + 3) & ~3 gives 16.
    const std::size_t stride = (static_cast<std::size_t>(width_) * 3 + 3) & ~std::size_t{3};
    bits_.assign(stride * static_cast<std::size_t>(height_), 0);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height_); ++y) {
        const std::uint8_t* from = image.Pixels.data() + y * static_cast<std::size_t>(width_) * 3;
        std::uint8_t* to = bits_.data() + y * stride;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width_); ++x) {
            // Red and blue change places, as a 24-bit DIB stores blue first.
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    UpdateScrollBars();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ImageView::UpdateScrollBars() {
    RECT client;
    GetClientRect(hwnd_, &client);
    // A picture 500 wide in a client of 300 scrolls by 0 to 200; one that fits is held at 0.
    scrollX_ = std::clamp(scrollX_, 0, std::max<int>(width_ - client.right, 0));
    scrollY_ = std::clamp(scrollY_, 0, std::max<int>(height_ - client.bottom, 0));
    SetScroll(hwnd_, SB_HORZ, scrollX_, client.right, width_);
    SetScroll(hwnd_, SB_VERT, scrollY_, client.bottom, height_);
}

void ImageView::Scroll(int bar, int request) {
    RECT client;
    GetClientRect(hwnd_, &client);
    if (bar == SB_HORZ) {
        scrollX_ = ScrollRequest(hwnd_, bar, request, scrollX_, client.right, width_);
    } else {
        scrollY_ = ScrollRequest(hwnd_, bar, request, scrollY_, client.bottom, height_);
    }
    // Clamps the new offset and moves the bar's thumb to match.
    UpdateScrollBars();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ImageView::Paint(HDC dc) const {
    RECT client;
    GetClientRect(hwnd_, &client);
    // Around the picture, the field's own colour; the picture itself blitted as it is.
    const int shownRight = width_ - scrollX_;
    // These are the picture's right and bottom edges in client pixels: 300 wide scrolled by 50
    // ends at 250, and the strip from there to the client's edge is filled.
    const int shownBottom = height_ - scrollY_;
    if (shownRight < client.right)
        FillBox(dc, RECT{shownRight, 0, client.right, client.bottom}, GetSysColor(COLOR_WINDOW));
    if (shownBottom < client.bottom) {
        // Stops at the picture's right edge, since the first strip already covers the corner.
        FillBox(dc, RECT{0, shownBottom, std::min<LONG>(shownRight, client.right), client.bottom},
                GetSysColor(COLOR_WINDOW));
    }
    if (width_ == 0 || height_ == 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    // Negative for top-down rows, as SetImage stores them.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // The whole picture is drawn shifted by the scroll offsets, and GDI clips what falls outside.
    // Equal source and target sizes mean no stretching.
    StretchDIBits(dc, -scrollX_, -scrollY_, width_, height_, 0, 0, width_, height_, bits_.data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
}

}  // namespace vorlith::win32
