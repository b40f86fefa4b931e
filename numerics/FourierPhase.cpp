#include "numerics/FourierPhase.h"

#include <cmath>

namespace FourierDetail {

namespace {

// frac(x / period) for |x / period| < 2^61 from any q within a few units of x / period.
inline Turn TurnFrom(Extended x, Extended period, Extended perPeriod, Extended q)
{
    Extended p, e;
    TwoProd(q, period, p, e);
    // x - p is exact (the two are within a few units of each other); what is left of the
    // quotient is tiny, so its own rounding does not matter.
    const Extended rest = ((x - p) - e) * perPeriod;
    Extended a, b;
    TwoSum(q, -Floor(q), a, b); // not exact in one word for small negative q
    Turn t;
    TwoSum(a, b + rest, t.Hi, t.Lo);
    if (t.Hi >= 1) {
        TwoSum(t.Hi - 1, t.Lo, t.Hi, t.Lo);
    } else if (t.Hi < 0) {
        Extended s, se;
        TwoSum(t.Hi, 1, s, se);
        TwoSum(s, se + t.Lo, t.Hi, t.Lo);
    }
    return t;
}

} // namespace

// Beyond 2^61 periods the quotient no longer fits the integer part of TurnFrom; the remainder of X
// over the period, which fmodl forms exactly, has the same phase and always fits. Taken only there:
// it costs more than the whole reduction below.
inline Extended WithinRange(Extended x, Extended period, Extended q)
{
    return std::fabs(q) < 0x1p61L ? x : std::fmod(x, period);
}

Turn TurnOf(Extended x, Extended period)
{
    const Extended y = WithinRange(x, period, x / period);
    return TurnFrom(y, period, 1 / period, y / period);
}

Turn TurnOf(Extended x, Extended period, Extended perPeriod)
{
    const Extended y = WithinRange(x, period, x * perPeriod);
    return TurnFrom(y, period, perPeriod, y * perPeriod);
}

} // namespace FourierDetail
