#include "numerics/FourierPhase.h"

namespace FourierDetail {

// frac(x / period) for |x / period| < 2^61.
Turn TurnOf(Extended x, Extended period)
{
    const Extended q = x / period;
    Extended p, e;
    TwoProd(q, period, p, e);
    // x - p is exact (the two are within a few units of each other); what is left of the
    // quotient is tiny, so its own rounding does not matter.
    const Extended rest = ((x - p) - e) / period;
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

} // namespace FourierDetail
