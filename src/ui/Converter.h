#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "font/FontModel.h"
#include "sheet/LevelRamp.h"
#include "sheet/ResavedSheet.h"
#include "sheet/SheetFormat.h"
#include "ui/ConversionState.h"
#include "ui/Notices.h"

namespace vorlith {

// The program's data and its four conversions, shared by the window and the command line.
// Each conversion reads or writes the file its state names and reports through `notices`
// with the effects, and in the order, that the user sees.
class Converter {
public:
    explicit Converter(Notices& notices);

    // The state of a fresh start: no files chosen, the ramp from black to pure green.
    void StartUp();

    // Reads InFileName as a font. A refusal shows its message and sets InFileName to NotSelected.
    void LoadFont();
    // Reads InFileName as a sheet. A refusal shows its message, sets InFileName to NotSelected
    // and recomputes the ramp.
    void LoadSheet();
    // Write OutFileName; false (after the error box) when nothing was written.
    bool SaveFont();
    bool SaveSheet();

    // LoadFont or LoadSheet by FontToSheet; SaveSheet or SaveFont likewise.
    void LoadInput();
    bool SaveOutput();

    void ShowFontInfo();

    // How sheets are read (the nearest colour for a pixel of none of the sheet's).
    SheetReadOptions ReadOptions;
    // Whether the sheet last loaded had lost its metrics (they are 0 then); set before its note.
    bool MetricsLost = false;

    FontModel Font;
    LevelRamp Ramp;
    SheetImage Image;
    ConversionState State;

private:
    bool WriteOutput(std::span<const std::uint8_t> bytes);
    // The refusal's detail line with the front end's advice, if it has any for it.
    std::string DetailOf(const Outcome& outcome) const;

    Notices& notices_;
};

}  // namespace vorlith
