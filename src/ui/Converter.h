#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "font/FontModel.h"
#include "platform/FileIo.h"
#include "sheet/LevelRamp.h"
#include "sheet/ResavedSheet.h"
#include "sheet/SheetFormat.h"
#include "ui/ConversionState.h"
#include "ui/Notices.h"

namespace vorlith {

// How much of a font LoadFont reads: a mode that needs less of it reads less.
enum class FontNeed {
    Whole,     // every glyph's levels
    ForSheet,  // the same; a glyph larger than a sheet's cell is refused from its descriptor first
    Metrics,   // the header only: every glyph is left unread (see AafLevels)
    Shapes,    // the sizes, and the levels of the glyphs that may be alike
};

// The program's data and its four conversions, shared by the window and the command line.
// Each conversion reads or writes the file its state names and reports through `notices`
// with the effects, and in the order, that the user sees.
class Converter {
public:
    explicit Converter(Notices& notices);

    // The state of a fresh start: no files chosen, the ramp from black to pure green.
    void StartUp();

    // Reads InFileName as a font, and leaves it read-only; false after a refusal, which shows its
    // message, sets InFileName to NotSelected and leaves the file exactly as it was.
    bool LoadFont();
    // Reads InFileName as a sheet; false after a refusal, which shows its message, sets
    // InFileName to NotSelected and recomputes the ramp.
    bool LoadSheet();
    // Write OutFileName; false (after the error box) when nothing was written. A sheet that does
    // not keep all of the font is written, and a note then says what will not come back.
    bool SaveFont();
    bool SaveSheet();

    // LoadFont or LoadSheet by FontToSheet; SaveSheet or SaveFont likewise.
    bool LoadInput();
    bool SaveOutput();

    void ShowFontInfo();

    // How much of a font LoadFont takes.
    FontNeed FontRead = FontNeed::Whole;
    // Whether a save keeps the output it replaces as NAME~.
    bool KeepBackup = false;
    // How sheets are read (the nearest colour for a pixel of none of the sheet's).
    SheetReadOptions ReadOptions;
    // Whether the sheet last loaded had lost its metrics (they are 0 then); set before its note.
    bool MetricsLost = false;

    FontModel Font;
    LevelRamp Ramp;
    ConversionState State;

private:
    // The output from pieces written one after another, as `options` asks and with a backup
    // where KeepBackup asks for one; a refusal shown.
    bool WriteOutput(BytePieces pieces, WriteOptions options);
    // The refusal's detail line with the front end's advice, if it has any for it.
    std::string DetailOf(const Outcome& outcome) const;

    Notices& notices_;
};

}  // namespace vorlith
