// The compensated values of a least-squares series, which only the area under the series uses:
// against MPFR, against each other in every kind of lanes, and their ways back to
// LeastSquaresValue wherever the lanes cannot hold a value.
#include "numerics/CompensatedSeries.h"
#include "numerics/ErrorStatistics.h"
#include "numerics/LeastSquares.h"
#include "tests/unit/Mpfr.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

const HornerLanes kAllLanes[] = {HornerLanes::Best, HornerLanes::Wide, HornerLanes::Narrow, HornerLanes::None};

// Chebyshev's T_n in powers of U: coefficients up to about 2^n / 3, with values at most 1 on
// [-1, 1], so the terms cancel by a factor of up to 1e8 at n = 30.
QList<Extended> ChebyshevInPowers(int n)
{
    std::vector<std::vector<Extended>> t{{1}, {0, 1}};
    for (int k = 2; k <= n; ++k) {
        std::vector<Extended> next(size_t(k) + 1, 0);
        for (size_t i = 0; i < t[k - 1].size(); ++i) next[i + 1] += 2 * t[k - 1][i];
        for (size_t i = 0; i < t[k - 2].size(); ++i) next[i] -= t[k - 2][i];
        t.push_back(next);
    }
    return QList<Extended>(t[size_t(n)].begin(), t[size_t(n)].end());
}

// Coefficients of every size and sign whose low bits a double cannot hold.
QList<Extended> Irregular(int n, Extended scale)
{
    QList<Extended> c;
    for (int k = 0; k <= n; ++k) c.append(scale * (Extended(std::sin(k * 2.7) + 0.01L) / 3 + 1e-17L * k));
    return c;
}

struct Exact {
    Extended Value;    // Σ Ak·U^k rounded once
    Extended TermSize; // Σ |Ak·U^k|
};

Exact ExactSeries(Basis basis, const QList<Extended>& c, Extended x)
{
    const MpReal u(BasisArgument(basis, x));
    MpReal sum, size, power(1);
    for (const Extended a : c) {
        sum += MpReal(a) * power;
        size += MpReal(std::fabs(a)) * MpReal(std::fabs(power.Ld()));
        power = power * u;
    }
    return {sum.Ld(), size.Ld()};
}

// Series whose terms cancel by factors up to 1e30, in every basis, and one that hardly cancels.
struct SeriesCase {
    const char* Name;
    Basis Code;
    QList<Extended> Coeffs;
    Extended From, To;
};
std::vector<SeriesCase> SeriesCases()
{
    return {
        {"T30, cancelling", Basis::Power, ChebyshevInPowers(30), -1, 1},
        {"T99 past its interval", Basis::Power, ChebyshevInPowers(99), 1, 1.2L},
        {"n = 99, far from 0", Basis::Power, Irregular(99, 1), 100, 101},
        {"n = 99, 1/X", Basis::Inverse, Irregular(99, 1e-20L), -3, -0.4L},
        {"n = 40, Exp(X)", Basis::Exp, Irregular(40, 1e30L), -2, 1.5L},
        {"n = 60, Ln(X)", Basis::Ln, Irregular(60, 3), 0.05L, 20},
        {"n = 1", Basis::Power, {0.1L, -1e-3L}, -1e5L, 1e5L},
    };
}

TEST(CompensatedSeries, AsAccurateAsTwiceTheDoublePrecision)
{
    const std::vector<SeriesCase> cases = SeriesCases();
    for (const SeriesCase& cs : cases) {
        std::vector<Extended> xs(1001), ys(xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            xs[i] = cs.From + (cs.To - cs.From) * Extended(i) / Extended(xs.size() - 1);
        CompensatedLeastSquaresValues(cs.Code, cs.Coeffs, xs.data(), ys.data(), qsizetype(xs.size()));
        int differs = 0;
        for (size_t i = 0; i < xs.size(); ++i) {
            const Exact e = ExactSeries(cs.Code, cs.Coeffs, xs[i]);
            // One rounding of the value, and the second-order error of the compensated scheme.
            const Extended bound = 0x1p-64L * std::fabs(e.Value) + 1e-27L * e.TermSize;
            ASSERT_LE(std::fabs(ys[i] - e.Value), bound) << cs.Name << " at " << double(xs[i]);
            if (!SameBits(ys[i], LeastSquaresValue(cs.Code, cs.Coeffs, xs[i]))) ++differs;
        }
        // The lanes are really used: the x87 power sums differ wherever the terms cancel.
        if (HornerLanesAvailable(HornerLanes::Narrow) && cs.Coeffs.size() > 30) {
            EXPECT_GT(differs, 0) << cs.Name;
        }
    }
}

// The plain values the statistics measure stay within the rounding bound the run's warning quotes,
// however far the terms cancel; and the bound is not so loose that it cries wolf where they do not.
TEST(PlainSeriesValues, WithinTheirRoundingBound)
{
    const std::vector<SeriesCase> cases = SeriesCases();
    for (const SeriesCase& cs : cases) {
        const Extended maxAbsU =
            std::max(std::fabs(BasisArgument(cs.Code, cs.From)), std::fabs(BasisArgument(cs.Code, cs.To)));
        const Extended bound = LeastSquaresRoundingBound(cs.Coeffs, maxAbsU);
        std::vector<Extended> xs(1001), ys(xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            xs[i] = cs.From + (cs.To - cs.From) * Extended(i) / Extended(xs.size() - 1);
        LeastSquaresValues(cs.Code, cs.Coeffs, xs.data(), ys.data(), qsizetype(xs.size()), {}, PowerRange::Full);
        Extended largestTerms = 0;
        for (size_t i = 0; i < xs.size(); ++i) {
            const Exact e = ExactSeries(cs.Code, cs.Coeffs, xs[i]);
            ASSERT_LE(std::fabs(ys[i] - e.Value), bound) << cs.Name << " at " << double(xs[i]);
            largestTerms = std::max(largestTerms, e.TermSize);
        }
        // At most a few hundred units of the 64-bit significand of the largest sum of the terms.
        EXPECT_LE(bound, 0x1p-64L * 400 * largestTerms) << cs.Name;
    }
}

// Both kinds of lanes make the same bits; without lanes every value is LeastSquaresValue's. The
// counts leave every remainder against the lanes' widths and the blocks.
TEST(CompensatedSeries, EveryLanesAlikeAndEveryCount)
{
    const QList<Extended> c = Irregular(37, 5);
    for (const qsizetype count : {qsizetype(1), qsizetype(11), qsizetype(33), qsizetype(385), qsizetype(5000)}) {
        std::vector<Extended> xs(static_cast<size_t>(count)), best(xs.size()), ys(xs.size());
        for (qsizetype i = 0; i < count; ++i) xs[size_t(i)] = -1.1L + 2.3L * Extended(i) / Extended(count);
        CompensatedLeastSquaresValues(Basis::Power, c, xs.data(), best.data(), count);
        for (const HornerLanes lanes : kAllLanes) {
            if (!HornerLanesAvailable(lanes)) continue;
            std::fill(ys.begin(), ys.end(), Extended(-7));
            CompensatedLeastSquaresValues(Basis::Power, c, xs.data(), ys.data(), count, lanes);
            for (qsizetype i = 0; i < count; ++i) {
                const Extended x = xs[size_t(i)], y = ys[size_t(i)];
                const Extended want =
                    lanes == HornerLanes::None ? LeastSquaresValue(Basis::Power, c, x) : best[size_t(i)];
                ASSERT_TRUE(SameBits(y, want)) << int(lanes) << " " << count << " " << i;
            }
        }
    }
}

// Where the powers of U would be clipped, or the lanes' doubles cannot hold the sums, the value is
// LeastSquaresValue's, bit for bit; the other points of the same block still take the lanes.
TEST(CompensatedSeries, OutOfTheLanesRangeAsTheSeriesItself)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    struct Case {
        const char* Name;
        Basis Code;
        QList<Extended> Coeffs;
        std::vector<Extended> Odd; // points that must keep the series' own way
    } cases[] = {
        {"powers below 1e-300", Basis::Power, Irregular(99, 1), {1e-4L, -2e-5L, 1e-300L, 1e-4000L}},
        {"powers above 1e300", Basis::Power, Irregular(99, 1e-100L), {1e4L, -3e3L, 1e300L, 1e4000L}},
        {"not a number", Basis::Power, Irregular(9, 1), {inf, -inf, nan}},
        {"1/X near 0", Basis::Inverse, Irregular(20, 1), {0, 1e-301L, -1e-40L}},
        {"Exp of large X", Basis::Exp, Irregular(20, 1), {700, 12000, 1e30L}},
        {"Ln near 1", Basis::Ln, Irregular(20, 1), {1 + 0x1p-63L, 1 - 0x1p-64L}},
    };
    for (const Case& cs : cases) {
        std::vector<Extended> xs(200), ys(xs.size());
        for (size_t i = 0; i < xs.size(); ++i) xs[i] = 0.5L + Extended(i) / 400;
        for (size_t i = 0; i < cs.Odd.size(); ++i) xs[3 + 7 * i] = cs.Odd[i];
        CompensatedLeastSquaresValues(cs.Code, cs.Coeffs, xs.data(), ys.data(), qsizetype(xs.size()));
        for (const Extended x : cs.Odd) {
            const size_t i =
                size_t(std::find_if(xs.begin(), xs.end(), [&](Extended v) { return SameBits(v, x); }) - xs.begin());
            EXPECT_TRUE(SameBits(ys[i], LeastSquaresValue(cs.Code, cs.Coeffs, x))) << cs.Name << " at " << double(x);
        }
        const Exact e = ExactSeries(cs.Code, cs.Coeffs, xs[1]);
        EXPECT_LE(std::fabs(ys[1] - e.Value), 0x1p-64L * std::fabs(e.Value) + 1e-27L * e.TermSize) << cs.Name;
    }

    // Coefficients the doubles cannot hold, and sums too large or too small for them: every value
    // by the series' own way.
    const QList<Extended> whole[] = {
        {1, 2, 1e301L}, {1, 1e-290L, 3}, {1, inf, 3}, {nan, 1, 2}, {1e299L, 1e299L, 1e299L}, {1e-260L, 2e-260L, 0},
    };
    for (const QList<Extended>& c : whole) {
        std::vector<Extended> xs{-2, -0.5L, 0, 0.25L, 3}, ys(xs.size());
        CompensatedLeastSquaresValues(Basis::Power, c, xs.data(), ys.data(), qsizetype(xs.size()));
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_TRUE(SameBits(ys[i], LeastSquaresValue(Basis::Power, c, xs[i]))) << double(c[1]) << " " << i;
    }
}

// The statistics show the series at the table points as LeastSquaresValue gives it, and only the
// area under the series comes from the lanes.
TEST(CompensatedSeries, StatisticsKeepTheShownValues)
{
    PointTable table;
    for (int i = 0; i < 3000; ++i) table.append({-1 + Extended(i) / 1499.5L, Extended(std::cos(i * 0.01))});
    FittedSeries s;
    s.Family = SeriesFamily::LeastSquares;
    s.Code = Basis::Power;
    s.Coeffs = ChebyshevInPowers(30);
    NumericsWorkspace ws;
    const SeriesStatistics st = ComputeErrorStatistics(table, s, ws);
    for (qsizetype i = 0; i < table.size(); ++i)
        ASSERT_TRUE(SameBits(st.Curve[i].Y, LeastSquaresValue(s.Code, s.Coeffs, table[i].X))) << i;

    // The area against MPFR: the trapezoids of the exact values over the same 4 N intervals.
    const qsizetype intervals = 4 * table.size();
    const Extended step = (table.first().X - table.last().X) / Extended(intervals);
    MpReal area;
    Extended previous = 0;
    for (qsizetype i = 0; i <= intervals; ++i) {
        const Extended f = ExactSeries(s.Code, s.Coeffs, table.last().X + Extended(i) * step).Value;
        if (i > 0) area += MpReal(std::fabs((previous + f) * step / 2));
        previous = f;
    }
    EXPECT_NEAR(double(st.Values.AreaAproxFun / area.Ld() - 1), 0, 1e-17);
    EXPECT_TRUE(SameBits(st.Values.AreaAproxFun, SeriesArea(table, s, intervals, ws)));
}

} // namespace
