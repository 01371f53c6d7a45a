#include <gtest/gtest.h>

#include "text/VisualOrder.h"

namespace vorlith {
namespace {

// The system's bidirectional order, as the game needs a line to be stored: a Hebrew word in a
// Latin line reversed in place, a Hebrew line read from its right end, digits kept in order.
TEST(VisualOrder, ReversesTheRightToLeftRunsOfALine) {
    EXPECT_EQ(VisualOrder(U"abc שלום def"), U"abc םולש def");
    EXPECT_EQ(VisualOrder(U"עברית 123"), U"123 תירבע");
    EXPECT_EQ(VisualOrder(U"plain text"), U"plain text");
    EXPECT_EQ(VisualOrder(U""), U"");
}

}  // namespace
}  // namespace vorlith
