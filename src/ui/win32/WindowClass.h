#pragma once

#include <string>

#include "ui/win32/Win32.h"

namespace vorlith::win32 {

// What a window class of the program's windows is made of. Each registers its class when its
// first window is made; the classes stay registered for the process.
struct WindowClass {
    // Which of the program's icon (resource 1 of the executable; none in a test program) the
    // class's windows show in their caption and the task bar.
    enum class Icon { None, Large, LargeAndSmall };

    const wchar_t* Name = nullptr;
    WNDPROC Procedure = nullptr;
    // A system colour (COLOR_...) that the window's background is erased with.
    int Background = COLOR_BTNFACE;
    UINT Style = 0;
    Icon Icons = Icon::Large;
};

// Registers `windowClass` in `instance` unless a class of its name is there already.
void RegisterWindowClass(HINSTANCE instance, const WindowClass& windowClass);

// The window procedure of a class whose windows each belong to an object of type T: the object
// comes as CreateWindowExW's last argument and is kept in GWLP_USERDATA from WM_NCCREATE to
// WM_NCDESTROY, while the object's `Handle` member holds the window; every message between goes
// to the object's `Handler`.
template <typename T, HWND T::*Handle, LRESULT (T::*Handler)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->*Handle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->*Handle = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return (self->*Handler)(message, wParam, lParam);
}

// A child window of `parent` in the parent's instance, made at no size for its window's layout
// to place: a control of class `kind`, or a window of the program's own classes, whose object
// comes as `object`. WS_CHILD is added to `style`; WS_VISIBLE is not.
HWND MakeControl(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, int id, DWORD exStyle = 0,
                 void* object = nullptr);

// The instance that `window` was made in.
HINSTANCE InstanceOf(HWND window);

// A window's text, or a control's.
std::wstring TextOf(HWND window);

}  // namespace vorlith::win32
