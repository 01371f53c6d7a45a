/*
 * Keeps a second font open as a source of glyphs and copies chosen glyphs, or the ones lacking,
 * into the main window's font. Clicks change a set of selected codes, and a copy turns that set
 * into codes of the target font, by character through both code pages or by plain number. Copy
 * then fills the main font in place, shows a listing and hands the difference to the main flow as
 * an edit. The selection and the current code belong to the open source, so they are cleared
 * whenever it is replaced or closed.
 */
#include "ui/SourceFontFlow.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "platform/PathText.h"
#include "text/Coverage.h"
#include "ui/FontFill.h"

namespace vorlith {

SourceFontFlow::SourceFontFlow(SourceFontView& view, DialogHost& host, MainFlow& main, FontPage fontPage)
    : view_(view), host_(host), main_(main), fontPage_(std::move(fontPage)), notices_(host) {
    dialog_.Filter = "Font or glyph sheet (*.aaf,*.bmp)|*.AAF;*.BMP";
    dialog_.Title = "Select a font or glyph sheet to copy glyphs from";
}

// With no page of its own chosen, the callback is asked at each use, so the source follows a
// change of the loaded font's page.
const CodePage& SourceFontFlow::SourcePage() const { return page_ ? *page_ : fontPage_(); }

void SourceFontFlow::OpenSourceClick() {
    if (dialog_.FileName.empty()) {
        // The first time, where the loaded font is.
        const std::string& input = main_.Engine().State.InFileName;
        dialog_.InitialDir =
            input == NotSelected ? main_.OpenDialog.InitialDir : Utf8FromPath(PathFromUtf8(input).parent_path());
    }
    const std::optional<std::string> chosen = host_.RunOpenDialog(dialog_);
    if (!chosen) {
        return;
    }
    // Remembered even if the file is then refused; from here on the dialog has a name and the
    // starting folder is no longer set.
    dialog_.FileName = *chosen;
    // Read on its own, so that a file refused leaves the font opened before.
    Converter reader(notices_);
    if (!ReadFontSource(reader, *chosen, main_.Engine().Ramp)) {
        return;
    }
    source_ = std::move(reader.Font);
    sourceName_ = Utf8FromPath(PathFromUtf8(*chosen).filename());
    // The selected codes were picked among the former font's glyphs and mean nothing in the new
    // one.
    selected_.reset();
    current_.reset();
    view_.ShowSource(sourceName_);
    view_.ShowCopied("");
    view_.RedrawSourceGrid();
    ShowSelection();
}

// The code page, the copy mode and the dialog's last file name outlive the source and apply to the
// next one opened; only the placement goes back to its default.
void SourceFontFlow::CloseSourceClick() {
    source_.reset();
    sourceName_.clear();
    selected_.reset();
    current_.reset();
    place_ = SourcePlace::Beside;
    view_.ShowSourcePlace(place_);
    view_.ShowSource("");
    view_.ShowCopied("");
    ShowSelection();
}

// An unknown name or a page that fails to load leaves the page in use as it was, and pageName_
// with it, so the two stay in step.
void SourceFontFlow::SourcePageChosen(const std::string& name) {
    if (name.empty()) {
        page_.reset();
        pageName_.clear();
    } else if (const std::optional<CodePageName> found = FindCodePage(name)) {
        if (CodePageLoad load = LoadCodePage(*found); load.Page) {
            page_ = std::move(load.Page);
            pageName_ = name;
        }
    }
    view_.RedrawSourceGrid();
    ShowSelection();
}

void SourceFontFlow::CopyByChosen(CopyBy by) { by_ = by; }

void SourceFontFlow::PlaceChosen(SourcePlace place) {
    place_ = place;
    view_.ShowSourcePlace(place_);
}

void SourceFontFlow::SourceClicked(int code, SelectHow how) {
    if (!source_ || code < 0 || code >= CharCount) {
        return;
    }
    if (how == SelectHow::Toggle) {
        selected_.flip(static_cast<std::size_t>(code));
    } else if (how == SelectHow::Range && current_) {
        // The range works in both directions: with 70 clicked last and 65 now, low is 65 and high
        // is 70. It is added to what is already selected. low and high may refer to current_
        // itself, so current_ must not change before the loop is over.
        const auto [low, high] = std::minmax(*current_, code);
        for (int c = low; c <= high; ++c) {
            selected_.set(static_cast<std::size_t>(c));
        }
    } else {
        // Also taken by a range click with no earlier click to start from.
        selected_.reset();
        selected_.set(static_cast<std::size_t>(code));
    }
    // A toggle moves the starting point of the next range too, even when it takes the glyph out.
    current_ = code;
    view_.RedrawSourceGrid();
    ShowSelection();
}

void SourceFontFlow::ShowSelection() {
    if (!source_ || selected_.none()) {
        view_.ShowSourceSelection("", false);
        return;
    }
    std::string description;
    // One selected glyph is described in full only if it was the last one clicked. With 65 and 66
    // selected, toggling 66 out leaves 65 selected but 66 current, so the count is shown instead.
    if (selected_.count() == 1 && current_ && selected_.test(static_cast<std::size_t>(*current_))) {
        const TSHeader& header = source_->Headers[static_cast<std::size_t>(*current_)];
        std::array<char, 24> code{};
        std::snprintf(code.data(), code.size(), "Code %d (0x%02X)", *current_, *current_);
        description = code.data();
        if (const std::optional<char32_t> c = SourcePage().CharOf(*current_)) {
            description += "  " + NameOf(*c);
        }
        description += "  " + std::to_string(header.Width) + " x " + std::to_string(header.Height);
        if (!HasGlyph(*source_, static_cast<std::uint8_t>(*current_))) {
            description += "  empty";
        }
    } else {
        description = std::to_string(selected_.count()) + " glyphs selected";
    }
    view_.ShowSourceSelection(description, true);
}

// Builds the list of target codes in rising source order. By character, a source in cp1250 has ą
// at 0xB9, and a font seen in iso-8859-2 takes it at 0xB1. A glyph with no such way through is
// left out and gets a line in the notes.
void SourceFontFlow::CopySelectedClick() {
    if (!source_ || selected_.none()) {
        return;
    }
    std::vector<int> codes;
    std::string notes;
    const CodePage& fontPage = fontPage_();
    for (int code = 0; code < CharCount; ++code) {
        if (!selected_.test(static_cast<std::size_t>(code))) {
            continue;
        }
        if (by_ == CopyBy::Code) {
            codes.push_back(code);
            continue;
        }
        const std::optional<char32_t> c = SourcePage().CharOf(code);
        const std::optional<std::uint8_t> to = c ? fontPage.CodeOf(*c) : std::nullopt;
        if (!c) {
            notes += "  " + FillCodeName(SourcePage(), static_cast<std::uint8_t>(code)) + " of " + sourceName_ +
                     "  left: it is no character of " + SourcePage().Name() + '\n';
        } else if (!to) {
            notes += "  " + FillCodeName(SourcePage(), static_cast<std::uint8_t>(code)) + " of " + sourceName_ +
                     "  left: " + fontPage.Name() + " has no code for it\n";
        } else if (std::find(codes.begin(), codes.end(), *to) == codes.end()) {
            codes.push_back(*to);
        }
    }
    // Must stop here: Copy takes an empty list to mean every empty code of the font, so passing it
    // on would fill gaps nobody selected.
    if (codes.empty()) {
        view_.ShowCopied("Took 0 codes from " + sourceName_ + ":\n" + notes);
        return;
    }
    Copy(codes, by_ == CopyBy::Code, notes);
}

void SourceFontFlow::CopyMissingClick() {
    if (source_) {
        Copy({}, by_ == CopyBy::Code, "");
    }
}

// The caller must have checked source_, which is dereferenced here.
void SourceFontFlow::Copy(const std::vector<int>& codes, bool byCode, const std::string& notes) {
    FontFillRequest request;
    request.Codes = codes;
    // Glyphs chosen one by one go over what their codes hold; the missing ones fill only gaps.
    request.Replace = !codes.empty();
    request.ByCode = byCode;
    FontModel& font = main_.Engine().Font;
    // The fill changes the main font in place, so the state before it is copied first for the
    // history step.
    const FontModel before = font;
    const CodePage& fontPage = fontPage_();
    const FontFillResult result = FillFromFont(font, fontPage, *source_, SourcePage(), request);
    std::string listing = FontFillListing(result, fontPage, SourcePage(), sourceName_);
    // Without named codes the gaps that stay empty may be many, so they are counted; named ones
    // get a line each.
    if (codes.empty()) {
        if (!result.NotInSource.empty()) {
            listing += std::to_string(result.NotInSource.size()) + " empty codes have no glyph in " + sourceName_ +
                       " either.\n";
        }
    } else {
        for (const std::uint8_t code : result.NotInSource) {
            listing +=
                "  " + FillCodeName(fontPage, code) + "  left as it was: " + sourceName_ + " has no glyph for it\n";
        }
    }
    listing += notes;
    if (result.MaxHeightAfter != result.MaxHeightBefore) {
        listing += "Max. Height grows from " + std::to_string(result.MaxHeightBefore) + " to " +
                   std::to_string(result.MaxHeightAfter) + " for the taller glyphs taken.\n";
    }
    view_.ShowCopied(listing);
    main_.RecordEdit(DiffFonts(before, font));
}

}  // namespace vorlith
