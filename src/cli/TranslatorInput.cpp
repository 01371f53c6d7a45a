#include "cli/TranslatorInput.h"

#include <array>
#include <cstdio>

#include "cli/FileConversion.h"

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
                                            bool writesFontOrSheet, FontNeed need) {
    if (!LoadWithOptions(converter, options, options.Inputs.front(), options.Output, notices, writesFontOrSheet,
                         need)) {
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

}  // namespace vorlith
