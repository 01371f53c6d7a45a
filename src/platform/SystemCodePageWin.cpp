/*
 * Looks up each of the 256 byte values by a call of its own, so that a rejected one leaves just
 * its own entry empty.
 */
#include "platform/SystemCodePage.h"

#include <array>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace vorlith {

CodePageDecoding DecodeCodePage(const SystemCodePage& page) {
    CodePageDecoding decoding;
    if (!IsValidCodePage(page.WindowsNumber)) {
        decoding.Reason = "Windows does not know code page " + std::to_string(page.WindowsNumber);
        return decoding;
    }
    decoding.Known = true;
    for (int code = 0; code < 256; ++code) {
        const char in = static_cast<char>(code);
        std::array<wchar_t, 2> out{};
        // With this flag a rejected byte gives 0 instead of a replacement character; 0x80 in page
        // 1250 gives U+20AC.
        const int length = MultiByteToWideChar(page.WindowsNumber, MB_ERR_INVALID_CHARS, &in, 1, out.data(), 2);
        if (length == 1) decoding.CodePoints[code] = static_cast<char32_t>(out[0]);
    }
    return decoding;
}

}  // namespace vorlith
