#pragma once

// Just enough of the 80-bit extended format (64-bit significand) for the level ramp, done in
// integers so that every platform and compiler gives the same bits. Each operation rounds its
// exact result once, to nearest with ties to even.

#include <cstdint>

namespace vorlith {

struct UInt128 {
    std::uint64_t High = 0;
    std::uint64_t Low = 0;
};

// The full product of two 64-bit numbers.
UInt128 Multiply64(std::uint64_t a, std::uint64_t b);

// A non-negative value Significand * 2^Exponent. Bit 63 of Significand is set unless the value is 0.
struct Extended {
    std::uint64_t Significand = 0;
    int Exponent = 0;
};

// numerator / denominator; denominator must not be 0.
Extended Quotient(std::uint32_t numerator, std::uint32_t denominator);

// 1 - x, for x at most 1.
Extended OneMinus(Extended x);

Extended Multiply(Extended x, std::uint32_t factor);

Extended Add(Extended a, Extended b);

// The whole part, the fraction dropped; values of 2^64 and more give UINT64_MAX.
std::uint64_t Truncate(Extended x);

}  // namespace vorlith
