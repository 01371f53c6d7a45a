#pragma once

// UTF-8 taken piece by piece, as a file is read: a sequence may be split between pieces.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vorlith {

// Where the first byte that is no part of valid UTF-8 stands.
struct Utf8Error {
    std::uint64_t Line = 1;  // counted from 1, by the line feeds before it
    // Counted from 1 in characters from the line's start, as an editor shows it: the bad byte
    // is the character after Column - 1 good ones.
    std::uint64_t Column = 1;
    std::uint64_t ByteOffset = 0;  // in the whole text, from 0
    std::uint8_t Byte = 0;
};

class Utf8Decoder {
public:
    // Appends the characters that `bytes` completes to `out`; false at the first bad byte,
    // after which the decoder takes nothing more. Overlong forms, surrogates and values past
    // U+10FFFF are bad.
    bool Feed(std::span<const std::uint8_t> bytes, std::vector<char32_t>& out);
    // False when the text ends inside a sequence.
    bool Finish();

    const std::optional<Utf8Error>& Error() const { return error_; }

private:
    bool Fail(std::uint8_t byte, std::uint64_t offset);

    std::optional<Utf8Error> error_;
    std::uint64_t offset_ = 0;  // of the next byte
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 1;  // of the next character
    char32_t pending_ = 0;      // the bits of the sequence begun
    int needed_ = 0;            // continuation bytes still to come
    char32_t lowest_ = 0;       // the least value the sequence may encode
    std::uint64_t start_ = 0;   // offset of the sequence's first byte
    std::uint8_t lead_ = 0;
};

}  // namespace vorlith
