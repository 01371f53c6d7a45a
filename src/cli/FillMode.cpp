#include <array>
#include <cstdio>
#include <ostream>

#include "cli/FileConversion.h"
#include "cli/TranslatorInput.h"
#include "cli/TranslatorModes.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "text/Coverage.h"
#include "text/GlyphFill.h"

#ifdef VORLITH_FILL_FROM
#include "text/truetype/TrueTypeFace.h"
#endif

namespace vorlith {

#ifdef VORLITH_FILL_FROM

namespace {

// A TrueType font is rarely above a few MB; a file past this is refused unread.
constexpr std::uintmax_t MaxTrueTypeBytes = std::uintmax_t{64} * 1024 * 1024;

std::string CodeName(const CodePage& page, std::uint8_t code) {
    std::array<char, 32> number{};
    std::snprintf(number.data(), number.size(), "code %u (0x%02X)", code, code);
    const std::optional<char32_t> c = page.CharOf(code);
    return std::string(number.data()) + (c ? ' ' + NameOf(*c) : std::string());
}

std::string MessageFor(FillKind kind) {
    switch (kind) {
        case FillKind::NotPrintable:
            return "Code is no character of the code page!";
        case FillKind::TooLarge:
            return "New glyph larger than 30 x 30!";
        default:
            return "Cannot fit new glyphs to this font!";
    }
}

std::unique_ptr<TrueTypeFace> OpenTrueType(const std::string& path, TerminalNotices& notices) {
    ReadResult file = ReadFileAtMost(PathFromUtf8(path), MaxTrueTypeBytes);
    if (file.TooLarge) {
        ReportError(notices, path, "Not a TrueType font!",
                    "It is larger than " + std::to_string(MaxTrueTypeBytes >> 20) + " MB.");
        return nullptr;
    }
    if (!file.Ok) {
        ReportError(notices, path, "Cannot read the TrueType font!", file.Reason);
        return nullptr;
    }
    TrueTypeFace::Opened opened = TrueTypeFace::Open(std::move(file.Bytes));
    if (!opened.Face) {
        ReportError(notices, path, "Not a TrueType font!", opened.Reason);
    }
    return std::move(opened.Face);
}

void PrintFilled(const FillResult& result, const CodePage& page, const std::string& source, std::ostream& out) {
    out << "Filled " << result.Filled.size() << (result.Filled.size() == 1 ? " code" : " codes") << " from " << source
        << " at " << result.Size << " px, standing on row " << result.Baseline << ':' << '\n';
    for (const FilledGlyph& glyph : result.Filled) {
        out << "  " << CodeName(page, glyph.Code) << "  " << glyph.Width << " wide";
        if (glyph.CutAbove > 0) {
            out << ", " << glyph.CutAbove << (glyph.CutAbove == 1 ? " row" : " rows") << " of ink cut above the line";
        }
        if (glyph.CutBelow > 0) {
            out << ", " << glyph.CutBelow << (glyph.CutBelow == 1 ? " row" : " rows") << " of ink cut below the line";
        }
        out << '\n';
    }
    for (const std::uint8_t code : result.Kept) {
        out << "  " << CodeName(page, code) << "  kept: it is not empty (--replace redraws it)\n";
    }
    for (const std::uint8_t code : result.NoInk) {
        out << "  " << CodeName(page, code) << "  left empty: the TrueType font draws nothing for it\n";
    }
}

}  // namespace

int RunFillFrom(const CliOptions& options, TerminalNotices& notices, std::ostream& out) {
    const TranslatorOptions& t = options.Translator;
    const std::string& input = options.Inputs.front();
    const std::string& ttf = *t.FillFrom;
    // The parser has made sure the output's name is a font's or a sheet's.
    const InputType outputType = InputTypeOf(options.Output);
    if (RefuseOutputIsInput(InputFiles(CommandInputs(options)), input, options.Output, notices)) {
        return ExitRefused;
    }
    Converter converter(notices);
    const std::optional<CodePage> page = LoadFontAndCodePage(converter, options, notices, true);
    if (!page) {
        return ExitRefused;
    }
    const std::unique_ptr<TrueTypeFace> face = OpenTrueType(ttf, notices);
    if (!face) {
        return ExitRefused;
    }

    FillRequest request;
    const std::optional<std::vector<int>> codes = ResolveCodeList(t.Codes, *page, notices);
    if (!codes) {
        return ExitRefused;
    }
    request.Codes = *codes;
    request.Replace = t.Replace;
    request.Size = t.Size;
    request.Baseline = t.Baseline;
    const FillResult result = FillGlyphs(converter.Font, *page, *face, request);
    if (result.Kind != FillKind::Done) {
        ReportError(notices, result.Kind == FillKind::TooLarge ? ttf : input, MessageFor(result.Kind), result.Detail);
        return ExitRefused;
    }
    converter.State.OutFileName = options.Output;
    converter.State.FontToSheet = outputType == InputType::Sheet;
    notices.SetFiles(input, options.Output);
    if (!converter.SaveOutput()) {
        return ExitRefused;
    }
    PrintFilled(result, *page, face->Name(), out);
    for (const std::uint8_t code : result.NotInSource) {
        ReportError(notices, ttf, "Character not in the TrueType font!",
                    CodeName(*page, code) + " was left as it was.");
    }
    return result.NotInSource.empty() ? ExitDone : ExitRefused;
}

#else

int RunFillFrom(const CliOptions&, TerminalNotices&, std::ostream&) { return ExitRefused; }

#endif

}  // namespace vorlith
