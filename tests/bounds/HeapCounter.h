#pragma once

// Counts the bytes that operator new hands out in this test program, so that a test can tell
// the most that a piece of code held at once.

#include <cstddef>

namespace vorlith::test {

// From its construction on, the highest number of heap bytes in use above what was in use then.
class PeakHeap {
public:
    PeakHeap();
    std::size_t Growth() const;

private:
    std::size_t start_;
};

}  // namespace vorlith::test
