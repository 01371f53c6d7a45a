#include "platform/FreedMemory.h"

// Any header of the C library tells whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vorlith {

void KeepFreedMemory() {
#if defined(__GLIBC__)
    // glibc maps blocks above 128 KB on their own and unmaps them when they are freed, and it
    // trims the top of its heap as soon as a little is free there: a sheet, its file and a font
    // are each above that.
    constexpr int MappedAbove = 4 * 1024 * 1024;
    constexpr int TrimmedAbove = 16 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, MappedAbove);
    mallopt(M_TRIM_THRESHOLD, TrimmedAbove);
#endif
}

}  // namespace vorlith
