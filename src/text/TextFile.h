#pragma once

// The translation's texts: UTF-8 files of any size, read piece by piece.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "text/CodePage.h"
#include "text/Utf8Decoder.h"

namespace vorlith {

// Utf16: the text begins with a UTF-16 byte order mark, or has a zero or another control
// character in every other byte (the high byte of Latin, Greek or Cyrillic letters), as a text
// saved as "Unicode" by Windows' Notepad does; nothing of it is handed on.
enum class TextReadKind { Done, CannotRead, NotUtf8, Stopped, Utf16 };

// What the user is told of a Utf16 text.
inline const std::string Utf16Advice = "The text is UTF-16: save it as UTF-8.";

struct TextRead {
    TextReadKind Kind = TextReadKind::Done;
    std::string Reason;              // CannotRead: "<path>: <system reason>"
    std::optional<Utf8Error> Error;  // NotUtf8: the first bad byte
};

// Hands the characters of the file to `sink` as they are decoded, a byte order mark at the
// start left out. A sink that returns false stops the read (Stopped). What was handed on
// before a bad byte stays handed on; the caller decides whether to use it.
using CharSink = std::function<bool(std::span<const char32_t>)>;
TextRead ReadUtf8File(const std::filesystem::path& path, const CharSink& sink);

// The same for text in memory.
TextRead ReadUtf8Text(std::span<const std::uint8_t> bytes, const CharSink& sink);

// The file read as `page` writes text, as the game's own strings are: each byte the character
// of its code. NotUtf8, with the first byte that `page` leaves undefined, where one is.
TextRead ReadCodePageFile(const std::filesystem::path& path, const CodePage& page, const CharSink& sink);

}  // namespace vorlith
