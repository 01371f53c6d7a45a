#include "ui/Converter.h"

#include "font/AafFile.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "platform/ReadOnly.h"
#include "sheet/SheetReader.h"
#include "sheet/SheetWriter.h"

namespace vorlith {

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
    const ReadResult file = ReadWholeFile(path);
    Outcome outcome;
    if (!file.Ok) {
        outcome.Kind = file.Opened ? OutcomeKind::Damaged : OutcomeKind::NotAFont;
        if (file.Opened) {
            outcome.Detail = file.Reason;
        }
    } else {
        outcome = ReadAaf(file.Bytes, Font);
    }
    if (outcome.Ok()) {
        SetReadOnly(path);
        ShowFontInfo();
        return;
    }
    notices_.ShowError(MessageFor(outcome), outcome.Detail);
    State.InFileName = NotSelected;
}

void Converter::LoadSheet() {
    MetricsLost = false;
    const ReadResult file = ReadWholeFile(PathFromUtf8(State.InFileName));
    // An unreadable file goes through the reader as an empty one, so it is refused the same way.
    const std::span<const std::uint8_t> bytes =
        file.Ok ? std::span<const std::uint8_t>(file.Bytes) : std::span<const std::uint8_t>();
    Outcome outcome = ReadSheet(bytes, Font, Ramp, Image, ReadOptions);
    if (outcome.Ok()) {
        MetricsLost = outcome.MetricsLost;
        ShowFontInfo();
        if (!outcome.Note.empty()) {
            notices_.ShowNote(outcome.Note);
        }
        return;
    }
    if (!file.Ok) {
        outcome.Detail = file.Reason;
    }
    notices_.ShowError(MessageFor(outcome), outcome.Detail);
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
    if (!WriteOutput(WriteAaf(Font))) {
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
    DrawSheet(Font, Ramp, Image);
    return WriteOutput(EncodeSheet(Image));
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
