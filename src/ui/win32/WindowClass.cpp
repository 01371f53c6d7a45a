/*
 * Registers window classes once per name, makes child windows and reads text back from them. A
 * class of the program's own has to be registered before a window of it is made. MakeControl takes
 * its instance from the parent through InstanceOf, so a child's class is looked up in the instance
 * its parent was made in.
 */
#include "ui/win32/WindowClass.h"

#include <vector>

namespace vorlith::win32 {

void RegisterWindowClass(HINSTANCE instance, const WindowClass& windowClass) {
    WNDCLASSEXW known{};
    known.cbSize = sizeof(known);
    // A name already known ends the call, and the first registration stands even if the fields
    // passed now differ.
    if (GetClassInfoExW(instance, windowClass.Name, &known)) return;
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof(registered);
    registered.style = windowClass.Style;
    registered.lpfnWndProc = windowClass.Procedure;
    registered.hInstance = instance;
    registered.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour here as its index plus one, so that index 0 is not read as a
    // null brush: COLOR_BTNFACE, 15, goes in as 16.
    registered.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(windowClass.Background + 1));
    registered.lpszClassName = windowClass.Name;
    if (windowClass.Icons != WindowClass::Icon::None) registered.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    if (windowClass.Icons == WindowClass::Icon::LargeAndSmall) {
        registered.hIconSm =
            static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                          GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    RegisterClassExW(&registered);
}

HWND MakeControl(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, int id, DWORD exStyle,
                 void* object) {
    return CreateWindowExW(exStyle, kind, text, WS_CHILD | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), InstanceOf(parent), object);
}

HINSTANCE InstanceOf(HWND window) { return reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE)); }

std::wstring TextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // The length leaves out the terminating null, hence one more; the zero fill gives an empty
    // string if nothing is copied.
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    return std::wstring(text.data());
}

}  // namespace vorlith::win32
