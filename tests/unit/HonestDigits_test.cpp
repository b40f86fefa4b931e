// The digits a least-squares fit vouches for, against the exact solution of its criterion with the
// exact basis functions of the table's X (MPFR): never more than one digit above the truth, and no
// more than three below it where eight or more digits are right.
#include "numerics/AccurateLeastSquares.h"
#include "numerics/BasisRemainder.h"
#include "numerics/LeastSquares.h"
#include "MpfrLeastSquares.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The exact minimiser and the size every coefficient is judged against: the coefficient itself,
// or for a term far below the rounding level of the whole series at the largest |U|, the series
// over that power (the same rule as the fit's own).
struct Exact {
    std::vector<MpReal> A;
    std::vector<Extended> Reference;
};

Exact ExactSolution(const std::vector<Extended>& x, const std::vector<Extended>& y, uint16_t code, int n,
                    PointWeights weights)
{
    // Raw powers: the worst rows need a few hundred digits to spare.
    MpfrPrecision prec(n > 40 ? 4096 : 1536);
    MpReal largest;
    Exact e;
    e.A = MpfrLeastSquares(x, y, code, n, weights, &largest);
    const Extended most = largest.Ld();
    Extended series = 0, mk = 1;
    for (int k = 0; k <= n; ++k, mk *= most) series += std::fabs(e.A[k].Ld()) * mk;
    mk = 1;
    for (int k = 0; k <= n; ++k, mk *= most) {
        Extended ref = std::fabs(e.A[k].Ld());
        if (ref * mk <= 0x1p-68L * series) ref = series / mk;
        e.Reference.push_back(ref);
    }
    return e;
}

// Correct significant digits of the coefficients: the worst over them, 19.3 when every one is the
// exact value rounded.
double TrueDigits(const QList<Extended>& got, const Exact& exact)
{
    MpfrPrecision prec(256);
    double worst = 0;
    for (size_t k = 0; k < exact.A.size(); ++k) {
        const MpReal err = Abs(MpReal(got[qsizetype(k)]) - exact.A[k]);
        worst = std::max(worst, double(err.Ld() / exact.Reference[k]));
    }
    return worst <= 0x1p-64 ? 19.3 : std::max(0.0, -std::log10(worst));
}

// Values that a text file can hold exactly: doubles.
Extended Binary(Extended v) { return Extended(double(v)); }

struct Row {
    std::string Name;
    uint16_t Code;
    std::vector<Extended> X, Y;
    int Degree;
};

Extended SmoothY(Extended x) { return std::sqrt(x) + std::sin(std::log(x)); }

Row Geometric(const char* name, uint16_t code, Extended x0, Extended x1, int points, int degree,
              Extended (*f)(Extended) = SmoothY)
{
    Row r{name, code, {}, {}, degree};
    for (int i = 0; i < points; ++i) {
        const Extended x = Binary(x0 * std::pow(x1 / x0, Extended(i) / (points - 1)));
        r.X.push_back(x);
        r.Y.push_back(Binary(f(x)));
    }
    return r;
}

Row Even(const char* name, uint16_t code, Extended x0, Extended step, int points, int degree, uint64_t noise)
{
    Row r{name, code, {}, {}, degree};
    uint64_t s = noise;
    for (int i = 0; i < points; ++i) {
        const Extended x = x0 + step * i;
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        const Extended jitter = noise ? Extended(s >> 11) * 0x1p-53L - 0.5L : 0;
        const Extended t = (x - x0) / (step * (points - 1));
        r.X.push_back(x);
        r.Y.push_back(Binary(std::cos(3 * t) + t * t + 0.01L * jitter));
    }
    return r;
}

std::vector<Row> FixedRows()
{
    std::vector<Row> rows;
    // 18 claimed where 12.9 held, when the rounded 1/X was the problem solved.
    rows.push_back(Geometric("InverseX_1_1000_n10", 2, 1, 1000, 100, 10, [](Extended x) { return 1 / (1 + x); }));
    rows.push_back(Geometric("LnX_001_1_n10", 4, 0.01L, 1, 100, 10)); // 18 where 13.6 held
    rows.push_back(Even("ExpX_0_40_n8", 3, 0, 1, 41, 8, 0));
    rows.push_back(Even("InverseX_1_2_n59", 2, 1, 1.0L / 59, 60, 59, 0));
    for (Extended& x : rows.back().X) x = Binary(x);
    rows.push_back(Even("X_1e6_n10", 1, 1e6L, 1.0L / 64, 65, 10, 7));
    rows.push_back(Even("X_FilipLike_n99", 1, -9, 6.0L / 511, 512, 99, 11));
    for (Extended& x : rows.back().X) x = Binary(x);
    return rows;
}

// A seeded family over the four bases: ranges, sizes, indices, noisy and exact data.
std::vector<Row> RandomRows()
{
    std::vector<Row> rows;
    uint64_t s = 20260101;
    auto next = [&s] {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return Extended(s >> 11) * 0x1p-53L;
    };
    for (int i = 0; i < 48; ++i) {
        const uint16_t code = uint16_t(1 + i % 4);
        const int points = 5 + int(std::pow(next(), 2) * 1995);
        const int degree = 1 + int(next() * std::min(30, points - 1));
        Extended x0 = 0, x1 = 1;
        switch (code) {
        case 1:
            x0 = (next() - 0.5L) * std::pow(10.0L, int(next() * 8) - 2);
            x1 = x0 + std::pow(10.0L, int(next() * 6) - 2);
            break;
        case 2:
        case 4:
            x0 = std::pow(10.0L, int(next() * 6) - 3);
            x1 = x0 * (1 + std::pow(10.0L, next() * 4 - 1));
            break;
        default:
            x0 = (next() - 0.5L) * 20;
            x1 = x0 + 0.1L + next() * (100.0L / degree - x0 > 0.2L ? std::min<Extended>(20, 100.0L / degree - x0) : 0.1L);
            break;
        }
        const bool noisy = i % 3 != 0;
        Row r{"random" + std::to_string(i), code, {}, {}, degree};
        for (int j = 0; j < points; ++j) {
            const Extended x = Binary(x0 + (x1 - x0) * (j + 0.5L * next()) / points);
            if (!r.X.empty() && x <= r.X.back()) continue;
            r.X.push_back(x);
            const Extended t = (x - x0) / (x1 - x0);
            r.Y.push_back(Binary(std::exp(-t) * std::cos(5 * t) + (noisy ? 0.05L * (next() - 0.5L) : 0)));
        }
        if (int(r.X.size()) <= r.Degree) r.Degree = int(r.X.size()) - 1;
        rows.push_back(std::move(r));
    }
    return rows;
}

void CheckRow(const Row& r)
{
    const Exact exact = ExactSolution(r.X, r.Y, r.Code, r.Degree, PointWeights::Trapezoid);
    AccurateWorkspace ws;
    const AccurateFit fit = FitAccurate(r.X.data(), r.Y.data(), qsizetype(r.X.size()), r.Code, r.Degree,
                                        PointWeights::Trapezoid, ws);
    ASSERT_EQ(fit.Status, AccurateStatus::Ok) << r.Name;
    const double truth = TrueDigits(fit.Coeffs, exact);
    const bool decided = fit.DigitsDecided;
    const int claimed = int(std::floor(fit.Digits));
    std::printf("%-22s code %d N %4d n %2d: claimed %s%2d, true %5.1f\n", r.Name.c_str(), r.Code, int(r.X.size()),
                r.Degree, decided ? "" : "undecided ", claimed, truth);
    if (!decided) return;
    EXPECT_LE(claimed, truth + 1) << r.Name;
    if (truth >= 8) {
        EXPECT_GE(claimed, truth - 3) << r.Name;
    }
}

} // namespace

TEST(HonestDigits, FixedRows)
{
    for (const Row& r : FixedRows()) CheckRow(r);
}

TEST(HonestDigits, SeededRandomFamily)
{
    for (const Row& r : RandomRows()) CheckRow(r);
}

// The remainder of each basis against MPFR: what rounding U left out, to far below its last bit.
TEST(HonestDigits, BasisRemainderIsTheRoundingOfU)
{
    MpfrPrecision prec(256);
    const struct {
        Basis Code;
        Extended X;
    } cases[] = {
        {Basis::Inverse, 3},       {Basis::Inverse, -7.25L},     {Basis::Inverse, 1e-150L}, {Basis::Exp, 1e-3L},
        {Basis::Exp, -11.5L},      {Basis::Exp, 40},            {Basis::Exp, 690.5L},      {Basis::Exp, 0.34657L},
        {Basis::Ln, 0.01L},        {Basis::Ln, 1.0000001L},     {Basis::Ln, 1e250L},       {Basis::Ln, 2},
    };
    for (const auto& c : cases) {
        const Extended u = BasisArgument(c.Code, c.X);
        const MpReal exact = ExactBasis(uint16_t(c.Code), c.X);
        const Extended rest = (exact - MpReal(u)).Ld();
        const Extended got = BasisRemainder(c.Code, c.X, u);
        EXPECT_LE(std::fabs(got - rest), std::fabs(u) * 0x1p-100L) << int(c.Code) << " " << double(c.X);
    }
    EXPECT_EQ(BasisRemainder(Basis::Power, 3, 3), 0);
}

namespace {

// Rows whose values or powers leave the doubles the sums run in: Y far beyond them either way,
// scaled by a power of two, and powers of X past 1e300, whose residuals the x87 unit forms.
std::vector<Row> FarRows()
{
    std::vector<Row> rows;
    rows.push_back(Even("Y_1e4000_n6", 1, 0, 0.01L, 200, 6, 3));
    for (Extended& y : rows.back().Y) y *= 1e4000L;
    rows.push_back(Even("Y_1e-4000_n6", 1, 0, 0.01L, 200, 6, 3));
    for (Extended& y : rows.back().Y) y *= 1e-4000L;
    rows.push_back(Geometric("X_1e200_1e210_n5", 1, 1e200L, 1e210L, 100, 5));
    rows.push_back(Geometric("InverseX_1e-200_n4", 2, 1e-200L, 1e-199L, 80, 4));
    return rows;
}

} // namespace

TEST(HonestDigits, FarBeyondTheDoubles)
{
    for (const Row& r : FarRows()) CheckRow(r);
}

// The sums in vector lanes and one lane at a time: the same coefficients, digits and steps, bit for
// bit, on every table above.
TEST(HonestDigits, EveryLanesGiveTheSameBits)
{
    std::vector<Row> rows = FixedRows();
    for (Row& r : RandomRows()) rows.push_back(std::move(r));
    for (Row& r : FarRows()) rows.push_back(std::move(r));
    int compared = 0;
    for (const Row& r : rows) {
        const qsizetype count = qsizetype(r.X.size());
        AccurateWorkspace ws;
        ws.Lanes = HornerLanes::None;
        const AccurateFit one = FitAccurate(r.X.data(), r.Y.data(), count, r.Code, r.Degree, PointWeights::Trapezoid, ws);
        const double oneEstimate = EstimateDigits(r.X.data(), r.Y.data(), count, r.Code, one.Coeffs,
                                                  PointWeights::Equal, ws);
        for (const HornerLanes lanes : {HornerLanes::Wide, HornerLanes::Narrow}) {
            if (!HornerLanesAvailable(lanes)) continue;
            ws.Lanes = lanes;
            const AccurateFit fit =
                FitAccurate(r.X.data(), r.Y.data(), count, r.Code, r.Degree, PointWeights::Trapezoid, ws);
            ASSERT_EQ(fit.Coeffs.size(), one.Coeffs.size()) << r.Name;
            for (qsizetype k = 0; k < fit.Coeffs.size(); ++k)
                EXPECT_EQ(std::memcmp(&fit.Coeffs[k], &one.Coeffs[k], 10), 0) << r.Name << " A" << k;
            EXPECT_EQ(fit.Digits, one.Digits) << r.Name;
            EXPECT_EQ(fit.Steps, one.Steps) << r.Name;
            EXPECT_EQ(fit.DigitsDecided, one.DigitsDecided) << r.Name;
            EXPECT_EQ(EstimateDigits(r.X.data(), r.Y.data(), count, r.Code, one.Coeffs, PointWeights::Equal, ws),
                      oneEstimate)
                << r.Name;
            ++compared;
        }
    }
    if (compared == 0) GTEST_SKIP() << "this processor has no vector lanes to compare with";
}
