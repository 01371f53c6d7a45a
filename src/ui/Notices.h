#pragma once

#include <array>
#include <string>

#include "font/FontModel.h"
#include "font/Outcome.h"

namespace vorlith {

inline const std::string WrongTypeMessage = "Wrong type of file!";
inline const std::string NotAFontMessage = "Not a Vorlith Font File!";
inline const std::string DamagedFontMessage = "Font file is damaged!";
inline const std::string InvalidSheetMessage = "Not valid BMP for convert!";
inline const std::string CannotWriteMessage = "Cannot write the output file!";
inline const std::string DoesNotFitMessage = "Font does not fit a glyph sheet!";
inline const std::string OutputIsInputMessage = "Output is the input file!";
inline const std::string MetricsLostMessage = "The sheet's metrics were lost!";
inline const std::string OutOfMemoryMessage = "Not enough memory!";

// The fixed message of a refusal (empty for Done).
std::string MessageFor(const Outcome& outcome);

// The four status-bar texts, panel 0 first: "Max. Height 12", "Horizontal Gap 1", ...
std::array<std::string, 4> FontInfoTexts(const FontModel& font);

// Where the converters report to: the error box, the status bar and the notes.
class Notices {
public:
    virtual ~Notices() = default;
    // Modal: returns once the user has closed it. `detail` is an optional second line.
    virtual void ShowError(const std::string& message, const std::string& detail) = 0;
    virtual void ShowFontInfo(const std::array<std::string, 4>& panels) = 0;
    // What was done with an input that was accepted but is not quite what was written; modal
    // where it is a box.
    virtual void ShowNote(const std::string& note) = 0;
    // The front end's own advice for a refusal, in its user's terms: the converters add it to
    // the refusal's detail line. None by default.
    virtual std::string AdviceFor(Remedy remedy) const;
};

}  // namespace vorlith
