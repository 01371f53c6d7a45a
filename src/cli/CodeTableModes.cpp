// --encode, --decode and --make-table: a translator's text written as the game's bytes and
// read back, and a code table made for the texts of a language that no code page holds.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>

#include "cli/FileConversion.h"
#include "cli/TranslatorInput.h"
#include "cli/TranslatorModes.h"
#include "font/AafFile.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "platform/ReadOnly.h"
#include "text/CodeTable.h"
#include "text/Coverage.h"
#include "text/VisualOrder.h"

namespace vorlith {

namespace {

// The game's strings are small; a file past this is refused unread.
constexpr std::uintmax_t MaxGameTextBytes = std::uintmax_t{64} * 1024 * 1024;

std::string Hex(int code) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02X", static_cast<unsigned>(code));
    return text.data();
}

bool Write(const std::string& path, const std::string& bytes, const CliOptions& options, TerminalNotices& notices) {
    if (IsReadOnly(PathFromUtf8(path))) {
        ReportError(notices, path, "Cannot write the output file!", path + ": the file is read-only");
        return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const WriteResult written = WriteFileSafely(PathFromUtf8(path), {data, bytes.size()}, options.Backup);
    if (!written.Ok) {
        ReportError(notices, path, "Cannot write the output file!", path + ": " + written.Reason);
        return false;
    }
    return true;
}

// The output exists and -n leaves it alone; the output is the input.
bool Refused(const CliOptions& options, TerminalNotices& notices) {
    const std::string& output = options.Output;
    if (RefuseOutputIsInput(InputFiles(options.Inputs), options.Inputs.front(), output, notices)) {
        return true;
    }
    return KeepExistingOutput(options, options.Inputs.front(), output, notices);
}

// A text file, strictly UTF-8, into `chars`; false after the message.
bool ReadText(const std::string& path, std::u32string& chars, TerminalNotices& notices) {
    return !ReportTextRead(ReadUtf8File(PathFromUtf8(path),
                                        [&chars](std::span<const char32_t> piece) {
                                            chars.append(piece.begin(), piece.end());
                                            return true;
                                        }),
                           path, notices);
}

// Each line (its line end left where it is) in the order it is seen.
std::u32string InVisualOrder(const std::u32string& text) {
    std::u32string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(U'\n', start);
        end = end == std::u32string::npos ? text.size() : end;
        std::size_t content = end;
        if (content > start && text[content - 1] == U'\r') {
            --content;
        }
        out += VisualOrder(std::u32string_view(text).substr(start, content - start));
        out.append(text, content, end - content + (end < text.size() ? 1 : 0));
        start = end + 1;
    }
    return out;
}

}  // namespace

int RunEncode(const CliOptions& options, TerminalNotices& notices) {
    const std::string& input = options.Inputs.front();
    if (Refused(options, notices)) {
        return ExitRefused;
    }
    const std::optional<CodePage> page = LoadEncoding(options, notices);
    std::u32string text;
    if (!page || !ReadText(input, text, notices)) {
        return ExitRefused;
    }
    if (options.Translator.Visual) {
        text = InVisualOrder(text);
    }
    std::string bytes;
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    for (const char32_t c : text) {
        // Line ends stay as they were, on the table's own code where it gives one.
        std::optional<std::u32string> writing = page->WritingOf(c);
        if (!writing && (c == U'\n' || c == U'\r')) {
            writing = std::u32string(1, c);
            bytes += static_cast<char>(c);
        } else if (!writing) {
            ReportError(notices, input, "Character not in the code page!",
                        "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + NameOf(c) +
                            " is not in " + page->Name() + "; nothing was written.");
            return ExitRefused;
        } else {
            for (const char32_t part : *writing) {
                bytes += static_cast<char>(*page->CodeOf(part));
            }
        }
        line += c == U'\n' ? 1 : 0;
        column = c == U'\n' ? 1 : column + 1;
    }
    return Write(options.Output, bytes, options, notices) ? ExitDone : ExitRefused;
}

int RunDecode(const CliOptions& options, TerminalNotices& notices) {
    const std::string& input = options.Inputs.front();
    if (Refused(options, notices)) {
        return ExitRefused;
    }
    const std::optional<CodePage> page = LoadEncoding(options, notices);
    if (!page) {
        return ExitRefused;
    }
    const ReadResult file = ReadFileAtMost(PathFromUtf8(input), MaxGameTextBytes);
    if (!file.Ok) {
        ReportError(
            notices, input, "Cannot read the text file!",
            file.TooLarge ? "It is larger than " + std::to_string(MaxGameTextBytes >> 20) + " MB." : file.Reason);
        return ExitRefused;
    }
    std::string utf8;
    for (std::size_t i = 0; i < file.Bytes.size(); ++i) {
        const std::uint8_t byte = file.Bytes[i];
        std::optional<char32_t> c = page->CharOf(byte);
        if (!c && (byte == '\n' || byte == '\r')) {
            c = byte;
        }
        if (!c) {
            ReportError(notices, input, "Code not in the code page!",
                        "Byte " + std::to_string(i) + " is code " + std::to_string(byte) + " (0x" + Hex(byte) +
                            "), which " + page->Name() + " does not define; nothing was written.");
            return ExitRefused;
        }
        utf8 += Utf8Of(*c);
    }
    return Write(options.Output, utf8, options, notices) ? ExitDone : ExitRefused;
}

int RunMakeTable(const CliOptions& options, TerminalNotices& notices, std::ostream& out) {
    const TranslatorOptions& t = options.Translator;
    if (Refused(options, notices)) {
        return ExitRefused;
    }
    const CodePageName baseName = *FindCodePage(*t.MakeTable);
    CodePageLoad load = LoadCodePage(baseName);
    if (!load.Page) {
        ReportError(notices, *t.MakeTable, "Code page not available!", load.Reason);
        return ExitRefused;
    }
    const CodePage& base = *load.Page;
    std::set<char32_t> used;
    for (const std::string& path : options.Inputs) {
        std::u32string text;
        if (!ReadText(path, text, notices)) {
            return ExitRefused;
        }
        used.insert(text.begin(), text.end());
    }
    used.erase(U'\n');
    used.erase(U'\r');
    // What the texts need that the base lacks as one code (cp1258 writes ế as ê and a mark).
    std::vector<char32_t> needed;
    for (const char32_t c : used) {
        if (!base.CodeOf(c)) {
            needed.push_back(c);
        }
    }
    FontModel font;
    if (t.Font) {
        const ReadResult file = ReadFileAtMost(PathFromUtf8(*t.Font), MaxGameTextBytes);
        if (!file.Ok || !ReadAaf(file.Bytes, font).Ok()) {
            ReportError(notices, *t.Font, "Not a Vorlith Font File!",
                        file.Ok ? "--font takes an AAF font." : file.Reason);
            return ExitRefused;
        }
    }
    // Codes free to take: none of the controls, the space, the digits or the ASCII letters,
    // nor a code whose character the texts use. Empty glyphs first, then codes past ASCII.
    std::vector<int> free;
    for (int code = 0x21; code < CharCount; ++code) {
        const std::optional<char32_t> c = base.CharOf(code);
        const bool ascii = code < 0x80;
        if (code == 0x7F || (ascii && std::isalnum(code) != 0) || (c && used.contains(*c))) {
            continue;
        }
        free.push_back(code);
    }
    std::stable_sort(free.begin(), free.end(), [&](int a, int b) {
        const auto rank = [&](int code) {
            return std::pair{t.Font && HasGlyph(font, static_cast<std::uint8_t>(code)) ? 1 : 0, code < 0x80 ? 1 : 0};
        };
        return rank(a) < rank(b);
    });
    if (needed.size() > free.size()) {
        ReportError(notices, options.Output, "Too many characters for one table!",
                    "The texts need " + std::to_string(needed.size()) + " characters that " + base.Name() +
                        " lacks, and only " + std::to_string(free.size()) + " codes are free; nothing was written.");
        return ExitRefused;
    }
    CodePageDecoding decoding;
    for (int code = 0; code < CharCount; ++code) {
        decoding.CodePoints[code] = base.CharOf(code);
    }
    std::vector<int> taken(free.begin(), free.begin() + static_cast<std::ptrdiff_t>(needed.size()));
    std::sort(taken.begin(), taken.end());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        decoding.CodePoints[taken[i]] = needed[i];
    }
    const CodePage table(Utf8FromPath(PathFromUtf8(options.Output).filename()), decoding);
    if (!Write(options.Output, FormatCodeTable(table, taken, base.Name()), options, notices)) {
        return ExitRefused;
    }
    out << "Took " << taken.size() << (taken.size() == 1 ? " code" : " codes") << " of " << base.Name()
        << " for characters it lacks:\n";
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::optional<char32_t> was = base.CharOf(taken[i]);
        out << "  code " << taken[i] << " (0x" << Hex(taken[i]) << ")  " << NameOf(needed[i])
            << (was ? "  instead of " + NameOf(*was) : std::string("  undefined in ") + base.Name()) << '\n';
    }
    return ExitDone;
}

}  // namespace vorlith
