#pragma once

// A batch converts file after file, each needing the same few buffers of a few hundred
// kilobytes. Kept by the process once freed, they serve the next file as they are; handed back
// to the system, each is taken again page by page, and every new page costs a fault that is
// dearer than the work done on it.

namespace vorlith {

// Keeps freed buffers of up to a few megabytes for reuse; larger ones still go back at once.
void KeepFreedMemory();

}  // namespace vorlith
