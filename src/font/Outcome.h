#pragma once

#include <string>

namespace vorlith {

// What a reader or writer of any of the formats (the AAF font, the glyph sheet) reports; the
// user interface turns it into what the user sees. It lives with the font, the lowest of the
// formats, which the sheet builds on.
enum class OutcomeKind {
    Done,          // loaded or written
    NotAFont,      // wrong signature, or the file could not be opened or is shorter than 4 bytes
    Damaged,       // right signature, but cut short or its reading failed
    InvalidSheet,  // header test failed, or the file is cut short
    MissingFrame,  // a cell without a frame; Code says which character
    CannotWrite,   // Detail holds the path and the system's reason
    DoesNotFit,    // the font cannot be drawn on a sheet; Detail says which character and why
};

// What the user can do about a refusal, where the front end has advice to give; each front end
// words it for its own user (the command line names its options, the window its controls).
enum class Remedy {
    None,
    SheetColoursOnly,  // pixels of none of the sheet's colours: paint with its own, or take the nearest
};

struct Outcome {
    OutcomeKind Kind = OutcomeKind::Done;
    int Code = -1;       // character code, for MissingFrame and DoesNotFit
    std::string Detail;  // a second line for the user, where there is one
    // For an input that was accepted but is not quite what was written: what was done, for the
    // user to read (a sheet saved again by another program, say).
    std::string Note;
    bool MetricsLost = false;      // the input held no metrics; they are 0 and must come from the user
    Remedy Advice = Remedy::None;  // what the front end's advice, added to Detail, is about

    bool Ok() const { return Kind == OutcomeKind::Done; }
};

}  // namespace vorlith
