#pragma once

// The program's messages are UTF-8 text. A Windows console does not take UTF-8 bytes in its
// own code page, so there standard output and standard error go to it through the wide
// console API instead; a file or a pipe gets the UTF-8 bytes as they are, as on POSIX.

namespace vorlith {

// Call once at start-up, before anything is written to std::cout or std::cerr.
void ShowUtf8OnConsole();

}  // namespace vorlith
