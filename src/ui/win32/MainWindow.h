#pragma once

#include <memory>
#include <string>

#include "ui/MainFlow.h"
#include "ui/MainView.h"
#include "ui/TrueTypeOpener.h"
#include "ui/win32/FontPropertiesDialog.h"
#include "ui/win32/TranslateWindow.h"
#include "ui/win32/Win32.h"
#include "ui/win32/WindowFont.h"
#include "ui/win32/WindowHost.h"

namespace vorlith::win32 {

// The converter's window on the Win32 API: input, output, "Go!", the swatch strip and the
// status bar, a view of the shared conversion flow. It reaches the user's dialogs through
// `host`. Created hidden; Show puts it on the screen. Its second text line opens the Translate
// window, which fills glyphs through `fillSource`.
class MainWindow final : public MainView {
public:
    static constexpr int ClientWidth = 332;
    static constexpr int ClientHeight = 143;
    static constexpr const wchar_t* ClassName = L"VorlithFontConverterMainF";
    static constexpr const wchar_t* Caption = L"Vorlith font converter";

    MainWindow(HINSTANCE instance, WindowHost& host, TranslateFlow::SourceOpener fillSource = TrueTypeOpener());
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    HWND OpenB() const { return openB_; }
    HWND SaveB() const { return saveB_; }
    HWND GoB() const { return goB_; }
    HWND OpenLabel() const { return openLabel_; }
    HWND SaveLabel() const { return saveLabel_; }
    HWND Label2() const { return label2_; }
    HWND Label3() const { return label3_; }
    HWND StatBar() const { return statBar_; }
    // The tooltips of the path labels, the status bar and the strip.
    HWND Hints() const { return hints_; }
    FontPropertiesDialog& FProp() { return *fProp_; }
    // Shows the Translate window, made the first time; null until then.
    void ShowTranslate();
    TranslateWindow* TranslateF() const { return translateF_.get(); }
    MainFlow& Flow() { return flow_; }
    UINT Dpi() const { return dpi_; }

    void Show(int showCommand);
    // Runs the program's message loop until the window is closed; returns the exit code.
    int RunMessageLoop();
    // A key pressed in the window: Alt+Enter opens the properties, Ctrl+9 and Ctrl+0 the
    // colours of level 9 and level 0. False for any other key.
    bool KeyPressed(UINT key, bool alt, bool control);

    void SetButtonEnabled(MainButton button, bool enabled) override;
    void SetGoCaption(const std::string& caption) override;
    void ShowPath(PathLabel label, const std::string& caption, const std::string& hint) override;
    void ShowPanels(const std::array<std::string, 4>& panels) override;
    void RepaintStrip() override;
    bool RunFontProperties(FontProperties& values) override;
    void ShowChanged(bool changed) override;

private:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void AddHint(HWND tool, const std::wstring& text);
    void SetHint(HWND tool, const std::wstring& text);
    void Layout(UINT dpi);
    void SizeLabel(HWND label, const std::wstring& caption);
    void FitPanelFont();
    void DrawLabel(const DRAWITEMSTRUCT& item) const;
    bool SetLinkCursor(HWND over) const;
    RECT StripRect() const;
    void PaintLevels(HDC dc) const;
    void OnCommand(HWND control, int code);
    void OnMouseUp(MouseButton button, LPARAM at);
    void OnDropFiles(HDROP drop);
    void OnActivate(bool active);
    HWND Button(MainButton button) const;

    HINSTANCE instance_;
    WindowHost& host_;
    MainFlow flow_;
    HWND hwnd_ = nullptr;
    HWND openB_ = nullptr;
    HWND saveB_ = nullptr;
    HWND goB_ = nullptr;
    HWND openLabel_ = nullptr;
    HWND saveLabel_ = nullptr;
    HWND label2_ = nullptr;
    HWND label3_ = nullptr;
    HWND statBar_ = nullptr;
    HWND hints_ = nullptr;
    std::unique_ptr<FontPropertiesDialog> fProp_;
    TranslateFlow::SourceOpener fillSource_;
    std::unique_ptr<TranslateWindow> translateF_;
    UINT dpi_ = 96;
    std::unique_ptr<WindowFont> font_;
    // The status bar's texts, and the narrowed font they take when one is too wide for its panel.
    std::array<std::wstring, 4> panelTexts_;
    std::unique_ptr<WindowFont> panelFont_;
    // The control that had the keyboard focus when the window was last left, given it back on
    // return; and a button that lost the focus by being disabled, given it back when enabled.
    HWND lastFocus_ = nullptr;
    HWND focusOnEnable_ = nullptr;
};

}  // namespace vorlith::win32
