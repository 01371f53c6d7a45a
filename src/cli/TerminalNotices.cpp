#include "cli/TerminalNotices.h"

namespace vorlith {

TerminalNotices::TerminalNotices(std::ostream& errors) : errors_(errors) {}

void TerminalNotices::SetSubject(const std::string& path) { subject_ = path; }

void TerminalNotices::ShowError(const std::string& message, const std::string& detail) {
    errors_ << ProgramName << ": " << subject_ << ": " << message << '\n';
    if (!detail.empty()) {
        errors_ << detail << '\n';
    }
    errors_.flush();
}

void TerminalNotices::ShowFontInfo(const std::array<std::string, 4>& panels) { panels_ = panels; }

}  // namespace vorlith
