#include "platform/FreedMemory.h"

namespace vorlith {

// The Windows heap is left to its own rules for giving memory back: the benchmark that shows
// what glibc's cost runs on POSIX only.
void KeepFreedMemory() {}

}  // namespace vorlith
