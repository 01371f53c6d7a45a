#pragma once

#include <string>

namespace vorlith {

#ifdef _WIN32
inline constexpr char PathSeparator = '\\';
#else
inline constexpr char PathSeparator = '/';
#endif

inline constexpr std::size_t LabelPathLength = 40;

// Fits a UTF-8 path into a label caption of at most 40 characters: drops the folders one at
// a time from the left, right behind the first separator, and with one separator left, cuts
// the name off behind the drive. With nothing left to drop, or nothing in front of the only
// separator, keeps the last 40 characters. Characters are counted, not bytes.
void ShortenPath(std::string& s, char separator = PathSeparator);

}  // namespace vorlith
