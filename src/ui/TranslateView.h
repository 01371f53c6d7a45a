#pragma once

#include <string>
#include <vector>

namespace vorlith {

// What the translate flow asks of the Translate window. The view draws the grid and the
// previews from what TranslateFlow holds, when it is told that they changed.
class TranslateView {
public:
    virtual ~TranslateView() = default;

    // Whether there is a font to work on; without one the window says so and offers the
    // input dialog instead of its tools.
    virtual void ShowFontLoaded(bool loaded) = 0;
    // The glyphs or the characters of the code page changed: draw the grid again.
    virtual void RedrawGrid() = 0;
    // The glyph selected in the grid, and its description ("Code 65 (0x41) A, 5 x 7").
    virtual void ShowSelection(int code, const std::string& description) = 0;
    // The text's preview changed: draw it again.
    virtual void RedrawPreview() = 0;
    // What the text needs that the font cannot show, a line each, and the summary.
    virtual void ShowMissing(const std::vector<std::string>& lines, const std::string& summary) = 0;
    // Puts a text loaded from a file into the text field.
    virtual void SetText(const std::string& utf8) = 0;
    // The code page list shows `choice` as chosen: a code page by its name ("cp1250"), or,
    // where `table` is true, the table that was loaded, by the label TableChoiceLabel gives it,
    // an entry of its own before "Table file...".
    // A view whose list offers no tables has nothing to show.
    virtual void ShowCodeChoice(const std::string& choice, bool table) {
        (void)choice;
        (void)table;
    }
    // A fill waits to be accepted or cancelled: its after-preview, its size and baseline, and
    // what it made. Hidden again when `pending` is false.
    virtual void ShowFill(bool pending, int size, int baseline, const std::string& listing) = 0;
};

}  // namespace vorlith
