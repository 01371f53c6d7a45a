/*
 * Fills glyphs of a font or sheet from a TrueType file, writes the result to the output, and then
 * reports what was filled, kept or left. Control goes one way: the output name is refused first,
 * the input and its code page are loaded, the face is opened, and the codes are resolved against
 * that page. The filled font is saved before anything is listed, so the reports describe an output
 * that already exists. The helpers turn the fill's result into errors, folding a long run of
 * lacking characters into one sentence.
 */
#include <map>
#include <ostream>

#include "cli/FileConversion.h"
#include "cli/TranslatorInput.h"
#include "cli/TranslatorModes.h"
#include "platform/PathText.h"
#include "text/Coverage.h"
#include "text/GlyphFill.h"
#include "text/UnicodeData.h"
#include "ui/FillText.h"
#include "ui/TrueTypeOpener.h"

namespace vorlith {

namespace {

// Returns null after the error about `path` has been reported, so a caller needs to do no more
// than stop.
std::unique_ptr<TrueTypeFace> OpenTrueType(const std::string& path, TerminalNotices& notices) {
    OpenedTrueType opened = OpenTrueTypeFile(path);
    if (!opened.Face) {
        ReportError(notices, path, opened.Message, opened.Reason);
    }
    // The face is a member of a local, which a plain return would try to copy, so the move has to
    // be written out.
    return std::move(opened.Face);
}

// The errors of one kind of the listing, about `path`.
void ReportLines(const std::vector<FillLine>& listing, FillLineKind kind, const std::string& path,
                 TerminalNotices& notices) {
    for (const FillLine& line : listing) {
        if (line.Kind == kind) {
            ReportError(notices, path, line.Message, line.Text);
        }
    }
}

// The characters the TrueType font lacks: one line each where they are few, else one line for
// all, with the lines for each only with --verbose.
void ReportNotInSource(const FillResult& result, const std::vector<FillLine>& listing, const CodePage& page,
                       const std::string& name, const std::string& ttf, bool verbose, TerminalNotices& notices) {
    // Codes that were kept do not count as asked here, because the source was not needed for them.
    const std::size_t lacking = result.NotInSource.size();
    const std::size_t asked = lacking + result.Filled.size() + result.NoInk.size() + result.Failed.size();
    // Both tests must hold: 4 lacking of 7 asked gives 8 > 7 and one summary, while 4 of 8 gives 8
    // > 8, which fails, and each is listed. Three or fewer are listed one by one even when nothing
    // else was asked.
    const bool most = lacking > 3 && 2 * lacking > asked;
    if (most) {
        // By script: a script of which the font has none of the characters asked is named.
        std::map<std::string, std::pair<std::size_t, std::size_t>> byScript;  // lacking, asked
        // Each code here must have a character in `page`, since the result of CharOf is
        // dereferenced without a test.
        for (const std::uint8_t code : result.NotInSource) {
            ++byScript[std::string(ScriptOf(*page.CharOf(code)))].first;
        }
        // The second number grows for filled glyphs alone, so zero means that nothing of that
        // script was filled; glyphs without ink and failed ones leave it as it is.
        for (const FilledGlyph& glyph : result.Filled) {
            ++byScript[std::string(ScriptOf(glyph.Char))].second;
        }
        std::string sentence;
        std::pair<std::string, std::size_t> largest;
        // Picks the script with the most lacking characters and none filled. The comparison is
        // strict and the map is sorted, so of two equal scripts the first by name wins. Common,
        // Unknown and Inherited are passed over, as they name no script that a font could be
        // chosen for.
        for (const auto& [script, counts] : byScript) {
            if (counts.first > largest.second && counts.second == 0 && script != "Common" && script != "Unknown" &&
                script != "Inherited") {
                largest = {script, counts.first};
            }
        }
        if (largest.second > 0) {
            sentence = name + " has none of the " + std::to_string(largest.second) + ' ' + largest.first +
                       " characters asked for; choose a font that covers " + largest.first + '.';
            // With 10 lacking, 7 Greek and 3 Cyrillic, and none of either filled, the sentence
            // names the 7 Greek ones and this adds the 3 others.
            if (largest.second < lacking) {
                sentence += " It lacks " + std::to_string(lacking - largest.second) +
                            " other characters too (--verbose lists them).";
            }
        } else {
            // Reached when each script that could be named had at least one glyph filled, so no
            // single script explains the gap.
            sentence = name + " lacks " + std::to_string(lacking) + " of the " + std::to_string(asked) +
                       " characters asked for; choose a font that covers them (--verbose lists them).";
        }
        ReportError(notices, ttf, "Characters not in the TrueType font!", sentence);
    }
    if (!most || verbose) {
        ReportLines(listing, FillLineKind::NotInSource, ttf, notices);
    }
}

}  // namespace

int RunFillFrom(const CliOptions& options, TerminalNotices& notices, std::ostream& out) {
    const TranslatorOptions& t = options.Translator;
    // Decided by the name of the source: a font or sheet goes to the other mode before any check
    // here, as that mode makes its own. Any other name is opened as TrueType.
    if (InputTypeOf(*t.FillFrom) != InputType::Unknown) {
        return RunFillFromFont(options, notices, out);
    }
    const std::string& input = options.Inputs.front();
    const std::string& ttf = *t.FillFrom;
    // The parser has made sure the output's name is a font's or a sheet's.
    const InputType outputType = InputTypeOf(options.Output);
    // CommandInputs includes the TrueType file, so the output cannot replace that either. Both
    // checks come before the load, so a refused name costs no reading.
    if (RefuseOutputIsInput(InputFiles(CommandInputs(options)), input, options.Output, notices) ||
        KeepExistingOutput(options, input, options.Output, notices)) {
        return ExitRefused;
    }
    Converter converter(notices);
    converter.KeepBackup = options.Backup;
    const std::optional<CodePage> page = LoadFontAndCodePage(converter, options, notices, true);
    if (!page) {
        return ExitRefused;
    }
    const std::unique_ptr<TrueTypeFace> face = OpenTrueType(ttf, notices);
    if (!face) {
        return ExitRefused;
    }

    FillRequest request;
    // The list is resolved against the loaded page, so it has to wait for the load; a list that
    // cannot be resolved ends with the usage status, unlike the refusals around it.
    const std::optional<std::vector<int>> codes = ResolveCodeList(t.Codes, *page, notices);
    if (!codes) {
        return ExitUsageError;
    }
    request.Codes = *codes;
    request.Replace = t.Replace;
    request.Size = t.Size;
    request.Baseline = t.Baseline;
    request.Compose = t.Compose;
    // Any value other than "fit" and "cut" means Rise.
    request.Accents = t.Accents == "fit" ? AccentRoom::Fit : t.Accents == "cut" ? AccentRoom::Cut : AccentRoom::Rise;
    request.Weight = t.Weight;
    const FillResult result = FillGlyphs(converter.Font, *page, *face, request);
    if (result.Kind != FillKind::Done) {
        // A fill that is too large is blamed on the TrueType file, any other refusal on the input.
        // Nothing has been written at this point.
        ReportError(notices, result.Kind == FillKind::TooLarge ? ttf : input, FillRefusal(result.Kind), result.Detail);
        return ExitRefused;
    }
    converter.State.OutFileName = options.Output;
    // The direction follows the output's name here, not the input's as in LoadInput, so a font can
    // be saved as a font again.
    converter.State.FontToSheet = outputType == InputType::Sheet;
    // Must come before the save: it names the output for a write error and drops any older note,
    // so the note taken below is one that came after this call.
    notices.SetFiles(input, options.Output);
    if (!converter.SaveOutput()) {
        return ExitRefused;
    }
    if (const std::optional<std::string> note = notices.TakeNote()) {
        notices.PrintNote(*note);
    }
    // A font that names itself nothing is named by its file.
    const std::string faceName = face->Name().empty() ? Utf8FromPath(PathFromUtf8(ttf).filename()) : face->Name();
    FillWording wording;
    wording.Source = faceName;
    wording.ChosenWeight = t.Weight ? "--weight " + Pixels(*t.Weight) : std::string();
    wording.Replace = "--replace";
    wording.GrowthAdvice = " (--accents fit keeps the line and shortens the letters)";
    wording.Indent = "  ";
    const std::vector<FillLine> listing = FillListing(result, *page, wording);
    // The listing goes to `out`, while growth and the other notes go to the error stream, so a
    // redirected listing stays free of them.
    for (const FillLine& line : listing) {
        if (line.Kind == FillLineKind::Listed) {
            out << line.Text << '\n';
        }
    }
    for (const FillLine& line : listing) {
        if (line.Kind == FillLineKind::Growth) {
            notices.PrintNote(line.Text);
        }
    }
    // One glyph can get both notes, as the two fields are tested separately; zero in either means
    // there is nothing to say.
    for (const FilledGlyph& glyph : result.Filled) {
        if (glyph.ReadsAs != 0) {
            notices.PrintNote(Utf8Of(glyph.Char) + " would read as " + Utf8Of(glyph.ReadsAs) +
                              ": its letter stands no taller than the small one (--accents rise keeps capitals "
                              "whole).");
        }
        if (glyph.LooksLike != 0) {
            notices.PrintNote(Utf8Of(glyph.Char) + " looks like " + Utf8Of(glyph.LooksLike) +
                              ": redraw one of them so that a reader can tell them apart.");
        }
    }
    if (!result.Kept.empty() && !t.Replace) {
        notices.PrintNote(std::to_string(result.Kept.size()) + (result.Kept.size() == 1 ? " code was" : " codes were") +
                          " kept, as " + (result.Kept.size() == 1 ? "its glyph is" : "their glyphs are") +
                          " not empty; --replace redraws " + (result.Kept.size() == 1 ? "it." : "them."));
    }
    ReportLines(listing, FillLineKind::GlyphLeft, input, notices);
    ReportNotInSource(result, listing, *page, faceName, ttf, t.Verbose, notices);
    // The output stays written even when this returns ExitRefused: the status tells a script that
    // some characters were lacking or failed. Kept codes and glyphs without ink do not change it.
    return result.NotInSource.empty() && result.Failed.empty() ? ExitDone : ExitRefused;
}

}  // namespace vorlith
