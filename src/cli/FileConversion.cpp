#include "cli/FileConversion.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <system_error>
#include <vector>

#include "platform/PathText.h"
#include "ui/Converter.h"

namespace vorlith {

namespace {

constexpr int ExitConverted = 0;
constexpr int ExitRefused = 1;

// The metrics of the font that --metrics-from names, read as the window reads a font; false
// after the message about that font.
bool LoadMetricsFont(const CliOptions& options, const std::string& output, TerminalNotices& notices,
                     FontModel& metrics) {
    notices.SetFiles(*options.MetricsFrom, output);
    Converter source(notices);
    source.StartUp();
    source.FontRead = FontNeed::Metrics;
    source.State.FontToSheet = true;
    source.State.InFileName = *options.MetricsFrom;
    const bool loaded = source.LoadFont();
    metrics = source.Font;
    return loaded;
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

// Prints the note of the input just loaded; a sheet that lost its metrics goes on into a font
// or a sheet only when the options give them all. False after the message otherwise.
bool ReportNote(const CliOptions& options, const Converter& converter, TerminalNotices& notices,
                bool writesFontOrSheet) {
    std::optional<std::string> note = notices.TakeNote();
    if (!note) {
        return true;
    }
    if (converter.MetricsLost) {
        const std::string missing = MissingMetrics(options);
        if (!missing.empty() && writesFontOrSheet) {
            notices.ShowError(MetricsLostMessage, "It was " + *note + " Give them with " + missing +
                                                      ", or take them from the font the sheet was made "
                                                      "from with --metrics-from FONT.aaf.");
            return false;
        }
        if (missing.empty()) {
            *note += options.MetricsFrom ? " Metrics from " + *options.MetricsFrom + "." : " Metrics from the options.";
        }
    }
    notices.PrintNote("the sheet was " + *note);
    return true;
}

// Reads the input as the window does, from the start-up state plus the colour and reading
// options; false (after the message) when it was refused.
bool LoadInput(Converter& converter, TerminalNotices& notices, const CliOptions& options, const std::string& input,
               FontNeed need) {
    const InputType type = InputTypeOf(input);
    if (type == InputType::Unknown) {
        notices.ShowError(WrongTypeMessage, {});
        return false;
    }
    converter.StartUp();
    converter.FontRead = need;
    converter.ReadOptions.Nearest = options.Nearest;
    converter.Ramp.LowColor = options.LowColor;
    converter.Ramp.HighColor = options.HighColor;
    MakeLevelColors(converter.Ramp);
    converter.State.FontToSheet = type == InputType::Font;
    converter.State.InFileName = input;
    return converter.LoadInput();
}

std::filesystem::path NormalOutputPath(const std::string& output) {
    const std::filesystem::path path = PathFromUtf8(output);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return path.lexically_normal();
    }
    const std::filesystem::path normal = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : normal;
}

// The normal path of an output in the batch's folder, whose own normal path `normalDir` was taken
// once: that and the output's name, unless the name is a symbolic link, which only the output's
// own walk resolves. One look at the name instead of a walk of the whole path for each file.
std::filesystem::path NormalBatchOutputPath(const std::filesystem::path& normalDir, const std::string& output) {
    const std::filesystem::path path = PathFromUtf8(output);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (std::filesystem::is_symlink(status) || (error && status.type() != std::filesystem::file_type::not_found)) {
        return NormalOutputPath(output);
    }
    return normalDir / path.filename();
}

}  // namespace

std::vector<std::string> CommandInputs(const CliOptions& options) {
    std::vector<std::string> inputs = options.Inputs;
    for (const std::optional<std::string>* extra :
         {&options.MetricsFrom, &options.Translator.TextFile, &options.Translator.FillFrom}) {
        if (*extra) {
            inputs.push_back(**extra);
        }
    }
    return inputs;
}

bool RefuseOutputIsInput(const InputFiles& inputs, const std::string& input, const std::string& output,
                         TerminalNotices& notices) {
    if (!inputs.Include(output)) {
        return false;
    }
    notices.SetFiles(input, output);
    notices.ShowError(OutputIsInputMessage, {});
    return true;
}

bool KeepExistingOutput(const CliOptions& options, const std::string& input, const std::string& output,
                        TerminalNotices& notices) {
    std::error_code error;
    if (!options.NoClobber || !std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(output), error))) {
        return false;
    }
    notices.SetFiles(input, output);
    notices.ShowError(OutputKeptMessage,
                      "--no-clobber leaves every existing output alone; nothing was read or written.");
    return true;
}

bool LoadWithOptions(Converter& converter, const CliOptions& options, const std::string& input,
                     const std::string& output, TerminalNotices& notices, bool writesFontOrSheet, FontNeed need) {
    FontModel metricsFont;
    if (options.MetricsFrom && !LoadMetricsFont(options, output, notices, metricsFont)) {
        return false;
    }
    notices.SetFiles(input, output);
    if (!LoadInput(converter, notices, options, input, need) ||
        !ReportNote(options, converter, notices, writesFontOrSheet)) {
        return false;
    }
    ApplyMetrics(options, options.MetricsFrom ? &metricsFont : nullptr, converter.Font);
    converter.ShowFontInfo();
    return true;
}

bool ConvertFile(const CliOptions& options, const InputFiles& inputs, const std::string& input,
                 const std::string& output, TerminalNotices& notices) {
    // The files the messages are about are given once: by the refusals below, or by the load,
    // which names the font of --metrics-from while it reads it and then this input and output.
    // Not the input itself, nor another input of a batch: `-d . a.aaf a.bmp` must not turn the
    // edited a.bmp into a fresh sheet of a.aaf.
    if (InputTypeOf(input) != InputType::Unknown &&
        (RefuseOutputIsInput(inputs, input, output, notices) || KeepExistingOutput(options, input, output, notices))) {
        return false;
    }
    Converter converter(notices);
    converter.KeepBackup = options.Backup;
    // A font becomes a sheet: one with a glyph larger than a cell is refused before its pixels are read.
    if (!LoadWithOptions(converter, options, input, output, notices, true, FontNeed::ForSheet)) {
        return false;
    }
    converter.State.OutFileName = output;
    if (!converter.SaveOutput()) {
        return false;
    }
    // What the sheet just written does not keep of the font.
    if (const std::optional<std::string> note = notices.TakeNote()) {
        notices.PrintNote(*note);
    }
    return true;
}

int RunConvert(const CliOptions& options, TerminalNotices& notices) {
    const InputFiles inputs(CommandInputs(options));
    return ConvertFile(options, inputs, options.Inputs.front(), options.Output, notices) ? ExitConverted : ExitRefused;
}

int RunBatch(const CliOptions& options, TerminalNotices& notices) {
    const InputFiles inputs(CommandInputs(options));
    std::vector<std::string> outputs;
    outputs.reserve(options.Inputs.size());
    // Inputs that would be written to one output, by that output's path: none of them is
    // converted, since the second would replace the first.
    std::map<std::filesystem::path, std::vector<std::size_t>> byOutput;
    const std::filesystem::path normalDir = NormalOutputPath(options.OutputDir);
    for (std::size_t i = 0; i < options.Inputs.size(); ++i) {
        outputs.push_back(BatchOutputName(options.OutputDir, options.Inputs[i]));
        if (InputTypeOf(options.Inputs[i]) != InputType::Unknown) {
            byOutput[NormalBatchOutputPath(normalDir, outputs.back())].push_back(i);
        }
    }
    int status = ExitConverted;
    std::vector<bool> clashes(options.Inputs.size(), false);
    for (const auto& [path, sharing] : byOutput) {
        if (sharing.size() < 2) {
            continue;
        }
        std::string names;
        for (std::size_t k = 0; k < sharing.size(); ++k) {
            clashes[sharing[k]] = true;
            names += (k == 0 ? "" : k + 1 == sharing.size() ? " and " : ", ") + options.Inputs[sharing[k]];
        }
        notices.SetFiles(options.Inputs[sharing.front()], outputs[sharing.front()]);
        notices.ShowError(SameOutputMessage, names + (sharing.size() == 2 ? " would both" : " would all") +
                                                 " become this file, so none of them is converted; convert them "
                                                 "into different folders.");
        status = ExitRefused;
    }
    for (std::size_t i = 0; i < options.Inputs.size(); ++i) {
        // A fresh converter for each file, so nothing carries over.
        if (!clashes[i] && !ConvertFile(options, inputs, options.Inputs[i], outputs[i], notices)) {
            status = ExitRefused;
        }
    }
    return status;
}

int RunInfo(const CliOptions& options, TerminalNotices& notices, std::ostream& out) {
    Converter converter(notices);
    if (!LoadWithOptions(converter, options, options.Inputs.front(), {}, notices, false, FontNeed::Metrics) ||
        !notices.Panels()) {
        return ExitRefused;
    }
    for (const std::string& panel : *notices.Panels()) {
        out << panel << '\n';
    }
    return ExitConverted;
}

std::string BatchOutputName(const std::string& dir, const std::string& input) {
    std::filesystem::path name = PathFromUtf8(input).filename();
    name.replace_extension(InputTypeOf(input) == InputType::Font ? ".bmp" : ".aaf");
    return Utf8FromPath(PathFromUtf8(dir) / name);
}

}  // namespace vorlith
