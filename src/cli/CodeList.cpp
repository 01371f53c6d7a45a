#include "cli/CodeList.h"

#include "cli/TranslatorInput.h"

namespace vorlith {

std::optional<std::vector<int>> ResolveCodeList(const std::vector<CodeListItem>& items, const CodePage& page,
                                                TerminalNotices& notices) {
    const ResolvedCodes resolved = ResolveCodeList(items, page);
    if (!resolved.Message.empty()) {
        // A wrong list is a wrong command line, whether the parser or the code page finds it.
        ReportError(notices, "--codes", resolved.Message,
                    resolved.Detail + "\nTry 'vorlith-fontconv --help' for more information.");
        return std::nullopt;
    }
    for (const std::string& note : resolved.Notes) {
        ReportError(notices, "--codes", "note: " + note, {});
    }
    return resolved.Codes;
}

}  // namespace vorlith
