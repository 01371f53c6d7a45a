#include "sheet/Extended.h"

#include <bit>

namespace vorlith {

namespace {

constexpr std::uint64_t Low32 = 0xFFFFFFFFu;

bool IsZero(UInt128 v) { return v.High == 0 && v.Low == 0; }

// Shift counts from 0 to 127.
UInt128 ShiftLeft(UInt128 v, int n) {
    if (n == 0) return v;
    if (n >= 64) return {v.Low << (n - 64), 0};
    return {(v.High << n) | (v.Low >> (64 - n)), v.Low << n};
}

UInt128 ShiftRight(UInt128 v, int n) {
    if (n == 0) return v;
    if (n >= 64) return {0, v.High >> (n - 64)};
    return {v.High >> n, (v.Low >> n) | (v.High << (64 - n))};
}

// Whether any of the lowest n bits (0 to 128) is set.
bool AnyLowBits(UInt128 v, int n) {
    if (n <= 0) return false;
    if (n >= 128) return !IsZero(v);
    if (n >= 64) return v.Low != 0 || (n > 64 && (v.High << (128 - n)) != 0);
    return (v.Low << (64 - n)) != 0;
}

UInt128 Sum(UInt128 a, UInt128 b) {
    const std::uint64_t low = a.Low + b.Low;
    return {a.High + b.High + (low < a.Low ? 1u : 0u), low};
}

UInt128 Difference(UInt128 a, UInt128 b) { return {a.High - b.High - (a.Low < b.Low ? 1u : 0u), a.Low - b.Low}; }

int HighestBit(UInt128 v) { return v.High != 0 ? 127 - std::countl_zero(v.High) : 63 - std::countl_zero(v.Low); }

// Rounds the value m * 2^exponent to 64 significant bits. `sticky` says that the exact value
// lies a little above m * 2^exponent, by less than 2^exponent; it may only be set where m has
// more than 64 significant bits.
Extended Round(UInt128 m, int exponent, bool sticky) {
    if (IsZero(m)) return {};
    const int top = HighestBit(m);
    if (top <= 63) {
        const int shift = 63 - top;
        return {m.Low << shift, exponent - shift};
    }
    const int shift = top - 63;
    std::uint64_t kept = ShiftRight(m, shift).Low;
    const bool half = AnyLowBits(ShiftRight(m, shift - 1), 1);
    const bool belowHalf = AnyLowBits(m, shift - 1) || sticky;
    int resultExponent = exponent + shift;
    if (half && (belowHalf || (kept & 1u) != 0)) {
        ++kept;
        if (kept == 0) {
            kept = std::uint64_t{1} << 63;
            ++resultExponent;
        }
    }
    return {kept, resultExponent};
}

// The operands of a sum or difference, a >= b, placed on one 128-bit scale whose unit is
// 2^(a.Exponent - 63): a fills bits 63 to 126, leaving room for a carry. Bits of b that fall
// below the scale only leave `sticky`.
struct Aligned {
    UInt128 A;
    UInt128 B;
    int Exponent = 0;
    bool Sticky = false;
};

Aligned Align(Extended a, Extended b) {
    Aligned out;
    out.A = ShiftLeft({0, a.Significand}, 63);
    out.Exponent = a.Exponent - 63;
    const int distance = a.Exponent - b.Exponent;
    const UInt128 bValue{0, b.Significand};
    if (distance <= 63) {
        out.B = ShiftLeft(bValue, 63 - distance);
    } else if (distance - 63 < 64) {
        out.B = ShiftRight(bValue, distance - 63);
        out.Sticky = AnyLowBits(bValue, distance - 63);
    } else {
        out.Sticky = true;
    }
    return out;
}

}  // namespace

UInt128 Multiply64(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & Low32;
    const std::uint64_t aHigh = a >> 32;
    const std::uint64_t bLow = b & Low32;
    const std::uint64_t bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & Low32) + (highLow & Low32);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (lowLow & Low32) | (middle << 32)};
}

Extended Quotient(std::uint32_t numerator, std::uint32_t denominator) {
    if (numerator == 0) return {};
    // Long division of numerator * 2^shift, its top bit at bit 127, in 32-bit steps; the
    // quotient then has at least 96 significant bits, and the remainder only tells `sticky`.
    const int shift = std::countl_zero(numerator) + 96;
    const UInt128 dividend = ShiftLeft({0, numerator}, shift);
    const std::uint32_t digits[4] = {
        static_cast<std::uint32_t>(dividend.High >> 32), static_cast<std::uint32_t>(dividend.High & Low32),
        static_cast<std::uint32_t>(dividend.Low >> 32), static_cast<std::uint32_t>(dividend.Low & Low32)};
    std::uint64_t quotient[4] = {};
    std::uint64_t remainder = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint64_t part = (remainder << 32) | digits[i];
        quotient[i] = part / denominator;
        remainder = part % denominator;
    }
    const UInt128 q{(quotient[0] << 32) | quotient[1], (quotient[2] << 32) | quotient[3]};
    return Round(q, -shift, remainder != 0);
}

Extended OneMinus(Extended x) {
    const Extended one{std::uint64_t{1} << 63, -63};
    if (x.Significand == 0) return one;
    const Aligned operands = Align(one, x);
    UInt128 difference = Difference(operands.A, operands.B);
    // The exact b lies above the aligned one by less than a unit: take one unit more off, and
    // what is left over is again less than a unit above.
    if (operands.Sticky) difference = Difference(difference, {0, 1});
    return Round(difference, operands.Exponent, operands.Sticky);
}

Extended Multiply(Extended x, std::uint32_t factor) {
    if (x.Significand == 0 || factor == 0) return {};
    return Round(Multiply64(x.Significand, factor), x.Exponent, false);
}

Extended Add(Extended a, Extended b) {
    if (a.Significand == 0) return b;
    if (b.Significand == 0) return a;
    if (a.Exponent < b.Exponent) return Add(b, a);
    const Aligned operands = Align(a, b);
    return Round(Sum(operands.A, operands.B), operands.Exponent, operands.Sticky);
}

std::uint64_t Truncate(Extended x) {
    if (x.Significand == 0 || x.Exponent <= -64) return 0;
    if (x.Exponent > 0) return UINT64_MAX;
    return x.Significand >> -x.Exponent;
}

}  // namespace vorlith
