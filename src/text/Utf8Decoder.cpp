/*
 * Decodes UTF-8 in pieces cut at any byte: an unfinished sequence stays in the members, and the
 * next Feed carries on with it. The first error is kept, and every later Feed then returns false.
 * Finish belongs after the last piece, because only it reports a sequence still open there.
 */
#include "text/Utf8Decoder.h"

namespace vorlith {

bool Utf8Decoder::Fail(std::uint8_t byte, std::uint64_t offset) {
    // Line and column advance only on completed characters, so for a sequence that fails midway
    // they still point at its start.
    error_ = Utf8Error{line_, column_, offset, byte};
    return false;
}

bool Utf8Decoder::Feed(std::span<const std::uint8_t> bytes, std::vector<char32_t>& out) {
    if (error_) {
        return false;
    }
    for (const std::uint8_t byte : bytes) {
        const std::uint64_t offset = offset_++;
        if (needed_ > 0) {
            if ((byte & 0xC0) != 0x80) {
                // A sequence cut short: its first byte is the one that went wrong.
                return Fail(lead_, start_);
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            pending_ = (pending_ << 6) | (byte & 0x3F);
            if (--needed_ > 0) {
                continue;
            }
            // C1 BF would give 0x7F, below the 0x80 that two bytes must reach, and fails here.
            if (pending_ < lowest_ || pending_ > 0x10FFFF || (pending_ >= 0xD800 && pending_ <= 0xDFFF)) {
                return Fail(lead_, start_);
            }
            out.push_back(pending_);
            ++column_;
            continue;
        }
        if (byte < 0x80) {
            out.push_back(byte);
            ++column_;
            if (byte == '\n') {
                ++line_;
                column_ = 1;
            }
            continue;
        }
        start_ = offset;
        lead_ = byte;
        if ((byte & 0xE0) == 0xC0) {
            pending_ = byte & 0x1F;
            needed_ = 1;
            lowest_ = 0x80;
        } else if ((byte & 0xF0) == 0xE0) {
            pending_ = byte & 0x0F;
            needed_ = 2;
            lowest_ = 0x800;
        } else if ((byte & 0xF8) == 0xF0) {
            pending_ = byte & 0x07;
            needed_ = 3;
            lowest_ = 0x10000;
        } else {
            // A continuation byte with no sequence open, or a byte from 0xF8 up.
            return Fail(byte, offset);
        }
    }
    return true;
}

bool Utf8Decoder::Finish() {
    if (!error_ && needed_ > 0) {
        Fail(lead_, start_);
    }
    return !error_;
}

}  // namespace vorlith
