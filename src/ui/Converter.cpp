#include "ui/Converter.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "font/AafFile.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "platform/ReadOnly.h"
#include "sheet/SheetReader.h"
#include "sheet/SheetWriter.h"

namespace vorlith {

namespace {

Outcome Refused(OutcomeKind kind, std::string detail) {
    Outcome outcome;
    outcome.Kind = kind;
    outcome.Detail = std::move(detail);
    return outcome;
}

// The pixel area of an open file, read into the glyphs where they lie: their places are gathered
// as they are asked for and filled together, so that a font costs a read or a few rather than
// one a glyph, and its pixels are held once.
class FilePixels : public AafPixelSource {
public:
    explicit FilePixels(FileReader& file) : file_(file) { places_.reserve(CharCount); }

    bool Read(std::span<std::uint8_t> target) override {
        if (!target.empty()) places_.push_back(target);
        return true;
    }

    bool Skip(std::uint64_t count) override { return Finish() && file_.Skip(count); }

    bool Finish() override {
        const bool read = file_.ReadPieces(places_);
        places_.clear();
        return read;
    }

    std::string Failure() const override {
        return file_.Reason().empty() ? "The file ended before the pixels that its descriptors announce."
                                      : file_.Reason();
    }

private:
    FileReader& file_;
    std::vector<std::span<std::uint8_t>> places_;
};

// A glyph that no cell holds, told from the descriptors before any pixel is read.
Outcome CheckHeadFitsSheet(const AafHead& head) {
    for (int code = 0; code < CharCount; ++code) {
        const AafHead::Descriptor& d = head.Descriptors[static_cast<std::size_t>(code)];
        Outcome fits = CheckGlyphSizeFits(code, d.Width, d.Height);
        if (!fits.Ok()) return fits;
    }
    return {};
}

AafLevels LevelsFor(FontNeed need) {
    switch (need) {
        case FontNeed::Metrics:
            return AafLevels::None;
        case FontNeed::Shapes:
            return AafLevels::SharedSizes;
        default:
            return AafLevels::All;
    }
}

// The signature and descriptors first, then only the pixel bytes that they announce and the mode
// needs, each read once, into its glyph: what the read costs is bounded by what the font holds,
// not by the file's length. A file that cannot be opened is no font; one that fails while it is
// read is damaged. `readOnly`: whether the file was read-only already.
Outcome ReadFontFile(const std::filesystem::path& path, FontNeed need, FontModel& font, bool& readOnly) {
    FileReader file(path);
    if (!file.Opened()) return Refused(OutcomeKind::NotAFont, file.Reason());
    readOnly = file.WasReadOnly();
    // The length the file reports bounds what its descriptors may announce; some files (in
    // /proc, say) report none, and then only what was read of them counts.
    std::array<std::uint8_t, AafDescriptorsEnd> start{};
    const std::size_t got = file.ReadUpTo(std::span<std::uint8_t>(start));
    if (!file.Reason().empty()) return Refused(OutcomeKind::Damaged, file.Reason());
    AafHead head;
    Outcome outcome = ReadAafHead(std::span(start).first(got), std::max<std::uint64_t>(file.FileSize(), got), head);
    if (!outcome.Ok()) return outcome;
    if (need == FontNeed::ForSheet) {
        outcome = CheckHeadFitsSheet(head);
        if (!outcome.Ok()) return outcome;
    }
    FilePixels pixels(file);
    return ReadAafGlyphs(head, pixels, LevelsFor(need), font);
}

std::string OutOfMemoryDetail(const std::string& path) {
    return "The system did not give the converter the memory that " + path + " needs.";
}

}  // namespace

std::string Converter::DetailOf(const Outcome& outcome) const {
    std::string advice = notices_.AdviceFor(outcome.Advice);
    if (advice.empty()) return outcome.Detail;
    if (outcome.Detail.empty()) return advice;
    return outcome.Detail + " " + advice;
}

Converter::Converter(Notices& notices) : notices_(notices) {}

void Converter::StartUp() {
    State = ConversionState{};
    // The same for every converter of a run: worked out once (a batch makes one a file).
    static const LevelRamp startUpRamp = [] {
        LevelRamp ramp;
        ramp.LowColor = 0x000000;
        ramp.HighColor = 0x00FF00;
        MakeLevelColors(ramp);
        return ramp;
    }();
    Ramp = startUpRamp;
}

void Converter::ShowFontInfo() { notices_.ShowFontInfo(FontInfoTexts(Font)); }

bool Converter::LoadFont() {
    MetricsLost = false;
    const auto path = PathFromUtf8(State.InFileName);
    Outcome outcome;
    std::string message;
    bool readOnly = false;
    try {
        outcome = ReadFontFile(path, FontRead, Font, readOnly);
        message = MessageFor(outcome);
    } catch (const std::bad_alloc&) {
        outcome = Refused(OutcomeKind::Damaged, OutOfMemoryDetail(State.InFileName));
        message = OutOfMemoryMessage;
    }
    if (outcome.Ok()) {
        if (!readOnly) SetReadOnly(path);
        ShowFontInfo();
        return true;
    }
    notices_.ShowError(message, DetailOf(outcome));
    State.InFileName = NotSelected;
    return false;
}

bool Converter::LoadSheet() {
    MetricsLost = false;
    Outcome outcome;
    std::string message;
    try {
        // No sheet is longer than MaxSheetFileBytes in any form, so a longer file is not read.
        const ReadResult file = ReadFileAtMost(PathFromUtf8(State.InFileName), MaxSheetFileBytes);
        if (file.TooLarge) {
            outcome = Refused(OutcomeKind::InvalidSheet, SheetTooLargeDetail(file.FileSize));
        } else if (!file.Ok) {
            outcome = Refused(OutcomeKind::InvalidSheet, file.Reason);
        } else {
            outcome = ReadSheet(file.Bytes, Font, Ramp, ReadOptions);
        }
        message = MessageFor(outcome);
    } catch (const std::bad_alloc&) {
        outcome = Refused(OutcomeKind::InvalidSheet, OutOfMemoryDetail(State.InFileName));
        message = OutOfMemoryMessage;
    }
    if (outcome.Ok()) {
        MetricsLost = outcome.MetricsLost;
        ShowFontInfo();
        if (!outcome.Note.empty()) {
            notices_.ShowNote(outcome.Note);
        }
        return true;
    }
    notices_.ShowError(message, DetailOf(outcome));
    State.InFileName = NotSelected;
    MakeLevelColors(Ramp);
    return false;
}

bool Converter::WriteOutput(BytePieces pieces, WriteOptions options) {
    options.KeepBackup = KeepBackup;
    const WriteResult written = WritePiecesSafely(PathFromUtf8(State.OutFileName), pieces, options);
    if (written.ReadOnly) {
        notices_.ShowError(CannotWriteMessage, State.OutFileName + ": the file is read-only");
    } else if (!written.Ok) {
        notices_.ShowError(CannotWriteMessage, written.Reason);
    }
    return written.Ok;
}

bool Converter::SaveFont() {
    try {
        // Written from the glyphs where they lie, without a file image of them all, and left
        // read-only, as the game's fonts are kept; a font left so is written over again.
        WriteOptions options;
        options.LeaveReadOnly = true;
        return WriteOutput(AafPieces(Font).Pieces(), options);
    } catch (const std::bad_alloc&) {
        notices_.ShowError(OutOfMemoryMessage, OutOfMemoryDetail(State.OutFileName));
        return false;
    }
}

bool Converter::SaveSheet() {
    // The sheet is made before the output is looked at; where a glyph does not fit, the check
    // words why.
    std::optional<SheetFileBytes> sheet;
    try {
        sheet = EncodeSheet(Font, Ramp);
    } catch (const std::bad_alloc&) {
        notices_.ShowError(OutOfMemoryMessage, OutOfMemoryDetail(State.OutFileName));
        return false;
    }
    if (!sheet) {
        const Outcome fits = CheckFitsSheet(Font);
        notices_.ShowError(MessageFor(fits), fits.Detail);
        return false;
    }
    try {
        // A sheet that the user made read-only is kept; only fonts are left read-only by the
        // converter itself, and written over again.
        WriteOptions options;
        options.RefuseReadOnly = true;
        const std::span<const std::uint8_t> whole[] = {*sheet};
        if (!WriteOutput(whole, options)) {
            return false;
        }
    } catch (const std::bad_alloc&) {
        notices_.ShowError(OutOfMemoryMessage, OutOfMemoryDetail(State.OutFileName));
        return false;
    }
    if (const std::string losses = SheetLosses(Font); !losses.empty()) {
        notices_.ShowNote(losses);
    }
    return true;
}

bool Converter::LoadInput() { return State.FontToSheet ? LoadFont() : LoadSheet(); }

bool Converter::SaveOutput() { return State.FontToSheet ? SaveSheet() : SaveFont(); }

}  // namespace vorlith
