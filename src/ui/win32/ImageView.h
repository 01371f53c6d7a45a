#pragma once

#include <cstdint>
#include <vector>

#include "text/Preview.h"
#include "ui/win32/Win32.h"

namespace vorlith::win32 {

// A picture of the text tools, drawn pixel for pixel from the top-left corner and scrolled
// where it is larger than the control. Its own window class.
class ImageView {
public:
    static constexpr const wchar_t* ClassName = L"VorlithFontConverterImageView";

    ImageView(HWND parent, int id);
    ImageView(const ImageView&) = delete;
    ImageView& operator=(const ImageView&) = delete;

    HWND Handle() const { return hwnd_; }
    // Copies the picture, so that the flow may draw the next one.
    void SetImage(const RgbImage& image);
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;
    void UpdateScrollBars();
    void Scroll(int bar, int request);

    HWND hwnd_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    // The picture as a top-down 24-bit DIB: blue, green, red, rows padded to four bytes.
    std::vector<std::uint8_t> bits_;
    int scrollX_ = 0;
    int scrollY_ = 0;
};

}  // namespace vorlith::win32
