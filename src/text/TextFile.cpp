#include "text/TextFile.h"

#include <algorithm>
#include <vector>

#include "platform/StreamRead.h"

namespace vorlith {

namespace {

constexpr char32_t ByteOrderMark = 0xFEFF;

// Enough of the start of a text to tell UTF-16 by its zeros.
constexpr std::size_t Utf16Sample = 512;

// UTF-16 by its byte order mark (either order), or by a zero in every other byte of the start
// and none in the bytes between, as Latin letters and digits have in UTF-16; a text of zeros
// alone is taken for what it is.
bool LooksLikeUtf16(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        return true;
    }
    const std::size_t pairs = std::min(bytes.size(), Utf16Sample) / 2;
    bool evenZero = pairs > 0;
    bool oddZero = pairs > 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        evenZero = evenZero && bytes[2 * i] == 0;
        oddZero = oddZero && bytes[2 * i + 1] == 0;
    }
    return evenZero != oddZero;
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

}  // namespace vorlith
