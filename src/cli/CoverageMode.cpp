#include <ostream>

#include "cli/TranslatorInput.h"
#include "cli/TranslatorModes.h"
#include "platform/PathText.h"
#include "text/Coverage.h"

namespace vorlith {

int RunCoverage(const CliOptions& options, TerminalNotices& notices, std::ostream& out) {
    Converter converter(notices);
    const std::optional<CodePage> page = LoadFontAndCodePage(converter, options, notices, false);
    if (!page) {
        return ExitCoverageError;
    }
    CharCounts counts;
    for (std::size_t i = 1; i < options.Inputs.size(); ++i) {
        const std::string& textPath = options.Inputs[i];
        CharCounts text;
        const auto add = [&text](std::span<const char32_t> chars) {
            text.Add(chars);
            return true;
        };
        if (!ReadTranslatorText(
                textPath, *page, add, [&text] { text = CharCounts(); }, notices)) {
            return ExitCoverageError;
        }
        counts.Add(text);
    }
    const CoverageReport report = CheckCoverage(converter.Font, *page, counts);
    for (const MissingChar& missing : report.Missing) {
        out << FormatMissing(missing, page->Name()) << '\n';
    }
    for (const std::string& note : WritingNotes(report.Decomposed, report.Marks, *page, report.RightToLeft)) {
        out << "Note: " << note << '\n';
    }
    out << FormatSummary(report, page->Name()) << '\n';
    // As grep and cmp: 0 all covered, 1 something missing (an error is 2).
    return report.Missing.empty() ? ExitDone : ExitRefused;
}

}  // namespace vorlith
