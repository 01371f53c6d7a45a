#include "cli/FileConversion.h"

#include <filesystem>
#include <vector>

#include "platform/PathText.h"
#include "ui/Converter.h"

namespace vorlith {

namespace {

void ApplyMetrics(const CliOptions& options, FontModel& font) {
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
    return options.SpaceWidth || options.HorzGap || options.VertGap;
}

// Start-up state plus the colour options, the input chosen and loaded. False when refused.
bool LoadInput(Converter& converter, Notices& notices, const CliOptions& options,
               const std::string& input) {
    const InputType type = InputTypeOf(input);
    if (type == InputType::Unknown) {
        notices.ShowError(WrongTypeMessage, {});
        return false;
    }
    converter.StartUp();
    converter.Ramp.LowColor = options.LowColor;
    converter.Ramp.HighColor = options.HighColor;
    MakeLevelColors(converter.Ramp);
    converter.State.FontToSheet = type == InputType::Font;
    converter.State.InFileName = input;
    converter.LoadInput();
    return converter.State.InFileName != NotSelected;
}

}  // namespace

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
    Converter converter(notices);
    if (!LoadInput(converter, notices, options, input)) {
        return false;
    }
    ApplyMetrics(options, converter.Font);
    converter.State.OutFileName = output;
    return converter.SaveOutput();
}

bool LoadForInfo(const CliOptions& options, const std::string& input, TerminalNotices& notices) {
    notices.SetFiles(input, {});
    Converter converter(notices);
    if (!LoadInput(converter, notices, options, input)) {
        return false;
    }
    if (HasMetricOptions(options)) {
        ApplyMetrics(options, converter.Font);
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
