/*
 * Turns an outcome's kind into the fixed text shown for it and a font's metrics into the status
 * bar's four lines. Both only build strings; showing them is left to a Notices implementation.
 */
#include "ui/Notices.h"

namespace vorlith {

std::string MessageFor(const Outcome& outcome) {
    switch (outcome.Kind) {
        case OutcomeKind::Done:
            return {};
        case OutcomeKind::NotAFont:
            return NotAFontMessage;
        case OutcomeKind::Damaged:
            return DamagedFontMessage;
        // A bad sheet and a missing frame read the same to the user.
        case OutcomeKind::InvalidSheet:
        case OutcomeKind::MissingFrame:
            return InvalidSheetMessage;
        case OutcomeKind::CannotWrite:
            return CannotWriteMessage;
        case OutcomeKind::DoesNotFit:
            return DoesNotFitMessage;
    }
    // Reached only by a value outside the cases above.
    return {};
}

std::string Notices::AdviceFor(Remedy /*remedy*/) const { return {}; }

std::array<std::string, 4> FontInfoTexts(const FontModel& font) {
    return {
        "Max. Height " + std::to_string(font.MaxHeight),
        "Horizontal Gap " + std::to_string(font.HorzGap),
        "Vertical Gap " + std::to_string(font.VertGap),
        "Space Width " + std::to_string(font.SpaceWidth),
    };
}

}  // namespace vorlith
