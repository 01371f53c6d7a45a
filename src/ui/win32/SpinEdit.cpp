/*
 * Parses signed decimal text and runs a number field made of an edit control and its up-down
 * buddy. The text in the edit control is the only copy of the number: Value parses it afresh at
 * each call, and SetValue writes it along with the arrows' position. SetValue and LimitToRange
 * both go through Limited, so the range is applied in one place.
 */
#include "ui/win32/SpinEdit.h"

#include <algorithm>

#include "ui/win32/WindowClass.h"

namespace vorlith::win32 {

namespace {

// More digits than any int holds are no number.
constexpr std::size_t MaxParsedDigits = 9;

}  // namespace

std::optional<int> ParseWholeNumber(const std::wstring& text) {
    std::size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == L'-' || text[0] == L'+')) {
        negative = text[0] == L'-';
        start = 1;
    }
    const std::size_t digits = text.size() - start;
    // A sign alone leaves no digits and gives nothing. Nine digits reach at most 999999999, so
    // neither the sum below nor its negation can overflow an int.
    if (digits < 1 || digits > MaxParsedDigits) return std::nullopt;
    int value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') return std::nullopt;
        value = value * 10 + (text[i] - L'0');
    }
    return negative ? -value : value;
}

SpinEdit::SpinEdit(HWND parent, int id, int minValue, int maxValue, int maxLength)
    : minValue_(minValue), maxValue_(maxValue) {
    edit_ = MakeControl(parent, WC_EDITW, L"0", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, id, WS_EX_CLIENTEDGE);
    SendMessageW(edit_, EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength), 0);
    // The arrows step the number in the field by one and write it back without separators.
    arrows_ =
        MakeControl(parent, UPDOWN_CLASSW, nullptr, WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0);
    SendMessageW(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(minValue), static_cast<LPARAM>(maxValue));
    SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
    SetValue(0);
}

std::wstring SpinEdit::Text() const { return TextOf(edit_); }

int SpinEdit::Value() const { return ParseWholeNumber(Text()).value_or(minValue_); }

void SpinEdit::SetValue(int value) {
    const int limited = Limited(value);
    // A field that reads the value already is left as it is, the caret where the user put it.
    const std::wstring text = std::to_wstring(limited);
    if (Text() != text) SetWindowTextW(edit_, text.c_str());
    SendMessageW(arrows_, UDM_SETPOS32, 0, static_cast<LPARAM>(limited));
}

void SpinEdit::LimitToRange() {
    const std::optional<int> typed = ParseWholeNumber(Text());
    // Text that is no number, or a number already in range, stays exactly as typed; with a range
    // of 1 to 8, "9" becomes "8".
    if (typed && Limited(*typed) != *typed) SetValue(*typed);
}

int SpinEdit::Limited(int value) const {
    // Equal bounds mean no limit at all. Otherwise the bounds are put in order first, because
    // std::clamp needs the lower one before the higher.
    if (minValue_ == maxValue_) return value;
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void SpinEdit::Place(const RECT& box, int arrowsWidth) {
    const int split = box.right - arrowsWidth;
    MoveWindow(edit_, box.left, box.top, split - box.left, box.bottom - box.top, TRUE);
    MoveWindow(arrows_, split, box.top, arrowsWidth, box.bottom - box.top, TRUE);
}

}  // namespace vorlith::win32
