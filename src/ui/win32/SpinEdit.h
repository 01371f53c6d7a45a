#pragma once

#include <optional>
#include <string>

#include "ui/win32/Win32.h"

namespace vorlith::win32 {

// The text of a field as a whole decimal number with an optional sign, or nothing.
std::optional<int> ParseWholeNumber(const std::wstring& text);

// A number field: an edit control with an up-down control beside it. Setting Value limits it
// to the range; reading it takes the text as it stands, a text that is no number giving
// MinValue; leaving the field (LimitToRange) brings its number into the range.
class SpinEdit {
public:
    SpinEdit(HWND parent, int id, int minValue, int maxValue, int maxLength);
    SpinEdit(const SpinEdit&) = delete;
    SpinEdit& operator=(const SpinEdit&) = delete;

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }

    int Value() const;
    void SetValue(int value);
    std::wstring Text() const;
    void LimitToRange();

    // Puts field and arrows into `box` (client pixels of the parent), the arrows at its right.
    void Place(const RECT& box, int arrowsWidth);

    HWND Editor() const { return edit_; }
    HWND Arrows() const { return arrows_; }

private:
    int Limited(int value) const;

    int minValue_;
    int maxValue_;
    HWND edit_;
    HWND arrows_;
};

}  // namespace vorlith::win32
