#include "cli/CliOptions.h"

#include <algorithm>
#include <iterator>

namespace vorlith {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

struct MetricOption {
    const char* Name;
    int Low;
    int High;
    std::optional<std::uint16_t> CliOptions::*Field;
};

constexpr MetricOption MetricOptions[] = {
    {"--space-width", 1, 30, &CliOptions::SpaceWidth},
    {"--horz-gap", 0, 30, &CliOptions::HorzGap},
    {"--vert-gap", 0, 30, &CliOptions::VertGap},
};

ParsedCommandLine Refuse(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

std::optional<TColor> ParseWebColour(const std::string& text) {
    const std::size_t start = !text.empty() && text[0] == '#' ? 1 : 0;
    if (text.size() - start != 6) {
        return std::nullopt;
    }
    unsigned channels[3] = {};
    for (int i = 0; i < 6; ++i) {
        const int digit = HexDigitValue(text[start + i]);
        if (digit < 0) {
            return std::nullopt;
        }
        channels[i / 2] = channels[i / 2] * 16 + static_cast<unsigned>(digit);
    }
    return MakeColor(channels[0], channels[1], channels[2]);
}

std::optional<std::uint16_t> ParseMetric(const std::string& text, int low, int high) {
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CliOptions options;
    bool help = false;
    bool version = false;
    bool info = false;
    bool batch = false;
    std::vector<std::string> files;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            files.insert(files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--version") {
            version = true;
            continue;
        }
        if (arg == "--info") {
            info = true;
            continue;
        }
        if (arg == "--nearest") {
            options.Nearest = true;
            continue;
        }
        if (IsTranslatorFlag(arg)) {
            SetTranslatorFlag(arg, options.Translator);
            continue;
        }

        // The rest take a value, as the next argument or, for a long option, after '='.
        std::string name = arg;
        std::optional<std::string> value;
        if (const std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const bool known = name == "-d" || name == "--low" || name == "--high" || name == "--metrics-from" ||
                           IsTranslatorOption(name) ||
                           std::any_of(std::begin(MetricOptions), std::end(MetricOptions),
                                       [&](const MetricOption& m) { return name == m.Name; });
        if (!known) {
            return Refuse("unknown option '" + arg + "'");
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return Refuse("option '" + name + "' needs a value");
            }
            value = args[++i];
        }

        if (name == "-d") {
            if (value->empty()) {
                return Refuse("option '-d' needs a folder");
            }
            batch = true;
            options.OutputDir = *value;
        } else if (name == "--metrics-from") {
            if (value->empty()) {
                return Refuse("option '--metrics-from' needs a font file");
            }
            options.MetricsFrom = *value;
        } else if (name == "--low" || name == "--high") {
            const std::optional<TColor> colour = ParseWebColour(*value);
            if (!colour) {
                return Refuse("option '" + name + "' wants a colour RRGGBB, not '" + *value + "'");
            }
            (name == "--low" ? options.LowColor : options.HighColor) = *colour;
        } else if (IsTranslatorOption(name)) {
            if (std::string error = SetTranslatorOption(name, *value, options.Translator); !error.empty()) {
                return Refuse(error);
            }
        } else {
            for (const MetricOption& metric : MetricOptions) {
                if (name != metric.Name) {
                    continue;
                }
                const std::optional<std::uint16_t> number = ParseMetric(*value, metric.Low, metric.High);
                if (!number) {
                    return Refuse("option '" + name + "' wants a number from " + std::to_string(metric.Low) + " to " +
                                  std::to_string(metric.High) + ", not '" + *value + "'");
                }
                options.*metric.Field = number;
            }
        }
    }

    if (help) {
        options.Mode = CliMode::Help;
        return {options, {}};
    }
    if (version) {
        options.Mode = CliMode::Version;
        return {options, {}};
    }
    if (options.Translator.Given) {
        return ChooseTranslatorMode(options, files, batch, info);
    }
    if (info) {
        if (batch) {
            return Refuse("--info and -d do not go together");
        }
        if (files.size() != 1) {
            return Refuse("--info takes exactly one INPUT");
        }
        options.Mode = CliMode::Info;
        options.Inputs = files;
        return {options, {}};
    }
    if (batch) {
        if (files.empty()) {
            return Refuse("-d DIR needs at least one INPUT");
        }
        options.Mode = CliMode::Batch;
        options.Inputs = files;
        return {options, {}};
    }
    if (files.size() < 2) {
        return Refuse(files.empty() ? "missing INPUT and OUTPUT" : "missing OUTPUT");
    }
    if (files.size() > 2) {
        return Refuse("too many files; to convert several, name a folder with -d DIR");
    }
    options.Mode = CliMode::Convert;
    options.Inputs = {files[0]};
    options.Output = files[1];
    return {options, {}};
}

}  // namespace vorlith
