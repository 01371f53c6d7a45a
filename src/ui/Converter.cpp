#include "ui/Converter.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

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

// Bytes read from a file: a read fills them, so they are not cleared first.
using ReadBytes = std::vector<std::uint8_t, LeftUnset<std::uint8_t>>;

// The pixel area of an open file, read into the glyphs: a large glyph straight into its place,
// small ones through a buffer of 64 KiB, so that a font costs a few reads rather than one a
// glyph. The buffer starts with what the first read of the file took past the descriptors.
class FilePixels : public AafPixelSource {
public:
    static constexpr std::size_t WholeFileAtMost = std::size_t{256} * 1024;

    FilePixels(FileReader& file, ReadBytes start, std::size_t pixelsFrom)
        : file_(file), buffer_(std::move(start)), filled_(buffer_.size()), next_(std::min(pixelsFrom, filled_)) {}

    bool Read(std::span<std::uint8_t> target) override {
        std::span<std::uint8_t> rest = target.subspan(Take(target));
        if (rest.empty()) return true;
        if (rest.size() >= Chunk) return file_.Read(rest);
        // Taken once and filled again in place, so that no piece costs a buffer of its own.
        buffer_.resize(Chunk);
        filled_ = file_.ReadUpTo(std::span<std::uint8_t>(buffer_));
        next_ = 0;
        return Take(rest) == rest.size();
    }

    bool Skip(std::uint64_t count) override {
        const std::size_t buffered = std::min<std::uint64_t>(count, filled_ - next_);
        next_ += buffered;
        return count == buffered || file_.Skip(count - buffered);
    }

    std::string Failure() const override {
        return file_.Reason().empty() ? "The file ended before the pixels that its descriptors announce."
                                      : file_.Reason();
    }

private:
    static constexpr std::size_t Chunk = std::size_t{64} * 1024;

    // Copies what the buffer holds of `target`; how much.
    std::size_t Take(std::span<std::uint8_t> target) {
        const std::size_t count = std::min(target.size(), filled_ - next_);
        std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(next_), count, target.begin());
        next_ += count;
        return count;
    }

    FileReader& file_;
    ReadBytes buffer_;
    std::size_t filled_ = 0;  // how much of buffer_ the last read filled
    std::size_t next_ = 0;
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
// read is damaged.
Outcome ReadFontFile(const std::filesystem::path& path, FontNeed need, FontModel& font) {
    FileReader file(path);
    if (!file.Opened()) return Refused(OutcomeKind::NotAFont, file.Reason());
    // A small font whose pixels are wanted is read whole by one call, its pixels then copied
    // from that read; a larger one, its descriptors first and its pixels piece by piece, so that
    // it is held once. The length the file reports only bounds the read; some files (in /proc,
    // say) report none, and are read as large ones.
    const bool readWhole = need != FontNeed::Metrics && file.FileSize() <= FilePixels::WholeFileAtMost;
    ReadBytes start(readWhole ? std::max(AafDescriptorsEnd, static_cast<std::size_t>(file.FileSize()))
                              : AafDescriptorsEnd);
    start.resize(file.ReadUpTo(std::span<std::uint8_t>(start)));
    if (!file.Reason().empty()) return Refused(OutcomeKind::Damaged, file.Reason());
    AafHead head;
    Outcome outcome = ReadAafHead(std::span(start).first(std::min(start.size(), AafDescriptorsEnd)),
                                  std::max<std::uint64_t>(file.FileSize(), start.size()), head);
    if (!outcome.Ok()) return outcome;
    if (need == FontNeed::ForSheet) {
        outcome = CheckHeadFitsSheet(head);
        if (!outcome.Ok()) return outcome;
    }
    FilePixels pixels(file, std::move(start), AafDescriptorsEnd);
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
    try {
        outcome = ReadFontFile(path, FontRead, Font);
        message = MessageFor(outcome);
    } catch (const std::bad_alloc&) {
        outcome = Refused(OutcomeKind::Damaged, OutOfMemoryDetail(State.InFileName));
        message = OutOfMemoryMessage;
    }
    if (outcome.Ok()) {
        SetReadOnly(path);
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

bool Converter::WriteOutput(BytePieces pieces) {
    const WriteResult written = WritePiecesSafely(PathFromUtf8(State.OutFileName), pieces, KeepBackup);
    if (!written.Ok) {
        notices_.ShowError(CannotWriteMessage, written.Reason);
    }
    return written.Ok;
}

bool Converter::SaveFont() {
    try {
        // Written from the glyphs where they lie, without a file image of them all.
        if (!WriteOutput(AafPieces(Font).Pieces())) {
            return false;
        }
    } catch (const std::bad_alloc&) {
        notices_.ShowError(OutOfMemoryMessage, OutOfMemoryDetail(State.OutFileName));
        return false;
    }
    SetReadOnly(PathFromUtf8(State.OutFileName));
    return true;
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
    // A sheet that the user made read-only is kept; only fonts are left read-only by the
    // converter itself, and written over again.
    if (IsReadOnly(PathFromUtf8(State.OutFileName))) {
        notices_.ShowError(CannotWriteMessage, State.OutFileName + ": the file is read-only");
        return false;
    }
    try {
        const std::span<const std::uint8_t> whole[] = {*sheet};
        if (!WriteOutput(whole)) {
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
