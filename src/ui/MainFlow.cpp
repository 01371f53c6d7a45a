/*
 * Carries out the main window's events: choosing an input and an output, converting, setting
 * colours and metrics, and guarding unwritten changes. An input goes through TakeInput, which
 * loads it into the engine and resets the output and the history; ChooseOutput then enables "Go!",
 * and GoBClick writes once RefuseOutput has no objection. Edits pass through the history, whose
 * saved mark decides whether the font counts as changed. Whatever replaces the input or closes the
 * window must first ask MayDropChanges.
 */
#include "ui/MainFlow.h"

#include <algorithm>
#include <cstdint>

#include "platform/PathText.h"
#include "ui/InputFiles.h"
#include "ui/Limits.h"
#include "ui/OutputName.h"
#include "ui/ShortenPath.h"
#include "ui/SwatchGeometry.h"

namespace vorlith {

namespace {

// The properties dialog's fields show a metric limited to their range.
int Limited(int value, IntRange range) { return std::clamp(value, range.Min, range.Max); }

// The output a new input offers: beside it, its name with the other format's extension.
std::string OfferedOutput(const std::string& input, const std::string& extension) {
    // Only the last extension is replaced, and the dot is added if missing: "a.b.aaf" with "bmp"
    // gives "a.b.bmp".
    std::filesystem::path path = PathFromUtf8(input);
    path.replace_extension(PathFromUtf8(extension));
    return Utf8FromPath(path);
}

}  // namespace

// The engine is handed this flow to report to, through the private Notices overrides at the end of
// this file. view_ and host_ are declared before engine_, so they are already bound when it is
// constructed.
MainFlow::MainFlow(MainView& view, DialogHost& host) : view_(view), host_(host), engine_(*this) {}

void MainFlow::FormCreate() {
    engine_.StartUp();
    // The first input dialog opens where the program was started, not where some other
    // dialog of the program was left.
    std::error_code error;
    // The overload with an error code does not throw; on failure the dialog simply gets no
    // starting directory.
    const std::filesystem::path here = std::filesystem::current_path(error);
    OpenDialog.InitialDir = error ? std::string() : Utf8FromPath(here);
    metricsToSet_ = false;
    ShowPathOn(PathLabel::SaveLabel, NotSelected);
    ShowPathOn(PathLabel::OpenLabel, NotSelected);
}

// Only the copy is shortened; the view also gets the full name for its tooltip.
void MainFlow::ShowPathOn(PathLabel label, const std::string& fileName) {
    std::string caption = fileName;
    ShortenPath(caption);
    view_.ShowPath(label, caption, fileName);
}

// The question about changes comes before the dialog, so going back leaves everything as it was.
// Cancelling the dialog skips TakeInput, and the present input and output stay.
void MainFlow::OpenBClick() {
    if (!MayDropChanges()) {
        return;
    }
    OpenDialog.Filter = "Input file (*.aaf,*.bmp)|*.AAF;*.BMP";
    OpenDialog.Title = "Select input file (bitmap or font)";
    if (const std::optional<std::string> chosen = host_.RunOpenDialog(OpenDialog)) {
        OpenDialog.FileName = *chosen;
        TakeInput(*chosen);
    }
    // TakeInput disables SaveB, so it is enabled again here once an input stands. GoB stays
    // disabled after a new input until an output is chosen.
    if (engine_.State.InFileName != NotSelected) {
        view_.SetButtonEnabled(MainButton::SaveB, true);
    }
    view_.SetGoCaption("Go!");
}

void MainFlow::OpenFile(const std::string& fileName) {
    if (!MayDropChanges()) {
        return;
    }
    TakeInput(fileName);
    if (engine_.State.InFileName != NotSelected) {
        view_.SetButtonEnabled(MainButton::SaveB, true);
    }
    view_.SetGoCaption("Go!");
}

// Sets the direction and the input name before the engine loads, and tests the name against
// NotSelected afterwards instead of taking the load for granted. The type also decides what the
// output dialog offers, since the output is always the other format.
void MainFlow::TakeInput(const std::string& fileName) {
    ConversionState& state = engine_.State;
    switch (InputTypeOf(fileName)) {
        case InputType::Font:
            state.FontToSheet = true;
            state.InFileName = fileName;
            engine_.LoadFont();
            metricsToSet_ = false;
            SaveDialog.DefaultExt = "bmp";
            SaveDialog.Filter = "Bitmap file (*.bmp)|*.BMP";
            SaveDialog.Title = "Select output bitmap file";
            break;
        case InputType::Sheet:
            state.FontToSheet = false;
            state.InFileName = fileName;
            engine_.LoadSheet();
            // RefuseOutput blocks writing while this is set; StatBarClick clears it.
            metricsToSet_ = state.InFileName != NotSelected && engine_.MetricsLost;
            SaveDialog.DefaultExt = "aaf";
            SaveDialog.Filter = "Vorlith font file (*.aaf)|*.AAF";
            SaveDialog.Title = "Select output font file";
            break;
        case InputType::Unknown:
            ShowError(WrongTypeMessage, std::string());
            break;
    }
    if (state.InFileName != NotSelected) {
        // This is only the dialog's proposal: OutFileName is reset below and is set again only by
        // ChooseOutput.
        SaveDialog.FileName = OfferedOutput(state.InFileName, SaveDialog.DefaultExt);
    }
    ShowPathOn(PathLabel::SaveLabel, NotSelected);
    state.OutFileName = NotSelected;
    view_.SetButtonEnabled(MainButton::GoB, false);
    view_.SetButtonEnabled(MainButton::SaveB, false);
    ShowPathOn(PathLabel::OpenLabel, state.InFileName);
    // Whatever was read, the edits of the font before are gone.
    history_.Clear();
    view_.ShowChanged(false);
    // A sheet brings its own level colours.
    view_.RepaintStrip();
    // Comes last, so that listeners find the history and buttons already reset.
    NotifyFontChanged();
}

void MainFlow::SaveBClick() { ChooseOutput(); }

// Cancelling keeps the output chosen earlier. The name is not judged here but in RefuseOutput,
// when "Go!" is pressed.
bool MainFlow::ChooseOutput() {
    ConversionState& state = engine_.State;
    const std::optional<std::string> chosen = host_.RunSaveDialog(SaveDialog);
    if (!chosen) {
        return false;
    }
    SaveDialog.FileName = *chosen;
    ShowPathOn(PathLabel::SaveLabel, *chosen);
    state.OutFileName = *chosen;
    if (state.InFileName != NotSelected && state.OutFileName != NotSelected) {
        view_.SetButtonEnabled(MainButton::GoB, true);
    }
    view_.SetGoCaption("Go!");
    return true;
}

// The first rule broken is the one shown. Checking at "Go!" rather than at the choice lets the
// user set lost metrics after choosing the output.
bool MainFlow::RefuseOutput() {
    const ConversionState& state = engine_.State;
    // Compares files rather than spellings, so another name or a link for the loaded input is
    // refused too.
    if (InputFiles({state.InFileName}).Include(state.OutFileName)) {
        ShowError(OutputIsInputMessage, "Writing it would replace the " +
                                            std::string(state.FontToSheet ? "font" : "sheet") +
                                            " that is loaded: choose another output file.");
        return true;
    }
    const std::string extension = OutputExtensionFor(state.FontToSheet);
    if (!OutputNameFits(state.OutFileName, extension)) {
        ShowError(WrongOutputTypeMessage(extension), WrongOutputTypeDetail(state.FontToSheet));
        return true;
    }
    if (metricsToSet_) {
        ShowError(MetricsLostMessage,
                  "Click the status bar and set Space Width, Horizontal Gap and Vertical Gap before Go!");
        return true;
    }
    return false;
}

// The buttons are disabled while writing and enabled again whatever the outcome. Only a successful
// write changes the caption and moves the saved mark; a refusal or failure leaves the font counted
// as changed, which MayDropChanges relies on.
void MainFlow::GoBClick() {
    view_.SetButtonEnabled(MainButton::OpenB, false);
    view_.SetButtonEnabled(MainButton::SaveB, false);
    view_.SetButtonEnabled(MainButton::GoB, false);
    if (!RefuseOutput() && engine_.SaveOutput()) {
        view_.SetGoCaption("Ok!");
        history_.MarkSaved();
        view_.ShowChanged(false);
    }
    view_.SetButtonEnabled(MainButton::OpenB, true);
    view_.SetButtonEnabled(MainButton::SaveB, true);
    view_.SetButtonEnabled(MainButton::GoB, true);
}

// Colours can be picked only when a font becomes a sheet, as a sheet brings its own.
void MainFlow::FormMouseUp(MouseButton button, int x, int y) {
    if (!engine_.State.FontToSheet || !InPickArea(x, y)) {
        return;
    }
    PickColour(button);
}

void MainFlow::StripKey(MouseButton button) {
    if (engine_.State.FontToSheet) {
        PickColour(button);
    }
}

void MainFlow::PickColour(MouseButton button) {
    LevelRamp& ramp = engine_.Ramp;
    TColor* end = nullptr;
    if (button == MouseButton::Left) {
        end = &ramp.HighColor;
    } else if (button == MouseButton::Right) {
        end = &ramp.LowColor;
    } else {
        // The middle button stands for neither end of the ramp.
        return;
    }
    const std::optional<TColor> chosen = host_.RunColorDialog(ColDialog.Color);
    if (!chosen) {
        return;
    }
    // Both ends share this, so the dialog next opens on the colour chosen last, whichever end it
    // was for.
    ColDialog.Color = *chosen;
    *end = *chosen;
    // The level colours follow from the two ends, so they are made anew before the strip is
    // repainted.
    MakeLevelColors(ramp);
    view_.RepaintStrip();
}

void MainFlow::StatBarClick() {
    FontModel& font = engine_.Font;
    if (engine_.State.InFileName == NotSelected) {
        return;
    }
    // A space width of 0 is below the range and appears in the field as 1.
    FontProperties values{Limited(font.SpaceWidth, SpaceWidthRange), Limited(font.HorzGap, GapRange),
                          Limited(font.VertGap, GapRange)};
    if (!view_.RunFontProperties(values)) {
        return;
    }
    // Must be taken before the assignments below, or the step would have nothing to go back to.
    const FontMetrics before = MetricsOf(font);
    font.SpaceWidth = static_cast<std::uint16_t>(values.SpaceWidth);
    font.HorzGap = static_cast<std::uint16_t>(values.HorzGap);
    font.VertGap = static_cast<std::uint16_t>(values.VertGap);
    // "OK" counts as setting the metrics even when the values are the ones already shown.
    metricsToSet_ = false;
    EditStep step;
    step.SetMetrics(before, MetricsOf(font));
    if (history_.Record(std::move(step))) {
        view_.SetGoCaption("Go!");
        view_.ShowChanged(Changed());
    }
    engine_.ShowFontInfo();
    NotifyFontChanged();
}

bool MainFlow::FormCloseQuery() { return MayDropChanges(); }

// With no input or no unwritten changes there is nothing to ask. Every path that does not end in
// dropping or a successful write returns false, and the caller then stops.
bool MainFlow::MayDropChanges() {
    if (!Changed() || engine_.State.InFileName == NotSelected) {
        return true;
    }
    switch (host_.AskAboutChanges(UnwrittenMessage, UnwrittenDetail)) {
        case ChangesAnswer::Drop:
            return true;
        case ChangesAnswer::Back:
            return false;
        case ChangesAnswer::Write:
            break;
    }
    // Through the output dialog, which offers the name last chosen and asks before replacing,
    // and then "Go!" with all its checks.
    if (!ChooseOutput()) {
        return false;
    }
    GoBClick();
    // GoBClick returns no result, so success is read from the history: a refused or failed write
    // leaves Changed() true.
    return !Changed();
}

void MainFlow::RecordEdit(EditStep step) {
    if (history_.Record(std::move(step))) {
        ShowEdit();
    }
}

void MainFlow::FontEditing() {
    view_.SetGoCaption("Go!");
    // The history does not hold the unfinished stroke yet, so Changed() could still be false; the
    // mark is set directly. RecordEdit or EditingEnded later brings it back in line with the
    // history.
    view_.ShowChanged(true);
    NotifyFontChanged();
}

void MainFlow::UndoClick() {
    // The history changes the engine's font in place; null means no step was taken back, so there
    // is nothing to show.
    if (history_.Undo(engine_.Font) != nullptr) {
        ShowEdit();
    }
}

void MainFlow::RedoClick() {
    if (history_.Redo(engine_.Font) != nullptr) {
        ShowEdit();
    }
}

void MainFlow::EditingEnded() {
    view_.ShowChanged(Changed());
    NotifyFontChanged();
}

// Shared by recording, undo and redo. Say a sheet lost its metrics and SpaceWidth is 0: setting it
// to 5 allows writing, undoing that returns it to 0 and blocks "Go!" again, and redoing lifts the
// block. 0 can serve as the sign because the dialog's range starts at 1.
void MainFlow::ShowEdit() {
    // Metrics that a sheet lost and the user set can be undone: then they must be set again.
    metricsToSet_ = engine_.MetricsLost && engine_.Font.SpaceWidth == 0;
    view_.SetGoCaption("Go!");
    view_.ShowChanged(Changed());
    engine_.ShowFontInfo();
    NotifyFontChanged();
}

void MainFlow::NotifyFontChanged() {
    // Calling an empty std::function would throw, and a window need not have set one.
    if (FontChanged) {
        FontChanged();
    }
}

void MainFlow::ShowError(const std::string& message, const std::string& detail) { host_.ShowErrorBox(message, detail); }

std::string MainFlow::AdviceFor(Remedy remedy) const {
    return remedy == Remedy::SheetColoursOnly ? WindowSheetColoursAdvice : std::string();
}

void MainFlow::ShowFontInfo(const std::array<std::string, 4>& panels) { view_.ShowPanels(panels); }

// `note` has to continue the sentence begun by "The sheet was ". The hint is added only when
// metrics were lost, the case in which RefuseOutput would stop "Go!".
void MainFlow::ShowNote(const std::string& note) {
    const std::string hint =
        engine_.MetricsLost
            ? "Set Space Width, Horizontal Gap and Vertical Gap in the font properties (click the status bar) "
              "before Go!"
            : std::string();
    host_.ShowNoteBox("The sheet was " + note, hint);
}

}  // namespace vorlith
