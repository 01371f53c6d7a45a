#include "ui/TranslateFlow.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/PathText.h"
#include "text/TextFile.h"

namespace vorlith {

namespace {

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

std::string FillMessage(FillKind kind) {
    switch (kind) {
        case FillKind::NotPrintable:
            return "Code is no character of the code page!";
        case FillKind::TooLarge:
            return "New glyph larger than 30 x 30!";
        default:
            return "Cannot fit new glyphs to this font!";
    }
}

}  // namespace

const std::vector<std::string>& TranslateCodePages() {
    static const std::vector<std::string> names = {"cp1250",     "cp1251",     "cp1252",     "cp1253",     "cp1254",
                                                   "cp1255",     "cp1256",     "cp1257",     "cp1258",     "cp874",
                                                   "iso-8859-1", "iso-8859-2", "iso-8859-5", "iso-8859-15"};
    return names;
}

TranslateFlow::TranslateFlow(TranslateView& view, DialogHost& host, MainFlow& main, SourceOpener opener)
    : view_(view), host_(host), main_(main), opener_(std::move(opener)), page_(LoadPage(DefaultCodePage)) {
    textDialog_.Filter = "Text file (*.txt)|*.TXT";
    textDialog_.Title = "Select a text in UTF-8";
    fontDialog_.Filter = "TrueType font (*.ttf,*.otf)|*.TTF;*.OTF";
    fontDialog_.Title = "Select a TrueType font to fill from";
}

bool TranslateFlow::HasFont() const { return main_.Engine().State.InFileName != NotSelected; }

const FontModel& TranslateFlow::Font() const { return main_.Engine().Font; }

const LevelRamp& TranslateFlow::Ramp() const { return main_.Engine().Ramp; }

void TranslateFlow::FontChanged() {
    // A fill was made for the font that was loaded; another one does not take it.
    if (candidate_) {
        CancelFill();
    }
    Refresh();
}

void TranslateFlow::ChooseInputClick() { main_.OpenBClick(); }

void TranslateFlow::Refresh() {
    view_.ShowFontLoaded(HasFont());
    view_.RedrawGrid();
    if (selected_) {
        GlyphClicked(*selected_);
    }
    Recheck();
}

void TranslateFlow::CodePageChosen(const std::string& name) {
    if (std::optional<CodePage> page = LoadPage(name)) {
        page_ = std::move(page);
    }
    Refresh();
}

void TranslateFlow::TextChanged(const std::string& utf8) {
    text_.clear();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    // A text typed or pasted is always valid UTF-8; only a file can be otherwise.
    ReadUtf8Text(std::span<const std::uint8_t>(bytes, utf8.size()), [this](std::span<const char32_t> chars) {
        text_.insert(text_.end(), chars.begin(), chars.end());
        return text_.size() <= PreviewText::MaxItems;
    });
    Recheck();
}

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
    if (size.Width > MaxPreviewSide || size.Height > MaxPreviewSide || size.Width * size.Height > MaxPreviewPixels) {
        return {};
    }
    return DrawPreview(font, text, style);
}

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
    std::unique_ptr<GlyphSource> source = opener_(*chosen, reason);
    if (!source) {
        host_.ShowErrorBox("Not a TrueType font!", reason);
        return;
    }
    source_ = std::move(source);
    // The codes the text lacks; with nothing lacking, every empty code. A glyph that looks
    // like another letter is lacking too, so the named codes are redrawn whatever they hold.
    request_ = FillRequest{};
    for (const MissingChar& missing : coverage_.Missing) {
        if (missing.Code) {
            request_.Codes.push_back(*missing.Code);
        }
    }
    request_.Replace = !request_.Codes.empty();
    MakeCandidate();
}

void TranslateFlow::MakeCandidate() {
    FontModel candidate = Font();
    const FillResult result = FillGlyphs(candidate, *page_, *source_, request_);
    if (result.Kind != FillKind::Done) {
        host_.ShowErrorBox(FillMessage(result.Kind), result.Detail);
        if (!candidate_) {
            source_.reset();
        }
        return;
    }
    request_.Size = result.Size;
    request_.Baseline = result.Baseline;
    std::string listing =
        "Filled " + std::to_string(result.Filled.size()) + (result.Filled.size() == 1 ? " code" : " codes");
    for (const FilledGlyph& glyph : result.Filled) {
        listing += "\n" + CodeText(glyph.Code) + "  " + NameOf(glyph.Char) + "  " + std::to_string(glyph.Width) +
                   " wide, " + glyph.How;
        const auto cut = [&listing](int rows, const char* where) {
            if (rows > 0) {
                listing +=
                    ", " + std::to_string(rows) + (rows == 1 ? " row" : " rows") + " of ink cut " + where + " the line";
            }
        };
        cut(glyph.CutAbove, "above");
        cut(glyph.CutBelow, "below");
    }
    for (const FailedGlyph& failed : result.Failed) {
        const std::optional<char32_t> c = page_->CharOf(failed.Code);
        listing += "\n" + CodeText(failed.Code) + "  " + (c ? NameOf(*c) : std::string()) +
                   "  left as it was: " + failed.Reason;
    }
    if (!result.NotInSource.empty()) {
        listing += "\nThe TrueType font lacks " + std::to_string(result.NotInSource.size()) +
                   (result.NotInSource.size() == 1 ? " character" : " characters");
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

void TranslateFlow::AcceptFill() {
    if (!candidate_) {
        return;
    }
    FontModel& font = main_.Engine().Font;
    EditStep step = DiffFonts(font, *candidate_);
    font = std::move(*candidate_);
    candidate_.reset();
    source_.reset();
    view_.ShowFill(false, 0, 0, {});
    main_.RecordEdit(std::move(step));
    Refresh();
}

void TranslateFlow::CancelFill() {
    candidate_.reset();
    source_.reset();
    fillPreview_ = {};
    view_.ShowFill(false, 0, 0, {});
    view_.RedrawPreview();
}

}  // namespace vorlith
