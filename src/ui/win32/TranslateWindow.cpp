/*
 * Builds the Translate window from plain Win32 controls, lays them out by hand and connects them
 * to a TranslateFlow. Control notes arrive in HandleMessage, go on to OnCommand and become calls
 * on the flow, which answers through the Show and Redraw methods that write the controls. While
 * the window writes controls itself, writing_ is set and OnCommand drops the notes this causes.
 * Number fields take a detour: typing starts a timer, and TakeNumber passes the number on when
 * typing pauses, the field is left, Enter is pressed or an arrow is used. Layout needs the
 * controls and the font, so creation comes first, then SetDpi, then any placing. Message and file
 * dialogs go through Dialogs, which disables this window and its owner while they run.
 */
#include "ui/win32/TranslateWindow.h"

#include <algorithm>
#include <array>

#include "text/Coverage.h"
#include "ui/Limits.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/GlyphEditor.h"
#include "ui/win32/WideText.h"
#include "ui/win32/WindowClass.h"

namespace vorlith::win32 {

namespace {

// Each id must be unique among the window's children: NumberTyped also uses a field's id as its
// timer's id, and WM_TIMER finds the field again by it. They start well above IDOK and IDCANCEL,
// which WM_COMMAND treats as Enter and Esc.
enum : int {
    InputBId = 201,
    CodePageBoxId,
    ZoomEditId,
    LoadTextBId,
    FillBId,
    GridId,
    TextEditId,
    PreviewViewId,
    MissingListId,
    FillViewId,
    SizeEditId,
    BaselineEditId,
    ListingTextId,
    AcceptBId,
    CancelBId,
    AccentsBoxId,
    ComposeBoxId,
    WeightBoxId,
    CodesEditId,
    ReplaceBoxId,
    EditBId,
    MakeTableBId,
    SaveGameTextBId,
};

// The accents' choices, in the order the list shows them, the fill's own first.
constexpr std::array<std::pair<AccentRoom, const wchar_t*>, 3> AccentChoices{{
    {AccentRoom::Rise, L"rise"},
    {AccentRoom::Fit, L"fit"},
    {AccentRoom::Cut, L"cut"},
}};

// The same two styles are given to CreateWindowExW and to WindowSizeFor, and have to stay the same
// in both, since the frame's size depends on them.
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD ExStyle = WS_EX_CONTROLPARENT;

// The window's size when it first opens, at 96 dpi, and the least it is made.
constexpr int StartWidth = 1100;
constexpr int StartHeight = 720;
constexpr int LeastWidth = 560;
constexpr int LeastHeight = 420;
// The least width left beside the grid for the text, its pictures and the list.
constexpr int LeastTextWidth = 400;

// Places at 96 dpi.
constexpr int Margin = 8;
constexpr int Gap = 6;
constexpr int RowHeight = 23;
constexpr int LabelHeight = 13;
constexpr int ButtonPadding = 20;
constexpr int CodePageBoxWidth = 190;
constexpr int AccentsBoxWidth = 70;
constexpr int CodesWidth = 100;
constexpr int WeightBoxWidth = 80;
constexpr int CheckPadding = 24;
constexpr int CodePageDropHeight = 300;
constexpr int NumberWidth = 50;
constexpr int ArrowsWidth = 17;
constexpr int SummaryHeight = 2 * LabelHeight + 4;

// In a small window the sums in Layout can go below zero; such a control is given no width or
// height instead of a negative one.
void Move(HWND control, int left, int top, int width, int height) {
    MoveWindow(control, left, top, std::max(width, 0), std::max(height, 0), TRUE);
}

// An edit control of several lines ends its lines with CR LF; the flow's texts with LF.
std::wstring WithCrLf(const std::wstring& text) {
    // Only a line feed without a carriage return before it gets one, so "a\nb" becomes "a\r\nb"
    // while "a\r\nb" comes out unchanged.
    std::wstring shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) shown += L'\r';
        shown += text[i];
    }
    return shown;
}

std::wstring WithoutCr(const std::wstring& text) {
    // The reverse of WithCrLf for text read back from the edit control: "a\r\nb" becomes "a\nb". A
    // carriage return with no line feed after it is kept.
    std::wstring plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
        plain += text[i];
    }
    return plain;
}

}  // namespace

TranslateWindow::TranslateWindow(HINSTANCE instance, HWND owner, WindowHost& host, MainFlow& main,
                                 TranslateFlow::SourceOpener opener)
    : instance_(instance),
      main_(main),
      dialogs_(host, hwnd_),
      flow_(std::make_unique<TranslateFlow>(*this, dialogs_, main, std::move(opener))) {
    // The window procedure is bound at compile time to the member that holds the handle and to the
    // method that takes the messages; the `this` passed to CreateWindowExW below links the window
    // to this object.
    RegisterWindowClass(
        instance,
        {ClassName, &ObjectWindowProc<TranslateWindow, &TranslateWindow::hwnd_, &TranslateWindow::HandleMessage>});
    // On the owner's monitor, at its dpi, no larger than its work area.
    const HMONITOR monitor = MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO area{};
    area.cbSize = sizeof(area);
    GetMonitorInfoW(monitor, &area);
    // WM_CREATE is handled inside this call, so flow_ has to exist by now: CreateControls reads
    // its zoom and choices and hands it to the grid. The size given here is provisional. The
    // window starts at the corner of the owner's work area so that GetDpiForWindow reports that
    // monitor's dpi, from which the real size is worked out next.
    CreateWindowExW(ExStyle, ClassName, Caption, Style, area.rcWork.left, area.rcWork.top, StartWidth, StartHeight,
                    owner, nullptr, instance, this);
    SetDpi(GetDpiForWindow(hwnd_));
    SIZE size = WindowSizeFor(StartWidth, StartHeight, Style, ExStyle, dpi_);
    // On a small screen or at a high dpi the scaled size can exceed the work area, so each side is
    // cut to it before the window is centred.
    size.cx = std::min<LONG>(size.cx, area.rcWork.right - area.rcWork.left);
    size.cy = std::min<LONG>(size.cy, area.rcWork.bottom - area.rcWork.top);
    const POINT at = CentredIn(monitor, size);
    SetWindowPos(hwnd_, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The TrueType dialog opens in the system's fonts.
    std::array<wchar_t, MAX_PATH> windows{};
    // On success the length leaves out the terminating null; when the buffer is too short it is
    // the size that would be needed. Both that case and a failure of zero leave the flow without a
    // fonts folder from here.
    const UINT length = GetWindowsDirectoryW(windows.data(), static_cast<UINT>(windows.size()));
    if (length > 0 && length < windows.size()) {
        flow_->SetFontsFolder(Utf8(std::wstring(windows.data(), length) + L"\\Fonts"));
    }
    // OnCommand ignores notes while writing_ is set, so from here on the user's input reaches the
    // flow. The first FontChanged then lets the flow show the state of the font that is loaded
    // now, if there is one.
    writing_ = false;
    flow_->FontChanged();
}

TranslateWindow::~TranslateWindow() {
    // This runs before the members are destroyed, so messages sent while the window goes down
    // still find the grid, the fields and the flow in place.
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void TranslateWindow::FontChanged() {
    flow_->FontChanged();
    source_->FontChanged();
    // The glyph editor is made at its first use in EditGlyph, so it may not exist yet.
    if (editor_ != nullptr) editor_->Flow().FontChanged();
}

// Looks at a key message before it is dispatched and returns true when it has dealt with it.
// Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo. The message must be for this window or one of its
// descendants, so the same keys in other windows pass through untouched. GetKeyState is negative
// while a key is down.
bool TranslateWindow::UndoKey(const MSG& message) {
    if (message.message != WM_KEYDOWN || (message.hwnd != hwnd_ && IsChild(hwnd_, message.hwnd) == FALSE) ||
        GetKeyState(VK_CONTROL) >= 0 || (message.wParam != 'Z' && message.wParam != 'Y')) {
        return false;
    }
    // Edit controls keep their own undo, so the key is left to them. A class name longer than the
    // buffer is cut short, which cannot make it equal to the short name compared here.
    std::array<wchar_t, 16> kind{};
    GetClassNameW(message.hwnd, kind.data(), static_cast<int>(kind.size()));
    if (lstrcmpiW(kind.data(), WC_EDITW) == 0) return false;
    if (message.wParam == 'Z' && GetKeyState(VK_SHIFT) >= 0) {
        main_.UndoClick();
    } else {
        main_.RedoClick();
    }
    return true;
}

void TranslateWindow::EditGlyph(int code) {
    if (!flow_->HasFont()) return;
    if (editor_ == nullptr) {
        // Made once and then kept. The editor gets a function instead of a page, so each time it
        // asks it gets the code page the flow uses at that moment; the written return type keeps
        // the result a reference and not a copy.
        editor_ = std::make_unique<GlyphEditor>(instance_, hwnd_, main_,
                                                [this]() -> const CodePage& { return flow_->Page(); });
    }
    editor_->Edit(code);
}

LRESULT TranslateWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            return 0;
        case WM_COMMAND:
            // Esc and Enter, as the dialog manager passes them on to a window without such buttons.
            if (lParam == 0 && LOWORD(wParam) == IDCANCEL) {
                CloseAsCancel();
            } else if (lParam == 0 && LOWORD(wParam) == IDOK) {
                TakeNumber(GetFocus());
            } else {
                OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            }
            return 0;
        case WM_VSCROLL:
            // The up-down arrows of a number field have written its number: it counts now.
            if (LOWORD(wParam) == SB_THUMBPOSITION || LOWORD(wParam) == SB_ENDSCROLL) {
                const auto arrows = reinterpret_cast<HWND>(lParam);
                for (SpinEdit* field : {zoomEdit_.get(), sizeEdit_.get(), baselineEdit_.get()}) {
                    if (field->Arrows() == arrows) TakeNumber(field->Editor());
                }
            }
            return 0;
        case WM_TIMER:
            // The timer's id is the id of the field that was typed in. TakeNumber stops the timer,
            // so it fires once for each pause, and it ignores a null or unrelated control.
            TakeNumber(GetDlgItem(hwnd_, static_cast<int>(wParam)));
            return 0;
        case WM_SIZE:
            Layout();
            // Maximised or restored, the whole window is drawn again, not only what moved.
            if (wParam == SIZE_MAXIMIZED || wParam == SIZE_RESTORED) {
                RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            }
            return 0;
        case WM_GETMINMAXINFO: {
            // Small enough for the work area of a small screen at any dpi.
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            const SIZE least = WindowSizeFor(LeastWidth, LeastHeight, Style, ExStyle, dpi_);
            MONITORINFO area{};
            area.cbSize = sizeof(area);
            GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &area);
            limits->ptMinTrackSize = POINT{std::min<LONG>(least.cx, area.rcWork.right - area.rcWork.left),
                                           std::min<LONG>(least.cy, area.rcWork.bottom - area.rcWork.top)};
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            // The new dpi and font are set before the window is resized, so that the Layout run by
            // the resulting WM_SIZE already measures with them. The suggested rectangle is taken
            // as it is, as Windows expects.
            SetDpi(HIWORD(wParam));
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                         suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_NEXTDLGCTL:
            // What the dialog manager asks for a label's letter (and a window that is no dialog
            // must do itself): the focus to a control, or to the next or previous tab stop.
            if (LOWORD(lParam) != 0) {
                SetFocus(reinterpret_cast<HWND>(wParam));
            } else if (HWND next = GetNextDlgTabItem(hwnd_, GetFocus(), wParam != 0 ? TRUE : FALSE)) {
                SetFocus(next);
            }
            return 0;
        case WM_ACTIVATE:
            // The focus is noted when the window is left and given back when it is entered.
            // Returning 0 without DefWindowProcW matters here: the default handling would put the
            // focus on the window itself, where typing reaches no control.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focus = GetFocus();
                if (focus != nullptr && IsChild(hwnd_, focus)) lastFocus_ = focus;
            } else {
                FocusControl();
            }
            return 0;
        case WM_CLOSE:
            // Kept with its text and its fill for the next time it is opened.
            ShowWindow(hwnd_, SW_HIDE);
            return 0;

        default:
            return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

template <typename Run>
auto TranslateWindow::Dialogs::Modal(Run run) -> decltype(run()) {
    // The dialog disables its owner, this window; the main window waits too.
    const HWND main = window_ != nullptr ? GetWindow(window_, GW_OWNER) : nullptr;
    // Only windows that were enabled are disabled and remembered, so only those are enabled again.
    // If the main window is already disabled by something else, the list holds just this window
    // and the main one stays as it was found.
    std::vector<HWND> disabled;
    for (HWND waiting : {window_, main}) {
        if (waiting != nullptr && IsWindowEnabled(waiting) != FALSE) {
            EnableWindow(waiting, FALSE);
            disabled.push_back(waiting);
        }
    }
    // The host's dialogs are owned by this window for the length of the run; the previous owner is
    // put back afterwards, so that later dialogs of the main window belong to it again.
    const HWND owner = host_.DialogOwner();
    host_.SetDialogOwner(window_);
    auto result = run();
    host_.SetDialogOwner(owner);
    // The windows are enabled before this one is brought to the front, since a disabled window
    // cannot take the user's input. A hidden window is not brought forward.
    for (HWND waiting : disabled) EnableWindow(waiting, TRUE);
    if (window_ != nullptr && IsWindowVisible(window_)) SetForegroundWindow(window_);
    return result;
}

std::optional<std::string> TranslateWindow::Dialogs::RunOpenDialog(const FileDialogSetup& setup) {
    return Modal([&] { return host_.RunOpenDialog(setup); });
}

std::optional<std::string> TranslateWindow::Dialogs::RunSaveDialog(const FileDialogSetup& setup) {
    return Modal([&] { return host_.RunSaveDialog(setup); });
}

std::optional<TColor> TranslateWindow::Dialogs::RunColorDialog(TColor initial) {
    return Modal([&] { return host_.RunColorDialog(initial); });
}

void TranslateWindow::Dialogs::ShowErrorBox(const std::string& message, const std::string& detail) {
    // Modal keeps the result of what it runs in a variable, which cannot be void, so the two
    // message boxes return a 0 that nobody reads.
    Modal([&] {
        host_.ShowErrorBox(message, detail);
        return 0;
    });
}

void TranslateWindow::Dialogs::ShowNoteBox(const std::string& message, const std::string& detail) {
    Modal([&] {
        host_.ShowNoteBox(message, detail);
        return 0;
    });
}

// Created in tab order; a label comes just before its field, so that its mnemonic reaches it.
void TranslateWindow::CreateControls() {
    noFont_ = MakeControl(hwnd_, WC_STATICW, L"No font or glyph sheet is loaded.", SS_CENTER | SS_NOPREFIX, -1);
    inputB_ = MakeControl(hwnd_, WC_BUTTONW, L"&Input file...", WS_TABSTOP | BS_PUSHBUTTON, InputBId);

    codePageLabel_ = MakeControl(hwnd_, WC_STATICW, L"&Code page", SS_LEFT, -1);
    codePageBox_ = MakeControl(hwnd_, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CodePageBoxId);
    // The entries are added in the order of TranslateCodePages, and CodeChoiceMade turns an index
    // straight back into a name from that list. The combo box must therefore stay unsorted. The
    // wide text made for each entry lives until SendMessageW returns, which is long enough because
    // the box copies it.
    const std::vector<std::string>& pages = TranslateCodePages();
    for (const std::string& name : pages) {
        SendMessageW(codePageBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(CodePageLabel(name)).c_str()));
    }
    const auto chosen = std::find(pages.begin(), pages.end(), DefaultCodePage);
    SendMessageW(codePageBox_, CB_SETCURSEL, static_cast<WPARAM>(chosen - pages.begin()), 0);
    zoomLabel_ = MakeControl(hwnd_, WC_STATICW, L"&Zoom", SS_LEFT, -1);
    zoomEdit_ = std::make_unique<SpinEdit>(hwnd_, ZoomEditId, TranslateFlow::MinZoom, TranslateFlow::MaxZoom, 1);
    // The field starts out from the flow's own zoom, so the two agree before the user has touched
    // anything. TakeNumber is the way back from the field to the flow.
    zoomEdit_->SetValue(flow_->Zoom());
    loadTextB_ = MakeControl(hwnd_, WC_BUTTONW, L"&Load text...", WS_TABSTOP | BS_PUSHBUTTON, LoadTextBId);
    fillB_ = MakeControl(hwnd_, WC_BUTTONW, L"&Fill from TrueType...", WS_TABSTOP | BS_PUSHBUTTON, FillBId);

    grid_ = std::make_unique<GlyphGrid>(hwnd_, GridId, *flow_);
    selectionLabel_ = MakeControl(hwnd_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, -1);
    editB_ = MakeControl(hwnd_, WC_BUTTONW, L"&Edit...", WS_TABSTOP | BS_PUSHBUTTON, EditBId);
    // The panel's controls are children of this window, and their notes come to OnCommand, which
    // offers them to the panel first. The panel calls back into SourceChanged when it opens,
    // closes or changes places.
    source_ = std::make_unique<SourceFontPanel>(hwnd_, dialogs_, main_, *flow_, [this] { SourceChanged(); });

    textLabel_ = MakeControl(hwnd_, WC_STATICW, L"&Text", SS_LEFT, -1);
    textEdit_ = MakeControl(hwnd_, WC_EDITW, L"",
                            WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                            TextEditId, WS_EX_CLIENTEDGE);
    // Called here, just after the text field, so that the two table buttons follow it in tab
    // order. It also adds the last entry of the code page list, which has to come after all the
    // pages added above.
    CreateTableControls();
    // As long as a preview takes; the flow stops at its own limit.
    SendMessageW(textEdit_, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(textEdit_, EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(L"Type or paste the text of the translation here"));
    previewLabel_ = MakeControl(hwnd_, WC_STATICW, L"As the game sets it", SS_LEFT | SS_NOPREFIX, -1);
    previewView_ = std::make_unique<ImageView>(hwnd_, PreviewViewId);
    summaryLabel_ = MakeControl(hwnd_, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, -1);
    missingList_ = MakeControl(hwnd_, WC_LISTBOXW, L"",
                               WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS,
                               MissingListId, WS_EX_CLIENTEDGE);

    fillLabel_ = MakeControl(hwnd_, WC_STATICW, L"With the new glyphs", SS_LEFT | SS_NOPREFIX, -1);
    fillView_ = std::make_unique<ImageView>(hwnd_, FillViewId);
    sizeLabel_ = MakeControl(hwnd_, WC_STATICW, L"&Size", SS_LEFT, -1);
    sizeEdit_ = std::make_unique<SpinEdit>(hwnd_, SizeEditId, FillSizeRange.Min, FillSizeRange.Max, 3);
    baselineLabel_ = MakeControl(hwnd_, WC_STATICW, L"&Baseline", SS_LEFT, -1);
    baselineEdit_ = std::make_unique<SpinEdit>(hwnd_, BaselineEditId, BaselineRange.Min, BaselineRange.Max, 2);
    accentsLabel_ = MakeControl(hwnd_, WC_STATICW, L"Acc&ents", SS_LEFT, -1);
    accentsBox_ = MakeControl(hwnd_, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, AccentsBoxId);
    for (const auto& [room, text] : AccentChoices) {
        SendMessageW(accentsBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageW(accentsBox_, CB_SETCURSEL, 0, 0);
    composeBox_ =
        MakeControl(hwnd_, WC_BUTTONW, L"C&ompose accented letters", WS_TABSTOP | BS_AUTOCHECKBOX, ComposeBoxId);
    SendMessageW(composeBox_, BM_SETCHECK, flow_->Choices().Compose ? BST_CHECKED : BST_UNCHECKED, 0);
    weightLabel_ = MakeControl(hwnd_, WC_STATICW, L"&Weight", SS_LEFT, -1);
    weightBox_ = MakeControl(hwnd_, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, WeightBoxId);
    // The first entry stands for no fixed weight. The weights follow it, so the entry at index 1
    // is the first of FillWeights; OnCommand subtracts one to get back.
    SendMessageW(weightBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"matched"));
    for (const double weight : FillWeights()) {
        SendMessageW(weightBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(WeightText(weight) + " px").c_str()));
    }
    SendMessageW(weightBox_, CB_SETCURSEL, 0, 0);
    codesLabel_ = MakeControl(hwnd_, WC_STATICW, L"Co&des", SS_LEFT, -1);
    codesEdit_ = MakeControl(hwnd_, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, CodesEditId, WS_EX_CLIENTEDGE);
    SendMessageW(codesEdit_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"what the text lacks"));
    replaceBox_ = MakeControl(hwnd_, WC_BUTTONW, L"&Replace glyphs that are not empty", WS_TABSTOP | BS_AUTOCHECKBOX,
                              ReplaceBoxId);
    listingText_ = MakeControl(hwnd_, WC_EDITW, L"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                               ListingTextId, WS_EX_CLIENTEDGE);
    acceptB_ = MakeControl(hwnd_, WC_BUTTONW, L"&Accept", WS_TABSTOP | BS_PUSHBUTTON, AcceptBId);
    cancelB_ = MakeControl(hwnd_, WC_BUTTONW, L"Ca&ncel", WS_TABSTOP | BS_PUSHBUTTON, CancelBId);
    // The spin edits make themselves visible; the view shows what is current.
    for (HWND control : FillControls()) ShowWindow(control, SW_HIDE);
    for (HWND control : ToolControls()) ShowWindow(control, SW_HIDE);
}

// The controls shown while a font is loaded. Those of the other font are left out because the
// panel shows and hides its own, and the fill's because they also depend on a fill being pending.
// A new control of the window belongs in one of the two lists, or nothing here will hide it.
std::vector<HWND> TranslateWindow::ToolControls() const {
    return {codePageLabel_, codePageBox_, zoomLabel_,      zoomEdit_->Editor(),    zoomEdit_->Arrows(),
            loadTextB_,     fillB_,       grid_->Handle(), selectionLabel_,        editB_,
            textLabel_,     textEdit_,    previewLabel_,   previewView_->Handle(), summaryLabel_,
            missingList_,   makeTableB_,  saveGameTextB_};
}

std::vector<HWND> TranslateWindow::FillControls() const {
    return {fillLabel_,
            fillView_->Handle(),
            sizeLabel_,
            sizeEdit_->Editor(),
            sizeEdit_->Arrows(),
            baselineLabel_,
            baselineEdit_->Editor(),
            baselineEdit_->Arrows(),
            accentsLabel_,
            accentsBox_,
            composeBox_,
            weightLabel_,
            weightBox_,
            codesLabel_,
            codesEdit_,
            replaceBox_,
            listingText_,
            acceptB_,
            cancelB_};
}

void TranslateWindow::SetDpi(UINT dpi) {
    dpi_ = dpi;
    // WM_SETFONT does not hand the font over to a control, so font_ has to stay alive as long as
    // the children draw with it. EnumChildWindows also reaches children of children.
    font_ = std::make_unique<WindowFont>(dpi);
    EnumChildWindows(
        hwnd_,
        [](HWND child, LPARAM font) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(font_->Handle()));
    // Asks the open list of code pages to show at least ten entries before it scrolls.
    SendMessageW(codePageBox_, CB_SETMINVISIBLE, 10, 0);
    // The grids take the dpi and font before Layout, which works out its columns from the grid's
    // cell size.
    grid_->SetDpi(dpi, font_->Handle());
    grid_->ZoomChanged();
    source_->SetDpi(dpi, font_->Handle());
    Layout();
}

// The bar of tools on top; the grid at its full width on the left, the selection under it; the
// rest stacked on the right: the text, its picture, what it lacks and, while a fill waits, the
// fill panel.
void TranslateWindow::Layout() {
    // WM_SIZE can arrive while the window is still being created, before SetDpi has made the font
    // that all the widths are measured with. SetDpi calls Layout itself once the font is there.
    if (font_ == nullptr) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    const auto s = [this](int value) { return Scaled(value, dpi_); };
    const int margin = s(Margin);
    const int gap = s(Gap);
    const int row = s(RowHeight);
    const int label = s(LabelHeight);
    const auto textWidth = [this](HWND control) { return font_->Extent(TextOf(control), control).cx; };
    const auto buttonWidth = [&](HWND button) { return textWidth(button) + s(ButtonPadding); };

    // Nothing loaded: the note and the input button in the middle.
    const int middle = client.bottom / 2;
    Move(noFont_, margin, middle - label - gap, client.right - 2 * margin, label);
    const int inputWidth = buttonWidth(inputB_);
    Move(inputB_, (client.right - inputWidth) / 2, middle, inputWidth, row);

    int x = margin;
    const int barTop = margin;
    const int labelTop = barTop + (row - label) / 2;
    Move(codePageLabel_, x, labelTop, textWidth(codePageLabel_), label);
    x += textWidth(codePageLabel_) + gap;
    // The list of code pages gives up width before the bar's other parts run into each other.
    const int barRest = textWidth(zoomLabel_) + s(NumberWidth) + buttonWidth(loadTextB_) + buttonWidth(fillB_) +
                        buttonWidth(source_->SourceB()) + 6 * gap;
    // The list gets what the other parts of the bar leave, but stays between 95 and 190 pixels at
    // 96 dpi. The buttons are placed from the right edge inwards, so spare width falls between
    // them and the zoom field.
    const int codePageWidth =
        std::clamp(static_cast<int>(client.right) - margin - x - barRest, s(CodePageBoxWidth) / 2, s(CodePageBoxWidth));
    // The height given to a combo box includes its open list; the closed box takes its height from
    // its font.
    Move(codePageBox_, x, barTop, codePageWidth, s(CodePageDropHeight));
    x += codePageWidth + 2 * gap;
    Move(zoomLabel_, x, labelTop, textWidth(zoomLabel_), label);
    x += textWidth(zoomLabel_) + gap;
    zoomEdit_->Place(RECT{x, barTop, x + s(NumberWidth), barTop + row}, s(ArrowsWidth));
    int right = client.right - margin;
    const int fillWidth = buttonWidth(fillB_);
    Move(fillB_, right - fillWidth, barTop, fillWidth, row);
    right -= fillWidth + gap;
    const int loadWidth = buttonWidth(loadTextB_);
    Move(loadTextB_, right - loadWidth, barTop, loadWidth, row);
    right -= loadWidth + gap;
    const int sourceWidth = buttonWidth(source_->SourceB());
    Move(source_->SourceB(), right - sourceWidth, barTop, sourceWidth, row);

    const int top = barTop + row + gap;
    const int bottom = client.bottom - margin;
    // The grid in as many whole columns as leave the text its least width; under it the
    // selection and the editor's button.
    // The other font's grid, beside it, shares the room in as many columns.
    const bool beside = source_->Open() && !source_->InPlace();
    const int grids = beside ? 2 : 1;
    // For example, at 96 dpi with a client width of 1100, 672 pixels remain after margins, gaps
    // and the text's 400. If the grid's frame took 20 and a cell 40, one grid would get 652 / 40 =
    // 16 columns before the upper limit; two side by side would get (672 - 40 - 6) / 80 = 7 each.
    // At least one column is kept even when the room is negative, and the inner maximum prevents a
    // division by zero.
    const int room =
        client.right - 2 * margin - 2 * gap - s(LeastTextWidth) - grids * grid_->OuterWidth(0) - (grids - 1) * gap;
    const int columns = std::clamp(room / std::max<int>(grids * grid_->CellSize().cx, 1), 1, GlyphGrid::Columns);
    const int gridWidth = grid_->OuterWidth(columns);
    Move(grid_->Handle(), margin, top, gridWidth, bottom - top - row - gap);
    if (source_->Open()) {
        // Beside the font's grid the panel starts one gap to its right; in its place it starts at
        // the margin. Both grids are equally wide, so a glyph's column lines up in the two.
        const int sourceLeft = beside ? margin + gridWidth + gap : margin;
        source_->Place(RECT{sourceLeft, top, sourceLeft + gridWidth, bottom}, dpi_, *font_);
    }
    const int editWidth = buttonWidth(editB_);
    Move(editB_, margin + gridWidth - editWidth, bottom - row, editWidth, row);
    Move(selectionLabel_, margin, bottom - (row + label) / 2, std::max(gridWidth - editWidth - gap, 0), label);

    const int left = margin + (beside ? 2 * gridWidth + gap : gridWidth) + 2 * gap;
    const int width = client.right - margin - left;
    // The fixed rows, then the rest shared 1 : 2 : 1 between the text, the picture and the
    // list, and 3 more for the fill panel while it shows (2 for its picture, 1 for its listing).
    const int fixed = 2 * (label + gap / 2) + s(SummaryHeight) + 3 * gap + row + gap +
                      (fillShown_ ? label + gap / 2 + 3 * gap + PlaceOptions(left, 0, width, false) + row + gap : 0);
    // With a client height of 720 at 96 dpi and no fill, the column runs from 37 to 712 and the
    // fixed rows take 109. That leaves 566, a unit of 141: the text gets 141, its picture 282. The
    // list takes all that remains down to the bottom, 149, and so absorbs the rounding. With the
    // fill panel shown, the listing at the end does this instead.
    const int flexible = std::max(bottom - top - fixed, 0);
    const int parts = fillShown_ ? 7 : 4;
    const int unit = flexible / parts;
    int y = top;
    Move(textLabel_, left, y, width, label);
    y += label + gap / 2;
    Move(textEdit_, left, y, width, unit);
    y = PlaceTableButtons(left, y + unit + gap, width);
    Move(previewLabel_, left, y, width, label);
    y += label + gap / 2;
    Move(previewView_->Handle(), left, y, width, 2 * unit);
    y += 2 * unit + gap;
    Move(summaryLabel_, left, y, width, s(SummaryHeight));
    y += s(SummaryHeight);
    // Without a fill this uses up the column, and the fill's controls placed below it end up past
    // the bottom. They are hidden then, and ShowFill runs Layout again when the panel appears.
    const int listHeight = fillShown_ ? unit : bottom - y;
    Move(missingList_, left, y, width, listHeight);
    y += listHeight + gap;

    Move(fillLabel_, left, y, width, label);
    y += label + gap / 2;
    Move(fillView_->Handle(), left, y, width, 2 * unit);
    y += 2 * unit + gap;
    // The same call with `place` false measured these rows for the fixed height above. Both passes
    // must get the same width, or the rows would wrap differently and the space reserved would not
    // match the space used.
    y += PlaceOptions(left, y, width, true);
    const int listingHeight = std::max(bottom - y - row - gap, 0);
    Move(listingText_, left, y, width, listingHeight);
    y += listingHeight + gap;
    // Accept and Cancel share the wider of their two widths, so they stay the same size whatever
    // their texts measure.
    const int cancelWidth = std::max(buttonWidth(cancelB_), buttonWidth(acceptB_));
    Move(cancelB_, left + width - cancelWidth, y, cancelWidth, row);
    Move(acceptB_, left + width - 2 * cancelWidth - gap, y, cancelWidth, row);
}

// The fill's choices left to right in groups that stay together, a group going on to the next
// row where the width ends; returns the height of the rows, a gap under each.
int TranslateWindow::PlaceOptions(int left, int top, int width, bool place) {
    const auto s = [this](int value) { return Scaled(value, dpi_); };
    const int gap = s(Gap);
    const int row = s(RowHeight);
    const int label = s(LabelHeight);
    const auto textWidth = [this](HWND control) {
        return static_cast<int>(font_->Extent(TextOf(control), control).cx);
    };
    struct Part {
        HWND Control;
        SpinEdit* Number;
        int Width;
        bool Caption;
    };
    const auto labelled = [&](HWND caption, HWND control, SpinEdit* number, int fieldWidth) {
        return std::vector<Part>{{caption, nullptr, textWidth(caption), true}, {control, number, fieldWidth, false}};
    };
    const auto check = [&](HWND box) {
        return std::vector<Part>{{box, nullptr, textWidth(box) + s(CheckPadding), false}};
    };
    // The order here is the order on screen. A caption and its field form one group, so a row
    // never ends between them. The codes' group has to stay last, because its field stretches to
    // the end of the row.
    const std::vector<std::vector<Part>> groups = {
        labelled(sizeLabel_, sizeEdit_->Editor(), sizeEdit_.get(), s(NumberWidth)),
        labelled(baselineLabel_, baselineEdit_->Editor(), baselineEdit_.get(), s(NumberWidth)),
        labelled(accentsLabel_, accentsBox_, nullptr, s(AccentsBoxWidth)),
        labelled(weightLabel_, weightBox_, nullptr, s(WeightBoxWidth)),
        check(composeBox_),
        check(replaceBox_),
        labelled(codesLabel_, codesEdit_, nullptr, s(CodesWidth)),
    };
    int x = left;
    int y = top;
    for (const std::vector<Part>& group : groups) {
        int groupWidth = 0;
        for (const Part& part : group) groupWidth += part.Width + gap;
        // Each part's width is counted with a gap after it, and the last of these does not have to
        // fit. In a width of 400 with a gap of 6, a group counted as 106 that starts at 300 ends
        // exactly at 400 and stays; one counted as 120 would end at 414 and moves down. A group at
        // the start of a row is never moved, however wide, so no row is left empty.
        if (x > left && x + groupWidth - gap > left + width) {
            x = left;
            y += row + gap;
        }
        // Copied on purpose, since the width may be changed below. The field keeps at least its
        // own width where the row has less left.
        for (Part part : group) {
            // The codes' field, last, takes what is left of its row.
            if (part.Control == codesEdit_) part.Width = std::max(part.Width, left + width - x);
            if (place) {
                if (part.Number != nullptr) {
                    part.Number->Place(RECT{x, y, x + part.Width, y + row}, s(ArrowsWidth));
                } else if (part.Caption) {
                    Move(part.Control, x, y + (row - label) / 2, part.Width, label);
                } else {
                    // A list's height is that of its open list.
                    const bool list = part.Control == accentsBox_ || part.Control == weightBox_;
                    Move(part.Control, x, y, part.Width, list ? s(CodePageDropHeight) : row);
                }
            }
            x += part.Width + gap;
        }
        x += gap;
    }
    // Two rows of 23 with gaps of 6 give 29 + 23 + 6 = 58, with the gap under the last row counted
    // in.
    return y - top + row + gap;
}

void TranslateWindow::OnCommand(HWND control, int code) {
    // This check has to come first: it stops the window's own writes from being taken for the
    // user's, which would send the flow its own values back. A null control means the note came
    // from no control of the window.
    if (writing_ || control == nullptr) return;
    if (source_->OnCommand(control, code)) return;
    if (control == grid_->Handle()) {
        // The grid puts the glyph's code in the low byte of its note and sets a further bit when
        // the glyph is activated and not just clicked. An activated glyph is therefore selected
        // first and then opened in the editor.
        flow_->GlyphClicked(code & 0xFF);
        if ((code & GlyphGrid::ActivateNote) != 0) EditGlyph(code & 0xFF);
        return;
    }
    // A click reported for a button that is disabled is dropped; the fill button, for one, is
    // disabled while a fill is pending.
    if (code == BN_CLICKED && !IsWindowEnabled(control)) return;
    if (control == inputB_ && code == BN_CLICKED) {
        flow_->ChooseInputClick();
    } else if (control == codePageBox_ && code == CBN_SELCHANGE) {
        CodeChoiceMade(SendMessageW(codePageBox_, CB_GETCURSEL, 0, 0));
    } else if (control == makeTableB_ && code == BN_CLICKED) {
        flow_->MakeTableClick();
    } else if (control == saveGameTextB_ && code == BN_CLICKED) {
        flow_->SaveGameTextClick();
    } else if ((control == zoomEdit_->Editor() || control == sizeEdit_->Editor() ||
                control == baselineEdit_->Editor()) &&
               code == EN_CHANGE) {
        // The number is not taken yet, since a field being typed in passes through unfinished
        // values: on the way to "12" it reads "1", which might be below the range and would be
        // replaced under the user's hands.
        NumberTyped(control);
    } else if (control == editB_ && code == BN_CLICKED) {
        // With no glyph selected, the editor opens at the letter A.
        EditGlyph(flow_->Selected().value_or('A'));
    } else if (control == loadTextB_ && code == BN_CLICKED) {
        flow_->LoadTextClick();
    } else if (control == fillB_ && code == BN_CLICKED) {
        flow_->FillClick();
    } else if (control == textEdit_ && code == EN_CHANGE) {
        flow_->TextChanged(Utf8(WithoutCr(TextOf(textEdit_))));
    } else if (control == missingList_ && code == LBN_SELCHANGE) {
        // The list keeps the order in which ShowMissing added the lines, so the index is the
        // flow's own line number. It is negative when nothing is selected.
        const LRESULT line = SendMessageW(missingList_, LB_GETCURSEL, 0, 0);
        if (line >= 0) flow_->MissingClicked(static_cast<std::size_t>(line));
    } else if ((control == zoomEdit_->Editor() || control == sizeEdit_->Editor() ||
                control == baselineEdit_->Editor()) &&
               code == EN_KILLFOCUS) {
        // Leaving a number field brings what was typed into its range, and the flow follows.
        TakeNumber(control);
    } else if (control == accentsBox_ && code == CBN_SELCHANGE) {
        const LRESULT index = SendMessageW(accentsBox_, CB_GETCURSEL, 0, 0);
        if (index >= 0 && static_cast<std::size_t>(index) < AccentChoices.size()) {
            flow_->FillAccentsChosen(AccentChoices[static_cast<std::size_t>(index)].first);
        }
    } else if (control == composeBox_ && code == BN_CLICKED) {
        flow_->FillComposeChosen(SendMessageW(composeBox_, BM_GETCHECK, 0, 0) == BST_CHECKED);
    } else if (control == weightBox_ && code == CBN_SELCHANGE) {
        const LRESULT index = SendMessageW(weightBox_, CB_GETCURSEL, 0, 0);
        const std::vector<double> weights = FillWeights();
        if (index == 0) {
            flow_->FillWeightChosen(std::nullopt);
        } else if (index > 0 && static_cast<std::size_t>(index) <= weights.size()) {
            flow_->FillWeightChosen(weights[static_cast<std::size_t>(index) - 1]);
        }
    } else if (control == codesEdit_ && code == EN_KILLFOCUS) {
        TakeNumber(codesEdit_);
    } else if (control == replaceBox_ && code == BN_CLICKED) {
        flow_->FillReplaceChosen(SendMessageW(replaceBox_, BM_GETCHECK, 0, 0) == BST_CHECKED);
    } else if (control == acceptB_ && code == BN_CLICKED) {
        flow_->AcceptFill();
    } else if (control == cancelB_ && code == BN_CLICKED) {
        flow_->CancelFill();
    }
}

void TranslateWindow::CreateTableControls() {
    SendMessageW(codePageBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(TableFileChoice).c_str()));
    makeTableB_ = MakeControl(hwnd_, WC_BUTTONW, L"&Make table...", WS_TABSTOP | BS_PUSHBUTTON, MakeTableBId);
    saveGameTextB_ =
        MakeControl(hwnd_, WC_BUTTONW, L"Save for the &game...", WS_TABSTOP | BS_PUSHBUTTON, SaveGameTextBId);
}

int TranslateWindow::PlaceTableButtons(int left, int top, int width) {
    const int gap = Scaled(Gap, dpi_);
    const int row = Scaled(RowHeight, dpi_);
    const auto buttonWidth = [this](HWND button) {
        return static_cast<int>(font_->Extent(TextOf(button), button).cx) + Scaled(ButtonPadding, dpi_);
    };
    const int saveWidth = buttonWidth(saveGameTextB_);
    const int makeWidth = buttonWidth(makeTableB_);
    // Set from the right edge inwards, with "Save for the game..." outermost. The return value is
    // where the next part of the column starts, the gap already included.
    Move(saveGameTextB_, left + width - saveWidth, top, saveWidth, row);
    Move(makeTableB_, left + width - saveWidth - gap - makeWidth, top, makeWidth, row);
    return top + row + gap;
}

void TranslateWindow::CodeChoiceMade(LRESULT index) {
    const std::vector<std::string>& pages = TranslateCodePages();
    // With five code pages, indices 0 to 4 are pages. Before any table has been shown, index 5 is
    // the entry that asks for a table file; afterwards index 5 is the table itself and the file
    // entry moves to 6. A negative index means that nothing is selected.
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    if (at < pages.size()) {
        flow_->CodePageChosen(pages[at]);
    } else if (tableItem_ && at == pages.size()) {
        flow_->TableChosen();
    } else {
        flow_->TableFileClick();
    }
}

void TranslateWindow::ShowCodeChoice(const std::string& choice, bool table) {
    const std::vector<std::string>& pages = TranslateCodePages();
    if (!table) {
        // A name that is not in the list leaves the selection alone. An earlier table keeps its
        // entry, so the user can go back to it. Setting the selection by message sends no
        // CBN_SELCHANGE, so showing a choice does not make it again.
        const auto page = std::find(pages.begin(), pages.end(), choice);
        if (page != pages.end()) SendMessageW(codePageBox_, CB_SETCURSEL, static_cast<WPARAM>(page - pages.begin()), 0);
        return;
    }
    // The table's entry, named anew, just after the code pages and before "Table file...".
    if (tableItem_) SendMessageW(codePageBox_, CB_DELETESTRING, pages.size(), 0);
    SendMessageW(codePageBox_, CB_INSERTSTRING, pages.size(), reinterpret_cast<LPARAM>(Wide(choice).c_str()));
    tableItem_ = true;
    SendMessageW(codePageBox_, CB_SETCURSEL, pages.size(), 0);
}

void TranslateWindow::NumberTyped(HWND editor) {
    // Setting a timer that is already running starts it over, so it fires only after a full pause
    // without a change to the field. Each field has its own timer, and an edit in one does not
    // delay another.
    SetTimer(hwnd_, static_cast<UINT_PTR>(GetDlgCtrlID(editor)), TypingPause, nullptr);
}

// What was typed into a field counts: a number brought into its range, or the list of codes.
void TranslateWindow::TakeNumber(HWND editor) {
    if (editor == nullptr || (editor != codesEdit_ && editor != zoomEdit_->Editor() && editor != sizeEdit_->Editor() &&
                              editor != baselineEdit_->Editor())) {
        return;
    }
    // Whichever way the number is taken, a timer still waiting for this field is stopped, so the
    // same input is not taken a second time by it.
    KillTimer(hwnd_, static_cast<UINT_PTR>(GetDlgCtrlID(editor)));
    // LimitToRange may rewrite the field, and the EN_CHANGE this causes must not start the timer
    // again. The former value is restored instead of false, since the call may come while a write
    // is already going on.
    const bool wasWriting = writing_;
    writing_ = true;
    if (editor == codesEdit_) {
        writing_ = wasWriting;
        flow_->FillCodesChanged(Utf8(TextOf(codesEdit_)));
        return;
    }
    for (SpinEdit* field : {zoomEdit_.get(), sizeEdit_.get(), baselineEdit_.get()}) {
        if (field->Editor() == editor) field->LimitToRange();
    }
    writing_ = wasWriting;
    // Read again after limiting, so the flow gets the number now in the field. If the text is no
    // number, as when the field is empty, it stays as it is and the flow keeps its last value.
    const std::optional<int> typed = ParseWholeNumber(TextOf(editor));
    if (!typed) return;
    if (editor == zoomEdit_->Editor()) {
        flow_->ZoomChanged(*typed);
        // The grids measure their cells anew before Layout, which derives the number of columns
        // and every position to the right of them from the cell size.
        grid_->ZoomChanged();
        source_->ZoomChanged();
        Layout();
    } else if (editor == sizeEdit_->Editor()) {
        flow_->FillSizeChanged(*typed);
    } else if (editor == baselineEdit_->Editor()) {
        flow_->FillBaselineChanged(*typed);
    }
}

void TranslateWindow::CloseAsCancel() {
    // Esc drops a pending fill, whereas closing the window by WM_CLOSE only hides it and leaves
    // the fill waiting.
    if (flow_->FillPending()) flow_->CancelFill();
    ShowWindow(hwnd_, SW_HIDE);
}

// The control that had the focus when the window was left, while it can take it; otherwise the
// first one that can.
void TranslateWindow::FocusControl() {
    // The noted control may since have been destroyed, hidden with the fill panel or disabled, so
    // each of these is checked before it gets the focus back.
    if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_)) {
        SetFocus(lastFocus_);
    } else if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE)) {
        SetFocus(first);
    }
}

void TranslateWindow::Show() {
    // SW_SHOW would leave a minimised window minimised, so that case needs SW_RESTORE.
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
}

void TranslateWindow::ShowFontLoaded(bool loaded) {
    // Kept for ShowFill and SourceChanged, which may be called later and must not show controls
    // while no font is loaded.
    loaded_ = loaded;
    ShowWindow(noFont_, loaded ? SW_HIDE : SW_SHOW);
    ShowWindow(inputB_, loaded ? SW_HIDE : SW_SHOW);
    for (HWND control : ToolControls()) ShowWindow(control, loaded ? SW_SHOW : SW_HIDE);
    for (HWND control : FillControls()) ShowWindow(control, loaded && fillShown_ ? SW_SHOW : SW_HIDE);
    source_->ShowFor(loaded);
    // The grid is one of the tool controls and was shown just above, so it is hidden again when
    // the other font stands in its place. The order matters: done earlier, the loop would undo it.
    if (source_->InPlace()) ShowWindow(grid_->Handle(), SW_HIDE);
}

void TranslateWindow::SourceChanged() {
    // Covers both directions: the grid returns when the panel closes or moves beside it, and goes
    // when the panel takes its place. Layout follows in either case because the number of grids
    // decides the columns.
    ShowWindow(grid_->Handle(), loaded_ && !source_->InPlace() ? SW_SHOW : SW_HIDE);
    Layout();
}

void TranslateWindow::RedrawGrid() { InvalidateRect(grid_->Handle(), nullptr, FALSE); }

void TranslateWindow::ShowSelection(int, const std::string& description) {
    SetWindowTextW(selectionLabel_, Wide(description).c_str());
    // The whole grid is redrawn, so the old selection's mark goes along with the new one's coming,
    // and the glyph's code is not needed here.
    InvalidateRect(grid_->Handle(), nullptr, FALSE);
}

void TranslateWindow::RedrawPreview() {
    previewView_->SetImage(flow_->Preview());
    // The second picture is only asked for while a fill is pending.
    if (flow_->FillPending()) fillView_->SetImage(flow_->FillPreview());
}

void TranslateWindow::ShowMissing(const std::vector<std::string>& lines, const std::string& summary) {
    // Drawing is off while the list is emptied and refilled, so a long list does not repaint line
    // by line. Turning it back on does not repaint by itself, hence the invalidation after it.
    SendMessageW(missingList_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(missingList_, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : lines) {
        SendMessageW(missingList_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(line).c_str()));
    }
    SendMessageW(missingList_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(missingList_, nullptr, TRUE);
    SetWindowTextW(summaryLabel_, Wide(summary).c_str());
}

void TranslateWindow::SetText(const std::string& utf8) {
    // Notes that come while the text is being set are dropped in OnCommand, so text coming from
    // the flow is not reported back to it as typed.
    const bool wasWriting = writing_;
    writing_ = true;
    SetWindowTextW(textEdit_, WithCrLf(Wide(utf8)).c_str());
    writing_ = wasWriting;
}

void TranslateWindow::ShowFill(bool pending, int size, int baseline, const std::string& listing) {
    if (pending) {
        const bool wasWriting = writing_;
        // Both number fields would otherwise report the change and start their timers, and the
        // flow would receive the size and baseline it has just sent. When no fill is pending, the
        // fields keep their last contents, hidden.
        writing_ = true;
        sizeEdit_->SetValue(size);
        baselineEdit_->SetValue(baseline);
        SetWindowTextW(listingText_, WithCrLf(Wide(listing)).c_str());
        writing_ = wasWriting;
    }
    const bool wasShown = fillShown_;
    fillShown_ = pending;
    for (HWND control : FillControls()) ShowWindow(control, pending && loaded_ ? SW_SHOW : SW_HIDE);
    // The columns on the right are shared out differently only when the panel comes or goes; an
    // update of a fill already shown needs no new layout.
    if (wasShown != fillShown_) Layout();
    // The focus was on a control of the panel, which hid it: the text takes it.
    if (!pending) {
        // This has to follow the hiding above, as it looks for a focus left on a control that can
        // no longer be seen. Without it, keys would go on to the hidden control.
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus) && !IsWindowVisible(focus)) SetFocus(textEdit_);
    }
    // Only one fill can be pending at a time, so the button waits until this one is accepted or
    // cancelled.
    EnableWindow(fillB_, !pending ? TRUE : FALSE);
}

}  // namespace vorlith::win32
