// The fits of every index from one shared factor: their errors at the points are those of the exact
// least-squares solution (MPFR), and a fold made by subtracting its held-out points' sums is the
// fold fitted on its own.
#include "numerics/NestedFits.h"
#include "numerics/LeastSquares.h"
#include "MpfrLeastSquares.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Four parallel columns with one entry per point. Code that splits a table must copy all four
// entries of a point, since the sums and error calls take a single length for several columns.
struct NestedTable {
    std::vector<Extended> X, Y, T, W;
};

// sin 2X + 0.3 X with a little noise from a fixed sequence; t as the accurate fit scales U.
NestedTable MakeNestedTable(uint16_t code, PointWeights weights, Extended x0, Extended x1, int points)
{
    NestedTable t;
    uint64_t s = 2026;
    Extended lo = INFINITY, hi = -INFINITY;
    std::vector<Extended> us;
    for (int i = 0; i < points; ++i) {
        // A 64-bit congruential step that relies on unsigned wraparound, so the sequence repeats
        // on every run. The top 53 bits become r in [-0.5, 0.5), which shifts Y by at most 0.01.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        const Extended r = Extended(s >> 11) / Extended(1ull << 53) - 0.5L;
        // Needs at least two points: with one, this would be 0 / 0.
        const Extended x = x0 + (x1 - x0) * Extended(i) / (points - 1);
        t.X.push_back(x);
        t.Y.push_back(std::sin(2 * x) + 0.3L * x + 0.02L * r);
        us.push_back(BasisArgument(Basis(code), x));
        lo = std::min(lo, us.back());
        hi = std::max(hi, us.back());
        // Trapezoid weights on an even grid: the two ends count half. The common step width is
        // left out because a constant factor on all weights does not move the minimum.
        t.W.push_back(weights == PointWeights::Trapezoid && (i == 0 || i == points - 1) ? 0.5L : 1.0L);
    }
    // A second pass, because the range of U is known only after every point. The limits are halved
    // before they are combined, so the midpoint cannot overflow. For U from 0.1 to 1 the midpoint
    // is 0.55 and the half-width 0.45, which sends the ends to -1 and 1.
    for (const Extended u : us) t.T.push_back((u - (lo / 2 + hi / 2)) / (hi / 2 - lo / 2));
    return t;
}

// One pass over the points gives the sums, and one factorization of them gives the fits of all
// indexes up to top. The reset comes first, because it fixes the top index and the Y shift under
// which the points are added.
NestedFits FitNested(const NestedTable& t, int top)
{
    ChebyshevSums sums;
    ChebyshevScratch scratch;
    ResetChebyshevSums(top, ChebyshevYShift(t.Y.data(), qsizetype(t.Y.size())), sums);
    AddChebyshevSums(t.T.data(), t.W.data(), t.Y.data(), qsizetype(t.T.size()), 1, sums, scratch);
    NestedFits fits;
    FactorNestedFits(sums, fits);
    return fits;
}

struct NestedCase {
    const char* Name;
    uint16_t Code;
    PointWeights Weights;
    Extended X0, X1;
};

// The 1/x and ln rows start above zero, where their basis is defined.
const NestedCase kNestedCases[] = {
    {"x, trapezoid", 1, PointWeights::Trapezoid, -1, 2},
    {"1/x, equal", 2, PointWeights::Equal, 1, 10},
    {"exp, trapezoid", 3, PointWeights::Trapezoid, -1, 1.5L},
    {"ln, equal", 4, PointWeights::Equal, 0.5L, 5},
};

TEST(NestedFits, ErrorsOfEveryIndexAreThoseOfTheExactSolution)
{
    constexpr int kTop = 12;
    const MpfrPrecision precision(640);
    for (const NestedCase& c : kNestedCases) {
        SCOPED_TRACE(c.Name);
        const NestedTable t = MakeNestedTable(c.Code, c.Weights, c.X0, c.X1, 300);
        const NestedFits fits = FitNested(t, kTop);
        // The loop below reads entries up to index 12, so the test stops here if the factor ended
        // lower.
        ASSERT_EQ(fits.Top, kTop);
        std::vector<Extended> area(kTop + 1), largest(kTop + 1);
        NestedTableErrors(fits, kTop, t.T.data(), t.X.data(), t.Y.data(), qsizetype(t.T.size()), area.data(),
                          largest.data());
        for (int n : {1, 4, 8, 12}) {
            SCOPED_TRACE(n);
            const std::vector<MpReal> a = MpfrLeastSquares(t.X, t.Y, c.Code, n, c.Weights);
            MpReal exactArea(0), exactLargest(0), before(0);
            for (size_t j = 0; j < t.X.size(); ++j) {
                const MpReal u = ExactBasis(c.Code, t.X[j]);
                // The oracle's coefficients belong to plain powers of U, not to Chebyshev
                // polynomials, so f is summed power by power.
                MpReal f(0), p(1);
                for (int k = 0; k <= n; ++k) {
                    f += a[size_t(k)] * p;
                    p *= u;
                }
                const MpReal e = MpReal(t.Y[j]) - f;
                if (exactLargest < Abs(e)) exactLargest = Abs(e);
                // The absolute value is taken of the sum of two neighbouring errors, so errors of
                // opposite sign partly cancel: 0.2 and -0.1 over a step of 0.01 add 0.0005. The
                // first point has no left neighbour and adds nothing.
                if (j > 0) exactArea += Abs((e + before) * MpReal(t.X[j] - t.X[j - 1])) * MpReal(0.5L);
                before = e;
            }
            // The projection uses U rounded to 64 bits; the oracle the exact U. At these tables
            // that moves the errors by far less than the tolerance.
            EXPECT_NEAR(double(area[size_t(n)] / exactArea.Ld() - 1), 0, 1e-14);
            // Both checks are relative, which needs a nonzero exact error; the noise in Y provides
            // it.
            EXPECT_NEAR(double(largest[size_t(n)] / exactLargest.Ld() - 1), 0, 1e-14);
        }
    }
}

TEST(NestedFits, FoldFromSubtractedSumsIsTheFoldFittedAlone)
{
    constexpr int kTop = 15;
    for (const NestedCase& c : kNestedCases) {
        SCOPED_TRACE(c.Name);
        const NestedTable t = MakeNestedTable(c.Code, c.Weights, c.X0, c.X1, 250);
        // Fold 3 of 10: inner points j with j mod 10 == 3 are held out.
        NestedTable train, held;
        for (size_t j = 0; j < t.X.size(); ++j) {
            // With 250 points this holds out 3, 13, ..., 243, which is 25 points, and leaves 225
            // for training.
            NestedTable& to = j > 0 && j + 1 < t.X.size() && j % 10 == 3 ? held : train;
            to.X.push_back(t.X[j]);
            to.Y.push_back(t.Y[j]);
            // T keeps the scaling of the whole table. Both fits and the held-out points must share
            // one scale, or the sums could not be subtracted.
            to.T.push_back(t.T[j]);
            to.W.push_back(t.W[j]);
        }
        ChebyshevSums sums;
        ChebyshevScratch scratch;
        ResetChebyshevSums(kTop, ChebyshevYShift(t.Y.data(), qsizetype(t.Y.size())), sums);
        AddChebyshevSums(t.T.data(), t.W.data(), t.Y.data(), qsizetype(t.T.size()), 1, sums, scratch);
        // The sign -1 takes the held-out points back out. They must carry the same T, W and Y
        // shift with which they went in.
        AddChebyshevSums(held.T.data(), held.W.data(), held.Y.data(), qsizetype(held.T.size()), -1, sums, scratch);
        NestedFits subtracted;
        FactorNestedFits(sums, subtracted);
        // This fit takes its Y shift from the training points alone, while the subtracted sums
        // keep that of the whole table, so agreement also shows that the shift does not affect the
        // errors.
        const NestedFits alone = FitNested(train, kTop);
        ASSERT_EQ(subtracted.Top, kTop);
        ASSERT_EQ(alone.Top, kTop);
        std::vector<Extended> a(kTop + 1), b(kTop + 1);
        NestedSquaredErrors(subtracted, kTop, held.T.data(), held.Y.data(), qsizetype(held.T.size()), a.data());
        NestedSquaredErrors(alone, kTop, held.T.data(), held.Y.data(), qsizetype(held.T.size()), b.data());
        for (int n = 0; n <= kTop; ++n) {
            SCOPED_TRACE(n);
            // The subtraction leaves rounding from the removed terms in the sums, so the results
            // agree closely but not bit for bit.
            EXPECT_NEAR(double(a[size_t(n)] / b[size_t(n)] - 1), 0, 1e-12);
        }
    }
}

} // namespace
