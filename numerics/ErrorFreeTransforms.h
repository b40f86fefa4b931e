#pragma once
// Error-free transformations of extended reals: a sum or a product as its rounded value plus the
// exact rounding error, the building blocks of compensated (twice-the-precision) arithmetic. Exact
// as long as nothing overflows or underflows; they rely on every operation being rounded to the
// 64-bit significand, which the x87 unit does for long doubles (and -ffast-math would break).
#include "core/ExtendedReal.h"

#include <cmath>
#include <cstdlib>

namespace ErrorFree {

// s + e = a + b exactly.
inline void TwoSum(Extended a, Extended b, Extended& s, Extended& e)
{
    s = a + b;
    const Extended z = s - a;
    e = (a - (s - z)) + (b - z);
}

// s + e = a + b exactly, for |a| >= |b|.
inline void FastTwoSum(Extended a, Extended b, Extended& s, Extended& e)
{
    s = a + b;
    e = b - (s - a);
}

// hi + lo = a with hi, lo of at most 32 significant bits each (Dekker's splitting).
inline void Split(Extended a, Extended& hi, Extended& lo)
{
    const Extended g = a * 4294967297.0L; // 2^32 + 1
    hi = g - (g - a);
    lo = a - hi;
}

// p + e = a * b exactly, b given with its split.
inline void TwoProd(Extended a, Extended b, Extended bh, Extended bl, Extended& p, Extended& e)
{
    Extended ah, al;
    Split(a, ah, al);
    p = a * b;
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// x·2^e as ldexp gives it, for many x: one multiplication where 2^e is itself an extended real,
// ldexp only where it is not (e beyond the exponent range, for data near its ends).
class PowerOfTwo {
public:
    explicit PowerOfTwo(int e) : m_exponent(e), m_factor(std::abs(e) < 16000 ? std::ldexp(Extended(1), e) : 0) {}
    Extended operator()(Extended x) const { return m_factor != 0 ? x * m_factor : std::ldexp(x, m_exponent); }

private:
    int m_exponent;
    Extended m_factor;
};

} // namespace ErrorFree
