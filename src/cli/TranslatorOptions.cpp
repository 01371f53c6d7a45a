#include "cli/TranslatorOptions.h"

#include <algorithm>
#include <array>
#include <set>

#include "cli/CliOptions.h"
#include "text/CodePage.h"

namespace vorlith {

namespace {

struct NumberOption {
    const char* Name;
    int Low;
    int High;
    std::optional<int> TranslatorOptions::*Field;
};

constexpr NumberOption NumberOptions[] = {
    {"--scale", 1, 16, &TranslatorOptions::Scale},
    {"--size", 2, 255, &TranslatorOptions::Size},
    {"--baseline", 0, 29, &TranslatorOptions::Baseline},
};

struct TextOption {
    const char* Name;
    std::optional<std::string> TranslatorOptions::*Field;
};

constexpr TextOption TextOptions[] = {
    {"--preview", &TranslatorOptions::PreviewOut}, {"--fill-from", &TranslatorOptions::FillFrom},
    {"--encoding", &TranslatorOptions::Encoding},  {"--text", &TranslatorOptions::Text},
    {"--text-file", &TranslatorOptions::TextFile}, {"--align", &TranslatorOptions::Align},
};

ParsedCommandLine Refuse(std::string message) { return {std::nullopt, std::move(message)}; }

std::string BadNumber(const NumberOption& option, const std::string& value) {
    return std::string("option '") + option.Name + "' wants a number from " + std::to_string(option.Low) + " to " +
           std::to_string(option.High) + ", not '" + value + "'";
}

std::optional<int> ParseCode(const std::string& text) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || digits.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * (hex ? 16 : 10) + digit;
    }
    return value <= 255 ? std::optional<int>(value) : std::nullopt;
}

// What each option belongs to, so that one given without its mode is named.
struct Belonging {
    bool Given;
    const char* Option;
    const char* Mode;
    bool InMode;
};

}  // namespace

bool HasFillFrom() {
#ifdef VORLITH_FILL_FROM
    return true;
#else
    return false;
#endif
}

std::optional<std::vector<int>> ParseCodeList(const std::string& text) {
    std::set<int> codes;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const std::size_t dash = item.find('-');
        const std::optional<int> first = ParseCode(item.substr(0, dash));
        const std::optional<int> last = dash == std::string::npos ? first : ParseCode(item.substr(dash + 1));
        if (!first || !last || *last < *first) {
            return std::nullopt;
        }
        for (int code = *first; code <= *last; ++code) {
            codes.insert(code);
        }
        start = comma + 1;
    }
    return std::vector<int>(codes.begin(), codes.end());
}

bool IsTranslatorFlag(const std::string& name) { return name == "--coverage" || name == "--replace"; }

bool IsTranslatorOption(const std::string& name) {
    return name == "--codes" ||
           std::any_of(std::begin(NumberOptions), std::end(NumberOptions),
                       [&](const NumberOption& o) { return name == o.Name; }) ||
           std::any_of(std::begin(TextOptions), std::end(TextOptions),
                       [&](const TextOption& o) { return name == o.Name; });
}

void SetTranslatorFlag(const std::string& name, TranslatorOptions& options) {
    (name == "--coverage" ? options.Coverage : options.Replace) = true;
    options.Given = true;
}

std::string SetTranslatorOption(const std::string& name, const std::string& value, TranslatorOptions& options) {
    options.Given = true;
    if (name == "--codes") {
        const std::optional<std::vector<int>> codes = ParseCodeList(value);
        if (!codes) {
            return "option '--codes' wants codes 0 to 255 such as 185,0xB9,160-175, not '" + value + "'";
        }
        options.Codes = *codes;
        options.CodesGiven = true;
        return {};
    }
    for (const NumberOption& option : NumberOptions) {
        if (name == option.Name) {
            const std::optional<std::uint16_t> number = ParseMetric(value, option.Low, option.High);
            if (!number) {
                return BadNumber(option, value);
            }
            options.*option.Field = *number;
            return {};
        }
    }
    if (name == "--fill-from" && !HasFillFrom()) {
        return "--fill-from is not in this build: it was built without FreeType";
    }
    if (name == "--encoding" && !FindCodePage(value)) {
        return "option '--encoding' wants one of " + KnownCodePages() + ", not '" + value + "'";
    }
    if (name == "--align" && value != "top" && value != "bottom") {
        return "option '--align' wants 'top' or 'bottom', not '" + value + "'";
    }
    if (value.empty() && name != "--text") {
        return "option '" + name + "' needs a value";
    }
    for (const TextOption& option : TextOptions) {
        if (name == option.Name) {
            options.*option.Field = value;
        }
    }
    return {};
}

ParsedCommandLine ChooseTranslatorMode(CliOptions options, const std::vector<std::string>& files, bool batch,
                                       bool info) {
    const TranslatorOptions& t = options.Translator;
    const int modes = (t.Coverage ? 1 : 0) + (t.PreviewOut ? 1 : 0) + (t.FillFrom ? 1 : 0);
    if (modes > 1) {
        return Refuse("--coverage, --preview and --fill-from do not go together");
    }
    if (batch || info) {
        return Refuse(std::string(batch ? "-d" : "--info") + " does not go with --coverage, --preview or --fill-from");
    }
    const auto belongings = std::to_array<Belonging>({
        {t.Text.has_value(), "--text", "--preview", bool(t.PreviewOut)},
        {t.TextFile.has_value(), "--text-file", "--preview", bool(t.PreviewOut)},
        {t.Scale.has_value(), "--scale", "--preview", bool(t.PreviewOut)},
        {t.Align.has_value(), "--align", "--preview", bool(t.PreviewOut)},
        {t.Size.has_value(), "--size", "--fill-from", bool(t.FillFrom)},
        {t.Baseline.has_value(), "--baseline", "--fill-from", bool(t.FillFrom)},
        {t.CodesGiven, "--codes", "--fill-from", bool(t.FillFrom)},
        {t.Replace, "--replace", "--fill-from", bool(t.FillFrom)},
    });
    for (const Belonging& b : belongings) {
        if (b.Given && !b.InMode) {
            return Refuse(std::string(b.Option) + " goes only with " + b.Mode);
        }
    }
    if (modes == 0) {
        return Refuse("--encoding goes only with --coverage, --preview or --fill-from");
    }
    if (t.Text && t.TextFile) {
        return Refuse("--text and --text-file do not go together");
    }
    if (t.Coverage) {
        if (files.size() < 2) {
            return Refuse("--coverage needs a FONT and at least one TEXT file");
        }
        options.Mode = CliMode::Coverage;
        options.Inputs = files;
    } else if (t.PreviewOut) {
        if (files.size() != 1) {
            return Refuse("--preview takes exactly one FONT");
        }
        options.Mode = CliMode::Preview;
        options.Inputs = files;
        options.Output = *t.PreviewOut;
    } else {
        if (files.size() != 2) {
            return Refuse(files.size() < 2 ? "--fill-from needs INPUT and OUTPUT"
                                           : "--fill-from takes one INPUT and one OUTPUT");
        }
        options.Mode = CliMode::FillFrom;
        options.Inputs = {files[0]};
        options.Output = files[1];
    }
    return {options, {}};
}

}  // namespace vorlith
