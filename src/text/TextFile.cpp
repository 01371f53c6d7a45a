#include "text/TextFile.h"

#include <algorithm>
#include <vector>

#include "platform/StreamRead.h"

namespace vorlith {

namespace {

constexpr char32_t ByteOrderMark = 0xFEFF;

// Enough of the start of a text to tell UTF-16 by its zeros.
constexpr std::size_t Utf16Sample = 512;

// A byte that UTF-16 puts in every other place for the letters of the scripts an 8-bit code
// page holds (0 for Latin, 3 for Greek, 4 for Cyrillic, 5 for Hebrew), and a text in UTF-8
// hardly has: a control character other than the tab and the line ends.
bool IsHighByte(std::uint8_t byte) { return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r'; }

// UTF-16 by its byte order mark (either order), by such a byte in three places of four on one
// side of the start's pairs and in one of four at most on the other, or by zeros on one side
// only; a text of zeros alone is taken for what it is.
bool LooksLikeUtf16(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        return true;
    }
    const std::size_t pairs = std::min(bytes.size(), Utf16Sample) / 2;
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        even += IsHighByte(bytes[2 * i]) ? 1 : 0;
        odd += IsHighByte(bytes[2 * i + 1]) ? 1 : 0;
    }
    const auto most = [pairs](std::size_t count) { return pairs > 0 && 4 * count >= 3 * pairs; };
    const auto few = [pairs](std::size_t count) { return 4 * count <= pairs; };
    // Zeros in every other byte and not in all the others (Latin in UTF-16, or UTF-32).
    bool evenZero = pairs > 0;
    bool oddZero = pairs > 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        evenZero = evenZero && bytes[2 * i] == 0;
        oddZero = oddZero && bytes[2 * i + 1] == 0;
    }
    return (most(even) && few(odd)) || (most(odd) && few(even)) || evenZero != oddZero;
}

// Decodes pieces and passes their characters on, the leading byte order mark dropped.
class Utf8Pump {
public:
    explicit Utf8Pump(const CharSink& sink) : sink_(sink) {}

    bool Take(std::span<const std::uint8_t> bytes) {
        // The first piece holds the whole start of the text (a piece of a file is 64 KiB).
        if (first_ && !bytes.empty() && LooksLikeUtf16(bytes)) {
            utf16_ = true;
            return false;
        }
        chars_.clear();
        const bool valid = decoder_.Feed(bytes, chars_);
        std::span<const char32_t> ready = chars_;
        if (first_ && !ready.empty()) {
            first_ = false;
            if (ready.front() == ByteOrderMark) {
                ready = ready.subspan(1);
            }
        }
        if (!ready.empty() && !sink_(ready)) {
            stopped_ = true;
            return false;
        }
        return valid;
    }

    TextRead Result() {
        TextRead result;
        if (utf16_) {
            result.Kind = TextReadKind::Utf16;
        } else if (stopped_) {
            result.Kind = TextReadKind::Stopped;
        } else if (!decoder_.Finish()) {
            result.Kind = TextReadKind::NotUtf8;
            result.Error = decoder_.Error();
        }
        return result;
    }

private:
    const CharSink& sink_;
    Utf8Decoder decoder_;
    std::vector<char32_t> chars_;
    bool first_ = true;
    bool stopped_ = false;
    bool utf16_ = false;
};

}  // namespace

TextRead ReadUtf8File(const std::filesystem::path& path, const CharSink& sink) {
    Utf8Pump pump(sink);
    const StreamReadResult read =
        ReadInPieces(path, [&](std::span<const std::uint8_t> piece) { return pump.Take(piece); });
    if (!read.Ok) {
        return {TextReadKind::CannotRead, read.Reason, std::nullopt};
    }
    return pump.Result();
}

TextRead ReadUtf8Text(std::span<const std::uint8_t> bytes, const CharSink& sink) {
    Utf8Pump pump(sink);
    pump.Take(bytes);
    return pump.Result();
}

TextRead ReadCodePageFile(const std::filesystem::path& path, const CodePage& page, const CharSink& sink) {
    TextRead result;
    std::vector<char32_t> chars;
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    std::uint64_t offset = 0;
    bool stopped = false;
    const StreamReadResult read = ReadInPieces(path, [&](std::span<const std::uint8_t> piece) {
        chars.clear();
        for (const std::uint8_t byte : piece) {
            const std::optional<char32_t> c = page.CharOf(byte);
            if (!c) {
                result.Kind = TextReadKind::NotUtf8;
                result.Error = Utf8Error{line, column, offset, byte};
                break;
            }
            chars.push_back(*c);
            line += *c == U'\n' ? 1 : 0;
            column = *c == U'\n' ? 1 : column + 1;
            ++offset;
        }
        if (!chars.empty() && !sink(chars)) {
            stopped = true;
            return false;
        }
        return result.Kind == TextReadKind::Done;
    });
    if (!read.Ok) {
        return {TextReadKind::CannotRead, read.Reason, std::nullopt};
    }
    if (stopped && result.Kind == TextReadKind::Done) {
        result.Kind = TextReadKind::Stopped;
    }
    return result;
}

}  // namespace vorlith
