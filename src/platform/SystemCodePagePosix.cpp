#include "platform/SystemCodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vorlith {
namespace {

class Conversion {
public:
    explicit Conversion(const std::string& from) : cd_(iconv_open("UTF-32LE", from.c_str())) {}
    ~Conversion() {
        if (Valid()) iconv_close(cd_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    // iconv_open fails with (iconv_t)-1; compared as a number, so no number becomes a pointer.
    bool Valid() const { return reinterpret_cast<std::intptr_t>(cd_) != -1; }

    // The one character that `code` stands for alone. Some code pages (1255, 1258) hold a
    // base letter back in case a combining mark follows, so the state is flushed after it.
    std::optional<char32_t> Decode(unsigned char code) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 1> in = {static_cast<char>(code)};
        std::array<char, 16> out{};
        char* inPtr = in.data();
        char* outPtr = out.data();
        std::size_t inLeft = in.size();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
        if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
        if (out.size() - outLeft != 4) return std::nullopt;
        const auto* bytes = reinterpret_cast<const unsigned char*>(out.data());
        return static_cast<char32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[3]) << 24));
    }

private:
    iconv_t cd_;
};

}  // namespace

CodePageDecoding DecodeCodePage(const SystemCodePage& page) {
    CodePageDecoding decoding;
    Conversion conversion(page.PosixName);
    if (!conversion.Valid()) {
        decoding.Reason = "iconv does not know " + page.PosixName + ": " + std::strerror(errno);
        return decoding;
    }
    decoding.Known = true;
    for (int code = 0; code < 256; ++code)
        decoding.CodePoints[code] = conversion.Decode(static_cast<unsigned char>(code));
    return decoding;
}

}  // namespace vorlith
