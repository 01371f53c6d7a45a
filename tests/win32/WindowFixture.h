#pragma once

// The real Win32 window made in the test's own process, with a host that answers its dialogs
// from a script, driven by the messages that a user's clicks send.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "font/AafFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "support/TestFonts.h"
#include "ui/win32/FontPropertiesDialog.h"
#include "ui/win32/MainWindow.h"
#include "ui/win32/WideText.h"
#include "ui/win32/Win32.h"

namespace vorlith::win32::test {

using vorlith::test::SampleFont;
using vorlith::test::TempDir;

// Files named by UTF-8 text, as the dialogs give them.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    return vorlith::test::ReadBytes(vorlith::test::Utf8Path(path));
}
inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    vorlith::test::WriteBytes(vorlith::test::Utf8Path(path), bytes);
}

inline std::wstring TextOf(HWND window) {
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// What the tooltip shows over `tool` (a control, or the window's own tool `id`).
inline std::wstring HintOf(HWND hints, HWND owner, UINT_PTR id) {
    std::vector<wchar_t> text(32768, L'\0');
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = owner;
    info.uId = id;
    info.lpszText = text.data();
    SendMessageW(hints, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&info));
    return text.data();
}

// A control's rectangle in the client pixels of its parent.
inline RECT PlaceOf(HWND control) {
    RECT box;
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

// The client area of a window as it paints itself, pixel by pixel.
class Picture {
public:
    explicit Picture(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    // As a COLORREF, red in the low byte.
    COLORREF At(int x, int y) const {
        const std::uint32_t bgr =
            pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
        return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

struct BoxShown {
    std::string Message;
    std::string Detail;
};

// The scripted answers, with the window each dialog belonged to; the properties dialog runs
// for real, typed into by a script.
class ScriptedHost : public vorlith::test::ScriptedDialogs<WindowHost, BoxShown> {
public:
    using PropertiesScript = std::function<void(FontPropertiesDialog&)>;

    std::deque<PropertiesScript> PropertiesScripts;

    // Called as an open dialog runs, to see the windows as they are then.
    std::function<void()> OnOpen;

    // The window each open dialog and error box belonged to.
    std::vector<HWND> OpenOwners;
    std::vector<HWND> ErrorOwners;
    HWND Owner = nullptr;
    HWND DialogOwner() const override { return Owner; }
    void SetDialogOwner(HWND owner) override { Owner = owner; }

    void ShowErrorBox(const std::string& message, const std::string& detail) override {
        ErrorOwners.push_back(Owner);
        Errors.push_back({message, detail});
    }
    // The real dialog runs its real modal loop; the script posts what the user types and
    // clicks, which the loop then takes in turn.
    int RunModal(FontPropertiesDialog& dialog) override {
        if (PropertiesScripts.empty()) {
            ADD_FAILURE() << "the properties dialog opened without a script";
            return 0;
        }
        PropertiesScript script = std::move(PropertiesScripts.front());
        PropertiesScripts.pop_front();
        script(dialog);
        return dialog.ShowModal();
    }

protected:
    void OpenRunning() override {
        OpenOwners.push_back(Owner);
        if (OnOpen) OnOpen();
    }
};

class WindowTest : public testing::Test {
protected:
    // The Translate window fills through `fillSource`: the build's TrueType fonts unless a test
    // brings a stand-in.
    explicit WindowTest(TranslateFlow::SourceOpener fillSource = TrueTypeOpener())
        : window(GetModuleHandleW(nullptr), host, std::move(fillSource)) {}
    // Closing a window ends the program's message loop; a test has none to end.
    ~WindowTest() override {
        MSG quit;
        while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

    void ChooseInput(const std::optional<std::string>& answer) {
        host.OpenAnswers.push_back(answer);
        Click(window.OpenB());
    }
    void ChooseOutput(const std::optional<std::string>& answer) {
        host.SaveAnswers.push_back(answer);
        Click(window.SaveB());
    }
    // A button released over the window at a client pixel.
    void Release(UINT message, int x, int y) { SendMessageW(window.Handle(), message, 0, MAKELPARAM(x, y)); }
    // What the status bar tells its parent when it is clicked.
    void ClickStatusBar() {
        NMMOUSE click{};
        click.hdr.hwndFrom = window.StatBar();
        click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window.StatBar()));
        click.hdr.code = NM_CLICK;
        click.pt = POINT{200, 8};
        SendMessageW(window.Handle(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    }

    // The panel's text as the user reads it, without the tab that centres it.
    std::string Panel(int index) const {
        const auto length = static_cast<std::size_t>(
            LOWORD(SendMessageW(window.StatBar(), SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0)));
        std::vector<wchar_t> text(length + 1, L'\0');
        SendMessageW(window.StatBar(), SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        std::wstring shown = text.data();
        if (!shown.empty() && shown.front() == L'\t') shown.erase(0, 1);
        return Utf8(shown);
    }
    std::vector<std::string> Panels() const { return {Panel(0), Panel(1), Panel(2), Panel(3)}; }

    std::string Caption(HWND control) const { return Utf8(TextOf(control)); }
    std::string Hint(HWND control) const {
        return Utf8(HintOf(window.Hints(), window.Handle(), reinterpret_cast<UINT_PTR>(control)));
    }

    // A font file chosen as the input, so that the strip takes picks.
    // Each a file of its own: a font once loaded is left read-only.
    void LoadSampleFont(const FontModel& font = SampleFont()) {
        const std::string path =
            folder.File(loads_++ == 0 ? "sample.aaf" : "sample " + std::to_string(loads_) + ".aaf");
        WriteBytes(path, WriteAaf(font));
        ChooseInput(path);
        ASSERT_EQ(window.Flow().Engine().State.InFileName, path);
    }

    TempDir folder;
    ScriptedHost host;
    MainWindow window;

private:
    int loads_ = 0;
};

}  // namespace vorlith::win32::test
