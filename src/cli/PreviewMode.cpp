/*
 * Draws text in a loaded font as a PNG picture and writes it to the output path. The output name
 * is checked first, then the font and code page are loaded, and the characters are gathered into
 * one PreviewText that measuring, drawing and the closing notes share. The size is measured before
 * anything is drawn, so an oversized picture is refused without being rendered. Notes about the
 * text follow only a successful write and leave the exit status at done.
 */
#include <ostream>
#include <span>

#include "cli/FileConversion.h"
#include "cli/TranslatorInput.h"
#include "cli/TranslatorModes.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "text/Coverage.h"
#include "text/PngFile.h"
#include "text/Preview.h"

namespace vorlith {

namespace {

// The text of --text, --text-file or the font itself; false after the message.
bool GatherText(const CliOptions& options, const FontModel& font, const CodePage& page, PreviewText& text,
                TerminalNotices& notices) {
    const TranslatorOptions& t = options.Translator;
    bool tooLong = false;
    // Returning false tells the reader to stop; the flag outlives the call so that the limit can
    // be reported after reading ends.
    const CharSink sink = [&](std::span<const char32_t> chars) {
        tooLong = !text.Add(chars);
        return !tooLong;
    };
    const std::string subject = t.TextFile ? *t.TextFile : "--text";
    if (t.TextFile) {
        // The restart callback empties the text: when the UTF-8 reading fails and the code page is
        // tried instead, characters already taken would otherwise appear twice.
        if (!ReadTranslatorText(
                *t.TextFile, page, sink, [&] { text.Clear(); }, notices)) {
            return false;
        }
    } else if (t.Text) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(t.Text->data());
        // True here means that the text could not be read, the reverse of ReadTranslatorText
        // above.
        if (ReportTextRead(ReadUtf8Text({bytes, t.Text->size()}, sink), subject, notices)) {
            return false;
        }
    } else {
        AddFontCodes(font, text);
    }
    if (tooLong) {
        ReportError(notices, subject, "Text too long for a preview!",
                    "A preview shows at most " + std::to_string(PreviewText::MaxItems) + " characters.");
        return false;
    }
    return true;
}

}  // namespace

int RunPreview(const CliOptions& options, TerminalNotices& notices, std::ostream&) {
    const TranslatorOptions& t = options.Translator;
    const std::string& fontPath = options.Inputs.front();
    if (RefuseOutputIsInput(InputFiles(CommandInputs(options)), fontPath, options.Output, notices) ||
        KeepExistingOutput(options, fontPath, options.Output, notices)) {
        return ExitRefused;
    }
    Converter converter(notices);
    // The false says that no font or sheet is written, so a sheet that lost its metrics is still
    // accepted, with its note printed.
    const std::optional<CodePage> page = LoadFontAndCodePage(converter, options, notices, false);
    if (!page) {
        return ExitRefused;
    }
    PreviewText text(*page);
    if (!GatherText(options, converter.Font, *page, text, notices)) {
        return ExitRefused;
    }

    PreviewStyle style;
    LevelRamp ramp;
    ramp.LowColor = options.LowColor;
    ramp.HighColor = options.HighColor;
    MakeLevelColors(ramp);
    style.Colors = ramp.LevelColors;
    style.Scale = t.Scale.value_or(1);
    // Without an alignment option the comparison is false, which gives the bottom.
    style.Align = t.Align == "top" ? GlyphAlign::Top : GlyphAlign::Bottom;
    const PreviewSize size = MeasurePreview(converter.Font, text, style);
    // The sides are tested first, so the product is only formed from two sides within the limit.
    if (size.Width > MaxPreviewSide || size.Height > MaxPreviewSide || size.Width * size.Height > MaxPreviewPixels) {
        ReportError(notices, options.Output, "Preview too large!",
                    "It would be " + std::to_string(size.Width) + " x " + std::to_string(size.Height) +
                        " pixels; a preview has at most " + std::to_string(MaxPreviewSide) + " on a side and " +
                        std::to_string(MaxPreviewPixels) + " in all.");
        return ExitRefused;
    }

    notices.SetFiles(fontPath, options.Output);
    const std::vector<std::uint8_t> png = EncodePng(DrawPreview(converter.Font, text, style));
    // A picture the user made read-only is kept, as a sheet is.
    WriteOptions writing;
    writing.KeepBackup = options.Backup;
    writing.RefuseReadOnly = true;
    const std::span<const std::uint8_t> whole[] = {png};
    // An empty result stands for a failed encoding; nothing is then written, and an existing
    // output keeps its contents.
    const WriteResult written = png.empty() ? WriteResult{false, options.Output + ": the PNG encoder failed"}
                                            : WritePiecesSafely(PathFromUtf8(options.Output), whole, writing);
    if (!written.Ok) {
        notices.ShowError(CannotWriteMessage, written.Reason);
        return ExitRefused;
    }
    for (const std::string& note : WritingNotes(text.Decomposed(), text.Marks(), *page)) {
        ReportError(notices, fontPath, "note: " + note, {});
    }
    for (const auto& [c, uses] : MissingInPreview(converter.Font, text)) {
        // A character with a code in the page was found there but has no pixels to draw; one
        // without a code cannot be in the font at all.
        const std::string why = page->CodeOf(c) ? "has an empty glyph" : "is not in " + page->Name();
        ReportError(notices, fontPath,
                    "note: " + NameOf(c) + ' ' + why + ", drawn as a box (" + std::to_string(uses) +
                        (uses == 1 ? " use)" : " uses)"),
                    {});
    }
    return ExitDone;
}

}  // namespace vorlith
