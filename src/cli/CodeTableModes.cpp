// --encode, --decode and --make-table: a translator's text written as the game's bytes and
// read back, and a code table made for the texts of a language that no code page holds.

#include <array>
#include <cstdio>
#include <ostream>
#include <set>
#include <span>

#include "cli/FileConversion.h"
#include "cli/TranslatorInput.h"
#include "cli/TranslatorModes.h"
#include "font/AafFile.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "text/Coverage.h"
#include "text/GameText.h"
#include "text/MakeCodeTable.h"
#include "text/VisualOrder.h"

namespace vorlith {

namespace {

// The game's strings are small; a file past this is refused unread.
constexpr std::uintmax_t MaxGameTextBytes = std::uintmax_t{64} * 1024 * 1024;

// Two upper-case hexadecimal digits at least, padded with a zero: 10 gives "0A", 255 gives "FF".
std::string Hex(int code) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%02X", static_cast<unsigned>(code));
    return text.data();
}

// Hands the string's own bytes to the writer as a single piece, without copying them. A failure is
// reported here, so a caller only has to turn false into its exit status.
bool Write(const std::string& path, const std::string& bytes, const CliOptions& options, TerminalNotices& notices) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::span<const std::uint8_t> whole[] = {{data, bytes.size()}};
    WriteOptions writing;
    writing.KeepBackup = options.Backup;
    writing.RefuseReadOnly = true;
    const WriteResult written = WritePiecesSafely(PathFromUtf8(path), whole, writing);
    if (!written.Ok) {
        ReportError(notices, path, "Cannot write the output file!", written.Reason);
        return false;
    }
    return true;
}

// The output exists and -n leaves it alone; the output is the input.
bool Refused(const CliOptions& options, TerminalNotices& notices) {
    // The modes ask this before they load or read anything, so a refused run costs nothing. All
    // the inputs are compared with the output, since --make-table takes several; the first one
    // only stands for them in the messages.
    const std::string& output = options.Output;
    if (RefuseOutputIsInput(InputFiles(options.Inputs), options.Inputs.front(), output, notices)) {
        return true;
    }
    return KeepExistingOutput(options, options.Inputs.front(), output, notices);
}

// A text file, strictly UTF-8, into `chars`; false after the message.
bool ReadText(const std::string& path, std::u32string& chars, TerminalNotices& notices) {
    // ReportTextRead is true when it had an error to report, hence the negation. Pieces are
    // appended as they are decoded, so `chars` should come in empty, and after a failure it may
    // hold the start of the text.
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
        // A last line without a line end runs to the end of the text.
        end = end == std::u32string::npos ? text.size() : end;
        std::size_t content = end;
        if (content > start && text[content - 1] == U'\r') {
            --content;
        }
        out += VisualOrder(std::u32string_view(text).substr(start, content - start));
        // Copies the line end unchanged, the '\n' only if there is one. For "ab\r\n", `end` is 3
        // and `content` 2, so 3 - 2 + 1 = 2 characters follow the reordered "ab"; for a final "ab"
        // without a line end it is none.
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
    // Without a code page the text is not even read.
    if (!page || !ReadText(input, text, notices)) {
        return ExitRefused;
    }
    // Reordering works on characters and line by line, so it has to come before they become the
    // page's bytes.
    if (options.Translator.Visual) {
        text = InVisualOrder(text);
    }
    const GameTextWrite game = EncodeGameText(text, *page);
    // One character the page cannot write refuses the whole text, before the output is touched.
    if (game.Unwritable) {
        ReportError(notices, input, CharNotInPageMessage, UnwritableDetail(*game.Unwritable, *page));
        return ExitRefused;
    }
    return Write(options.Output, game.Bytes, options, notices) ? ExitDone : ExitRefused;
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
    // The limit bounds the memory used, as the whole file is held at once.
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
        // The page's own meaning of a code comes first; only where it has none do the line ends
        // stand for themselves, so that lines survive decoding.
        if (!c && (byte == '\n' || byte == '\r')) {
            c = byte;
        }
        // The output is written only after the loop, so stopping here leaves an existing file as
        // it was. The byte's position counts from 0.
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
    // The name must be that of a known code page by now, as the result is dereferenced at once.
    const CodePageName baseName = *FindCodePage(*t.MakeTable);
    CodePageLoad load = LoadCodePage(baseName);
    if (!load.Page) {
        ReportError(notices, *t.MakeTable, "Code page not available!", load.Reason);
        return ExitRefused;
    }
    const CodePage& base = *load.Page;
    // Characters of all the texts together, each held once however often it occurs; one unreadable
    // text ends the run.
    std::set<char32_t> used;
    for (const std::string& path : options.Inputs) {
        std::u32string text;
        if (!ReadText(path, text, notices)) {
            return ExitRefused;
        }
        used.insert(text.begin(), text.end());
    }
    FontModel font;
    if (t.Font) {
        const ReadResult file = ReadFileAtMost(PathFromUtf8(*t.Font), MaxGameTextBytes);
        // Covers two failures: a file that could not be read gives the system's reason, one that
        // was read but is no AAF font gets the hint about --font.
        if (!file.Ok || !ReadAaf(file.Bytes, font).Ok()) {
            ReportError(notices, *t.Font, "Not a Vorlith Font File!",
                        file.Ok ? "--font takes an AAF font." : file.Reason);
            return ExitRefused;
        }
    }
    // Without --font a null pointer is passed, not the empty model, which would look like a font
    // with no glyphs.
    const MadeCodeTable made = MakeCodeTable(base, used, t.Font ? &font : nullptr);
    if (!made.Fits()) {
        ReportError(notices, options.Output, TooManyCharactersMessage, TooManyCharactersDetail(base, made));
        return ExitRefused;
    }
    if (!Write(options.Output, FormatMadeTable(made, base.Name()), options, notices)) {
        return ExitRefused;
    }
    // Listed only once the table is written, so a failed run prints no codes as taken.
    out << TakenCodesListing(base, made);
    return ExitDone;
}

}  // namespace vorlith
