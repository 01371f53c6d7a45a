#include "ui/ShortenPath.h"

#include <cstddef>

namespace vorlith {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CharacterCount(const std::string& s) {
    std::size_t count = 0;
    for (char c : s) {
        if (!IsContinuationByte(c)) {
            ++count;
        }
    }
    return count;
}

// The byte index where the last `count` characters of `s` begin.
std::size_t StartOfLast(const std::string& s, std::size_t count) {
    std::size_t seen = 0;
    std::size_t i = s.size();
    while (i > 0 && seen < count) {
        --i;
        if (!IsContinuationByte(s[i])) {
            ++seen;
        }
    }
    return i;
}

}  // namespace

void ShortenPath(std::string& s, char separator) {
    while (CharacterCount(s) > LabelPathLength) {
        const std::size_t p1 = s.find(separator);
        const std::size_t p2 = p1 == std::string::npos ? p1 : s.find(separator, p1 + 1);
        if (p2 != std::string::npos) {
            s.erase(p1, p2 - p1);
        } else if (p1 != std::string::npos && p1 > 0) {
            s.erase(p1);
        } else {
            // Nothing to drop, or only the name itself behind a leading separator, which would
            // leave an empty caption that no pointer can rest on.
            s.erase(0, StartOfLast(s, LabelPathLength));
            return;
        }
    }
}

}  // namespace vorlith
