#pragma once
// Exact decimal digits of an 80-bit value, worked out without the C library's printf.
#include "core/ExtendedReal.h"

#include <cstdint>

constexpr int kMaxSignificantDigits = 36;

// |v| (finite, non-zero) rounded to nd significant digits, 1 <= nd <= kMaxSignificantDigits:
// the exact binary value is rounded, halves away from zero, to 0.d1d2...dnd * 10^exp10.
// digits receives exactly nd ASCII digits (no terminator). A pseudo-zero gives nd zeros.
void RoundedDigits(Extended v, int nd, char* digits, int& exp10);

namespace decimal_detail {

// floor(e * log10(2)), exact for |e| <= 16600.
constexpr int FloorLog10Pow2(int e) { return int((std::int64_t(e) * 1292913986) >> 32); }

// The same rounding of m * 2^e (m != 0) in exact big-integer arithmetic, from an exponent guess
// k <= floor(log10(m * 2^e)). Takes up to tens of microseconds at the ends of the range; the fast
// path hands over only what it cannot decide with its 128-bit powers of ten.
void ExactRoundedDigits(std::uint64_t m, int e, int nd, int k, char* digits, int& exp10);

// Writes the nd low decimal digits of q, leading zeros included.
void WriteDigits(std::uint64_t q, int nd, char* out);

} // namespace decimal_detail
