/*
 * Prints errors and notes on the stream given at construction, under the file names last set, and
 * holds the panels and one note until they are asked for. SetFiles must therefore come before the
 * messages it concerns.
 */
#include "cli/TerminalNotices.h"

#include <utility>

namespace vorlith {

TerminalNotices::TerminalNotices(std::ostream& errors) : errors_(errors) {}

void TerminalNotices::SetFiles(const std::string& input, const std::string& output) {
    input_ = input;
    output_ = output;
    // A note belongs to the files it was raised for, so new names discard it; the panels stay.
    note_.reset();
}

void TerminalNotices::ShowError(const std::string& message, const std::string& detail) {
    const bool aboutOutput = message == CannotWriteMessage || message == OutputIsInputMessage ||
                             message == SameOutputMessage || message == OutputKeptMessage;
    errors_ << ProgramName << ": " << (aboutOutput ? output_ : input_) << ": " << message << '\n';
    if (!detail.empty()) {
        errors_ << detail << '\n';
    }
    errors_.flush();
}

void TerminalNotices::ShowFontInfo(const std::array<std::string, 4>& panels) { panels_ = panels; }

void TerminalNotices::ShowNote(const std::string& note) { note_ = note; }

std::string TerminalNotices::AdviceFor(Remedy remedy) const {
    return remedy == Remedy::SheetColoursOnly ? SheetColoursAdvice : std::string();
}

// Taking empties the slot, so the same note cannot be printed twice.
std::optional<std::string> TerminalNotices::TakeNote() { return std::exchange(note_, std::nullopt); }

void TerminalNotices::PrintNote(const std::string& note) {
    errors_ << ProgramName << ": " << input_ << ": note: " << note << '\n';
    errors_.flush();
}

}  // namespace vorlith
