/*
 * Checks whether the loaded font can write a text in the chosen code page, previews it, and fills
 * codes with glyphs drawn from a TrueType font. Font, page, text and zoom changes run through
 * Recheck, which rebuilds the coverage, the list of missing characters and the pictures. A fill
 * goes from FillClick through MakeRequest, which reads that coverage and the user's choices, to
 * MakeCandidate, which draws into a copy of the font. The main font stays untouched until
 * AcceptFill moves the copy in and records the edit; CancelFill just drops it.
 */
#include "ui/TranslateFlow.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/PathText.h"
#include "text/TextFile.h"
#include "ui/CodeList.h"
#include "ui/FillText.h"
#include "ui/Limits.h"

namespace vorlith {

namespace {

// Empty both for an unknown name and for a known page that could not be loaded.
std::optional<CodePage> LoadPage(const std::string& name) {
    const std::optional<CodePageName> found = FindCodePage(name);
    if (!found) {
        return std::nullopt;
    }
    CodePageLoad load = LoadCodePage(*found);
    return std::move(load.Page);
}

std::string CodeText(int code) {
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "Code %d (0x%02X)", code, code);
    return text.data();
}

constexpr const char* CodesAdvice =
    "Codes are numbers from 0 to 255 (185 or 0xB9), ranges of them (160-175) and characters of the code page "
    "(ą or U+0105), with commas between; none fills what the text lacks.";

}  // namespace

// Built at the first call and kept for the life of the program, so the reference stays valid.
const std::vector<std::string>& TranslateCodePages() {
    static const std::vector<std::string> names = {"cp1250",     "cp1251",     "cp1252",     "cp1253",     "cp1254",
                                                   "cp1255",     "cp1256",     "cp1257",     "cp1258",     "cp874",
                                                   "iso-8859-1", "iso-8859-2", "iso-8859-5", "iso-8859-15"};
    return names;
}

std::string CodePageLabel(const std::string& name) {
    static const std::vector<std::pair<std::string, std::string>> languages = {
        {"cp1250", "Central European"},
        {"cp1251", "Cyrillic"},
        {"cp1252", "Western European"},
        {"cp1253", "Greek"},
        {"cp1254", "Turkish"},
        {"cp1255", "Hebrew"},
        {"cp1256", "Arabic"},
        {"cp1257", "Baltic"},
        {"cp1258", "Vietnamese"},
        {"cp874", "Thai"},
        {"iso-8859-1", "Western European, Latin-1"},
        {"iso-8859-2", "Central European, Latin-2"},
        {"iso-8859-5", "Cyrillic"},
        {"iso-8859-15", "Western European with the euro, Latin-9"},
    };
    for (const auto& [page, language] : languages) {
        if (page == name) {
            std::string label = page;
            label += ": ";
            label += language;
            return label;
        }
    }
    // A page without an entry above is labelled by its bare name.
    return name;
}

std::vector<double> FillWeights() {
    std::vector<double> weights;
    // Counts in whole halves, so each weight is exact in a double and no rounding error adds up:
    // half = 3 gives 1.5. Both ends of the range are included.
    for (int half = 2 * WeightRange.Min; half <= 2 * WeightRange.Max; ++half) {
        weights.push_back(half / 2.0);
    }
    return weights;
}

std::string WeightText(const std::optional<double>& weight) {
    if (!weight) {
        return "matched";
    }
    std::array<char, 16> text{};
    // %g writes the minus sign itself but no plus, so the format adds one: 0.5 gives "+0.5", 0
    // gives "0" and -1 gives "-1".
    std::snprintf(text.data(), text.size(), *weight > 0 ? "+%g" : "%g", *weight);
    return text.data();
}

TranslateFlow::TranslateFlow(TranslateView& view, DialogHost& host, MainFlow& main, SourceOpener opener)
    : view_(view), host_(host), main_(main), opener_(std::move(opener)), page_(LoadPage(DefaultCodePage)) {
    textDialog_.Filter = "Text file (*.txt)|*.TXT";
    textDialog_.Title = "Select a text in UTF-8";
    fontDialog_.Filter = "TrueType font (*.ttf,*.otf)|*.TTF;*.OTF";
    fontDialog_.Title = "Select a TrueType font to fill from";
    tableDialog_.Filter = "Code table (*.tbl)|*.TBL";
    tableDialog_.DefaultExt = "tbl";
    gameTextDialog_.Filter = "Text for the game (*.bin)|*.BIN";
    gameTextDialog_.DefaultExt = "bin";
    gameTextDialog_.Title = "Save the text for the game as";
}

bool TranslateFlow::HasFont() const { return main_.Engine().State.InFileName != NotSelected; }

const FontModel& TranslateFlow::Font() const { return main_.Engine().Font; }

const LevelRamp& TranslateFlow::Ramp() const { return main_.Engine().Ramp; }

void TranslateFlow::FontChanged() {
    // A fill was made for the font that was loaded; another one does not take it.
    if (candidate_) {
        // Before Refresh, which would otherwise draw the preview of the dropped fill once more.
        CancelFill();
    }
    Refresh();
}

void TranslateFlow::ChooseInputClick() { main_.OpenBClick(); }

// The selected glyph is clicked again because its size, its character and whether it is empty
// depend on the font and the page that may just have changed.
void TranslateFlow::Refresh() {
    view_.ShowFontLoaded(HasFont());
    view_.RedrawGrid();
    if (selected_) {
        GlyphClicked(*selected_);
    }
    Recheck();
}

void TranslateFlow::CodePageChosen(const std::string& name) {
    // A page that cannot be loaded leaves the present one in use.
    if (std::optional<CodePage> page = LoadPage(name)) {
        page_ = std::move(page);
        onTable_ = false;
    }
    PageChanged();
}

void TranslateFlow::PageChanged() {
    // Must come first: MakeRequest takes the lacking codes from coverage_, which Refresh has just
    // worked out for the new page.
    Refresh();
    if (!candidate_) {
        return;
    }
    // A waiting fill drew the characters of the page before, and its codes were those that
    // page lacked: it is made again for this one, with the size and the row the user set, or
    // dropped where it cannot be.
    const std::optional<int> size = request_.Size;
    const std::optional<int> baseline = request_.Baseline;
    // Dropped before the new attempt, so that a candidate present afterwards can only be one made
    // for the new page. source_ is kept, since MakeCandidate draws from it.
    candidate_.reset();
    if (MakeRequest()) {
        request_.Size = size;
        request_.Baseline = baseline;
        MakeCandidate();
    }
    if (!candidate_) {
        CancelFill();
    }
}

void TranslateFlow::TextChanged(const std::string& utf8) {
    text_.clear();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    // A text typed or pasted is always valid UTF-8; only a file can be otherwise.
    ReadUtf8Text(std::span<const std::uint8_t>(bytes, utf8.size()), [this](std::span<const char32_t> chars) {
        text_.insert(text_.end(), chars.begin(), chars.end());
        // Returning false ends the reading once the preview's limit is passed, so a huge paste is
        // not decoded to its end.
        return text_.size() <= PreviewText::MaxItems;
    });
    Recheck();
}

// Reads the file into a string first and touches the view and the current text only on success, so
// a refused file leaves both as they were. The order of the checks matters: the second reading in
// the code page must be tried before the error for bad UTF-8 is shown.
void TranslateFlow::LoadTextClick() {
    const std::optional<std::string> chosen = host_.RunOpenDialog(textDialog_);
    if (!chosen) {
        return;
    }
    textDialog_.FileName = *chosen;
    std::string utf8;
    const TextRead read = ReadUtf8File(PathFromUtf8(*chosen), [&utf8](std::span<const char32_t> chars) {
        for (char32_t c : chars) {
            utf8 += Utf8Of(c);
        }
        // The limit is in bytes here, and a character takes at most 4 in UTF-8, so no text within
        // the preview's number of characters is stopped.
        return utf8.size() <= 4 * PreviewText::MaxItems;
    });
    if (read.Kind == TextReadKind::CannotRead) {
        host_.ShowErrorBox("Cannot read the text!", read.Reason);
        return;
    }
    if (read.Kind == TextReadKind::Utf16) {
        host_.ShowErrorBox("The text is no UTF-8!", Utf16Advice);
        return;
    }
    // A text in the game's own code page, as its strings are, with no UTF-8 letter before the
    // first byte that is no UTF-8: read in the code page chosen.
    const bool utf8Letters = std::any_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) != 0; });
    if (read.Kind == TextReadKind::NotUtf8 && read.Error && page_ && !utf8Letters) {
        std::string inPage;
        const TextRead again =
            ReadCodePageFile(PathFromUtf8(*chosen), *page_, [&inPage](std::span<const char32_t> chars) {
                for (char32_t c : chars) {
                    inPage += Utf8Of(c);
                }
                return inPage.size() <= 4 * PreviewText::MaxItems;
            });
        // If the second reading fails too, the error of the first one is reported below.
        if (again.Kind == TextReadKind::Done) {
            host_.ShowNoteBox("The text is no UTF-8!", "It was read in " + page_->Name() +
                                                           ", the code page chosen, as the game's own strings are "
                                                           "written.");
            view_.SetText(inPage);
            TextChanged(inPage);
            return;
        }
    }
    if (read.Kind == TextReadKind::NotUtf8 && read.Error) {
        host_.ShowErrorBox("The text is no UTF-8!", "Line " + std::to_string(read.Error->Line) + ", column " +
                                                        std::to_string(read.Error->Column) +
                                                        " holds a byte that is no part of a UTF-8 character: "
                                                        "save the text as UTF-8.");
        return;
    }
    if (read.Kind == TextReadKind::Stopped) {
        host_.ShowErrorBox("The text is too long!", "A preview takes up to " + std::to_string(PreviewText::MaxItems) +
                                                        " characters and line ends.");
        return;
    }
    view_.SetText(utf8);
    TextChanged(utf8);
}

void TranslateFlow::ZoomChanged(int zoom) {
    zoom_ = std::clamp(zoom, MinZoom, MaxZoom);
    Recheck();
}

// Serves clicks in the grid and in the missing list, and Refresh. A code out of range leaves the
// selection as it was.
void TranslateFlow::GlyphClicked(int code) {
    if (code < 0 || code >= CharCount) {
        return;
    }
    selected_ = code;
    const TSHeader& header = Font().Headers[static_cast<std::size_t>(code)];
    std::string description = CodeText(code);
    if (const std::optional<char32_t> c = page_->CharOf(code)) {
        description += "  " + NameOf(*c);
    }
    description += "  " + std::to_string(header.Width) + " x " + std::to_string(header.Height);
    if (!HasGlyph(Font(), static_cast<std::uint8_t>(code))) {
        description += "  empty";
    }
    view_.ShowSelection(code, description);
}

void TranslateFlow::MissingClicked(std::size_t line) {
    if (line < coverage_.Missing.size() && coverage_.Missing[line].Code) {
        GlyphClicked(*coverage_.Missing[line].Code);
    }
}

// With no text, the font's own codes are drawn instead. An empty image stands for a preview over
// the limits.
RgbImage TranslateFlow::DrawText(const FontModel& font) const {
    PreviewText text(*page_);
    if (text_.empty()) {
        AddFontCodes(font, text);
    } else {
        text.Add(text_);
    }
    PreviewStyle style;
    style.Colors = Ramp().LevelColors;
    style.Scale = zoom_;
    const PreviewSize size = MeasurePreview(font, text, style);
    // Both sides are tested before the product, so the multiplication only happens with sides
    // already within bounds.
    if (size.Width > MaxPreviewSide || size.Height > MaxPreviewSide || size.Width * size.Height > MaxPreviewPixels) {
        return {};
    }
    return DrawPreview(font, text, style);
}

// Redoes everything derived from the font, the page, the text and the zoom. With no font loaded,
// the results are cleared so that nothing of an earlier one stays on view.
void TranslateFlow::Recheck() {
    if (!HasFont()) {
        coverage_ = {};
        preview_ = {};
        view_.ShowMissing({}, "");
        view_.RedrawPreview();
        return;
    }
    CharCounts counts;
    counts.Add(text_);
    coverage_ = CheckCoverage(Font(), *page_, counts);
    std::vector<std::string> lines;
    lines.reserve(coverage_.Missing.size());
    for (const MissingChar& missing : coverage_.Missing) {
        lines.push_back(FormatMissing(missing, page_->Name()));
    }
    // After the list, so that a line's number is still its entry's.
    for (const std::string& note : WritingNotes(coverage_.Decomposed, coverage_.Marks, *page_)) {
        lines.push_back(note);
    }
    view_.ShowMissing(lines, text_.empty() ? std::string() : FormatSummary(coverage_, page_->Name()));
    preview_ = DrawText(Font());
    // A waiting fill is drawn with the same text and zoom, so that the two pictures can be
    // compared.
    if (candidate_) {
        fillPreview_ = DrawText(*candidate_);
    }
    view_.RedrawPreview();
}

void TranslateFlow::FillClick() {
    if (!HasFont() || !opener_) {
        return;
    }
    const std::optional<std::string> chosen = host_.RunOpenDialog(fontDialog_);
    if (!chosen) {
        return;
    }
    fontDialog_.FileName = *chosen;
    std::string reason;
    // Opened into a local first, so a file that is refused does not replace the source of a
    // waiting fill.
    std::unique_ptr<GlyphSource> source = opener_(*chosen, reason);
    if (!source) {
        host_.ShowErrorBox("Not a TrueType font!", reason);
        return;
    }
    source_ = std::move(source);
    if (!MakeRequest()) {
        source_.reset();
        return;
    }
    MakeCandidate();
}

// Builds the request from the user's choices, or from coverage_ when no codes were typed, so the
// coverage must be up to date. On a bad code list it shows the error and returns false with
// request_ unchanged. It sets neither size nor baseline: a caller that wants to keep them saves
// them before and puts them back after.
bool TranslateFlow::MakeRequest() {
    FillRequest request;
    request.Compose = choices_.Compose;
    request.Accents = choices_.Accents;
    request.Weight = choices_.Weight;
    codeNotes_.clear();
    if (!choices_.Codes.empty()) {
        const std::optional<std::vector<CodeListItem>> items = ParseCodeList(choices_.Codes);
        if (!items) {
            host_.ShowErrorBox("Not a list of codes!", CodesAdvice);
            return false;
        }
        ResolvedCodes resolved = ResolveCodeList(*items, *page_);
        if (!resolved.Message.empty()) {
            host_.ShowErrorBox(resolved.Message, resolved.Detail);
            return false;
        }
        request.Codes = std::move(resolved.Codes);
        request.Replace = choices_.Replace;
        codeNotes_ = std::move(resolved.Notes);
    } else {
        // The codes the text lacks; with nothing lacking, every empty code. A glyph that looks
        // like another letter is lacking too, so these codes are redrawn whatever they hold.
        for (const MissingChar& missing : coverage_.Missing) {
            // A character that the page has no code for cannot be filled and is passed over.
            if (missing.Code) {
                request.Codes.push_back(*missing.Code);
            }
        }
        // If the text lacks only code 185, Codes is {185} and Replace is true whatever the user
        // chose; with no codes collected, the user's choice decides.
        request.Replace = !request.Codes.empty() || choices_.Replace;
    }
    request_ = std::move(request);
    return true;
}

// Does nothing while no fill is waiting: the choice is already stored, and the next fill picks it
// up.
void TranslateFlow::Redo() {
    if (!candidate_) {
        return;
    }
    // The size and the row the user set stay; only what was chosen now changes.
    const std::optional<int> size = request_.Size;
    const std::optional<int> baseline = request_.Baseline;
    if (!MakeRequest()) {
        return;
    }
    request_.Size = size;
    request_.Baseline = baseline;
    MakeCandidate();
}

// This and the four setters after it store the choice before calling Redo, which reads it back
// through MakeRequest. An unchanged value is ignored, since a redo draws the glyphs again and may
// show an error box.
void TranslateFlow::FillAccentsChosen(AccentRoom accents) {
    if (choices_.Accents != accents) {
        choices_.Accents = accents;
        Redo();
    }
}

void TranslateFlow::FillComposeChosen(bool compose) {
    if (choices_.Compose != compose) {
        choices_.Compose = compose;
        Redo();
    }
}

void TranslateFlow::FillWeightChosen(std::optional<double> weight) {
    if (choices_.Weight != weight) {
        choices_.Weight = weight;
        Redo();
    }
}

void TranslateFlow::FillCodesChanged(const std::string& codes) {
    if (choices_.Codes != codes) {
        choices_.Codes = codes;
        Redo();
    }
}

void TranslateFlow::FillReplaceChosen(bool replace) {
    if (choices_.Replace != replace) {
        choices_.Replace = replace;
        Redo();
    }
}

void TranslateFlow::MakeCandidate() {
    // Each attempt starts from a fresh copy of the loaded font, not from the last candidate, so
    // glyphs of an earlier size or weight do not pile up.
    FontModel candidate = Font();
    const FillResult result = FillGlyphs(candidate, *page_, *source_, request_);
    if (result.Kind != FillKind::Done) {
        host_.ShowErrorBox(FillRefusal(result.Kind), result.Detail);
        // While an earlier candidate is still on show, the source stays open, because the next
        // change of size or weight draws from it again.
        if (!candidate_) {
            source_.reset();
        }
        return;
    }
    // The size and row actually used are written back. If the fill settled on size 14, a later
    // FillSizeChanged(14) is no change and a redo with another weight keeps 14.
    request_.Size = result.Size;
    request_.Baseline = result.Baseline;
    FillWording wording;
    wording.Source = "the TrueType font";
    wording.ChosenWeight = request_.Weight ? WeightText(request_.Weight) + " px chosen" : std::string();
    wording.Replace = "Replace";
    std::string listing;
    for (const FillLine& line : FillListing(result, *page_, wording)) {
        // Each line but the first is preceded by a line break.
        listing += (listing.empty() ? "" : "\n") + (line.Message.empty() ? line.Text : line.Message + ' ' + line.Text);
    }
    for (const std::string& note : codeNotes_) {
        listing += "\nCodes: " + note + '.';
    }
    candidate_ = std::move(candidate);
    fillPreview_ = DrawText(*candidate_);
    view_.ShowFill(true, result.Size, result.Baseline, listing);
    view_.RedrawPreview();
}

void TranslateFlow::FillSizeChanged(int size) {
    if (!candidate_ || request_.Size == size) {
        return;
    }
    request_.Size = size;
    MakeCandidate();
}

void TranslateFlow::FillBaselineChanged(int baseline) {
    if (!candidate_ || request_.Baseline == baseline) {
        return;
    }
    request_.Baseline = baseline;
    MakeCandidate();
}

// Puts the candidate in place of the main font as a single edit.
void TranslateFlow::AcceptFill() {
    if (!candidate_) {
        return;
    }
    FontModel& font = main_.Engine().Font;
    // The difference has to be taken while the main font still holds its old glyphs and the
    // candidate is intact; the next line ends both.
    EditStep step = DiffFonts(font, *candidate_);
    font = std::move(*candidate_);
    // An optional that was moved from still holds a value, so without the reset Refresh would go
    // on drawing it as a waiting fill.
    candidate_.reset();
    source_.reset();
    view_.ShowFill(false, 0, 0, {});
    main_.RecordEdit(std::move(step));
    Refresh();
}

// The main font needs no restoring, as the fill was only ever in the copy. choices_ is kept for
// the next fill.
void TranslateFlow::CancelFill() {
    candidate_.reset();
    source_.reset();
    fillPreview_ = {};
    view_.ShowFill(false, 0, 0, {});
    view_.RedrawPreview();
}

}  // namespace vorlith
