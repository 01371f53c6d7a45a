#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "ui/Notices.h"

namespace vorlith {

inline const std::string ProgramName = "vorlith-fontconv";
// A batch of inputs that would give one output, named by that output.
inline const std::string SameOutputMessage = "Two inputs give the same output!";
// An output that -n (--no-clobber) left alone.
inline const std::string OutputKeptMessage = "Output exists, left as it was!";
// The command line's advice for a sheet with pixels of none of its colours.
inline const std::string SheetColoursAdvice =
    "Paint only with the sheet's own colours, or convert with vorlith-fontconv --nearest to take the nearest.";

// The error box and the status bar of the command line: an error becomes
// "vorlith-fontconv: PATH: MESSAGE" and its detail line on the error stream, PATH being the
// output for a refused write and the input for everything else; the status bar is only kept,
// for --info to print, and so is a note, for the conversion to print or drop.
class TerminalNotices : public Notices {
public:
    explicit TerminalNotices(std::ostream& errors);

    // The files of the conversion the next messages are about.
    void SetFiles(const std::string& input, const std::string& output);

    void ShowError(const std::string& message, const std::string& detail) override;
    void ShowFontInfo(const std::array<std::string, 4>& panels) override;
    // Kept until the conversion knows whether it goes on: see TakeNote.
    void ShowNote(const std::string& note) override;
    std::string AdviceFor(Remedy remedy) const override;

    // The note of the input just loaded, if any, taken away.
    std::optional<std::string> TakeNote();
    // "vorlith-fontconv: INPUT: note: NOTE".
    void PrintNote(const std::string& note);

    const std::optional<std::array<std::string, 4>>& Panels() const { return panels_; }

private:
    std::ostream& errors_;
    std::string input_;
    std::string output_;
    std::optional<std::array<std::string, 4>> panels_;
    std::optional<std::string> note_;
};

}  // namespace vorlith
