#include "ui/Converter.h"

#include <algorithm>
#include <new>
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

// A file that cannot be opened is no font; one that fails while it is read is damaged.
Outcome ReadFailure(const ReadResult& file) {
    return Refused(file.Opened ? OutcomeKind::Damaged : OutcomeKind::NotAFont, file.Reason);
}

// The signature and descriptors first, then only the pixel bytes that they announce: what the
// read costs is bounded by the font, not by the file's length.
Outcome ReadFontFile(const std::filesystem::path& path, FontModel& font) {
    ReadResult head = ReadWholeFile(path, AafDescriptorsEnd);
    if (!head.Ok) return ReadFailure(head);
    std::uint64_t length = 0;
    Outcome measured = MeasureAaf(head.Bytes, std::max<std::uint64_t>(head.FileSize, head.Bytes.size()), length);
    if (!measured.Ok()) return measured;
    if (length == head.Bytes.size()) return ReadAaf(head.Bytes, font);
    const ReadResult file = ReadWholeFile(path, length);
    if (!file.Ok) return ReadFailure(file);
    return ReadAaf(file.Bytes, font);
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
    Ramp.LowColor = 0x000000;
    Ramp.HighColor = 0x00FF00;
    MakeLevelColors(Ramp);
}

void Converter::ShowFontInfo() { notices_.ShowFontInfo(FontInfoTexts(Font)); }

void Converter::LoadFont() {
    MetricsLost = false;
    const auto path = PathFromUtf8(State.InFileName);
    ClearReadOnly(path);
    Outcome outcome;
    std::string message;
    try {
        outcome = ReadFontFile(path, Font);
        message = MessageFor(outcome);
    } catch (const std::bad_alloc&) {
        outcome = Refused(OutcomeKind::Damaged, OutOfMemoryDetail(State.InFileName));
        message = OutOfMemoryMessage;
    }
    if (outcome.Ok()) {
        SetReadOnly(path);
        ShowFontInfo();
        return;
    }
    notices_.ShowError(message, DetailOf(outcome));
    State.InFileName = NotSelected;
}

void Converter::LoadSheet() {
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
            outcome = ReadSheet(file.Bytes, Font, Ramp, Image, ReadOptions);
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
        return;
    }
    notices_.ShowError(message, DetailOf(outcome));
    State.InFileName = NotSelected;
    MakeLevelColors(Ramp);
}

bool Converter::WriteOutput(std::span<const std::uint8_t> bytes) {
    const WriteResult written = WriteFileSafely(PathFromUtf8(State.OutFileName), bytes);
    if (!written.Ok) {
        notices_.ShowError(CannotWriteMessage, written.Reason);
    }
    return written.Ok;
}

bool Converter::SaveFont() {
    try {
        if (!WriteOutput(WriteAaf(Font))) {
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
    const Outcome fits = CheckFitsSheet(Font);
    if (!fits.Ok()) {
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
        DrawSheet(Font, Ramp, Image);
        return WriteOutput(EncodeSheet(Image));
    } catch (const std::bad_alloc&) {
        notices_.ShowError(OutOfMemoryMessage, OutOfMemoryDetail(State.OutFileName));
        return false;
    }
}

void Converter::LoadInput() {
    if (State.FontToSheet) {
        LoadFont();
    } else {
        LoadSheet();
    }
}

bool Converter::SaveOutput() { return State.FontToSheet ? SaveSheet() : SaveFont(); }

}  // namespace vorlith
