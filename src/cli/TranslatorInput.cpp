#include "cli/TranslatorInput.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/FileConversion.h"
#include "platform/FileIo.h"
#include "platform/PathText.h"

namespace vorlith {

namespace {

std::filesystem::path Resolved(const std::string& text) {
    const std::filesystem::path path = PathFromUtf8(text);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return path.lexically_normal();
    }
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : canonical;
}

}  // namespace

void ReportError(TerminalNotices& notices, const std::string& subject, const std::string& message,
                 const std::string& detail) {
    notices.SetFiles(subject, subject);
    notices.ShowError(message, detail);
}

bool LoadFontInput(Converter& converter, const CliOptions& options, const std::string& path, TerminalNotices& notices) {
    notices.SetFiles(path, options.Output);
    return LoadInput(converter, notices, options, path);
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

std::optional<CodePage> LoadFontAndCodePage(Converter& converter, const CliOptions& options, TerminalNotices& notices) {
    if (!LoadFontInput(converter, options, options.Inputs.front(), notices)) {
        return std::nullopt;
    }
    return LoadEncoding(options, notices);
}

bool OutputIsAnInput(const std::string& output, const std::vector<std::string>& inputs, TerminalNotices& notices) {
    const std::filesystem::path out = PathFromUtf8(output);
    for (const std::string& input : inputs) {
        if (SameFile(PathFromUtf8(input), out) || Resolved(input) == Resolved(output)) {
            notices.SetFiles(input, output);
            notices.ShowError(OutputIsInputMessage, {});
            return true;
        }
    }
    return false;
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
                        "Line " + std::to_string(read.Error->Line) + ", byte offset " +
                            std::to_string(read.Error->ByteOffset) + ": " + byte.data() +
                            " is no part of a UTF-8 character.");
            return true;
        }
    }
    return true;
}

}  // namespace vorlith
