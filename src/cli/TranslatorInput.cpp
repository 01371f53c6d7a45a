/*
 * Loads what the translators' tools work on, the font, the code page and the texts, and turns each
 * failure into a message, so that a caller only has to test for an empty or false result and stop.
 * An encoding is first looked up as a code page's name and only then read as a table file. A text
 * is read as UTF-8 first; a regular file that fails before any character beyond ASCII is read a
 * second time in the chosen code page. The caller's sink may thus be fed twice, with `restart`
 * called in between.
 */
#include "cli/TranslatorInput.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "cli/FileConversion.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"
#include "text/CodeTableFile.h"

namespace vorlith {

// ShowError takes no subject, so SetFiles has to name it first.
void ReportError(TerminalNotices& notices, const std::string& subject, const std::string& message,
                 const std::string& detail) {
    notices.SetFiles(subject, subject);
    notices.ShowError(message, detail);
}

std::optional<CodePage> LoadEncoding(const CliOptions& options, TerminalNotices& notices) {
    const std::string name = options.Translator.Encoding.value_or(DefaultCodePage);
    // Names of code pages come first, so a table file whose name FindCodePage knows is not opened
    // under that name. A known page that fails to load is an error as well, with no second try as
    // a file.
    if (const std::optional<CodePageName> page = FindCodePage(name)) {
        CodePageLoad load = LoadCodePage(*page);
        if (!load.Page) {
            ReportError(notices, name, "Code page not available!", load.Reason);
        }
        // Empty after a failed load, which has been reported by then.
        return std::move(load.Page);
    }
    CodeTableFile table = ReadCodeTableFile(name);
    if (!table.Page) {
        ReportError(notices, name, table.Message, table.Detail);
        return std::nullopt;
    }
    // Notes do not stop the load: the table is usable, and each is printed under its name.
    for (const std::string& note : table.Notes) {
        notices.SetFiles(name, name);
        notices.PrintNote(note);
    }
    return std::move(table.Page);
}

// Needs at least one INPUT, as front() of an empty list is undefined. The font goes first, and the
// encoding is not tried when it fails, so one run does not report both. An empty result can also
// mean that the font is loaded and only the code page failed.
std::optional<CodePage> LoadFontAndCodePage(Converter& converter, const CliOptions& options, TerminalNotices& notices,
                                            bool writesFontOrSheet, FontNeed need) {
    if (!LoadWithOptions(converter, options, options.Inputs.front(), options.Output, notices, writesFontOrSheet,
                         need)) {
        return std::nullopt;
    }
    return LoadEncoding(options, notices);
}

namespace {

// A text that the reader takes for UTF-16 may be UTF-32: a byte order mark of four bytes, or three
// zeros in the same places of every group of four at its start, as Latin letters have in UTF-32.
bool LooksLikeUtf32(const std::string& path) {
    FileReader file(PathFromUtf8(path));
    const std::vector<std::uint8_t> start = file.ReadUpTo(512);
    // Too short for even one UTF-32 character.
    if (start.size() < 4) return false;
    const std::array<std::uint8_t, 4> littleMark = {0xFF, 0xFE, 0, 0};
    const std::array<std::uint8_t, 4> bigMark = {0, 0, 0xFE, 0xFF};
    // FF FE alone is also the mark of little-endian UTF-16, so all four bytes are compared.
    if (std::equal(littleMark.begin(), littleMark.end(), start.begin()) ||
        std::equal(bigMark.begin(), bigMark.end(), start.begin())) {
        return true;
    }
    // Both orders are assumed until a group of four disproves them: "A" is 41 00 00 00 in
    // little-endian and 00 00 00 41 in big-endian, while "AB" in UTF-16, 41 00 42 00, rules out
    // both.
    bool little = true;
    bool big = true;
    for (std::size_t i = 0; i + 4 <= start.size(); i += 4) {
        little = little && start[i + 1] == 0 && start[i + 2] == 0 && start[i + 3] == 0;
        big = big && start[i] == 0 && start[i + 1] == 0 && start[i + 2] == 0;
    }
    // Both still hold when every byte looked at is zero, which tells nothing, so that is not
    // called UTF-32.
    return little != big;
}

}  // namespace

// Links are followed, so a link to a pipe counts as a pipe. A directory, or a path whose status
// gives an error, answers false.
bool IsStreamedText(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(path), error);
    return !error && status.type() != std::filesystem::file_type::regular &&
           status.type() != std::filesystem::file_type::directory;
}

std::string StreamedTextTooLongDetail() {
    return "A text from a pipe or a device is read to at most " + std::to_string(MaxStreamedTextChars) +
           " characters; save it as a file to read a longer one.";
}

bool ReportTextRead(const TextRead& read, const std::string& path, TerminalNotices& notices) {
    switch (read.Kind) {
        // A stopped read counts as read, so a caller that must tell it from a whole one has to
        // keep track itself.
        case TextReadKind::Done:
        case TextReadKind::Stopped:
            return false;
        case TextReadKind::CannotRead:
            ReportError(notices, path, "Cannot read the text file!", read.Reason);
            return true;
        case TextReadKind::NotUtf8: {
            // Four characters such as 0xE9 and the closing zero fit in the eight.
            std::array<char, 8> byte{};
            std::snprintf(byte.data(), byte.size(), "0x%02X", read.Error->Byte);
            ReportError(notices, path, "Not valid UTF-8 text!",
                        "Line " + std::to_string(read.Error->Line) + ", column " + std::to_string(read.Error->Column) +
                            ": " + byte.data() + " is no part of a UTF-8 character.");
            return true;
        }
        case TextReadKind::Utf16:
            ReportError(notices, path, "Not valid UTF-8 text!", LooksLikeUtf32(path) ? Utf32Advice : Utf16Advice);
            return true;
    }
    return true;
}

bool ReadTranslatorText(const std::string& path, const CodePage& page, const CharSink& sink,
                        const std::function<void()>& restart, TerminalNotices& notices) {
    // A text with letters in UTF-8 before a bad byte is UTF-8 gone wrong, not the game's.
    bool utf8Letters = false;
    const TextRead read = ReadUtf8File(PathFromUtf8(path), [&](std::span<const char32_t> chars) {
        utf8Letters = utf8Letters || std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c >= 0x80; });
        return sink(chars);
    });
    // A pipe cannot be read twice; a file can.
    std::error_code error;
    const bool file = std::filesystem::is_regular_file(PathFromUtf8(path), error);
    // For "caf" and a lone E9, no letter beyond ASCII came before the bad byte, so the file is
    // tried in `page`; after a proper "é" (C3 A9) the same byte is reported as an error.
    if (read.Kind == TextReadKind::NotUtf8 && !utf8Letters && file) {
        // The sink may already hold the start of the text, which the second read delivers again.
        restart();
        if (ReadCodePageFile(PathFromUtf8(path), page, sink).Kind != TextReadKind::NotUtf8) {
            notices.SetFiles(path, path);
            notices.PrintNote("The text is no UTF-8; it was read in " + page.Name() +
                              ", the code page chosen, as the game's own strings are written.");
            return true;
        }
        // The page could not read it either: what the sink took is forgotten, and the first read's
        // error, with its line and column, is the one reported.
        restart();
    }
    return !ReportTextRead(read, path, notices);
}

}  // namespace vorlith
