/*
 * Turns the command line's arguments into checked options for one mode of the program, or into a
 * usage error. One table drives the work: each row says what kind of value an option takes, its
 * range and the modes that accept it. ParseCommandLine looks each option up there, lets Store
 * check and save its value, and remembers the rows it met. Once all arguments are read and the
 * mode is known, it checks combinations and the number of files, then places inputs and output.
 * The output's name is checked last, against what the mode will write.
 */
#include "cli/CliOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <set>
#include <span>

#include "text/CodePage.h"
#include "ui/ConversionState.h"
#include "ui/Limits.h"
#include "ui/OutputName.h"

namespace vorlith {

namespace {

// The modes an option goes with, as bits.
enum ModeBit : unsigned {
    InConvert = 1U << 0,
    InBatch = 1U << 1,
    InInfo = 1U << 2,
    InCoverage = 1U << 3,
    InPreview = 1U << 4,
    InFill = 1U << 5,
    InEncode = 1U << 6,
    InDecode = 1U << 7,
    InMakeTable = 1U << 8,
};
constexpr unsigned InFontModes = InConvert | InBatch | InInfo | InCoverage | InPreview | InFill;
constexpr unsigned InEveryMode = InFontModes | InEncode | InDecode | InMakeTable;
constexpr unsigned InTableModes = InEncode | InDecode | InMakeTable;
// Info and coverage are left out, which is why --no-clobber and --backup are refused there.
constexpr unsigned InWritingModes = InConvert | InBatch | InPreview | InFill | InTableModes;
constexpr unsigned InTranslatorModes = InCoverage | InPreview | InFill;

enum class OptionId {
    Help,
    Version,
    Info,
    Dir,
    Coverage,
    Preview,
    FillFrom,
    Low,
    High,
    SpaceWidth,
    HorzGap,
    VertGap,
    Nearest,
    MetricsFrom,
    NoClobber,
    Backup,
    Encoding,
    FromEncoding,
    Text,
    TextFile,
    Scale,
    Align,
    Size,
    Baseline,
    Codes,
    Replace,
    Compose,
    Accents,
    Weight,
    Verbose,
    Encode,
    Decode,
    MakeTable,
    OutputFile,
    Font,
    Marks,
    Visual,
};

enum class ValueKind {
    None,      // a flag
    Colour,    // RRGGBB
    Number,    // Low to High
    Decimal,   // Low to High, with a fraction
    Name,      // a file or folder: not empty
    Text,      // anything, empty too
    Choice,    // one of Choices
    Encoding,  // a code page that the program knows
    CodeList,  // codes 0 to 255
};

struct OptionRow {
    OptionId Id;
    const char* Name;
    const char* Alias;  // a short spelling, or nullptr
    ValueKind Kind;
    int Low;
    int High;
    unsigned Modes;    // the modes it goes with
    CliMode Selects;   // for a mode's own option: that mode
    bool SelectsMode;  // whether it is one
};

// For an option without a short spelling that selects no mode. A Number or Decimal option has to
// pass its range; the other kinds leave it out. The Convert given for Selects is a filler that
// nothing reads while SelectsMode is false.
constexpr OptionRow Row(OptionId id, const char* name, ValueKind kind, unsigned modes, IntRange range = {}) {
    return {id, name, nullptr, kind, range.Min, range.Max, modes, CliMode::Convert, false};
}

// An option built here decides the mode. Its modes must include the bit of that same mode, or
// ParseCommandLine would refuse the option in the very mode it selects.
constexpr OptionRow ModeRow(OptionId id, const char* name, ValueKind kind, unsigned modes, CliMode mode) {
    return {id, name, nullptr, kind, 0, 0, modes, mode, true};
}

// Every option of the command line. Help and version go with anything and outrank the rest.
constexpr std::array Options = {
    OptionRow{OptionId::Help, "--help", "-h", ValueKind::None, 0, 0, InEveryMode, CliMode::Convert, false},
    Row(OptionId::Version, "--version", ValueKind::None, InEveryMode),
    ModeRow(OptionId::Info, "--info", ValueKind::None, InInfo, CliMode::Info),
    ModeRow(OptionId::Dir, "-d", ValueKind::Name, InBatch, CliMode::Batch),
    ModeRow(OptionId::Coverage, "--coverage", ValueKind::None, InCoverage, CliMode::Coverage),
    ModeRow(OptionId::Preview, "--preview", ValueKind::Name, InPreview, CliMode::Preview),
    ModeRow(OptionId::FillFrom, "--fill-from", ValueKind::Name, InFill, CliMode::FillFrom),
    Row(OptionId::Low, "--low", ValueKind::Colour, InFontModes),
    Row(OptionId::High, "--high", ValueKind::Colour, InFontModes),
    Row(OptionId::SpaceWidth, "--space-width", ValueKind::Number, InFontModes, SpaceWidthRange),
    Row(OptionId::HorzGap, "--horz-gap", ValueKind::Number, InFontModes, GapRange),
    Row(OptionId::VertGap, "--vert-gap", ValueKind::Number, InFontModes, GapRange),
    Row(OptionId::Nearest, "--nearest", ValueKind::None, InFontModes),
    Row(OptionId::MetricsFrom, "--metrics-from", ValueKind::Name, InFontModes),
    OptionRow{OptionId::NoClobber, "--no-clobber", "-n", ValueKind::None, 0, 0, InWritingModes, CliMode::Convert,
              false},
    Row(OptionId::Backup, "--backup", ValueKind::None, InWritingModes),
    Row(OptionId::Encoding, "--encoding", ValueKind::Encoding, InTranslatorModes | InEncode | InDecode),
    Row(OptionId::FromEncoding, "--from-encoding", ValueKind::Encoding, InFill),
    Row(OptionId::Text, "--text", ValueKind::Text, InPreview),
    Row(OptionId::TextFile, "--text-file", ValueKind::Name, InPreview),
    Row(OptionId::Scale, "--scale", ValueKind::Number, InPreview, {1, 16}),
    Row(OptionId::Align, "--align", ValueKind::Choice, InPreview),
    Row(OptionId::Size, "--size", ValueKind::Number, InFill, FillSizeRange),
    Row(OptionId::Baseline, "--baseline", ValueKind::Number, InFill, BaselineRange),
    Row(OptionId::Codes, "--codes", ValueKind::CodeList, InFill),
    Row(OptionId::Replace, "--replace", ValueKind::None, InFill),
    Row(OptionId::Compose, "--compose", ValueKind::Choice, InFill),
    Row(OptionId::Accents, "--accents", ValueKind::Choice, InFill),
    Row(OptionId::Weight, "--weight", ValueKind::Decimal, InFill, WeightRange),
    Row(OptionId::Verbose, "--verbose", ValueKind::None, InFill),
    ModeRow(OptionId::Encode, "--encode", ValueKind::Name, InEncode, CliMode::Encode),
    ModeRow(OptionId::Decode, "--decode", ValueKind::Name, InDecode, CliMode::Decode),
    ModeRow(OptionId::MakeTable, "--make-table", ValueKind::Encoding, InMakeTable, CliMode::MakeTable),
    Row(OptionId::OutputFile, "-o", ValueKind::Name, InTableModes),
    Row(OptionId::Font, "--font", ValueKind::Name, InMakeTable),
    Row(OptionId::Marks, "--marks", ValueKind::Choice, InCoverage),
    Row(OptionId::Visual, "--visual", ValueKind::None, InEncode),
};

// The words a choice takes, as its message lists them.
struct Choices {
    OptionId Id;
    std::array<const char*, 3> Words;
    const char* Listed;
};
// Each option of the Choice kind needs an entry, since Store uses the one it finds without a check
// for none. Unused places in Words are nullptr, and Listed is the wording for the error message.
constexpr std::array ChoiceWords = {
    Choices{OptionId::Align, {"bottom", "top", nullptr}, "'top' or 'bottom'"},
    Choices{OptionId::Compose, {"yes", "no", nullptr}, "'yes' or 'no'"},
    Choices{OptionId::Accents, {"fit", "rise", "cut"}, "'fit', 'rise' or 'cut'"},
    Choices{OptionId::Marks, {"apart", "on", nullptr}, "'apart' or 'on'"},
};

struct ModeName {
    unsigned Bit;
    const char* Name;
};

// The order here is the order in which ListModes names the modes. Each mode bit has its entry; a
// bit without one would be missing from the messages.
constexpr std::array ModeNames = {
    ModeName{InConvert, "a conversion"}, ModeName{InBatch, "-d"},          ModeName{InInfo, "--info"},
    ModeName{InCoverage, "--coverage"},  ModeName{InPreview, "--preview"}, ModeName{InFill, "--fill-from"},
    ModeName{InEncode, "--encode"},      ModeName{InDecode, "--decode"},   ModeName{InMakeTable, "--make-table"},
};

// Convert, Help and Version share the default. The last two do not get this far, because
// ParseCommandLine returns for them before it asks for a bit.
unsigned BitOf(CliMode mode) {
    switch (mode) {
        case CliMode::Batch:
            return InBatch;
        case CliMode::Info:
            return InInfo;
        case CliMode::Coverage:
            return InCoverage;
        case CliMode::Preview:
            return InPreview;
        case CliMode::FillFrom:
            return InFill;
        case CliMode::Encode:
            return InEncode;
        case CliMode::Decode:
            return InDecode;
        case CliMode::MakeTable:
            return InMakeTable;
        default:
            return InConvert;
    }
}

// "--coverage, --preview or --fill-from".
std::string ListModes(unsigned modes) {
    std::vector<const char*> names;
    for (const ModeName& mode : ModeNames) {
        if ((modes & mode.Bit) != 0) {
            names.push_back(mode.Name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with " or " and those between with a comma. One name stands
        // alone, which ParseCommandLine uses to begin a message with the current mode's option.
        text += i == 0 ? "" : i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text;
}

// Matches the whole spelling, with no shortened forms. The result points into the constant table,
// so it stays valid and two lookups of one option give the same pointer, which the test for a
// second -d relies on.
const OptionRow* FindOption(std::string_view name) {
    const auto* found = std::find_if(Options.begin(), Options.end(), [&](const OptionRow& row) {
        return name == row.Name || (row.Alias != nullptr && name == row.Alias);
    });
    return found == Options.end() ? nullptr : &*found;
}

// Takes upper and lower case. A lone '-' fails too, as from_chars wants a digit after it, so -1
// stands for every character that is no hex digit.
int HexDigitValue(char c) {
    int value = 0;
    const auto [end, error] = std::from_chars(&c, &c + 1, value, 16);
    return error == std::errc{} && end == &c + 1 ? value : -1;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Checks `value` by the option's kind and stores it; the usage error, or "".
std::string Store(const OptionRow& row, const std::string& value, CliOptions& options) {
    TranslatorOptions& t = options.Translator;
    const std::string name = row.Name;
    // Values are handled in two stages. This switch checks by kind; colours, numbers, decimals and
    // code lists are converted, stored and returned from here. The other kinds break out with
    // their text checked and are stored by the second switch, by option.
    switch (row.Kind) {
        case ValueKind::None:
        case ValueKind::Text:
            break;
        case ValueKind::Name:
            if (value.empty()) {
                return "option " + Quoted(name) + " needs a value";
            }
            break;
        // A colour option other than --low goes to HighColor, so a third one would need a branch
        // of its own.
        case ValueKind::Colour: {
            const std::optional<TColor> colour = ParseWebColour(value);
            if (!colour) {
                return "option " + Quoted(name) + " wants a colour RRGGBB, not " + Quoted(value);
            }
            (row.Id == OptionId::Low ? options.LowColor : options.HighColor) = *colour;
            return {};
        }
        case ValueKind::Number: {
            const std::optional<int> number = ParseNumber(value, row.Low, row.High);
            if (!number) {
                return "option " + Quoted(name) + " wants a number from " + std::to_string(row.Low) + " to " +
                       std::to_string(row.High) + ", not " + Quoted(value);
            }
            // The casts lose nothing as long as the row's range stays within 0 to 65535. Baseline
            // takes the default, so a new Number option without a case here would overwrite it.
            switch (row.Id) {
                case OptionId::SpaceWidth:
                    options.SpaceWidth = static_cast<std::uint16_t>(*number);
                    break;
                case OptionId::HorzGap:
                    options.HorzGap = static_cast<std::uint16_t>(*number);
                    break;
                case OptionId::VertGap:
                    options.VertGap = static_cast<std::uint16_t>(*number);
                    break;
                case OptionId::Scale:
                    t.Scale = *number;
                    break;
                case OptionId::Size:
                    t.Size = *number;
                    break;
                default:
                    t.Baseline = *number;
                    break;
            }
            return {};
        }
        case ValueKind::Choice: {
            const Choices& choices =
                *std::find_if(ChoiceWords.begin(), ChoiceWords.end(), [&](const Choices& c) { return c.Id == row.Id; });
            // The nullptr test comes first because comparing a string with a null pointer is
            // undefined.
            if (std::none_of(choices.Words.begin(), choices.Words.end(),
                             [&](const char* word) { return word != nullptr && value == word; })) {
                return "option " + Quoted(name) + " wants " + choices.Listed + ", not " + Quoted(value);
            }
            break;
        }
        case ValueKind::Decimal: {
            const std::optional<double> number = ParseDecimal(value, row.Low, row.High);
            if (!number) {
                return "option " + Quoted(name) + " wants a number from " + std::to_string(row.Low) + " to " +
                       std::to_string(row.High) + " (pixels, such as 0.5), not " + Quoted(value);
            }
            t.Weight = *number;
            return {};
        }
        case ValueKind::Encoding: {
            // A code page by its name, or a table file of the translator's own.
            std::error_code error;
            // A known name wins over a file of the same name, as the disk is looked at only when
            // FindCodePage finds nothing. The form with an error code returns false for a path
            // that cannot be examined, where the other would throw.
            if (!FindCodePage(value) && !std::filesystem::is_regular_file(value, error)) {
                return "option " + Quoted(name) + " wants one of " + KnownCodePages() + " or a table file, not " +
                       Quoted(value);
            }
            break;
        }
        case ValueKind::CodeList: {
            std::optional<std::vector<CodeListItem>> codes = ParseCodeList(value);
            if (!codes) {
                return "option " + Quoted(name) +
                       " wants codes 0 to 255 or characters such as 185,0xB9,160-175,ő,U+0151, not " + Quoted(value);
            }
            t.Codes = std::move(*codes);
            t.CodesGiven = true;
            return {};
        }
    }
    // Flags and checked text end up here. A later use of the same option replaces the earlier
    // value, except for -d, which ParseCommandLine stops before a second Store.
    switch (row.Id) {
        case OptionId::Dir:
            options.OutputDir = value;
            break;
        case OptionId::Coverage:
            t.Coverage = true;
            break;
        case OptionId::Preview:
            t.PreviewOut = value;
            break;
        case OptionId::FillFrom:
            t.FillFrom = value;
            break;
        case OptionId::Nearest:
            options.Nearest = true;
            break;
        case OptionId::NoClobber:
            options.NoClobber = true;
            break;
        case OptionId::Backup:
            options.Backup = true;
            break;
        case OptionId::MetricsFrom:
            options.MetricsFrom = value;
            break;
        case OptionId::Encoding:
            t.Encoding = value;
            break;
        case OptionId::FromEncoding:
            t.FromEncoding = value;
            break;
        case OptionId::Text:
            t.Text = value;
            break;
        case OptionId::TextFile:
            t.TextFile = value;
            break;
        case OptionId::Align:
            t.Align = value;
            break;
        case OptionId::Replace:
            t.Replace = true;
            break;
        case OptionId::Compose:
            t.Compose = value == "yes";
            break;
        case OptionId::Accents:
            t.Accents = value;
            break;
        case OptionId::Verbose:
            t.Verbose = true;
            break;
        case OptionId::Encode:
            t.Encode = value;
            break;
        case OptionId::Decode:
            t.Decode = value;
            break;
        case OptionId::MakeTable:
            t.MakeTable = value;
            break;
        case OptionId::OutputFile:
            t.OutputFile = value;
            break;
        case OptionId::Font:
            t.Font = value;
            break;
        case OptionId::Marks:
            t.MarksApart = value == "apart";
            break;
        case OptionId::Visual:
            t.Visual = true;
            break;
        // Help, version and info store nothing: their rows in the list of given options are all
        // that ParseCommandLine needs.
        default:
            break;
    }
    return {};
}

ParsedCommandLine Refuse(std::string message, std::string detail = {}) {
    return {std::nullopt, std::move(message), std::move(detail)};
}

// The number of files the mode takes, or the usage error.
std::string CheckFiles(CliMode mode, std::size_t count) {
    // An empty text means the count is right. Encode and decode want no files at all, since their
    // input is the value of the option itself. The default is a conversion, with a message of its
    // own for none, one and too many.
    switch (mode) {
        case CliMode::Info:
            return count == 1 ? "" : "--info takes exactly one INPUT";
        case CliMode::Batch:
            return count >= 1 ? "" : "-d DIR needs at least one INPUT";
        case CliMode::Coverage:
            return count >= 2 ? "" : "--coverage needs a FONT and at least one TEXT file";
        case CliMode::Preview:
            return count == 1 ? "" : "--preview takes exactly one FONT";
        case CliMode::FillFrom:
            if (count < 2) return "--fill-from needs INPUT and OUTPUT";
            return count == 2 ? "" : "--fill-from takes one INPUT and one OUTPUT";
        case CliMode::Encode:
        case CliMode::Decode:
            return count == 0 ? "" : "--encode and --decode take their text as their value and write it to -o OUT";
        case CliMode::MakeTable:
            return count >= 1 ? "" : "--make-table needs at least one TEXT file";
        default:
            if (count == 0) return "missing INPUT and OUTPUT";
            if (count == 1) return "missing OUTPUT";
            return count == 2 ? "" : "too many files; to convert several, name a folder with -d DIR";
    }
}

// An output named for what it will hold, or the refusal: "PATH: MESSAGE" and its detail.
ParsedCommandLine CheckOutputName(const CliOptions& options) {
    const std::string& output = options.Output;
    switch (options.Mode) {
        case CliMode::Convert: {
            // front() needs an input, which CheckFiles has made certain for this mode. The input's
            // type sets the direction: a font has to become a sheet, and a sheet a font.
            const InputType type = InputTypeOf(options.Inputs.front());
            if (type == InputType::Unknown) {
                break;  // the input itself is refused as of no known type
            }
            const bool fontToSheet = type == InputType::Font;
            if (!OutputNameFits(output, OutputExtensionFor(fontToSheet))) {
                return Refuse(output + ": " + WrongOutputTypeMessage(OutputExtensionFor(fontToSheet)),
                              WrongOutputTypeDetail(fontToSheet));
            }
            break;
        }
        case CliMode::Preview:
            if (!OutputNameFits(output, "png")) {
                return Refuse(output + ": " + WrongOutputTypeMessage("png"),
                              "A preview is a PNG picture, named *.png.");
            }
            break;
        case CliMode::FillFrom:
            if (!OutputNameFits(output, "aaf") && !OutputNameFits(output, "bmp")) {
                return Refuse(output + ": " + WrongOutputTypeMessage("aaf or .bmp"),
                              "The output's name says what it becomes: a Vorlith font (*.aaf) or a glyph sheet "
                              "(*.bmp).");
            }
            break;
        // Info, batch and coverage name no output file, and the table modes may write to any name.
        default:
            break;
    }
    return {options, {}, {}};
}

}  // namespace

// Takes RRGGBB in either case, with or without one leading '#'. "#F0E0D0" gives the channels 240,
// 224 and 208; the three-digit short form is refused.
std::optional<TColor> ParseWebColour(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return HexDigitValue(c) >= 0; })) {
        return std::nullopt;
    }
    std::array<unsigned, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // The digits have been checked above, so these conversions cannot fail and their results
        // need no look.
        std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, channels[i], 16);
    }
    return MakeColor(channels[0], channels[1], channels[2]);
}

// Whole numbers in digits alone: a sign, a blank or a point is refused, and so is empty text.
// "007" gives 7. A number too large for int makes from_chars report an error, so it is refused and
// does not wrap around.
std::optional<int> ParseNumber(std::string_view text, int low, int high) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Lets through digits and points after an optional minus, which keeps out exponents and words such
// as "inf" and "nan" that from_chars would accept. "1.2.3" passes the character test, but the
// conversion stops at the second point, so end falls short and it is refused. The point is the
// decimal mark whatever the locale.
std::optional<double> ParseDecimal(std::string_view text, int low, int high) {
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() == digits || !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                                              [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// args holds the arguments without the program's name, which would be counted as a file. The steps
// depend on their order: all arguments are read, then help and version answered, then the mode
// settled, and after that come the checks that need it and the placing of the files. The first
// error ends the work.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CliOptions options;
    std::vector<std::string> files;
    std::vector<const OptionRow*> given;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // All after "--" is a file, which lets names begin with a dash. An option that waits for
        // its value takes "--" as that value, as it reads the next argument itself.
        if (arg == "--") {
            files.insert(files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            files.push_back(arg);
            continue;
        }
        // A long option may take its value after '='.
        std::string name = arg;
        std::optional<std::string> value;
        // The split is at the first '=', so "--text=a=b" gives the value "a=b". Short options are
        // not split: "-d=out" is looked up whole and is unknown.
        if (const std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const OptionRow* row = FindOption(name);
        if (row == nullptr) {
            return Refuse("unknown option " + Quoted(arg));
        }
        if (row->Kind == ValueKind::None && value) {
            return Refuse("option " + Quoted(name) + " takes no value");
        }
        if (row->Kind != ValueKind::None && !value) {
            if (i + 1 >= args.size()) {
                return Refuse("option " + Quoted(name) + " needs a value");
            }
            // Takes the next argument whatever it looks like, so "--weight -0.5" reaches
            // ParseDecimal. Moving i on keeps the loop from reading the value again as an option
            // or file.
            value = args[++i];
        }
        // A second folder would silently take the place of the first.
        if (row->Id == OptionId::Dir && std::find(given.begin(), given.end(), row) != given.end()) {
            return Refuse("option '-d' given twice: name one folder for the outputs");
        }
        if (std::string error = Store(*row, value.value_or(""), options); !error.empty()) {
            return Refuse(std::move(error));
        }
        given.push_back(row);
    }

    const auto has = [&](OptionId id) {
        return std::any_of(given.begin(), given.end(), [&](const OptionRow* row) { return row->Id == id; });
    };
    // Help is looked for after the loop, so a malformed or unknown option is refused even beside
    // it, but it goes ahead of the checks on modes and files. With both given, help wins over
    // version.
    if (has(OptionId::Help)) {
        options.Mode = CliMode::Help;
        return {options, {}, {}};
    }
    if (has(OptionId::Version)) {
        options.Mode = CliMode::Version;
        return {options, {}, {}};
    }

    const OptionRow* modeOption = nullptr;
    for (const OptionRow* row : given) {
        if (!row->SelectsMode) {
            continue;
        }
        // The same mode option may come twice, and its later value counts; two different ones are
        // refused.
        if (modeOption != nullptr && modeOption->Id != row->Id) {
            return Refuse(std::string(modeOption->Name) + " and " + row->Name + " do not go together");
        }
        modeOption = row;
    }
    options.Mode = modeOption != nullptr ? modeOption->Selects : CliMode::Convert;
    // This waits until the mode is known, as options may come before the one that selects it. With
    // --scale and no mode option the mode is Convert, its bit is not in InPreview, and the message
    // reads "--scale goes only with --preview".
    for (const OptionRow* row : given) {
        if ((row->Modes & BitOf(options.Mode)) == 0) {
            return Refuse(std::string(row->Name) + " goes only with " + ListModes(row->Modes));
        }
    }
    if (options.Translator.Text && options.Translator.TextFile) {
        return Refuse("--text and --text-file do not go together");
    }
    if (options.NoClobber && options.Backup) {
        return Refuse("--no-clobber and --backup do not go together");
    }
    if (std::string error = CheckFiles(options.Mode, files.size()); !error.empty()) {
        return Refuse(std::move(error));
    }

    // The three table modes have no place for an output among the files, so -o is required; the
    // switch below reads OutputFile without testing it.
    if ((BitOf(options.Mode) & InTableModes) != 0) {
        if (!options.Translator.OutputFile) {
            return Refuse(ListModes(BitOf(options.Mode)) + " needs -o OUT, the file to write");
        }
        // Store lets a table file pass for any encoding option. The base of a new table has to be
        // a known code page, so the choice is narrowed here.
        if (options.Mode == CliMode::MakeTable && !FindCodePage(*options.Translator.MakeTable)) {
            return Refuse("--make-table wants one of " + KnownCodePages() + " as its base, not " +
                          Quoted(*options.Translator.MakeTable));
        }
    }
    // CheckFiles has run, so files[0] and files[1] exist where they are used. For encode, decode
    // and preview, the mode option's own value is a path: the input for the first two, the output
    // for the last.
    switch (options.Mode) {
        case CliMode::Convert:
        case CliMode::FillFrom:
            options.Inputs = {files[0]};
            options.Output = files[1];
            break;
        case CliMode::Encode:
        case CliMode::Decode:
            options.Inputs = {options.Mode == CliMode::Encode ? *options.Translator.Encode
                                                              : *options.Translator.Decode};
            options.Output = *options.Translator.OutputFile;
            break;
        case CliMode::MakeTable:
            options.Inputs = files;
            options.Output = *options.Translator.OutputFile;
            break;
        case CliMode::Preview:
            options.Inputs = files;
            options.Output = *options.Translator.PreviewOut;
            break;
        // Info, batch and coverage keep the files in the order given and leave Output unset; batch
        // has its folder in OutputDir.
        default:
            options.Inputs = files;
            break;
    }
    return CheckOutputName(options);
}

}  // namespace vorlith
