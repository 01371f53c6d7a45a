#include "ui/win32/FontPropertiesDialog.h"

#include "ui/win32/Dpi.h"
#include "ui/win32/WindowClass.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

namespace vorlith::win32 {

namespace {

// Control ids; 1 and 2 are left to the keyboard's Enter and Escape, which, as neither button
// is the default or the cancel button, do nothing here.
enum : int { Button1Id = 101, Button2Id, SpinEdit3Id, SpinEdit4Id, SpinEdit5Id };

constexpr DWORD Style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
constexpr DWORD ExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

constexpr Place StaticText2Place{4, 9, 105, 17};
constexpr Place SpinEdit3Place{115, 4, 50, 22};
constexpr Place StaticText3Place{4, 39, 72, 17};
constexpr Place SpinEdit4Place{116, 34, 50, 22};
constexpr Place StaticText4Place{4, 69, 60, 17};
constexpr Place SpinEdit5Place{115, 64, 50, 22};
constexpr Place Button1Place{2, 95, 70, 23};
constexpr Place Button2Place{96, 95, 70, 23};
constexpr int ArrowsWidth = 16;
constexpr int SideBearing = 1;

void Move(HWND control, const RECT& box) {
    MoveWindow(control, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
}

}  // namespace

FontPropertiesDialog::FontPropertiesDialog(HINSTANCE instance, HWND owner) : owner_(owner) {
    RegisterWindowClass(
        instance,
        {ClassName,
         &ObjectWindowProc<FontPropertiesDialog, &FontPropertiesDialog::hwnd_, &FontPropertiesDialog::HandleMessage>,
         COLOR_BTNFACE, 0, WindowClass::Icon::None});
    dpi_ = owner != nullptr ? GetDpiForWindow(owner) : BaseDpi;
    const SIZE size = WindowSizeFor(ClientWidth, ClientHeight, Style, ExStyle, dpi_);
    CreateWindowExW(ExStyle, ClassName, L"Font properties", Style, 0, 0, size.cx, size.cy, owner, nullptr, instance,
                    this);
}

FontPropertiesDialog::~FontPropertiesDialog() {
    // An owned window goes when its owner does; otherwise it goes here.
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

LRESULT FontPropertiesDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            Layout(dpi_);
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_CLOSE:
            End(0);
            return 0;
        case WM_DRAWITEM:
            font_->DrawCaption(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            Layout(HIWORD(wParam));
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left + widen_,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

// Created in tab order: the two buttons, then the three fields; the texts take no focus, and
// are drawn by the dialog as wide as their captions.
void FontPropertiesDialog::CreateControls() {
    button1_ = MakeControl(hwnd_, WC_BUTTONW, L"OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, Button1Id);
    button2_ = MakeControl(hwnd_, WC_BUTTONW, L"Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, Button2Id);
    spinEdit3_ = std::make_unique<SpinEdit>(hwnd_, SpinEdit3Id, 1, 30, 2);
    spinEdit4_ = std::make_unique<SpinEdit>(hwnd_, SpinEdit4Id, 0, 30, 2);
    spinEdit5_ = std::make_unique<SpinEdit>(hwnd_, SpinEdit5Id, 0, 30, 2);
    staticText2_ = MakeControl(hwnd_, WC_STATICW, L"Space charcter width", WS_VISIBLE | SS_OWNERDRAW, -1);
    staticText3_ = MakeControl(hwnd_, WC_STATICW, L"Horizontal gap", WS_VISIBLE | SS_OWNERDRAW, -1);
    staticText4_ = MakeControl(hwnd_, WC_STATICW, L"Vertical gap", WS_VISIBLE | SS_OWNERDRAW, -1);
}

void FontPropertiesDialog::Layout(UINT dpi) {
    dpi_ = dpi;
    font_ = std::make_unique<WindowFont>(dpi);
    for (HWND control : {button1_, button2_, spinEdit3_->Editor(), spinEdit4_->Editor(), spinEdit5_->Editor(),
                         staticText2_, staticText3_, staticText4_}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
    }
    // Each text as wide as its caption. A font that is wider at this dpi than the places
    // scaled (Tahoma at 144 dpi) moves the fields right, and the dialog grows by as much, so
    // that no text is cut; the buttons keep their places.
    const std::array<std::tuple<HWND, Place, Place>, 3> texts{{{staticText2_, StaticText2Place, SpinEdit3Place},
                                                               {staticText3_, StaticText3Place, SpinEdit4Place},
                                                               {staticText4_, StaticText4Place, SpinEdit5Place}}};
    widen_ = 0;
    std::array<RECT, 3> boxes{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& [text, place, field] = texts[i];
        boxes[i] = ScaledRect(place, dpi);
        const int length = GetWindowTextLengthW(text);
        std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(text, caption.data(), length + 1);
        caption.resize(static_cast<std::size_t>(length));
        boxes[i].right = boxes[i].left + font_->Extent(caption, text).cx;
        // A pixel of the last letter's side bearing may meet the field, as at 96 dpi.
        widen_ = std::max<int>(widen_, boxes[i].right - Scaled(field.Left, dpi) - Scaled(SideBearing, dpi));
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        boxes[i].right = std::min<LONG>(boxes[i].right, Scaled(std::get<2>(texts[i]).Left, dpi) + widen_);
        Move(std::get<0>(texts[i]), boxes[i]);
    }
    for (const auto& [field, place] :
         {std::pair{spinEdit3_.get(), SpinEdit3Place}, std::pair{spinEdit4_.get(), SpinEdit4Place},
          std::pair{spinEdit5_.get(), SpinEdit5Place}}) {
        RECT box = ScaledRect(place, dpi);
        OffsetRect(&box, widen_, 0);
        field->Place(box, Scaled(ArrowsWidth, dpi));
    }
    Move(button1_, ScaledRect(Button1Place, dpi));
    Move(button2_, ScaledRect(Button2Place, dpi));
}

void FontPropertiesDialog::OnCommand(int id, int code) {
    switch (id) {
        case Button1Id:
            if (code != BN_CLICKED) return;
            // The click takes the focus from the field being typed in, which brings it into range.
            spinEdit3_->LimitToRange();
            spinEdit4_->LimitToRange();
            spinEdit5_->LimitToRange();
            End(OkResult);
            return;
        case Button2Id:
            if (code == BN_CLICKED) End(CancelResult);
            return;
        case SpinEdit3Id:
            if (code == EN_KILLFOCUS) spinEdit3_->LimitToRange();
            return;
        case SpinEdit4Id:
            if (code == EN_KILLFOCUS) spinEdit4_->LimitToRange();
            return;
        case SpinEdit5Id:
            if (code == EN_KILLFOCUS) spinEdit5_->LimitToRange();
            return;
        default:
            return;
    }
}

void FontPropertiesDialog::End(int result) {
    result_ = result;
    running_ = false;
}

int FontPropertiesDialog::ShowModal() {
    // Laid out for the monitor it opens on, in the middle of it.
    const UINT dpi = owner_ != nullptr ? GetDpiForWindow(owner_) : BaseDpi;
    if (dpi != dpi_) Layout(dpi);
    SIZE size = WindowSizeFor(ClientWidth, ClientHeight, Style, ExStyle, dpi);
    size.cx += widen_;
    const HMONITOR monitor = owner_ != nullptr ? MonitorFromWindow(owner_, MONITOR_DEFAULTTOPRIMARY)
                                               : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    const POINT at = CentredIn(monitor, size);
    SetWindowPos(hwnd_, HWND_TOP, at.x, at.y, size.cx, size.cy, 0);

    result_ = 0;
    running_ = true;
    if (owner_ != nullptr) EnableWindow(owner_, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    SetFocus(button1_);
    MSG message;
    while (running_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // The program is ending: the quit goes on to the main loop, the dialog ends unconfirmed.
            PostQuitMessage(static_cast<int>(message.wParam));
            End(0);
            break;
        }
        if (got == -1) {
            End(0);
            break;
        }
        if (!IsDialogMessageW(hwnd_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The owner takes input again before the dialog hides, so that it becomes the active window.
    if (owner_ != nullptr) EnableWindow(owner_, TRUE);
    ShowWindow(hwnd_, SW_HIDE);
    return result_;
}

}  // namespace vorlith::win32
