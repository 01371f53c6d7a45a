/*
 * Measures two costs of the glyph editor without a window: one step of a painting drag, and the
 * undo history of many strokes. A font is written to a temporary file and opened through a
 * MainFlow that passes font changes on to the text and the editor. The drag's steps are timed
 * against DrawPreview and DrawGlyphEditor called directly. A second MainFlow with an editor of its
 * own then takes 10,000 strokes, whose history size and undo time are set against copies of the
 * whole font.
 */
#include "EditCase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "TranslateCase.h"
#include "font/AafFile.h"
#include "platform/FileIo.h"
#include "platform/ReadOnly.h"
#include "text/TextFile.h"
#include "ui/GlyphEditFlow.h"
#include "ui/TranslateFlow.h"

namespace vorlith {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// One object serves as the view of all three flows. Its calls return at once, so the times hold
// the flows' own work and no painting of a window.
class NoView : public MainView, public TranslateView, public GlyphEditView {
public:
    void SetButtonEnabled(MainButton, bool) override {}
    void SetGoCaption(const std::string&) override {}
    void ShowPath(PathLabel, const std::string&, const std::string&) override {}
    void ShowPanels(const std::array<std::string, 4>&) override {}
    void RepaintStrip() override {}
    bool RunFontProperties(FontProperties&) override { return false; }
    void ShowFontLoaded(bool) override {}
    void RedrawGrid() override {}
    void ShowSelection(int, const std::string&) override {}
    void RedrawPreview() override {}
    void ShowMissing(const std::vector<std::string>&, const std::string&) override {}
    void SetText(const std::string&) override {}
    void ShowFill(bool, int, int, const std::string&) override {}
    void RedrawGlyph() override {}
    void ShowGlyphState() override {}
    void PutOnClipboard(const ClipGlyph&) override {}
    std::optional<ClipGlyph> TakeFromClipboard() override { return std::nullopt; }
};

// No dialog opens, so the case runs unattended. Error messages go to stderr, apart from the
// figures on stdout.
class NoHost : public DialogHost {
public:
    std::optional<std::string> RunOpenDialog(const FileDialogSetup&) override { return std::nullopt; }
    std::optional<std::string> RunSaveDialog(const FileDialogSetup&) override { return std::nullopt; }
    std::optional<TColor> RunColorDialog(TColor) override { return std::nullopt; }
    void ShowErrorBox(const std::string& message, const std::string&) override {
        std::fprintf(stderr, "edit case: %s\n", message.c_str());
    }
    void ShowNoteBox(const std::string&, const std::string&) override {}
};

// Sorts its own copy, so the caller's times keep their order. An even count gives the upper of the
// two middle values: of 10 times, the sixth smallest. The list must not be empty.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The picture's point in the middle of a glyph pixel.
std::pair<int, int> At(const GlyphEditFlow& edit, int x, int y) {
    // With a zoom of 16 and PointOf at (32, 48), the result is (40, 56).
    const auto [px, py] = edit.PointOf(x, y);
    return {px + edit.Zoom() / 2, py + edit.Zoom() / 2};
}

}  // namespace

void EditCase(int runs) {
    // The process id keeps two benchmarks running at once from sharing the file.
    const fs::path font = fs::temp_directory_path() / ("vorlith-bench-edit-" + std::to_string(::getpid()) + ".aaf");
    // A failed write ends this case alone, where Fail would end the whole benchmark.
    if (!WriteFileSafely(font, WriteAaf(TextFont())).Ok) {
        std::printf("edit case: cannot write %s\n", font.string().c_str());
        return;
    }
    NoView view;
    NoHost host;
    MainFlow main(view, host);
    TranslateFlow translate(view, host, main, {});
    GlyphEditFlow edit(view, main, [&translate]() -> const CodePage& { return translate.Page(); });
    // Through this one handler a font change reaches the text first and then the editor. It is set
    // before OpenFile, so that it is in place when the font loads.
    main.FontChanged = [&] {
        translate.FontChanged();
        edit.FontChanged();
    };
    main.FormCreate();
    main.OpenFile(font.string());
    // Chosen before the glyph is opened: the code 0x9C below stands for ś in this code page.
    translate.CodePageChosen("cp1250");
    const std::string text = PolishText();
    translate.TextChanged(text);
    // ś, which the text uses many times.
    edit.Open(0x9C);

    // The baseline lays out the same text once, outside the timing, and takes the window's colours
    // and zoom, so that both sides draw alike.
    PreviewText laidOut(translate.Page());
    std::vector<char32_t> chars;
    ReadUtf8Text(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                 [&chars](std::span<const char32_t> piece) {
                     chars.insert(chars.end(), piece.begin(), piece.end());
                     return true;
                 });
    laidOut.Add(chars);
    PreviewStyle style;
    style.Colors = translate.Ramp().LevelColors;
    style.Scale = translate.Zoom();

    // A drag over the glyph: each step of it redraws what follows the font.
    std::vector<double> step;
    std::vector<double> alone;
    const auto [startX, startY] = At(edit, 0, 0);
    // The press that begins the drag is not timed; only the moves after it are.
    edit.MousePress(startX, startY, EditButton::Left, false);
    for (int i = 0; i < runs; ++i) {
        // The drag goes through the glyph row by row: step 9 is at pixel (1, 1), and after 96
        // steps it starts again at (0, 0).
        const auto [x, y] = At(edit, i % 8, (i / 8) % 12);
        Clock::time_point start = Clock::now();
        edit.MouseMove(x, y);
        step.push_back(Since(start));
        start = Clock::now();
        const RgbImage preview = DrawPreview(translate.Font(), laidOut, style);
        const RgbImage picture =
            DrawGlyphEditor(edit.Header(), nullptr, translate.Ramp(), edit.Zoom(), -1, edit.Guides(), edit.Selection());
        alone.push_back(Since(start));
        // Looks at both pictures once the clock has stopped, so that an empty one is reported and
        // the check costs the baseline nothing.
        if (preview.Pixels.empty() || picture.Pixels.empty()) {
            std::printf("edit case: nothing drawn\n");
        }
    }
    const auto [endX, endY] = At(edit, 7, 11);
    edit.MouseRelease(endX, endY);
    const double stepMs = Median(step);
    const double aloneMs = Median(alone);
    std::printf("Glyph editor, a stroke on a glyph of a text of %zu characters\n", chars.size());
    std::printf(
        "(each step of the drag: the editor's picture, the text's coverage and picture; baseline: drawing\n"
        " the text's picture and the editor's alone; a frame at 60 Hz lasts 16.7 ms; the grid's cell is\n"
        " the window's own paint, not in this figure)\n");
    std::printf("  redraw %8.3f ms   drawing alone %8.3f ms   ratio %5.2f   of a frame %5.2f\n", stepMs, aloneMs,
                stepMs / aloneMs, stepMs / 16.7);

    // 10,000 single-pixel strokes, then undone one by one.
    MainFlow quiet(view, host);
    // A flow of its own keeps the drag above out of the history measured here. No FontChanged
    // handler is set on it, so the text and the first editor are not redrawn with each undo.
    quiet.FormCreate();
    quiet.OpenFile(font.string());
    GlyphEditFlow strokes(view, quiet, [&translate]() -> const CodePage& { return translate.Page(); });
    constexpr int Strokes = 10000;
    for (int i = 0; i < Strokes; ++i) {
        // The codes run from 33 to 232, so each stroke is on another glyph than the one before.
        // 200, 8 and 12 all divide 600, so stroke 600 meets the same pixel of the same glyph as
        // stroke 0.
        const int code = '!' + i % 200;
        if (strokes.Code() != code) {
            strokes.Open(code);
        }
        // A level other than the pixel's, so that every stroke changes the glyph.
        const Level under = quiet.Engine().Font.Headers[static_cast<std::size_t>(code)].Glyph[i % 12][i % 8];
        // A pixel at level 9 gets 1 and one at any other level gets 9, so the chosen level differs
        // from the one there.
        strokes.ChooseLevel(under == 9 ? 1 : 9);
        const auto [x, y] = At(strokes, i % 8, i % 12);
        strokes.MousePress(x, y, EditButton::Left, false);
        strokes.MouseRelease(x, y);
    }
    // Read before the undo loop below, while the history still stands as the strokes left it.
    const std::size_t historyBytes = quiet.History().Bytes();
    // The size of the struct is the fixed part; the levels of each glyph are added to it. In this
    // font, 223 glyphs of 96 levels add 21,408.
    std::size_t fontBytes = sizeof(FontModel);
    for (const TSHeader& header : quiet.Engine().Font.Headers) {
        fontBytes += header.Glyph.Levels().size();
    }
    // A naive history: a copy of the whole font per step.
    const double naiveBytes = static_cast<double>(fontBytes) * static_cast<double>(quiet.History().Steps());
    std::vector<double> undo;
    std::vector<double> copy;
    const FontModel& model = quiet.Engine().Font;
    // Ten undos for each run, as one is short: 25 runs time 250 of them. The cap keeps the loop
    // from undoing more often than there were strokes.
    for (int i = 0; i < std::min(runs * 10, Strokes); ++i) {
        // As Ctrl+Z gives it: the step undone, the title, "Go!" and the status bar set.
        Clock::time_point start = Clock::now();
        quiet.UndoClick();
        undo.push_back(Since(start));
        start = Clock::now();
        const FontModel snapshot = model;
        copy.push_back(Since(start));
        // Reading a field gives the copy a use, outside the timed span.
        if (snapshot.MaxHeight != model.MaxHeight) {
            std::printf("edit case: the copy differs\n");
        }
    }
    std::printf("Undo history, %d single-pixel strokes on %d glyphs of 8 x 12 (%zu steps kept)\n", Strokes, 200,
                quiet.History().Steps());
    std::printf("(baseline: a copy of the whole font per step; the bound is 16 MB)\n");
    std::printf("  history %8.2f MB   whole fonts %8.2f MB   ratio %6.4f   of 16 MB %6.4f\n",
                static_cast<double>(historyBytes) / 1048576.0, naiveBytes / 1048576.0,
                static_cast<double>(historyBytes) / naiveBytes, static_cast<double>(historyBytes) / 16777216.0);
    // The last figure is the undo's median unchanged, since a time in ms is already its share of 1
    // ms.
    std::printf("  one undo %9.5f ms   copying the font %9.5f ms   ratio %6.3f   of 1 ms %7.5f\n\n", Median(undo),
                Median(copy), Median(undo) / Median(copy), Median(undo));
    // The read-only mark is cleared before the removal, and the error code keeps a failed removal
    // from throwing.
    ClearReadOnly(font);
    std::error_code ignored;
    fs::remove(font, ignored);
}

}  // namespace vorlith
