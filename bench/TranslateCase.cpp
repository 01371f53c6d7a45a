#include "TranslateCase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "font/AafFile.h"
#include "platform/FileIo.h"
#include "platform/ReadOnly.h"
#include "text/TextFile.h"
#include "ui/MainFlow.h"
#include "ui/TranslateFlow.h"

namespace vorlith {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The empty calls keep window painting out of the redraw time; what remains is the work of the
// flow itself.
class NoView : public MainView, public TranslateView {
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
};

// Each dialog gives back nothing at once, so no run waits for a user; errors still show on stderr.
class NoHost : public DialogHost {
public:
    std::optional<std::string> RunOpenDialog(const FileDialogSetup&) override { return std::nullopt; }
    std::optional<std::string> RunSaveDialog(const FileDialogSetup&) override { return std::nullopt; }
    std::optional<TColor> RunColorDialog(TColor) override { return std::nullopt; }
    void ShowErrorBox(const std::string& message, const std::string&) override {
        std::fprintf(stderr, "translate case: %s\n", message.c_str());
    }
    void ShowNoteBox(const std::string&, const std::string&) override {}
};

// The middle of the sorted copy, so a few slow runs do not move the result: of 25 times it is the
// thirteenth. At least one time is needed.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

FontModel TextFont() {
    FontModel font;
    font.MaxHeight = 12;
    font.HorzGap = 1;
    font.VertGap = 2;
    font.SpaceWidth = 4;
    // Fills the codes 33 to 255; those below '!' keep what a new FontModel gives them.
    for (int code = '!'; code < CharCount; ++code) {
        TSHeader& header = font.Headers[static_cast<std::size_t>(code)];
        // The glyph gets its size first, as the loops below write to all its 12 rows of 8.
        header.Resize(8, 12);
        for (int r = 0; r < 12; ++r) {
            for (int k = 0; k < 8; ++k) {
                // Levels run from 0 to 9 in diagonal stripes, shifted by one from code to code:
                // '!' is 33, so its first row is 3, 4, 5, 6, 7, 8, 9, 0.
                header.Glyph[r][k] = static_cast<Level>((code + r + k) % 10);
            }
        }
    }
    return font;
}

std::string PolishText() {
    const std::string sentence = "Pchnąć w tę łódź jeża lub ośm skrzyń fig. Zażółć gęślą jaźń! ";
    std::string text;
    std::size_t chars = 0;
    std::size_t line = 0;
    while (chars < 2000) {
        for (std::size_t i = 0; i < sentence.size() && chars < 2000; ++i) {
            text += sentence[i];
            // Counts characters, not bytes: a UTF-8 byte of the form 10xxxxxx continues a
            // character already counted, so the two bytes of "ą" add one.
            if ((static_cast<unsigned char>(sentence[i]) & 0xC0) != 0x80) {
                ++chars;
                ++line;
            }
            // Breaks only after a space, and keeps that space. The sentence has 61 characters, the
            // last of them a space, so the break falls at its end and a full line takes 62 with
            // the line break.
            if (sentence[i] == ' ' && line > 60 && chars < 2000) {
                text += '\n';
                ++chars;
                line = 0;
            }
        }
    }
    return text;
}

void TranslateCase(int runs) {
    const fs::path font =
        fs::temp_directory_path() / ("vorlith-bench-translate-" + std::to_string(::getpid()) + ".aaf");
    const std::vector<std::uint8_t> bytes = WriteAaf(TextFont());
    if (!WriteFileSafely(font, bytes).Ok) {
        std::printf("translate case: cannot write %s\n", font.string().c_str());
        return;
    }
    NoView view;
    NoHost host;
    MainFlow main(view, host);
    TranslateFlow translate(view, host, main, {});
    // Set before OpenFile, so that the handler is in place when the font loads.
    main.FontChanged = [&translate] { translate.FontChanged(); };
    main.FormCreate();
    main.OpenFile(font.string());
    translate.CodePageChosen("cp1250");

    const std::string text = PolishText();
    const std::string edited = text + "x";
    // The baseline's layout uses the page just chosen and is made once, so its time below is that
    // of drawing alone.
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

    std::vector<double> redraw;
    std::vector<double> draw;
    std::size_t pixels = 0;
    for (int i = 0; i < runs; ++i) {
        // One key typed: the text differs from the last one.
        Clock::time_point start = Clock::now();
        // The two texts take turns, so each call after the first brings a changed text: the "x"
        // comes on odd runs and goes on even ones.
        translate.TextChanged(i % 2 == 0 ? text : edited);
        redraw.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        start = Clock::now();
        const RgbImage image = DrawPreview(translate.Font(), laidOut, style);
        draw.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Pixels holds three bytes for each pixel.
        pixels = image.Pixels.size() / 3;
    }
    const double redrawMs = Median(redraw);
    const double drawMs = Median(draw);
    std::printf("Translate window, a text of %zu characters typed into (zoom %d, %zu pixels)\n", chars.size(),
                translate.Zoom(), pixels);
    std::printf("(baseline: drawing the same picture alone; a frame at 60 Hz lasts 16.7 ms)\n");
    // A frame is 1000 / 60 ms, about 16.7, so a redraw of 8.35 ms prints as 0.50 of a frame.
    std::printf("  redraw %8.3f ms   drawing alone %8.3f ms   ratio %5.2f   of a frame %5.2f\n", redrawMs, drawMs,
                redrawMs / drawMs, redrawMs / 16.7);
    std::printf("  %s\n\n", translate.Coverage().Missing.empty() ? "every character covered" : "characters missing");
    // The mark goes before the file does; a removal that still fails is ignored, as the figures
    // are already printed.
    ClearReadOnly(font);
    std::error_code ignored;
    fs::remove(font, ignored);
}

}  // namespace vorlith
