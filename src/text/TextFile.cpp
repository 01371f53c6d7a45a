#include "text/TextFile.h"

#include <vector>

#include "platform/StreamRead.h"

namespace vorlith {

namespace {

constexpr char32_t ByteOrderMark = 0xFEFF;

// Decodes pieces and passes their characters on, the leading byte order mark dropped.
class Utf8Pump {
public:
    explicit Utf8Pump(const CharSink& sink) : sink_(sink) {}

    bool Take(std::span<const std::uint8_t> bytes) {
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
        if (stopped_) {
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
