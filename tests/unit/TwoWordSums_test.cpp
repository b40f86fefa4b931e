// The two-word kernels of the accurate least squares and the Fourier sums: against MPFR, and every
// kind of vector lanes this processor has against the one-lane form, bit for bit.
#include "numerics/TwoWordSums.h"
#include "MpfrLeastSquares.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Runs five two-word kernels on repeatable pseudo-random data and judges them in two steps. The
// one-lane result is first compared with a reference computed in MPFR, with the error scaled by a
// bound on the terms. Each vector form the processor offers must then equal that one-lane result
// bit for bit, which carries the accuracy check over to it. Every test sets the MPFR precision
// before building an MpReal and reseeds g_state before drawing data, so its inputs do not depend
// on which tests ran earlier.
constexpr qsizetype kCount = kTwoWordLanes * 37; // more than a block, not a whole number of them

// Numbers held as the unevaluated sum H + L, in separate arrays as the kernels take them. At adds
// the words in MPFR, since adding them as doubles would round the low word away.
struct Words {
    std::vector<double> H, L;
    explicit Words(qsizetype count = kCount) : H(size_t(count)), L(size_t(count)) {}
    MpReal At(size_t j) const { return MpReal(Extended(H[j])) + MpReal(Extended(L[j])); }
};

// Shared by all draws. The order of the calls to RandomWords therefore decides the data, and
// swapping two of them changes a test's inputs.
uint64_t g_state = 1;
double Uniform(double lo, double hi)
{
    // Unsigned overflow wraps modulo 2^64, which the generator relies on. The shift by 11 leaves
    // 53 bits, which a double holds exactly, and 2^-53 scales them into [0, 1).
    g_state = g_state * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * double(g_state >> 11) * 0x1p-53;
}

// Values in [lo, hi) in two words, the low word a full-width fraction of the high one's last bit.
Words RandomWords(double lo, double hi, qsizetype count = kCount)
{
    Words w(count);
    for (size_t j = 0; j < w.H.size(); ++j) {
        w.H[j] = Uniform(lo, hi);
        // The last bit of H is worth 2^(ilogb(H) - 52), so L stays within half of it: for H in [1,
        // 2) that is at most 2^-53. Zero has no usable exponent, so 1 stands in for it.
        w.L[j] = std::ldexp(Uniform(-0.5, 0.5), std::ilogb(w.H[j] == 0 ? 1 : w.H[j]) - 52);
    }
    return w;
}

Words SplitWords(const std::vector<Extended>& v)
{
    Words w(qsizetype(v.size()));
    for (size_t j = 0; j < v.size(); ++j) {
        w.H[j] = double(v[j]);
        // Subtracting in Extended keeps the bits that rounding to double dropped; in double the
        // difference would simply be 0.
        w.L[j] = double(v[j] - Extended(w.H[j]));
    }
    return w;
}

// Stricter than ==: memcmp tells -0 from +0 and compares NaNs by their bits. The sizes are
// compared first so that it never reads past the shorter vector.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The vector lanes to hold against the one-lane form; empty on a processor without them.
std::vector<HornerLanes> VectorLanes()
{
    std::vector<HornerLanes> lanes;
    for (const HornerLanes l : {HornerLanes::Wide, HornerLanes::Narrow})
        if (HornerLanesAvailable(l)) lanes.push_back(l);
    return lanes;
}

// Subtracts in MPFR and converts only the quotient, so errors far below double's own precision
// remain visible. The scale is the caller's: dividing by the exact value would blow up wherever a
// sum cancels to nearly zero.
double Relative(const MpReal& got, const MpReal& exact, const MpReal& scale)
{
    return double((Abs(got - exact) / scale).Ld());
}

// ---- Chebyshev sums ----------------------------------------------------------------------------

struct Sums {
    // Entry k holds the sum over all points of v·T_k(t), for k from 0 to K, hence K + 1 entries.
    std::vector<double> H, L;
};

// The kernel takes t2 = 2t, the factor that the recurrence T_k = 2t·T_(k-1) - T_(k-2) multiplies
// by. TwoWordScratch gives the size of the work space for this K.
Sums RunChebyshev(HornerLanes lanes, const Words& t2, const Words& v, int K)
{
    Sums s{std::vector<double>(size_t(K) + 1), std::vector<double>(size_t(K) + 1)};
    std::vector<double> scratch(static_cast<size_t>(TwoWordScratch(K)));
    TwoWordKernelsFor(lanes).Chebyshev(t2.H.data(), t2.L.data(), v.H.data(), v.L.data(), kCount, K, s.H.data(),
                                       s.L.data(), scratch.data());
    return s;
}

TEST(TwoWordSums, ChebyshevSumsWithin1e28OfTheExactSums)
{
    MpfrPrecision prec(256);
    g_state = 11;
    const int K = 120;
    const Words t2 = RandomWords(-2, 2), v = RandomWords(-1, 1);
    const Sums one = RunChebyshev(HornerLanes::None, t2, v, K);
    std::vector<MpReal> exact(size_t(K) + 1);
    MpReal scale;
    for (size_t j = 0; j < size_t(kCount); ++j) {
        const MpReal t = t2.At(j) / MpReal(2), vj = v.At(j);
        // The recurrence is linear, so v can be carried inside it: p and q hold v·T_(k-2) and
        // v·T_(k-1). With v = 1 and t = 0.5 they start as 1 and 0.5, and the next value is
        // 2·0.5·0.5 - 1 = -0.5.
        MpReal p = vj, q = vj * t;
        exact[0] += p;
        exact[1] += q;
        for (int k = 2; k <= K; ++k) {
            const MpReal r = MpReal(2) * t * q - p;
            p = q;
            q = r;
            exact[size_t(k)] += q;
        }
        // |T_k| is at most 1 on [-1, 1], so the sum of |v| bounds every one of the sums and serves
        // as a common scale for all k.
        scale += Abs(vj);
    }
    double worst = 0;
    for (int k = 0; k <= K; ++k)
        worst = std::max(worst, Relative(MpReal(Extended(one.H[size_t(k)])) + MpReal(Extended(one.L[size_t(k)])),
                                         exact[size_t(k)], scale));
    std::printf("Chebyshev sums, K = %d: worst error %.2e of the sum of |v|\n", K, worst);
    EXPECT_LT(worst, 1e-28);
    for (const HornerLanes lanes : VectorLanes()) {
        const Sums s = RunChebyshev(lanes, t2, v, K);
        EXPECT_TRUE(SameBits(s.H, one.H) && SameBits(s.L, one.L)) << int(lanes);
    }
}

// ---- Residuals of a series in powers of U ----------------------------------------------------------

// Chebyshev's T_n in powers of u: coefficients up to 2^(n-1), values at most 1 on [-1, 1], so the
// terms cancel by a factor of up to 1e13 at n = 36: the ill-conditioned series the refinement meets.
std::vector<Extended> ChebyshevInPowers(int n)
{
    // Starts from T_0 = 1 and T_1 = u. Doubling and shifting T_1 gives 2u^2, and taking off T_0
    // leaves {-1, 0, 2}, which is T_2.
    std::vector<std::vector<Extended>> t{{1}, {0, 1}};
    for (int k = 2; k <= n; ++k) {
        std::vector<Extended> next(size_t(k) + 1, 0);
        for (size_t i = 0; i < t[size_t(k) - 1].size(); ++i) next[i + 1] += 2 * t[size_t(k) - 1][i];
        for (size_t i = 0; i < t[size_t(k) - 2].size(); ++i) next[i] -= t[size_t(k) - 2][i];
        t.push_back(next);
    }
    // A low bit in every coefficient that a double could not hold.
    std::vector<Extended> a = t[size_t(n)];
    for (size_t k = 0; k < a.size(); ++k) a[k] *= 1 + 0x1p-60L * Extended(k % 7);
    return a;
}

TEST(TwoWordSums, ResidualsOfAnIllConditionedSeriesWithin2e140OfItsTerms)
{
    MpfrPrecision prec(512);
    g_state = 5;
    const int n = 36;
    const Words coeffs = SplitWords(ChebyshevInPowers(n));
    const Words u = RandomWords(-1, 1), y = RandomWords(-1, 1);
    std::vector<double> w(static_cast<size_t>(kCount));
    // Every fifth point has weight 0.5, so a kernel that ignored the weights would fail.
    for (size_t j = 0; j < w.size(); ++j) w[j] = j % 5 ? 1 : 0.5;
    const auto run = [&](HornerLanes lanes) {
        Words r;
        TwoWordKernelsFor(lanes).Residual(coeffs.H.data(), coeffs.L.data(), n, u.H.data(), u.L.data(), y.H.data(),
                                          y.L.data(), w.data(), r.H.data(), r.L.data(), kCount);
        return r;
    };
    const Words one = run(HornerLanes::None);
    double worst = 0;
    for (size_t j = 0; j < size_t(kCount); ++j) {
        const MpReal uj = u.At(j);
        // f is the exact series value and terms the sum of the sizes of its terms; their ratio
        // shows how much cancels.
        MpReal f, terms, power(1);
        for (int k = 0; k <= n; ++k) {
            f += coeffs.At(size_t(k)) * power;
            terms += Abs(coeffs.At(size_t(k)) * power);
            power *= uj;
        }
        const MpReal exact = MpReal(Extended(w[j])) * (y.At(j) - f);
        // The difference y - F rounds at 2^-106 of y and F, the scheme's errors scale with its terms.
        const MpReal allowed = (Abs(y.At(j)) + Abs(f)) * MpReal(0x1p-104L) + terms * MpReal(0x1p-140L);
        // Each point is measured against its own allowance, so worst is a fraction and the limit
        // below is 1.
        worst = std::max(worst, double((Abs(one.At(j) - exact) / allowed).Ld()));
    }
    std::printf("Residuals of T%d in powers: worst error %.2f of the allowance\n", n, worst);
    EXPECT_LT(worst, 1);
    for (const HornerLanes lanes : VectorLanes()) {
        const Words r = run(lanes);
        EXPECT_TRUE(SameBits(r.H, one.H) && SameBits(r.L, one.L)) << int(lanes);
    }
}

// ---- Residuals of a series in Chebyshev polynomials (Clenshaw) -----------------------------------

TEST(TwoWordSums, ClenshawResidualsWithin1e28OfTheExactOnes)
{
    MpfrPrecision prec(256);
    g_state = 7;
    const int n = 80;
    // A series up to T_80 needs 81 coefficients, while t2 and y have one entry per point.
    const Words c = RandomWords(-1, 1, n + 1), t2 = RandomWords(-2, 2), y = RandomWords(-1, 1);
    const std::vector<double> w(static_cast<size_t>(kCount), 1.0);
    const auto run = [&](HornerLanes lanes) {
        Words r;
        TwoWordKernelsFor(lanes).Clenshaw(c.H.data(), c.L.data(), n, t2.H.data(), t2.L.data(), y.H.data(), y.L.data(),
                                          w.data(), r.H.data(), r.L.data(), kCount);
        return r;
    };
    const Words one = run(HornerLanes::None);
    double worst = 0;
    for (size_t j = 0; j < size_t(kCount); ++j) {
        const MpReal t = t2.At(j) / MpReal(2);
        // The reference climbs the recurrence from T_0 and T_1, whereas Clenshaw's scheme starts
        // at the highest coefficient. Agreement thus comes from two different routes. The constant
        // term enters as c_0, not halved.
        MpReal p(1), q = t, f = c.At(0) + c.At(1) * t;
        for (int k = 2; k <= n; ++k) {
            const MpReal r = MpReal(2) * t * q - p;
            p = q;
            q = r;
            f += c.At(size_t(k)) * q;
        }
        // With a scale of 1 this is the absolute error, so a residual that happens to be near zero
        // is not judged more harshly.
        worst = std::max(worst, Relative(one.At(j), y.At(j) - f, MpReal(1)));
    }
    std::printf("Clenshaw residuals, n = %d: worst error %.2e\n", n, worst);
    EXPECT_LT(worst, 1e-28);
    for (const HornerLanes lanes : VectorLanes()) {
        const Words r = run(lanes);
        EXPECT_TRUE(SameBits(r.H, one.H) && SameBits(r.L, one.L)) << int(lanes);
    }
}

// ---- Fourier sums ------------------------------------------------------------------------------

TEST(TwoWordSums, FourierSumsWithin1e28OfTheExactSums)
{
    MpfrPrecision prec(256);
    g_state = 3;
    const int n = 60;
    Words t = RandomWords(-0.5, 1.5);
    // Turns on and next to the quadrant boundaries, where the sine and cosine trade places.
    const double edges[] = {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1, -0.125, -0.25, 1.25};
    for (size_t i = 0; i < std::size(edges); ++i) {
        // Each of the 12 edges takes three slots: the edge itself, just above and just below. They
        // overwrite the first 36 random turns.
        t.H[3 * i] = edges[i];
        t.L[3 * i] = 0;
        t.H[3 * i + 1] = std::nextafter(edges[i], 2.0);
        // The low word points back towards the edge. At edge 0 the step is the smallest subnormal,
        // so the low word outweighs it: H is positive but the turn is about -2^-60, and a sign
        // taken from H alone would be wrong.
        t.L[3 * i + 1] = -0x1p-60;
        t.H[3 * i + 2] = std::nextafter(edges[i], -1.0);
        t.L[3 * i + 2] = 0x1p-58;
    }
    const Words c = RandomWords(-1, 1);
    const auto run = [&](HornerLanes lanes) {
        // Four blocks of n + 1 values: cosine sums high and low, then sine sums high and low. The
        // lambda at(word, k) below reads them by the same layout.
        std::vector<double> out(4 * (static_cast<size_t>(n) + 1)),
            scratch(static_cast<size_t>(TwoWordFourierScratch(n)));
        double* o = out.data();
        TwoWordKernelsFor(lanes).Fourier(t.H.data(), t.L.data(), c.H.data(), c.L.data(), kCount, n, o, o + n + 1,
                                         o + 2 * (n + 1), o + 3 * (n + 1), scratch.data());
        return out;
    };
    const std::vector<double> one = run(HornerLanes::None);
    std::vector<MpReal> re(size_t(n) + 1), im(size_t(n) + 1);
    MpReal scale;
    const MpReal twoPi = MpReal::Pi() * MpReal(2);
    for (size_t j = 0; j < size_t(kCount); ++j) {
        const MpReal cj = c.At(j), tj = t.At(j);
        for (int k = 1; k <= n; ++k) {
            MpReal s, co;
            // t counts whole turns, so the angle is 2π·k·t, formed in MPFR so that the reference
            // does not inherit a rounded π.
            SinCos(twoPi * MpReal(Extended(k)) * tj, s, co);
            re[size_t(k)] += cj * co;
            im[size_t(k)] += cj * s;
        }
        scale += Abs(cj);
    }
    const auto at = [&](size_t word, int k) { return MpReal(Extended(one[word * (size_t(n) + 1) + size_t(k)])); };
    double worst = 0;
    // Entry 0 is not held against MPFR, but it does take part in the bitwise comparison, which
    // covers the whole output.
    for (int k = 1; k <= n; ++k) {
        worst = std::max(worst, Relative(at(0, k) + at(1, k), re[size_t(k)], scale));
        worst = std::max(worst, Relative(at(2, k) + at(3, k), im[size_t(k)], scale));
    }
    std::printf("Fourier sums, n = %d: worst error %.2e of the sum of |c|\n", n, worst);
    EXPECT_LT(worst, 1e-28);
    for (const HornerLanes lanes : VectorLanes()) EXPECT_TRUE(SameBits(run(lanes), one)) << int(lanes);
}

// The phases of the direct sums: frac(x·p) for x over several thousand periods either side of 0.
TEST(TwoWordSums, TurnsWithin2e104OfTheProduct)
{
    MpfrPrecision prec(256);
    g_state = 13;
    const Words x = RandomWords(-2e4, 2e4);
    const Extended period = 2.718281828459045235L;
    // 1/period in two words, pl being what the rounding to ph left over in Extended.
    const double ph = double(1 / period), pl = double(1 / period - Extended(ph));
    const auto run = [&](HornerLanes lanes) {
        Words t;
        TwoWordKernelsFor(lanes).Turns(x.H.data(), x.L.data(), ph, pl, t.H.data(), t.L.data(), kCount);
        return t;
    };
    const Words one = run(HornerLanes::None);
    // Built from the two words the kernel received, not from 1/period, so the rounding of that
    // quotient is not counted as the kernel's error.
    const MpReal p = MpReal(Extended(ph)) + MpReal(Extended(pl));
    double worst = 0;
    for (size_t j = 0; j < size_t(kCount); ++j) {
        const MpReal q = x.At(j) * p;
        // The integer taken off is whatever the kernel chose; what is left must match to the last bits.
        const MpReal rest = q - one.At(j);
        // If the kernel returned -0.2 for a product of 7357.8, rest is 7358, already whole. Any
        // distance from the nearest integer is the error, measured against the product's size.
        const MpReal whole(std::nearbyintl(rest.Ld()));
        worst = std::max(worst, double((Abs(rest - whole) / Abs(q)).Ld()));
        // The fraction is centred on 0, not taken from [0, 1), so the high word must stay within
        // half a turn.
        EXPECT_LE(std::fabs(one.H[j]), 0.5) << j;
    }
    std::printf("Turns: worst error %.2e of x·p\n", worst);
    EXPECT_LT(worst, 0x1p-104);
    for (const HornerLanes lanes : VectorLanes()) {
        const Words t = run(lanes);
        EXPECT_TRUE(SameBits(t.H, one.H) && SameBits(t.L, one.L)) << int(lanes);
    }
}

} // namespace
