#pragma once

// What the translators' tools share: the font, the code page and the texts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/TerminalNotices.h"
#include "text/CodePage.h"
#include "text/TextFile.h"
#include "ui/Converter.h"

namespace vorlith {

inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;
// --coverage's status for an error, as grep and cmp have it (1 there means "something missing").
inline constexpr int ExitCoverageError = 2;
// A wrong command line, such as a --codes that the code page cannot give.
inline constexpr int ExitUsageError = 2;

// "vorlith-fontconv: SUBJECT: MESSAGE" and the detail line.
void ReportError(TerminalNotices& notices, const std::string& subject, const std::string& message,
                 const std::string& detail);

// The --encoding's code page as the system gives it, or the table file it names; empty after
// the message.
std::optional<CodePage> LoadEncoding(const CliOptions& options, TerminalNotices& notices);

// The first INPUT into `converter` as every mode loads it (LoadWithOptions), then the code
// page; empty after the message.
std::optional<CodePage> LoadFontAndCodePage(Converter& converter, const CliOptions& options, TerminalNotices& notices,
                                            bool writesFontOrSheet, FontNeed need = FontNeed::Whole);

// A text from a pipe or a device (which may never end: /dev/zero) is read to this many characters
// at most; a file is read whole, whatever its size.
inline constexpr std::uint64_t MaxStreamedTextChars = std::uint64_t{16} * 1024 * 1024;
inline const std::string TextTooLongMessage = "Text too long!";
inline const std::string Utf32Advice = "The text is UTF-32: save it as UTF-8.";

// Whether `path` is a pipe, a device or anything else that is no regular file.
bool IsStreamedText(const std::string& path);
// The detail line for a text from a pipe or a device that passed MaxStreamedTextChars.
std::string StreamedTextTooLongDetail();

// The message for a text that could not be read; false when it was read.
bool ReportTextRead(const TextRead& read, const std::string& path, TerminalNotices& notices);

// A text file as UTF-8, or, where it is none but `page` reads every byte of it (the game's own
// strings are so), in `page` with a note; `restart` forgets what the sink took before that.
// False after the message for a text that neither reads.
bool ReadTranslatorText(const std::string& path, const CodePage& page, const CharSink& sink,
                        const std::function<void()>& restart, TerminalNotices& notices);

}  // namespace vorlith
