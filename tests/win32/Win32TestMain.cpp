#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/win32/Win32.h"

namespace {

// Wine makes windows only where it has a display; without one, drawing into a bitmap may also
// leave it as it was. Both are tried first.
bool CanPaint() {
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (probe == nullptr) return false;
    DestroyWindow(probe);
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return false;
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool painted = false;
    if (memory != nullptr && bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        const RECT pixel{0, 0, 1, 1};
        FillRect(memory, &pixel, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        GdiFlush();
        std::uint32_t value = 0;
        std::memcpy(&value, bits, sizeof(value));
        painted = (value & 0xFFFFFFu) == 0xFFFFFFu;
        SelectObject(memory, old);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return painted;
}

// What ctest counts as skipped.
constexpr int SkippedStatus = 77;

}  // namespace

// Without a display the window's tests are skipped, not failed, unless VORLITH_WINDOW_TESTS is
// set (as scripts/test sets it on its virtual display), which makes a missing display a failure.
int main(int argc, char** argv) {
    if (!CanPaint()) {
        const char* required = std::getenv("VORLITH_WINDOW_TESTS");
        std::fprintf(stderr, "No display to paint on: the window's tests need one (xvfb-run under Wine).\n");
        return required != nullptr && *required != '\0' ? 1 : SkippedStatus;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
