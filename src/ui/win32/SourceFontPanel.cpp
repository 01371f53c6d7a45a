/*
 * Builds the panel's controls as children of the given parent, lays them out and passes the user's
 * actions on to the flow. Control notes enter through OnCommand, which turns them into flow calls;
 * results come back through the Show and Redraw methods, which write into the controls. Visibility
 * rests on two facts kept apart: whether the window has a font, remembered here, and whether a
 * source is open, asked of the flow. Changes that affect the surrounding layout end by calling the
 * owner's callback, and Place then works from the area it is given.
 */
#include "ui/win32/SourceFontPanel.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "ui/win32/Dpi.h"
#include "ui/win32/WideText.h"
#include "ui/win32/WindowClass.h"

namespace vorlith::win32 {

namespace {

// The ids run on from 301 to 309. OnCommand tells the controls apart by window handle, not by
// these numbers.
enum : int {
    SourceBId = 301,
    CloseBId,
    PageBoxId,
    PlaceBoxId,
    SourceGridId,
    CopyByBoxId,
    CopySelectedBId,
    CopyMissingBId,
    CopiedTextId,
};

// The order here is the order of the box's rows: a chosen row is used as an index into this table,
// and the constructor preselects row 0.
constexpr std::array<std::pair<CopyBy, const wchar_t*>, 2> CopyChoices{{
    {CopyBy::Character, L"by character"},
    {CopyBy::Code, L"by code"},
}};
constexpr std::array<std::pair<SourcePlace, const wchar_t*>, 2> PlaceChoices{{
    {SourcePlace::Beside, L"beside this font"},
    {SourcePlace::InPlace, L"in place of this font"},
}};

// At 96 dpi.
constexpr int Gap = 6;
constexpr int RowHeight = 23;
constexpr int LabelHeight = 13;
constexpr int ButtonPadding = 20;
// A combo box's height as given to MoveWindow includes its dropped list, so this is far more than
// the one row the closed box takes.
constexpr int DropHeight = 300;
constexpr int CopiedLines = 5;

// A narrow window can make a computed size negative; it becomes 0 here.
void Move(HWND control, int left, int top, int width, int height) {
    MoveWindow(control, left, top, std::max(width, 0), std::max(height, 0), TRUE);
}

// An edit control of several lines ends its lines with CR LF; the flow's texts with LF.
std::wstring WithCrLf(const std::string& text) {
    std::wstring shown;
    for (const wchar_t c : Wide(text)) {
        // "a\nb" becomes "a\r\nb". The input must use bare LF, since a CR already there would be
        // doubled.
        if (c == L'\n') shown += L'\r';
        shown += c;
    }
    return shown;
}

}  // namespace

// The flow keeps a way to ask `translate` for its page at each call rather than a page taken now,
// so `translate` must outlive the panel.
SourceFontPanel::SourceFontPanel(HWND parent, DialogHost& host, MainFlow& main, const TranslateFlow& translate,
                                 std::function<void()> changed)
    : changed_(std::move(changed)),
      flow_(*this, host, main, [&translate]() -> const CodePage& { return translate.Page(); }),
      content_(flow_, translate) {
    // Windows tabs through sibling controls in creation order, so the order of these calls is also
    // the keyboard order.
    sourceB_ = MakeControl(parent, WC_BUTTONW, L"Ot&her font...", WS_TABSTOP | BS_PUSHBUTTON, SourceBId);
    nameLabel_ = MakeControl(parent, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, -1);
    closeB_ = MakeControl(parent, WC_BUTTONW, L"Close", WS_TABSTOP | BS_PUSHBUTTON, CloseBId);
    pageBox_ = MakeControl(parent, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, PageBoxId);
    // This row comes before the code pages, so page i of TranslateCodePages stands at row i + 1.
    SendMessageW(pageBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"as this font"));
    for (const std::string& name : TranslateCodePages()) {
        SendMessageW(pageBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
    }
    SendMessageW(pageBox_, CB_SETCURSEL, 0, 0);
    placeBox_ = MakeControl(parent, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, PlaceBoxId);
    for (const auto& [place, text] : PlaceChoices) {
        SendMessageW(placeBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageW(placeBox_, CB_SETCURSEL, 0, 0);
    grid_ = std::make_unique<GlyphGrid>(parent, SourceGridId, content_);
    selectionLabel_ = MakeControl(parent, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, -1);
    copyByBox_ = MakeControl(parent, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CopyByBoxId);
    for (const auto& [by, text] : CopyChoices) {
        SendMessageW(copyByBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendMessageW(copyByBox_, CB_SETCURSEL, 0, 0);
    copySelectedB_ = MakeControl(parent, WC_BUTTONW, L"Cop&y selected", WS_TABSTOP | BS_PUSHBUTTON, CopySelectedBId);
    copyMissingB_ = MakeControl(parent, WC_BUTTONW, L"Copy &missing", WS_TABSTOP | BS_PUSHBUTTON, CopyMissingBId);
    copiedText_ = MakeControl(parent, WC_EDITW, L"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, CopiedTextId,
                              WS_EX_CLIENTEDGE);
    // The starting state is set last because both calls need the controls, and ShowFor also needs
    // the grid, to exist.
    ShowSourceSelection("", false);
    ShowFor(false);
}

// The button that opens a source needs only a loaded font; the other controls need an open source
// as well. The value is kept so that ShowSource can apply it again.
void SourceFontPanel::ShowFor(bool loaded) {
    loaded_ = loaded;
    ShowWindow(sourceB_, loaded ? SW_SHOW : SW_HIDE);
    const int shown = loaded && Open() ? SW_SHOW : SW_HIDE;
    for (HWND control : {nameLabel_, closeB_, pageBox_, placeBox_, grid_->Handle(), selectionLabel_, copyByBox_,
                         copySelectedB_, copyMissingB_, copiedText_}) {
        ShowWindow(control, shown);
    }
}

void SourceFontPanel::SetDpi(UINT dpi, HFONT font) {
    grid_->SetDpi(dpi, font);
    grid_->ZoomChanged();
}

void SourceFontPanel::ZoomChanged() { grid_->ZoomChanged(); }

void SourceFontPanel::FontChanged() {
    if (content_.Ramp().LevelColors != colours_) {
        colours_ = content_.Ramp().LevelColors;
        RedrawSourceGrid();
    }
}

// The name and Close on top, the two choices, the grid, the selection, the copy's row and what
// the last copy did.
void SourceFontPanel::Place(const RECT& area, UINT dpi, const WindowFont& font) {
    const auto s = [dpi](int value) { return Scaled(value, dpi); };
    const int gap = s(Gap);
    const int row = s(RowHeight);
    const int label = s(LabelHeight);
    const int width = area.right - area.left;
    const auto buttonWidth = [&](HWND button) {
        // The width follows the caption as measured in the current font, so a longer caption or a
        // larger font still fits.
        return static_cast<int>(font.Extent(TextOf(button), button).cx) + s(ButtonPadding);
    };
    int y = area.top;
    const int closeWidth = buttonWidth(closeB_);
    // The label is centred on the button's row: at 96 dpi it starts (23 - 13) / 2 = 5 pixels down.
    Move(nameLabel_, area.left, y + (row - label) / 2, width - closeWidth - gap, label);
    Move(closeB_, area.right - closeWidth, y, closeWidth, row);
    y += row + gap;
    // The second box takes what rounding leaves: a width of 301 with a gap of 6 gives 147 and 148.
    const int half = (width - gap) / 2;
    Move(pageBox_, area.left, y, half, s(DropHeight));
    Move(placeBox_, area.left + half + gap, y, width - half - gap, s(DropHeight));
    y += row + gap;
    // The height kept for everything under the grid, at 96 dpi 13 + 6 + 23 + 6 + 65 + 6 = 119. In
    // a short area the grid still keeps one row's height, and the copied text shrinks instead,
    // down to 0.
    const int below = label + gap + row + gap + CopiedLines * label + gap;
    const int gridHeight = std::max<int>(area.bottom - y - below, row);
    Move(grid_->Handle(), area.left, y, width, gridHeight);
    y += gridHeight + gap;
    Move(selectionLabel_, area.left, y, width, label);
    y += label + gap;
    // This row is filled from the right: both buttons take their own widths and the box gets the
    // rest.
    const int selectedWidth = buttonWidth(copySelectedB_);
    const int missingWidth = buttonWidth(copyMissingB_);
    Move(copyMissingB_, area.right - missingWidth, y, missingWidth, row);
    Move(copySelectedB_, area.right - missingWidth - gap - selectedWidth, y, selectedWidth, row);
    Move(copyByBox_, area.left, y, std::max(width - missingWidth - selectedWidth - 2 * gap, 0), s(DropHeight));
    y += row + gap;
    Move(copiedText_, area.left, y, width, std::max<int>(area.bottom - y, 0));
}

bool SourceFontPanel::OnCommand(HWND control, int code) {
    if (control == grid_->Handle()) {
        // Range is tested first, so it wins over Toggle when a note carries both flags.
        const SelectHow how = (code & GlyphGrid::RangeNote) != 0    ? SelectHow::Range
                              : (code & GlyphGrid::ToggleNote) != 0 ? SelectHow::Toggle
                                                                    : SelectHow::Only;
        // Activation copies what is already selected; the glyph number in the low byte is not
        // used.
        if ((code & GlyphGrid::ActivateNote) != 0) {
            flow_.CopySelectedClick();
        } else {
            flow_.SourceClicked(code & 0xFF, how);
        }
        return true;
    }
    // With no row chosen CB_GETCURSEL returns -1, which turns into a huge unsigned index and fails
    // the bounds checks below.
    const auto chosen = [](HWND box) { return static_cast<std::size_t>(SendMessageW(box, CB_GETCURSEL, 0, 0)); };
    // A click note can arrive for a greyed button, for instance when sent by code; it must not
    // start a copy.
    if (code == BN_CLICKED && control != nullptr && IsWindowEnabled(control) == FALSE) return false;
    if (control == sourceB_ && code == BN_CLICKED) {
        flow_.OpenSourceClick();
    } else if (control == closeB_ && code == BN_CLICKED) {
        flow_.CloseSourceClick();
    } else if (control == copySelectedB_ && code == BN_CLICKED) {
        flow_.CopySelectedClick();
    } else if (control == copyMissingB_ && code == BN_CLICKED) {
        flow_.CopyMissingClick();
    } else if (control == pageBox_ && code == CBN_SELCHANGE) {
        const std::size_t index = chosen(pageBox_);
        const std::vector<std::string>& pages = TranslateCodePages();
        // Row 1 gives pages[0]. Row 0 and no choice at all both pass an empty name.
        flow_.SourcePageChosen(index >= 1 && index <= pages.size() ? pages[index - 1] : std::string());
    } else if (control == placeBox_ && code == CBN_SELCHANGE) {
        if (const std::size_t index = chosen(placeBox_); index < PlaceChoices.size()) {
            flow_.PlaceChosen(PlaceChoices[index].first);
        }
    } else if (control == copyByBox_ && code == CBN_SELCHANGE) {
        if (const std::size_t index = chosen(copyByBox_); index < CopyChoices.size()) {
            flow_.CopyByChosen(CopyChoices[index].first);
        }
    } else {
        return false;
    }
    return true;
}

// ShowFor asks the flow again whether a source is open, so the flow's state must be up to date
// before this call. The callback comes last, when visibility is settled.
void SourceFontPanel::ShowSource(const std::string& name) {
    SetWindowTextW(nameLabel_, Wide(name).c_str());
    ShowFor(loaded_);
    if (changed_) changed_();
}

void SourceFontPanel::RedrawSourceGrid() { InvalidateRect(grid_->Handle(), nullptr, FALSE); }

// `canCopy` governs only the selected glyphs; copying the missing ones needs just an open source,
// which is read again at each call.
void SourceFontPanel::ShowSourceSelection(const std::string& description, bool canCopy) {
    SetWindowTextW(selectionLabel_, Wide(description).c_str());
    EnableWindow(copySelectedB_, canCopy ? TRUE : FALSE);
    EnableWindow(copyMissingB_, Open() ? TRUE : FALSE);
}

void SourceFontPanel::ShowSourcePlace(SourcePlace place) {
    for (std::size_t i = 0; i < PlaceChoices.size(); ++i) {
        // CB_SETCURSEL sends no CBN_SELCHANGE, so showing the place does not come back through
        // OnCommand as a new choice.
        if (PlaceChoices[i].first == place) SendMessageW(placeBox_, CB_SETCURSEL, i, 0);
    }
    if (changed_) changed_();
}

void SourceFontPanel::ShowCopied(const std::string& listing) { SetWindowTextW(copiedText_, WithCrLf(listing).c_str()); }

}  // namespace vorlith::win32
