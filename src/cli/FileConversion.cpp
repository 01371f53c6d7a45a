#include "cli/FileConversion.h"

#include <filesystem>
#include <vector>

#include "platform/PathText.h"
#include "ui/Converter.h"

namespace vorlith {

namespace {

// The metrics of the font that --metrics-from names, read as the window reads a font; false
// after the message about that font.
bool LoadMetricsFont(const CliOptions& options, const std::string& output, TerminalNotices& notices,
                     FontModel& metrics) {
    notices.SetFiles(*options.MetricsFrom, output);
    Converter source(notices);
    source.StartUp();
    source.State.FontToSheet = true;
    source.State.InFileName = *options.MetricsFrom;
    source.LoadFont();
    metrics = source.Font;
    return source.State.InFileName != NotSelected;
}

void ApplyMetrics(const CliOptions& options, const FontModel* metricsFont, FontModel& font) {
    if (metricsFont) {
        font.SpaceWidth = metricsFont->SpaceWidth;
        font.HorzGap = metricsFont->HorzGap;
        font.VertGap = metricsFont->VertGap;
    }
    if (options.SpaceWidth) {
        font.SpaceWidth = *options.SpaceWidth;
    }
    if (options.HorzGap) {
        font.HorzGap = *options.HorzGap;
    }
    if (options.VertGap) {
        font.VertGap = *options.VertGap;
    }
}

bool HasMetricOptions(const CliOptions& options) {
    return options.SpaceWidth || options.HorzGap || options.VertGap || options.MetricsFrom;
}

// The options that a sheet which lost its metrics still needs, "" when it has all.
std::string MissingMetrics(const CliOptions& options) {
    if (options.MetricsFrom) {
        return {};
    }
    std::string missing;
    for (const auto& [given, name] :
         {std::pair{options.SpaceWidth.has_value(), "--space-width"},
          std::pair{options.HorzGap.has_value(), "--horz-gap"}, std::pair{options.VertGap.has_value(), "--vert-gap"}}) {
        if (!given) {
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    }
    return missing;
}

// Prints the note of the input just loaded; a sheet that lost its metrics goes on only when the
// options give them all. False after the message otherwise.
bool ReportNote(const CliOptions& options, const Converter& converter, TerminalNotices& notices, bool converting) {
    std::optional<std::string> note = notices.TakeNote();
    if (!note) {
        return true;
    }
    if (converter.MetricsLost && converting) {
        const std::string missing = MissingMetrics(options);
        if (!missing.empty()) {
            notices.ShowError(MetricsLostMessage, "It was " + *note + " Give them with " + missing +
                                                      ", or take them from the font the sheet was made "
                                                      "from with --metrics-from FONT.aaf.");
            return false;
        }
        *note += options.MetricsFrom ? " Metrics from " + *options.MetricsFrom + "." : " Metrics from the options.";
    }
    notices.PrintNote("the sheet was " + *note);
    return true;
}

}  // namespace

bool LoadInput(Converter& converter, Notices& notices, const CliOptions& options, const std::string& input) {
    const InputType type = InputTypeOf(input);
    if (type == InputType::Unknown) {
        notices.ShowError(WrongTypeMessage, {});
        return false;
    }
    converter.StartUp();
    converter.ReadOptions.Nearest = options.Nearest;
    converter.Ramp.LowColor = options.LowColor;
    converter.Ramp.HighColor = options.HighColor;
    MakeLevelColors(converter.Ramp);
    converter.State.FontToSheet = type == InputType::Font;
    converter.State.InFileName = input;
    converter.LoadInput();
    return converter.State.InFileName != NotSelected;
}

bool ConvertFile(const CliOptions& options, const std::string& input, const std::string& output,
                 TerminalNotices& notices) {
    std::vector<std::string> inputs = options.Inputs;
    inputs.push_back(input);
    return ConvertFile(options, InputFiles(inputs), input, output, notices);
}

bool ConvertFile(const CliOptions& options, const InputFiles& inputs, const std::string& input,
                 const std::string& output, TerminalNotices& notices) {
    notices.SetFiles(input, output);
    // Not the input itself, nor another input of a batch: `-d . a.aaf a.bmp` must not turn the
    // edited a.bmp into a fresh sheet of a.aaf.
    if (InputTypeOf(input) != InputType::Unknown && inputs.Include(output)) {
        notices.ShowError(OutputIsInputMessage, {});
        return false;
    }
    FontModel metricsFont;
    if (options.MetricsFrom && !LoadMetricsFont(options, output, notices, metricsFont)) {
        return false;
    }
    notices.SetFiles(input, output);
    Converter converter(notices);
    if (!LoadInput(converter, notices, options, input) || !ReportNote(options, converter, notices, true)) {
        return false;
    }
    ApplyMetrics(options, options.MetricsFrom ? &metricsFont : nullptr, converter.Font);
    converter.State.OutFileName = output;
    return converter.SaveOutput();
}

bool LoadForInfo(const CliOptions& options, const std::string& input, TerminalNotices& notices) {
    FontModel metricsFont;
    if (options.MetricsFrom && !LoadMetricsFont(options, {}, notices, metricsFont)) {
        return false;
    }
    notices.SetFiles(input, {});
    Converter converter(notices);
    if (!LoadInput(converter, notices, options, input) || !ReportNote(options, converter, notices, false)) {
        return false;
    }
    if (HasMetricOptions(options)) {
        ApplyMetrics(options, options.MetricsFrom ? &metricsFont : nullptr, converter.Font);
        converter.ShowFontInfo();
    }
    return true;
}

std::string BatchOutputName(const std::string& dir, const std::string& input) {
    std::filesystem::path name = PathFromUtf8(input).filename();
    name.replace_extension(InputTypeOf(input) == InputType::Font ? ".bmp" : ".aaf");
    return Utf8FromPath(PathFromUtf8(dir) / name);
}

}  // namespace vorlith
