/*
 * Converts a bar-separated filter to wide text, turning each bar into a NUL and appending two
 * more.
 */
#include "ui/win32/FileFilter.h"

#include <algorithm>

#include "ui/win32/WideText.h"

namespace vorlith::win32 {

std::wstring DialogFilter(const std::string& filter) {
    std::wstring parts = Wide(filter);
    std::replace(parts.begin(), parts.end(), L'|', L'\0');
    parts.push_back(L'\0');
    parts.push_back(L'\0');
    return parts;
}

}  // namespace vorlith::win32
