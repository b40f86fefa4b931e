#include "numerics/BasisRemainder.h"
#include "numerics/ErrorFreeTransforms.h"

#include <cmath>

namespace {

using namespace ErrorFree;

constexpr Extended kTiny = 1e-300L;
constexpr Extended kBig = 1e300L;

// ln 2 in three pieces: k·hi and k·mid are exact for |k| < 2^31.
constexpr Extended kLn2Hi = 0xb17217f7p-32L;
constexpr Extended kLn2Mid = 0xd1cf79abp-64L;
constexpr Extended kLn2Lo = 0xc9e3b39803f2f6afp-128L;
constexpr Extended kLog2e = 1.442695040888963407359924681001892137L;

// Two-word products and sums, hi + lo, good to about 2^-120 relative.
struct Two {
    Extended Hi = 0, Lo = 0;
};

inline Two Mul(Two a, Two b)
{
    Extended bh, bl, p, e;
    Split(b.Hi, bh, bl);
    TwoProd(a.Hi, b.Hi, bh, bl, p, e);
    e += a.Hi * b.Lo + a.Lo * b.Hi;
    Two r;
    FastTwoSum(p, e, r.Hi, r.Lo);
    return r;
}

inline Two Add(Two a, Two b)
{
    Extended s, e;
    TwoSum(a.Hi, b.Hi, s, e);
    Two r;
    FastTwoSum(s, e + (a.Lo + b.Lo), r.Hi, r.Lo);
    return r;
}

// 1/k! for k = 0 ... 11 in two words.
struct Factorials {
    Two Inverse[12];
    Factorials()
    {
        Inverse[0] = {1, 0};
        for (int k = 1; k < 12; ++k) {
            // (hi + lo) / k in two words: the remainder of the division is exact.
            const Two& f = Inverse[k - 1];
            const Extended q = f.Hi / k;
            Extended p, e;
            const Extended kk = k;
            Extended kh, kl;
            Split(kk, kh, kl);
            TwoProd(q, kk, kh, kl, p, e);
            const Extended rest = ((f.Hi - p) - e + f.Lo) / k;
            FastTwoSum(q, rest, Inverse[k].Hi, Inverse[k].Lo);
        }
    }
};

} // namespace

void ExpTwoWord(Extended x, Extended& hi, Extended& lo)
{
    static const Factorials f;
    // x = k·ln 2 + r with |r| <= ln 2 / 2, r in two words; then e^r = (e^(r/1024))^1024, the
    // small exponential by its Taylor series and the power by ten squarings of e^s - 1.
    const Extended k = std::nearbyint(x * kLog2e);
    const Extended r1 = x - k * kLn2Hi; // exact
    Two r;
    TwoSum(r1, -(k * kLn2Mid), r.Hi, r.Lo);
    r.Lo -= k * kLn2Lo;
    const Two s{r.Hi * 0x1p-10L, r.Lo * 0x1p-10L};
    Two e = f.Inverse[11];
    for (int j = 10; j >= 1; --j) e = Add(f.Inverse[j], Mul(e, s));
    e = Mul(e, s); // e^s - 1
    for (int j = 0; j < 10; ++j) e = Add(Mul(e, e), Two{2 * e.Hi, 2 * e.Lo}); // (1 + e)^2 - 1
    Two v;
    TwoSum(1, e.Hi, v.Hi, v.Lo);
    v.Lo += e.Lo;
    FastTwoSum(v.Hi, v.Lo, v.Hi, v.Lo);
    const int p = int(k);
    hi = std::ldexp(v.Hi, p);
    lo = std::ldexp(v.Lo, p);
}

Extended BasisRemainder(Basis basis, Extended x, Extended u)
{
    switch (basis) {
    case Basis::Inverse: {
        if (std::fabs(x) <= kTiny || !std::isfinite(u) || u == 0) return 0;
        // 1 - x·u is exact as p + e, and the rest of 1/x is that over x.
        Extended uh, ul, p, e;
        Split(u, uh, ul);
        TwoProd(x, u, uh, ul, p, e);
        return ((1 - p) - e) / x;
    }
    case Basis::Exp: {
        if (!(u > 0) || u >= kBig || !std::isfinite(u)) return 0;
        Extended hi, lo;
        ExpTwoWord(x, hi, lo);
        return (hi - u) + lo;
    }
    case Basis::Ln: {
        if (x <= kTiny || !std::isfinite(x)) return 0;
        // ln x = u + ln(x / e^u), and x / e^u is within a few units of 1.
        Extended hi, lo;
        ExpTwoWord(u, hi, lo);
        return ((x - hi) - lo) / hi;
    }
    default: return 0;
    }
}
