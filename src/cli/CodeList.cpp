#include "cli/CodeList.h"

#include "cli/TranslatorInput.h"

namespace vorlith {

std::optional<std::vector<int>> ResolveCodeList(const std::vector<CodeListItem>& items, const CodePage& page,
                                                TerminalNotices& notices) {
    const ResolvedCodes resolved = ResolveCodeList(items, page);
    if (!resolved.Message.empty()) {
        ReportError(notices, "--codes", resolved.Message, resolved.Detail);
        return std::nullopt;
    }
    for (const std::string& note : resolved.Notes) {
        ReportError(notices, "--codes", "note: " + note, {});
    }
    return resolved.Codes;
}

}  // namespace vorlith
