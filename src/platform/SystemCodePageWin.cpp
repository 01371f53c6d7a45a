#include "platform/SystemCodePage.h"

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
        wchar_t out[2] = {};
        const int length = MultiByteToWideChar(page.WindowsNumber, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
        if (length == 1) decoding.CodePoints[code] = static_cast<char32_t>(out[0]);
    }
    return decoding;
}

}  // namespace vorlith
