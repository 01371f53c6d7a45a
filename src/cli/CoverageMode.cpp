#include <cstdint>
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
        // A file ends; a pipe or a device need not, and is read to a limit.
        const std::uint64_t limit = IsStreamedText(textPath) ? MaxStreamedTextChars : UINT64_MAX;
        std::uint64_t read = 0;
        bool tooLong = false;
        CharCounts text;
        const auto add = [&](std::span<const char32_t> chars) {
            if (chars.size() > limit - read) {
                tooLong = true;
                return false;
            }
            read += chars.size();
            text.Add(chars);
            return true;
        };
        const auto restart = [&] {
            text = CharCounts();
            read = 0;
        };
        if (!ReadTranslatorText(textPath, *page, add, restart, notices)) {
            return ExitCoverageError;
        }
        if (tooLong) {
            ReportError(notices, textPath, TextTooLongMessage, StreamedTextTooLongDetail());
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
