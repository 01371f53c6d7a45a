/*
 * Replaces the buffers of std::cout and std::cerr with ones that turn UTF-8 into UTF-16 for
 * WriteConsoleW, but only where the stream's handle is a console. Text gathers in pending_ until
 * it reaches FlushAt bytes or the stream is flushed. sync then writes the whole characters and
 * leaves a cut-off last sequence in pending_ for the next bytes to complete.
 */
#include "platform/Console.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <iostream>
#include <streambuf>
#include <string>

namespace vorlith {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the last, possibly unfinished, UTF-8 sequence of `text` begins; text.size() when the
// text ends on a whole character.
std::size_t StartOfUnfinished(const std::string& text) {
    std::size_t start = text.size();
    int continuations = 0;
    while (start > 0 && continuations < 3 && IsContinuation(text[start - 1])) {
        --start;
        ++continuations;
    }
    // Nothing but continuation bytes: no lead can come before them any more, so they count as
    // whole.
    if (start == 0) return text.size();
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    // For a text ending in E2 82, one continuation is counted and the lead E2 asks for 3 bytes; 3
    // > 2, so the result is size - 2 and both bytes wait.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return length > continuations + 1 ? start - 1 : text.size();
}

// Collects UTF-8 bytes and writes the whole characters among them to a console as UTF-16.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
        pending_ += traits_type::to_char_type(c);
        if (pending_.size() >= FlushAt && sync() != 0) return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        if (pending_.size() >= FlushAt && sync() != 0) return 0;
        return count;
    }

    int sync() override {
        const std::size_t whole = StartOfUnfinished(pending_);
        if (whole == 0) return 0;
        const int length = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(whole), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), static_cast<int>(whole), wide.data(), length);
        // Erased before writing, so text that the console refuses is not sent again by the next
        // flush.
        pending_.erase(0, whole);
        const wchar_t* next = wide.data();
        DWORD left = static_cast<DWORD>(wide.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(console_, next, left, &written, nullptr) || written == 0) return -1;
            next += written;
            left -= written;
        }
        return 0;
    }

private:
    static constexpr std::size_t FlushAt = 4096;
    HANDLE console_;
    std::string pending_;
};

void ShowOnConsole(DWORD which, std::ostream& stream) {
    HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    // GetConsoleMode fails for a file or pipe, which thus keeps its own buffer and gets plain
    // bytes.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode)) return;
    // Empties the old buffer first, so that earlier text stays ahead of later.
    stream.flush();
    // Never freed: the standard streams write through it until the very end of the program.
    stream.rdbuf(new ConsoleBuffer(handle));
}

}  // namespace

void ShowUtf8OnConsole() {
    ShowOnConsole(STD_OUTPUT_HANDLE, std::cout);
    ShowOnConsole(STD_ERROR_HANDLE, std::cerr);
}

}  // namespace vorlith
