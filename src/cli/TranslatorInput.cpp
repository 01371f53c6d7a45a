#include "cli/TranslatorInput.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "cli/FileConversion.h"
#include "platform/PathText.h"

namespace vorlith {

void ReportError(TerminalNotices& notices, const std::string& subject, const std::string& message,
                 const std::string& detail) {
    notices.SetFiles(subject, subject);
    notices.ShowError(message, detail);
}

std::optional<CodePage> LoadEncoding(const CliOptions& options, TerminalNotices& notices) {
    const std::string name = options.Translator.Encoding.value_or(DefaultCodePage);
    const std::optional<CodePageName> page = FindCodePage(name);
    CodePageLoad load = LoadCodePage(*page);
    if (!load.Page) {
        ReportError(notices, name, "Code page not available!", load.Reason);
    }
    return std::move(load.Page);
}

std::optional<CodePage> LoadFontAndCodePage(Converter& converter, const CliOptions& options, TerminalNotices& notices,
                                            bool writesFontOrSheet) {
    if (!LoadWithOptions(converter, options, options.Inputs.front(), options.Output, notices, writesFontOrSheet)) {
        return std::nullopt;
    }
    return LoadEncoding(options, notices);
}

bool ReportTextRead(const TextRead& read, const std::string& path, TerminalNotices& notices) {
    switch (read.Kind) {
        case TextReadKind::Done:
        case TextReadKind::Stopped:
            return false;
        case TextReadKind::CannotRead:
            ReportError(notices, path, "Cannot read the text file!", read.Reason);
            return true;
        case TextReadKind::NotUtf8: {
            std::array<char, 8> byte{};
            std::snprintf(byte.data(), byte.size(), "0x%02X", read.Error->Byte);
            ReportError(notices, path, "Not valid UTF-8 text!",
                        "Line " + std::to_string(read.Error->Line) + ", column " + std::to_string(read.Error->Column) +
                            ": " + byte.data() + " is no part of a UTF-8 character.");
            return true;
        }
        case TextReadKind::Utf16:
            ReportError(notices, path, "Not valid UTF-8 text!", Utf16Advice);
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
    if (read.Kind == TextReadKind::NotUtf8 && !utf8Letters) {
        restart();
        if (ReadCodePageFile(PathFromUtf8(path), page, sink).Kind != TextReadKind::NotUtf8) {
            notices.SetFiles(path, path);
            notices.PrintNote("The text is no UTF-8; it was read in " + page.Name() +
                              ", the code page chosen, as the game's own strings are written.");
            return true;
        }
        restart();
    }
    return !ReportTextRead(read, path, notices);
}

}  // namespace vorlith
