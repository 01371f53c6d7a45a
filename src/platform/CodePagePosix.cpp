/*
 * Builds the table of characters for a code page by asking iconv to decode each of the 256 byte
 * values on its own. DecodeCodePage opens one Conversion, stops with a Reason if iconv rejects the
 * name, and otherwise fills CodePoints from Decode. One descriptor serves all 256 calls, so its
 * conversion state has to be reset between them.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace vorlith {
namespace {

class Conversion {
public:
    explicit Conversion(const std::string& from) : cd_(iconv_open("UTF-32LE", from.c_str())) {}
    ~Conversion()
    {
        if (Valid())
            iconv_close(cd_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The one character that `code` stands for alone. Some code pages (1255, 1258) hold a
    // base letter back in case a combining mark follows, so the state is flushed after it.
    std::optional<char32_t> Decode(unsigned char code)
    {
        // Back to the initial state, so that nothing left from an earlier byte, even a failed one,
        // joins this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char in[1] = {static_cast<char>(code)};
        char out[16] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        if (iconv(cd_, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        // One UTF-32 unit is 4 bytes; no output, or more than one character, counts as no mapping.
        if (sizeof out - outLeft != 4)
            return std::nullopt;
        const auto* bytes = reinterpret_cast<const unsigned char*>(out);
        // Little-endian whatever the host: AC 20 00 00 gives 0x20AC.
        return static_cast<char32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                     (static_cast<std::uint32_t>(bytes[3]) << 24));
    }

private:
    iconv_t cd_;
};

}  // namespace

CodePageDecoding DecodeCodePage(const SystemCodePage& page)
{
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
