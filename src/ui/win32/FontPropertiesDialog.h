#pragma once

#include <memory>

#include "ui/win32/SpinEdit.h"
#include "ui/win32/Win32.h"
#include "ui/win32/WindowFont.h"

namespace vorlith::win32 {

// The font properties dialog: space width and the two gaps. Created hidden with its owner and
// shown again for every opening. "OK" ends it with the modal result 1, "Cancel" with 2, any
// other way of closing it with 0.
class FontPropertiesDialog {
public:
    static constexpr int OkResult = 1;
    static constexpr int CancelResult = 2;
    static constexpr int ClientWidth = 168;
    static constexpr int ClientHeight = 121;
    static constexpr const wchar_t* ClassName = L"VorlithFontConverterFProp";

    FontPropertiesDialog(HINSTANCE instance, HWND owner);
    ~FontPropertiesDialog();
    FontPropertiesDialog(const FontPropertiesDialog&) = delete;
    FontPropertiesDialog& operator=(const FontPropertiesDialog&) = delete;

    HWND Handle() const { return hwnd_; }
    HWND Button1() const { return button1_; }
    HWND Button2() const { return button2_; }
    SpinEdit& SpinEdit3() { return *spinEdit3_; }
    SpinEdit& SpinEdit4() { return *spinEdit4_; }
    SpinEdit& SpinEdit5() { return *spinEdit5_; }
    HWND StaticText2() const { return staticText2_; }
    HWND StaticText3() const { return staticText3_; }
    HWND StaticText4() const { return staticText4_; }

    // Shows the dialog centred on the screen, keeps its owner from input until it is closed,
    // and returns the modal result.
    int ShowModal();

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void Layout(UINT dpi);
    // How much the fields and the dialog are moved and widened for the texts at this dpi.
    int widen_ = 0;
    void OnCommand(int id, int code);
    void End(int result);

    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND button1_ = nullptr;
    HWND button2_ = nullptr;
    std::unique_ptr<SpinEdit> spinEdit3_;
    std::unique_ptr<SpinEdit> spinEdit4_;
    std::unique_ptr<SpinEdit> spinEdit5_;
    HWND staticText2_ = nullptr;
    HWND staticText3_ = nullptr;
    HWND staticText4_ = nullptr;
    UINT dpi_ = 96;
    std::unique_ptr<WindowFont> font_;
    bool running_ = false;
    int result_ = 0;
};

}  // namespace vorlith::win32
