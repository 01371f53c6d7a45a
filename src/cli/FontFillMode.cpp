#include <ostream>

#include "cli/FileConversion.h"
#include "cli/TranslatorInput.h"
#include "cli/TranslatorModes.h"
#include "text/Coverage.h"
#include "ui/FontFill.h"

namespace vorlith {

namespace {

// The other font or sheet, read as an input is read, in the default colours.
bool LoadSource(Converter& source, const std::string& path, TerminalNotices& notices) {
    notices.SetFiles(path, path);
    return ReadFontSource(source, path);
}

}  // namespace

int RunFillFromFont(const CliOptions& options, TerminalNotices& notices, std::ostream& out) {
    const TranslatorOptions& t = options.Translator;
    const std::string& input = options.Inputs.front();
    const std::string& other = *t.FillFrom;
    if (RefuseOutputIsInput(InputFiles({input, other}), input, options.Output, notices)) {
        return ExitRefused;
    }
    Converter converter(notices);
    const std::optional<CodePage> page = LoadFontAndCodePage(converter, options, notices, true);
    if (!page) {
        return ExitRefused;
    }
    // The other font's code page or table, read as --encoding's is; the same one by default.
    CliOptions otherOptions = options;
    otherOptions.Translator.Encoding = t.FromEncoding ? t.FromEncoding : t.Encoding;
    const std::optional<CodePage> otherPage = LoadEncoding(otherOptions, notices);
    if (!otherPage) {
        return ExitRefused;
    }
    Converter source(notices);
    if (!LoadSource(source, other, notices)) {
        return ExitRefused;
    }
    const std::optional<std::vector<int>> codes = ResolveCodeList(t.Codes, *page, notices);
    if (!codes) {
        return ExitRefused;
    }
    FontFillRequest request;
    request.Codes = *codes;
    request.Replace = t.Replace;
    const FontFillResult result = FillFromFont(converter.Font, *page, source.Font, *otherPage, request);
    converter.State.OutFileName = options.Output;
    converter.State.FontToSheet = InputTypeOf(options.Output) == InputType::Sheet;
    notices.SetFiles(input, options.Output);
    if (!converter.SaveOutput()) {
        return ExitRefused;
    }
    out << FontFillListing(result, *page, *otherPage, other);
    if (result.MaxHeightAfter != result.MaxHeightBefore) {
        notices.PrintNote("Max. Height grows from " + std::to_string(result.MaxHeightBefore) + " to " +
                          std::to_string(result.MaxHeightAfter) + " for the taller glyphs taken.");
    }
    // Codes asked for by name that the other font cannot give are refused; of all the empty
    // codes, only how many stay empty is said.
    if (request.Codes.empty()) {
        if (!result.NotInSource.empty()) {
            notices.PrintNote(std::to_string(result.NotInSource.size()) + " empty codes have no glyph in " + other +
                              " either.");
        }
        return ExitDone;
    }
    for (const std::uint8_t code : result.NotInSource) {
        ReportError(notices, other, "Character not in the other font!",
                    FillCodeName(*page, code) + " was left as it was.");
    }
    return result.NotInSource.empty() ? ExitDone : ExitRefused;
}

}  // namespace vorlith
