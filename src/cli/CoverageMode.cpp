#include <ostream>

#include "cli/TranslatorInput.h"
#include "cli/TranslatorModes.h"
#include "platform/PathText.h"
#include "text/Coverage.h"

namespace vorlith {

int RunCoverage(const CliOptions& options, TerminalNotices& notices, std::ostream& out) {
    Converter converter(notices);
    // Coverage asks which glyphs are empty and which are alike, nothing more.
    const std::optional<CodePage> page = LoadFontAndCodePage(converter, options, notices, false, FontNeed::Shapes);
    if (!page) {
        return ExitCoverageError;
    }
    CharCounts counts;
    for (std::size_t i = 1; i < options.Inputs.size(); ++i) {
        const std::string& textPath = options.Inputs[i];
        const TextRead read = ReadUtf8File(PathFromUtf8(textPath), [&](std::span<const char32_t> chars) {
            counts.Add(chars);
            return true;
        });
        if (ReportTextRead(read, textPath, notices)) {
            return ExitCoverageError;
        }
    }
    const CoverageReport report = CheckCoverage(converter.Font, *page, counts);
    for (const MissingChar& missing : report.Missing) {
        out << FormatMissing(missing, page->Name()) << '\n';
    }
    for (const std::string& note : WritingNotes(report.Decomposed, report.Marks, *page)) {
        out << "Note: " << note << '\n';
    }
    out << FormatSummary(report, page->Name()) << '\n';
    // As grep and cmp: 0 all covered, 1 something missing (an error is 2).
    return report.Missing.empty() ? ExitDone : ExitRefused;
}

}  // namespace vorlith
