#include "numerics/AccurateLeastSquares.h"
#include "numerics/ClassicEqualWeights.h"
#include "numerics/LeastSquares.h"
#include "MpfrLeastSquares.h"
#include <gtest/gtest.h>

#include <omp.h>

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Fixtures ----------------------------------------------------------------------------

// A reference set: the degree, the certified coefficients and the points in the published order.
struct RefSet {
    int Degree = 0;
    std::vector<Extended> Certified;
    std::vector<Extended> X, Y;
};

RefSet LoadRefSet(const char* name)
{
    RefSet s;
    QFile f(QStringLiteral(FITORA_TEST_DATA "/nist/") + QLatin1String(name) + QStringLiteral(".txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    std::istringstream in(f.readAll().toStdString());
    std::string line, word;
    int points = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream l(line);
        l >> word;
        if (word == "degree") {
            l >> s.Degree;
        } else if (word == "certified") {
            while (l >> word) s.Certified.push_back(std::strtold(word.c_str(), nullptr));
        } else if (word == "points") {
            l >> points;
        } else {
            std::string y;
            l >> y;
            s.X.push_back(std::strtold(word.c_str(), nullptr));
            s.Y.push_back(std::strtold(y.c_str(), nullptr));
        }
    }
    EXPECT_EQ(int(s.X.size()), points) << name;
    EXPECT_EQ(int(s.Certified.size()), s.Degree + 1) << name;
    return s;
}

// The table as the program holds it: sorted by X (ties keep their order).
void SortByX(std::vector<Extended>& x, std::vector<Extended>& y)
{
    std::vector<size_t> idx(x.size());
    std::iota(idx.begin(), idx.end(), 0);
    std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return x[a] < x[b]; });
    std::vector<Extended> xs, ys;
    for (size_t i : idx) {
        xs.push_back(x[i]);
        ys.push_back(y[i]);
    }
    x.swap(xs);
    y.swap(ys);
}

PointTable Table(const std::vector<Extended>& x, const std::vector<Extended>& y)
{
    PointTable t;
    for (size_t i = 0; i < x.size(); ++i) t.append({x[i], y[i]});
    return t;
}

// ---- The oracle --------------------------------------------------------------------------

// The exact minimiser of Σ wj·(Yj − Σ Ak·Uj^k)² for the table as stored, with the exact U = 1/X,
// Exp(X) or Ln(X) of its X, at 1024 bits: far more than the worst condition of these tables needs.
std::vector<Extended> MpfrSolution(const std::vector<Extended>& x, const std::vector<Extended>& y, uint16_t code, int n,
                                   PointWeights weights)
{
    MpfrPrecision prec(1024);
    std::vector<Extended> out;
    for (const MpReal& v : MpfrLeastSquares(x, y, code, n, weights)) out.push_back(v.Ld());
    return out;
}

// Correct significant digits: -log10 of the largest relative error over the coefficients.
double CorrectDigits(const QList<Extended>& got, const std::vector<Extended>& want)
{
    double worst = 0;
    for (size_t k = 0; k < want.size(); ++k) worst = std::max(worst, double(std::fabs((got[k] - want[k]) / want[k])));
    return worst == 0 ? 19.3 : -std::log10(worst);
}

AccurateFit Fit(const std::vector<Extended>& x, const std::vector<Extended>& y, uint16_t code, int n, PointWeights w)
{
    AccurateWorkspace ws;
    return FitAccurate(x.data(), y.data(), qsizetype(x.size()), code, n, w, ws);
}

QList<Extended> ClassicFit(const std::vector<Extended>& x, const std::vector<Extended>& y, uint16_t code, int n)
{
    NumericsWorkspace ws;
    return FitLeastSquares(Table(x, y), Basis(code), n, ws).Coeffs;
}

// ---- The reference sets ------------------------------------------------------------------

struct RefRow {
    const char* Name;
};

const RefRow kRefRows[] = {{"Norris"},   {"Pontius"},  {"Filip"},    {"Wampler1"},
                           {"Wampler2"}, {"Wampler3"}, {"Wampler4"}, {"Wampler5"}};

class ReferenceSets : public ::testing::TestWithParam<RefRow> {};

// Equal weights are the criterion the certified values solve; they carry 15 digits of their own.
TEST_P(ReferenceSets, EqualWeightsMatchTheCertifiedValues)
{
    const RefSet s = LoadRefSet(GetParam().Name);
    const AccurateFit fit = Fit(s.X, s.Y, 1, s.Degree, PointWeights::Equal);
    ASSERT_EQ(fit.Status, AccurateStatus::Ok);
    const double digits = CorrectDigits(fit.Coeffs, s.Certified);
    EXPECT_GE(digits, 14.0);
    EXPECT_GE(fit.Digits, 15.0);

    LinearSystem system;
    QList<Extended> classic;
    FitClassicEqualWeights(1, Table(s.X, s.Y), s.Degree, system, classic);
    std::printf("%-9s equal weights vs certified: accurate %5.1f  classic %5.1f\n", GetParam().Name, digits,
                CorrectDigits(classic, s.Certified));
}

// The trapezoid criterion on the sorted table against its exact minimiser for the same stored
// values (so decimal data are no excuse): all but the last bit. The estimate must not promise more
// than is there.
TEST_P(ReferenceSets, TrapezoidWeightsMatchTheExactSolution)
{
    RefSet s = LoadRefSet(GetParam().Name);
    SortByX(s.X, s.Y);
    const std::vector<Extended> exact = MpfrSolution(s.X, s.Y, 1, s.Degree, PointWeights::Trapezoid);
    const AccurateFit fit = Fit(s.X, s.Y, 1, s.Degree, PointWeights::Trapezoid);
    ASSERT_EQ(fit.Status, AccurateStatus::Ok);
    const double digits = CorrectDigits(fit.Coeffs, exact);
    EXPECT_GE(digits, 18.0);
    EXPECT_GE(digits, fit.Digits - 1.0) << "the estimate promises more than is there";

    // The classic arithmetic and its estimate: the estimate must not promise more either.
    const QList<Extended> classic = ClassicFit(s.X, s.Y, 1, s.Degree);
    AccurateWorkspace ws;
    const double classicEstimate =
        EstimateDigits(s.X.data(), s.Y.data(), qsizetype(s.X.size()), 1, classic, PointWeights::Trapezoid, ws);
    const double classicDigits = CorrectDigits(classic, exact);
    EXPECT_GE(std::max(classicDigits, 0.0), classicEstimate - 1.0);
    EXPECT_LE(classicEstimate, fit.Digits);
    std::printf("%-9s accurate %5.1f (estimate %4.1f, %d solves)  classic %5.1f (estimate %4.1f)\n", GetParam().Name,
                digits, fit.Digits, fit.Steps, classicDigits, classicEstimate);
}

INSTANTIATE_TEST_SUITE_P(Nist, ReferenceSets, ::testing::ValuesIn(kRefRows),
                         [](const auto& row) { return std::string(row.param.Name); });

// Filip is where the classic arithmetic fails outright; the digits say so.
TEST(AccurateLeastSquares, DigitsTellTheClassicFailureOnFilip)
{
    RefSet s = LoadRefSet("Filip");
    SortByX(s.X, s.Y);
    const QList<Extended> classic = ClassicFit(s.X, s.Y, 1, s.Degree);
    AccurateWorkspace ws;
    EXPECT_LT(EstimateDigits(s.X.data(), s.Y.data(), qsizetype(s.X.size()), 1, classic, PointWeights::Trapezoid, ws),
              6.0);
    const AccurateFit fit = Fit(s.X, s.Y, 1, s.Degree, PointWeights::Trapezoid);
    EXPECT_GE(fit.Digits, 16.0);
}

// ---- The four bases on tables of our own -------------------------------------------------

// A rough signal on uneven X from a fixed generator: every value exact in extended.
void OwnTable(int points, Extended x0, Extended x1, uint64_t seed, std::vector<Extended>& x, std::vector<Extended>& y)
{
    x.clear();
    y.clear();
    uint64_t s = seed;
    auto next = [&s] {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return Extended(s >> 11) / Extended(1ull << 53);
    };
    for (int i = 0; i < points; ++i) x.push_back(x0 + (x1 - x0) * (i + 0.8L * next()) / points);
    std::sort(x.begin(), x.end());
    for (Extended v : x) y.push_back(std::sin(v) + 0.5L * v * std::cos(3 * v) + 0.01L * next());
}

struct BasisRow {
    const char* Name;
    uint16_t Code;
    Extended X0, X1;
    int Points, Degree;
};

const BasisRow kBasisRows[] = {
    {"X_like_Filip", 1, -9, -3, 82, 10}, {"X_high_degree", 1, 0, 10, 400, 18},
    {"InverseX", 2, 0.5L, 4, 60, 8},     {"ExpX", 3, -1, 2, 70, 8},
    {"LnX", 4, 1, 200, 90, 9},
};

class FourBases : public ::testing::TestWithParam<BasisRow> {};

TEST_P(FourBases, BothWeightingsMatchTheExactSolution)
{
    const BasisRow& row = GetParam();
    std::vector<Extended> x, y;
    OwnTable(row.Points, row.X0, row.X1, 777 + row.Code, x, y);
    for (PointWeights w : {PointWeights::Trapezoid, PointWeights::Equal}) {
        const std::vector<Extended> exact = MpfrSolution(x, y, row.Code, row.Degree, w);
        const AccurateFit fit = Fit(x, y, row.Code, row.Degree, w);
        ASSERT_EQ(fit.Status, AccurateStatus::Ok);
        const double digits = CorrectDigits(fit.Coeffs, exact);
        EXPECT_GE(digits, 18.0) << (w == PointWeights::Equal ? "equal" : "trapezoid");
        EXPECT_GE(digits, fit.Digits - 1.0);
        std::printf("%-14s %-9s accurate %5.1f (estimate %4.1f, %d solves)\n", row.Name,
                    w == PointWeights::Equal ? "equal" : "trapezoid", digits, fit.Digits, fit.Steps);
    }
}

INSTANTIATE_TEST_SUITE_P(Own, FourBases, ::testing::ValuesIn(kBasisRows),
                         [](const auto& row) { return std::string(row.param.Name); });

// Past what the scaled solve holds the refinement cannot reach the last bit; the digits it
// reports must still be there.
TEST(AccurateLeastSquares, DigitsStayHonestPastTheSolversReach)
{
    std::vector<Extended> x, y;
    OwnTable(300, 0, 10, 4242, x, y);
    for (int n : {22, 26, 30, 40}) {
        const std::vector<Extended> exact = MpfrSolution(x, y, 1, n, PointWeights::Trapezoid);
        const AccurateFit fit = Fit(x, y, 1, n, PointWeights::Trapezoid);
        ASSERT_EQ(fit.Status, AccurateStatus::Ok) << n;
        const double digits = CorrectDigits(fit.Coeffs, exact);
        EXPECT_GE(std::max(digits, 0.0), fit.Digits - 1.0) << n;
        std::printf("n %d: accurate %5.1f (estimate %4.1f, %d solves)\n", n, digits, fit.Digits, fit.Steps);
    }
}

// ---- Edges -------------------------------------------------------------------------------

TEST(AccurateLeastSquares, RefusesWhatCannotBeFitted)
{
    const std::vector<Extended> x{2, 2, 2}, y{1, 2, 3};
    struct {
        qsizetype Count;
        int Degree;
        AccurateStatus Status;
    } cases[] = {
        {0, 0, AccurateStatus::NoPoints},
        {3, 3, AccurateStatus::BadDegree}, // more unknowns than points
        {3, -1, AccurateStatus::BadDegree},
        {3, 1, AccurateStatus::Unsolvable}, // every X the same
    };
    for (const auto& c : cases) {
        AccurateWorkspace ws;
        EXPECT_EQ(FitAccurate(x.data(), y.data(), c.Count, 1, c.Degree, PointWeights::Equal, ws).Status, c.Status)
            << c.Count << " " << c.Degree;
    }
    // Index 0 on one repeated X is the weighted mean.
    AccurateWorkspace ws;
    const AccurateFit mean = FitAccurate(x.data(), y.data(), 3, 1, 0, PointWeights::Trapezoid, ws);
    ASSERT_EQ(mean.Status, AccurateStatus::Ok);
    EXPECT_EQ(mean.Coeffs[0], 2);
}

// A coefficient that is 0 in the exact solution comes out as a rounding error; that is no reason
// to report a badly conditioned problem.
TEST(AccurateLeastSquares, ZeroCoefficientDoesNotSpoilTheDigits)
{
    std::vector<Extended> x, y;
    for (int i = -20; i <= 20; ++i) {
        x.push_back(i / 8.0L);
        y.push_back(x.back() * x.back() + 1);
    }
    const AccurateFit fit = Fit(x, y, 1, 3, PointWeights::Trapezoid);
    ASSERT_EQ(fit.Status, AccurateStatus::Ok);
    EXPECT_LT(std::fabs(fit.Coeffs[1]), 1e-17L);
    EXPECT_GE(fit.Digits, 16.0);
}

TEST(AccurateLeastSquares, SameBitsOnOneThreadAndTwo)
{
    std::vector<Extended> x, y;
    OwnTable(30000, -2, 5, 99, x, y);
    const int saved = omp_get_max_threads();
    omp_set_num_threads(1);
    const AccurateFit one = Fit(x, y, 1, 14, PointWeights::Trapezoid);
    omp_set_num_threads(2);
    const AccurateFit two = Fit(x, y, 1, 14, PointWeights::Trapezoid);
    omp_set_num_threads(saved);
    ASSERT_EQ(one.Coeffs.size(), two.Coeffs.size());
    for (qsizetype k = 0; k < one.Coeffs.size(); ++k)
        EXPECT_EQ(std::memcmp(&one.Coeffs[k], &two.Coeffs[k], 10), 0) << k;
    EXPECT_EQ(one.Digits, two.Digits);
}

// The classic arithmetic with equal weights solves the equal-weight criterion: on a mild table it
// agrees with the exact solution as far as the classic solver reaches.
TEST(AccurateLeastSquares, ClassicEqualWeights)
{
    std::vector<Extended> x, y;
    OwnTable(50, 0, 2, 5, x, y);
    for (int n : {0, 1, 4}) {
        const std::vector<Extended> exact = MpfrSolution(x, y, 1, n, PointWeights::Equal);
        const std::vector<Extended> trapezoid = MpfrSolution(x, y, 1, n, PointWeights::Trapezoid);
        LinearSystem system;
        QList<Extended> coeffs;
        ASSERT_TRUE(FitClassicEqualWeights(1, Table(x, y), n, system, coeffs));
        EXPECT_GE(CorrectDigits(coeffs, exact), 11.0) << n;
        EXPECT_LT(CorrectDigits(coeffs, trapezoid), 6.0) << n; // the weighting does show
    }
    // One point: weight 1 instead of 1/2, the same constant.
    LinearSystem system;
    QList<Extended> coeffs;
    ASSERT_TRUE(FitClassicEqualWeights(1, Table({3}, {7}), 0, system, coeffs));
    EXPECT_EQ(coeffs[0], 7);
    EXPECT_FALSE(FitClassicEqualWeights(1, Table({2, 2}, {1, 3}), 1, system, coeffs));
    ASSERT_EQ(coeffs.size(), 2);
    EXPECT_TRUE(coeffs[0] == 0 && coeffs[1] == 0);
}

} // namespace
