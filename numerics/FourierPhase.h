#pragma once
// Phases of the Fourier machinery: frac(X / Period) and frac(k * X / Period) in two long doubles,
// and the sine and cosine of 2 pi times such a fraction. A single long double quotient loses the
// phase of the high harmonics of a table far from X = 0 (at X = 2000 ... 2010 and k = 30000 it
// would be off by up to 2e-13 of a turn). Shared by the direct sums and the transform; not part
// of the numerics' interface.
#include "numerics/FourierSeries.h"

namespace FourierDetail {

// The kernel tables and 2 pi in two words, generated together by tools/NufftKernelTables.
#include "numerics/NufftKernel.inc"

constexpr Extended kPi = 3.1415926535897932385L;
constexpr Extended kTwoPi = 6.283185307179586477L;

// ---- Two-word arithmetic ------------------------------------------------------------------

inline void TwoSum(Extended a, Extended b, Extended& s, Extended& e)
{
    s = a + b;
    const Extended bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// Splits a 64-bit significand into two halves of at most 32 bits.
inline void Split(Extended a, Extended& hi, Extended& lo)
{
    const Extended c = a * 4294967297.0L; // 2^32 + 1
    hi = c - (c - a);
    lo = a - hi;
}

inline void TwoProd(Extended a, Extended b, Extended& p, Extended& e)
{
    p = a * b;
    Extended ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// Integer parts without floorl or casts: on x87 both switch the rounding mode and back, which
// stalls the unit for longer than the rest of a phase reduction. Valid for |x| < 2^62.
inline Extended RoundToInt(Extended x)
{
    constexpr Extended magic = 0x1.8p63L; // x + magic has no fraction bits left
    return (x + magic) - magic;
}
inline Extended Floor(Extended x)
{
    const Extended r = RoundToInt(x);
    return r > x ? r - 1 : r;
}
// An integer-valued extended below 2^53 as an integer, through a double (SSE, no mode switch).
inline long ToLong(Extended integral) { return static_cast<long>(static_cast<double>(integral)); }

// ---- Phases -------------------------------------------------------------------------------

// A fraction of a full turn in two words, hi + lo, near [0, 1].
struct Turn {
    Extended Hi = 0, Lo = 0;
};

// frac(x / period) for every finite x, exactly reduced. Out of line: called once per point, the call costs
// little, and the loops around it keep their registers for the kernel sums.
Turn TurnOf(Extended x, Extended period);
// The same from the period's reciprocal as well, for loops over many points: the quotient is then
// a product, and the exact remainder below puts right what the reciprocal's rounding moved.
Turn TurnOf(Extended x, Extended period, Extended perPeriod);

// frac(k * t) for a harmonic number k < 2^32, to two words.
struct TurnMultiple {
    Extended A = 0, B = 0, Lo = 0; // t = A + B + Lo with A and B of 32 bits each
    explicit TurnMultiple(const Turn& t) : Lo(t.Lo) { Split(t.Hi, A, B); }
    Turn Times(Extended k) const
    {
        const Extended p1 = k * A; // exact: 32-bit factors
        Turn r;
        TwoSum(p1 - Floor(p1), k * B, r.Hi, r.Lo);
        r.Lo += k * Lo;
        return r;
    }
};

// sin and cos of 2 pi (hi + lo), to the accuracy of the format.
inline void TurnSinCos(const Turn& t, Extended& s, Extended& c)
{
    const Extended q4 = RoundToInt(4 * t.Hi);
    const Extended vh = t.Hi - q4 * 0.25L; // exact, |vh| <= 1/8
    Extended v, ve;
    TwoSum(vh, t.Lo, v, ve);
    Extended a, ae;
    TwoProd(v, kTwoPiHi, a, ae);
    const Extended da = ae + (kTwoPiLo * v + kTwoPiHi * ve);
    Extended sa, ca;
    sincosl(a, &sa, &ca);
    const Extended ss = sa + da * ca, cc = ca - da * sa;
    switch (ToLong(q4) & 3) {
    case 0:
        s = ss;
        c = cc;
        break;
    case 1:
        s = cc;
        c = -ss;
        break;
    case 2:
        s = -ss;
        c = -cc;
        break;
    default:
        s = -cc;
        c = ss;
        break;
    }
}

} // namespace FourierDetail
