#include "ui/win32/MainWindow.h"

#include <algorithm>
#include <vector>

#include "ui/SwatchGeometry.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/GlyphEditor.h"
#include "ui/win32/WideText.h"
#include "ui/win32/WindowClass.h"

namespace vorlith::win32 {

namespace {

enum : int { OpenBId = 101, SaveBId, GoBId, StatBarId };
// The strip's tooltip is a tool of the window itself, told apart by this id.
constexpr UINT_PTR StripHintId = 1;

// A fixed border with the system menu and the minimise box only.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD ExStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;

constexpr Place OpenBPlace{255, 5, 70, 23};
constexpr Place SaveBPlace{255, 37, 70, 23};
constexpr Place GoBPlace{256, 99, 70, 23};
constexpr Place StatBarPlace{0, 127, 332, 16};
// The labels take the width of their captions.
constexpr POINT OpenLabelAt{13, 8};
constexpr POINT SaveLabelAt{13, 44};
constexpr POINT Label2At{255, 65};
constexpr POINT Label3At{258, 82};
constexpr int LabelHeight = 13;
constexpr std::array<int, 4> PanelWidths{80, 85, 85, 85};
// What a panel leaves on either side of its text, both sides together.
constexpr int PanelMargin = 8;

constexpr COLORREF DigitCellColor = RGB(192, 192, 192);
constexpr COLORREF DigitColor = RGB(0, 0, 0);
constexpr COLORREF OutlineColor = RGB(0, 0, 0);

constexpr const wchar_t* TranslateLink = L"Translate...";
constexpr const wchar_t* TranslateHint = L"See the font, check a translation's text and fill what it lacks";

void Move(HWND control, const RECT& box) {
    MoveWindow(control, box.left, box.top, box.right - box.left, box.bottom - box.top, TRUE);
}

// The system's link colour, or Windows' own where a theme makes it unreadable on the window's
// face (Wine's light grey on light grey).
COLORREF LinkColor() {
    const auto lightness = [](COLORREF c) {
        return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
    };
    const COLORREF link = GetSysColor(COLOR_HOTLIGHT);
    const int contrast = static_cast<int>(lightness(link)) - static_cast<int>(lightness(GetSysColor(COLOR_BTNFACE)));
    constexpr int LeastContrast = 90;
    return contrast >= LeastContrast || contrast <= -LeastContrast ? link : RGB(0, 102, 204);
}

void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    const RECT box{left, top, right, bottom};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, WindowHost& host, TranslateFlow::SourceOpener fillSource)
    : instance_(instance), host_(host), flow_(*this, host), fillSource_(std::move(fillSource)) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
    RegisterWindowClass(instance,
                        {ClassName, &ObjectWindowProc<MainWindow, &MainWindow::hwnd_, &MainWindow::HandleMessage>,
                         COLOR_BTNFACE, 0, WindowClass::Icon::LargeAndSmall});
    // Made on the primary monitor, at its dpi; Layout then sizes and centres it.
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(primary, &monitor);
    CreateWindowExW(ExStyle, ClassName, Caption, Style, monitor.rcWork.left, monitor.rcWork.top,
                    Scaled(ClientWidth, BaseDpi), Scaled(ClientHeight, BaseDpi), nullptr, nullptr, instance, this);
    dpi_ = GetDpiForWindow(hwnd_);
    Layout(dpi_);
    const SIZE size = WindowSizeFor(ClientWidth, ClientHeight, Style, ExStyle, dpi_);
    const POINT at = CentredIn(primary, size);
    SetWindowPos(hwnd_, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);

    flow_.FormCreate();
    fProp_ = std::make_unique<FontPropertiesDialog>(instance, hwnd_);
}

MainWindow::~MainWindow() {
    flow_.FontChanged = nullptr;
    translateF_.reset();
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            return 0;
        case WM_COMMAND:
            OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY: {
            const auto* note = reinterpret_cast<const NMHDR*>(lParam);
            if (note->hwndFrom == statBar_ && note->code == NM_CLICK) flow_.StatBarClick();
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd_, &paint);
            PaintLevels(dc);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_PRINTCLIENT: {
            const auto dc = reinterpret_cast<HDC>(wParam);
            if ((lParam & PRF_ERASEBKGND) != 0) {
                RECT client;
                GetClientRect(hwnd_, &client);
                FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
            }
            PaintLevels(dc);
            return 0;
        }
        case WM_LBUTTONUP:
            OnMouseUp(MouseButton::Left, lParam);
            return 0;
        case WM_RBUTTONUP:
            OnMouseUp(MouseButton::Right, lParam);
            return 0;
        case WM_MBUTTONUP:
            OnMouseUp(MouseButton::Middle, lParam);
            return 0;
        case WM_SETCURSOR:
            if (SetLinkCursor(reinterpret_cast<HWND>(wParam))) return TRUE;
            return DefWindowProcW(hwnd_, message, wParam, lParam);
        case WM_DRAWITEM:
            DrawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return 0;
        case WM_ACTIVATE:
            OnActivate(LOWORD(wParam) != WA_INACTIVE);
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            Layout(HIWORD(wParam));
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            InvalidateRect(hwnd_, nullptr, TRUE);
            return 0;
        }
        case WM_CLOSE:
            // The close box, Alt+F4 and the system menu: changes not written are asked about.
            if (flow_.FormCloseQuery()) DestroyWindow(hwnd_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

// Created in tab order: the three buttons first, then the link; nothing else takes the focus.
void MainWindow::CreateControls() {
    openB_ = MakeControl(hwnd_, WC_BUTTONW, L"Input file", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, OpenBId);
    saveB_ =
        MakeControl(hwnd_, WC_BUTTONW, L"Output file", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED, SaveBId);
    goB_ = MakeControl(hwnd_, WC_BUTTONW, L"Go!", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | WS_DISABLED, GoBId);
    // The labels are drawn by the window in the very way they are measured, so a
    // caption always fits its label: on one line, an ampersand in a name no mnemonic. SS_NOTIFY
    // lets the tooltips see the pointer over them.
    openLabel_ = MakeControl(hwnd_, WC_STATICW, L"", WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, -1);
    saveLabel_ = MakeControl(hwnd_, WC_STATICW, L"", WS_VISIBLE | SS_OWNERDRAW | SS_NOTIFY, -1);
    label2_ = MakeControl(hwnd_, WC_STATICW, L"Vorlith fonts", WS_VISIBLE | SS_OWNERDRAW, -1);
    // The second text line is a link that opens the Translate window: a button drawn as a link,
    // so that Tab reaches it and Space opens it.
    label3_ = MakeControl(hwnd_, WC_BUTTONW, TranslateLink, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, -1);
    // Placed by Layout rather than along the window's bottom edge.
    statBar_ = MakeControl(hwnd_, STATUSCLASSNAMEW, L"", WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
                           StatBarId);

    hints_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
    // A long path is shown on one line, as wide as the screen allows.
    SendMessageW(hints_, TTM_SETMAXTIPWIDTH, 0, GetSystemMetrics(SM_CXSCREEN));
    AddHint(openLabel_, L"");
    AddHint(saveLabel_, L"");
    AddHint(label3_, TranslateHint);
    AddHint(statBar_, Wide(StatusBarHint));
    AddHint(nullptr, Wide(StripHint));
}

// A tool for a control, or for the strip when `tool` is null.
void MainWindow::AddHint(HWND tool, const std::wstring& text) {
    std::wstring shown = text;
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.uFlags = TTF_SUBCLASS | (tool != nullptr ? TTF_IDISHWND : 0u);
    info.hwnd = hwnd_;
    info.uId = tool != nullptr ? reinterpret_cast<UINT_PTR>(tool) : StripHintId;
    info.rect = tool != nullptr ? RECT{} : StripRect();
    info.hinst = instance_;
    info.lpszText = shown.data();
    SendMessageW(hints_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void MainWindow::SetHint(HWND tool, const std::wstring& text) {
    std::wstring shown = text;
    TTTOOLINFOW info{};
    info.cbSize = sizeof(info);
    info.hwnd = hwnd_;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.hinst = instance_;
    info.lpszText = shown.data();
    SendMessageW(hints_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

// Everything at the 96-dpi places scaled to `dpi`, in the font for it.
void MainWindow::Layout(UINT dpi) {
    dpi_ = dpi;
    font_ = std::make_unique<WindowFont>(dpi);
    for (HWND control : {openB_, saveB_, goB_, openLabel_, saveLabel_, label2_, label3_}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), TRUE);
    }
    Move(openB_, ScaledRect(OpenBPlace, dpi));
    Move(saveB_, ScaledRect(SaveBPlace, dpi));
    Move(goB_, ScaledRect(GoBPlace, dpi));
    Move(statBar_, ScaledRect(StatBarPlace, dpi));
    std::array<int, PanelWidths.size()> edges{};
    int edge = 0;
    for (std::size_t i = 0; i < PanelWidths.size(); ++i) {
        edge += PanelWidths[i];
        edges[i] = Scaled(edge, dpi);
    }
    // The last panel ends at the window's edge, which cuts it short, so that its text is
    // centred in what shows of it.
    edges.back() = -1;
    SendMessageW(statBar_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    SendMessageW(statBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(Scaled(StatBarPlace.Height, dpi)), 0);
    FitPanelFont();

    const std::array<std::pair<HWND, POINT>, 4> labels{
        {{openLabel_, OpenLabelAt}, {saveLabel_, SaveLabelAt}, {label2_, Label2At}, {label3_, Label3At}}};
    for (const auto& [label, at] : labels) {
        SetWindowPos(label, nullptr, Scaled(at.x, dpi), Scaled(at.y, dpi), 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        SizeLabel(label, TextOf(label));
    }

    TTTOOLINFOW strip{};
    strip.cbSize = sizeof(strip);
    strip.hwnd = hwnd_;
    strip.uId = StripHintId;
    strip.rect = StripRect();
    SendMessageW(hints_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&strip));
}

// A label as wide as its caption in the window's font, one line high.
void MainWindow::SizeLabel(HWND label, const std::wstring& caption) {
    const SIZE text = font_->Extent(caption, label);
    SetWindowPos(label, nullptr, 0, 0, text.cx, Scaled(LabelHeight, dpi_), SWP_NOZORDER | SWP_NOMOVE | SWP_NOCOPYBITS);
}

// The panels show their texts in the window's font where they fit. A metric of four or five
// digits makes a text wider than its panel: then the panels take the same face at the same
// height, narrowed until every text fits.
void MainWindow::FitPanelFont() {
    std::array<int, PanelWidths.size()> room{};
    int edge = 0;
    for (std::size_t i = 0; i < PanelWidths.size(); ++i) {
        const int right = i + 1 < PanelWidths.size() ? edge + PanelWidths[i] : StatBarPlace.Width;
        room[i] = Scaled(right, dpi_) - Scaled(edge, dpi_) - Scaled(PanelMargin, dpi_);
        edge += PanelWidths[i];
    }
    const auto fits = [&](const WindowFont& font) {
        for (std::size_t i = 0; i < room.size(); ++i) {
            if (font.Extent(panelTexts_[i]).cx > room[i]) return false;
        }
        return true;
    };
    panelFont_.reset();
    if (!fits(*font_)) {
        for (int width = font_->AverageWidth() - 1; width > 0; --width) {
            panelFont_ = std::make_unique<WindowFont>(dpi_, width);
            if (fits(*panelFont_)) break;
        }
    }
    const HFONT shown = panelFont_ != nullptr ? panelFont_->Handle() : font_->Handle();
    SendMessageW(statBar_, WM_SETFONT, reinterpret_cast<WPARAM>(shown), TRUE);
}

void MainWindow::DrawLabel(const DRAWITEMSTRUCT& item) const {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const std::wstring text = TextOf(item.hwndItem);
    const HGDIOBJ oldFont = SelectObject(item.hDC, font_->Handle());
    SetBkMode(item.hDC, TRANSPARENT);
    // The link in the system's link colour, underlined.
    const bool link = item.hwndItem == label3_;
    const COLORREF color = link ? LinkColor() : GetSysColor(COLOR_BTNTEXT);
    SetTextColor(item.hDC, color);
    RECT box = item.rcItem;
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &box, WindowFont::LabelFormat);
    if (link) {
        const SIZE extent = font_->Extent(text, item.hwndItem);
        const int bottom = std::min<int>(item.rcItem.top + extent.cy, item.rcItem.bottom);
        FillBox(item.hDC, item.rcItem.left, bottom - Scaled(1, dpi_), item.rcItem.left + extent.cx, bottom, color);
        if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
    }
    SelectObject(item.hDC, oldFont);
}

// The hand over the link.
bool MainWindow::SetLinkCursor(HWND over) const {
    if (over != label3_) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

// The strip's outline as a rectangle that excludes its right column and bottom row.
RECT MainWindow::StripRect() const {
    return RECT{Scaled(StripOutlineBox.Left, dpi_), Scaled(StripOutlineBox.Top, dpi_),
                Scaled(StripOutlineBox.Right + 1, dpi_), Scaled(StripOutlineBox.Bottom + 1, dpi_)};
}

void MainWindow::PaintLevels(HDC dc) const {
    const RECT outline = StripRect();
    const int line = Scaled(1, dpi_);
    FillBox(dc, outline.left, outline.top, outline.right, outline.top + line, OutlineColor);
    FillBox(dc, outline.left, outline.bottom - line, outline.right, outline.bottom, OutlineColor);
    FillBox(dc, outline.left, outline.top, outline.left + line, outline.bottom, OutlineColor);
    FillBox(dc, outline.right - line, outline.top, outline.right, outline.bottom, OutlineColor);

    const HGDIOBJ oldFont = SelectObject(dc, font_->Handle());
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, DigitCellColor);
    SetTextColor(dc, DigitColor);
    const LevelRamp& ramp = flow_.Engine().Ramp;
    for (int n = FirstSwatchLevel; n <= LastSwatchLevel; ++n) {
        const wchar_t digit = static_cast<wchar_t>(L'0' + n);
        TextOutW(dc, Scaled(DigitLeft(n), dpi_), Scaled(DigitTop, dpi_), &digit, 1);
        // TColor and COLORREF share their layout, red in the low byte.
        FillBox(dc, Scaled(SwatchLeft(n), dpi_), Scaled(SwatchTop, dpi_), Scaled(SwatchLeft(n) + SwatchSide, dpi_),
                Scaled(SwatchTop + SwatchSide, dpi_), ramp.LevelColors[static_cast<std::size_t>(n)] & 0xFFFFFFu);
    }
    SelectObject(dc, oldFont);
}

HWND MainWindow::Button(MainButton button) const {
    switch (button) {
        case MainButton::OpenB:
            return openB_;
        case MainButton::SaveB:
            return saveB_;
        case MainButton::GoB:
            break;
    }
    return goB_;
}

void MainWindow::OnCommand(HWND control, int code) {
    // A disabled button raises no click, whatever sent it.
    if (code != BN_CLICKED || control == nullptr || !IsWindowEnabled(control)) return;
    if (control == openB_) {
        flow_.OpenBClick();
    } else if (control == saveB_) {
        flow_.SaveBClick();
    } else if (control == goB_) {
        flow_.GoBClick();
    } else if (control == label3_) {
        // A static's click (STN_CLICKED) has the code of a button's.
        ShowTranslate();
    }
}

// The flow works in the 96-dpi pixels of the strip.
void MainWindow::OnMouseUp(MouseButton button, LPARAM at) {
    flow_.FormMouseUp(button, Unscaled(GET_X_LPARAM(at), dpi_), Unscaled(GET_Y_LPARAM(at), dpi_));
}

// One file dropped from Explorer is taken as if the open dialog had returned it.
void MainWindow::OnDropFiles(HDROP drop) {
    std::wstring name;
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
        std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
        DragQueryFileW(drop, 0, buffer.data(), length + 1);
        name.assign(buffer.data());
    }
    DragFinish(drop);
    if (!name.empty()) flow_.OpenFile(Utf8(name));
}

void MainWindow::OnActivate(bool active) {
    if (!active) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) lastFocus_ = focus;
        return;
    }
    HWND back = lastFocus_ != nullptr && IsWindowEnabled(lastFocus_) ? lastFocus_ : openB_;
    SetFocus(back);
}

void MainWindow::ShowTranslate() {
    if (translateF_ == nullptr) {
        translateF_ = std::make_unique<TranslateWindow>(instance_, hwnd_, host_, flow_, fillSource_);
        flow_.FontChanged = [this] { translateF_->FontChanged(); };
        SetWindowTextW(translateF_->Handle(), Wide(WindowTitle(TranslateTitle, flow_.Changed())).c_str());
    }
    translateF_->Show();
}

void MainWindow::Show(int showCommand) {
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    SetFocus(openB_);
}

bool MainWindow::KeyPressed(UINT key, bool alt, bool control) {
    if (alt && !control && key == VK_RETURN) {
        flow_.StatBarClick();
    } else if (control && !alt && (key == '9' || key == '0')) {
        flow_.StripKey(key == '9' ? MouseButton::Left : MouseButton::Right);
    } else {
        return false;
    }
    return true;
}

int MainWindow::RunMessageLoop() {
    MSG message;
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (got == -1) return 1;
        // The keys of the status bar and the strip, while the main window is the active one.
        if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) && GetActiveWindow() == hwnd_ &&
            KeyPressed(static_cast<UINT>(message.wParam), (message.lParam & (LPARAM{1} << 29)) != 0,
                       GetKeyState(VK_CONTROL) < 0)) {
            continue;
        }
        // Tab and the arrow keys move between the buttons.
        if (hwnd_ != nullptr && IsDialogMessageW(hwnd_, &message)) continue;
        if (translateF_ != nullptr && translateF_->UndoKey(message)) continue;
        // And in the Translate window, where the labels' letters reach their fields too.
        if (translateF_ != nullptr && translateF_->Handle() != nullptr &&
            IsDialogMessageW(translateF_->Handle(), &message)) {
            continue;
        }
        // And in the glyph editor, whose canvas asks for every key it takes.
        if (translateF_ != nullptr && translateF_->Editor() != nullptr && translateF_->Editor()->Handle() != nullptr &&
            IsDialogMessageW(translateF_->Editor()->Handle(), &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

void MainWindow::SetButtonEnabled(MainButton which, bool enabled) {
    HWND button = Button(which);
    // Windows leaves the focus nowhere when it disables the focused button; the keyboard user
    // finds it there again once the button is back.
    if (!enabled && GetFocus() == button) focusOnEnable_ = button;
    EnableWindow(button, enabled ? TRUE : FALSE);
    if (enabled && focusOnEnable_ == button) {
        focusOnEnable_ = nullptr;
        HWND focus = GetFocus();
        if (focus == nullptr || focus == hwnd_) SetFocus(button);
    }
}

void MainWindow::ShowChanged(bool changed) {
    SetWindowTextW(hwnd_, Wide(WindowTitle(MainTitle, changed)).c_str());
    if (translateF_ != nullptr) {
        SetWindowTextW(translateF_->Handle(), Wide(WindowTitle(TranslateTitle, changed)).c_str());
    }
}

void MainWindow::SetGoCaption(const std::string& caption) { SetWindowTextW(goB_, Wide(caption).c_str()); }

void MainWindow::ShowPath(PathLabel which, const std::string& caption, const std::string& hint) {
    HWND label = which == PathLabel::OpenLabel ? openLabel_ : saveLabel_;
    SetHint(label, Wide(hint));
    // Sized for the new caption before it shows, and painted whole again, so that no part of
    // it stays drawn for the old size.
    const std::wstring text = Wide(caption);
    SizeLabel(label, text);
    SetWindowTextW(label, text.c_str());
    InvalidateRect(label, nullptr, TRUE);
}

// A leading tab centres a panel's text.
void MainWindow::ShowPanels(const std::array<std::string, 4>& panels) {
    for (std::size_t i = 0; i < panels.size(); ++i) panelTexts_[i] = Wide(panels[i]);
    FitPanelFont();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const std::wstring text = L"\t" + panelTexts_[i];
        SendMessageW(statBar_, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

// At once, as drawing outside a paint event shows.
void MainWindow::RepaintStrip() {
    const RECT strip = StripRect();
    InvalidateRect(hwnd_, &strip, TRUE);
    UpdateWindow(hwnd_);
}

bool MainWindow::RunFontProperties(FontProperties& values) {
    fProp_->SpinEdit3().SetValue(values.SpaceWidth);
    fProp_->SpinEdit4().SetValue(values.HorzGap);
    fProp_->SpinEdit5().SetValue(values.VertGap);
    if (host_.RunModal(*fProp_) != FontPropertiesDialog::OkResult) return false;
    values = {fProp_->SpinEdit3().Value(), fProp_->SpinEdit4().Value(), fProp_->SpinEdit5().Value()};
    return true;
}

}  // namespace vorlith::win32
