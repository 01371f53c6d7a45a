#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "ui/Notices.h"

namespace vorlith {

inline const std::string ProgramName = "vorlith-fontconv";

// The error box and the status bar of the command line: an error becomes
// "vorlith-fontconv: PATH: MESSAGE" and its detail line on the error stream; the status bar
// is only kept, for --info to print.
class TerminalNotices : public Notices {
public:
    explicit TerminalNotices(std::ostream& errors);

    // The file the next messages are about.
    void SetSubject(const std::string& path);

    void ShowError(const std::string& message, const std::string& detail) override;
    void ShowFontInfo(const std::array<std::string, 4>& panels) override;

    const std::optional<std::array<std::string, 4>>& Panels() const { return panels_; }

private:
    std::ostream& errors_;
    std::string subject_;
    std::optional<std::array<std::string, 4>> panels_;
};

}  // namespace vorlith
