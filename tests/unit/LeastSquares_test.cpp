#include "numerics/LeastSquares.h"
#include "model/Approximation.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The normal equations exactly as the criterion is written: every power recomputed from 1
// for every entry, the whole matrix summed point by point. The oracle of the fast path.
void PlainNormalEquations(Basis code, const PointTable& tab, int usedExp, LinearSystem& s)
{
    s = LinearSystem{};
    const int ne = usedExp + 1;
    s.EquationCount = ne;
    s.ColumnCount = ne + 1;
    const qsizetype last = tab.size() - 1;
    for (int r = 1; r <= ne; ++r) {
        for (qsizetype j = 0; j <= last; ++j) {
            const Extended u = BasisArgument(code, tab[j].X);
            const Extended p = ClippedPower(r - 1, u);
            const Extended w = (j == 0 || j == last) ? 0.5L : 1.0L;
            for (int c = 1; c <= ne; ++c) s.Matrix[r][c] += ClippedPower(c - 1, u) * p * w;
            s.Matrix[r][ne + 1] += tab[j].Y * p * w;
        }
    }
}

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// QList's == compares the raw bytes of its elements, and a long double carries six bytes of
// padding, so lists of equal values can compare unequal.
bool SameValues(const QList<Extended>& a, const QList<Extended>& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!SameBits(a[i], b[i])) return false;
    return true;
}

class LeastSquares : public ::testing::Test {
protected:
    NumericsWorkspace Ws;
    LeastSquaresResult Fit(const PointTable& tab, int requested, Basis basis = Basis::Power)
    {
        return FitLeastSquares(tab, basis, requested, Ws);
    }
};

// ---- Basis and powers --------------------------------------------------------------------

TEST_F(LeastSquares, BasisArgumentGuards)
{
    const Extended lnTiny = std::log(1e-300L);
    struct {
        int Code;
        Extended X, U;
    } cases[] = {
        {1, -2.5L, -2.5L},     {2, 4, 0.25L},   {2, 0, 1e300L},   // near zero: positive whatever the sign
        {2, -1e-301L, 1e300L}, {3, 0, 1},       {3, 700, 1e300L}, // beyond 1e300 but inside the extended range
        {3, 20000, 0},                                            // overflows the extended range: arithmetic fault
        {4, 0, lnTiny},        {4, -5, lnTiny}, {4, 1, 0},        {5, 3, 0}, {0, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameBits(BasisArgument(Basis(c.Code), c.X), c.U)) << "code " << c.Code << " x " << double(c.X);
}

TEST_F(LeastSquares, PowerClipping)
{
    struct {
        int N;
        Extended U, P;
    } cases[] = {
        {0, 5, 1},
        {0, 0, 1},
        {3, 2, 8},
        {5, -2, -32},
        {2, 1e200L, 1e300L},
        {3, -1e200L, -1e300L},
        {2, -1e200L, 1e300L},
        {2, 1e-200L, 0},
        {1, 1e-301L, 0},
        {1, -1e-301L, 0},
        {255, 1e100L, 1e300L}, // overflows far beyond the extended range on the way
    };
    for (const auto& c : cases) EXPECT_TRUE(SameBits(ClippedPower(c.N, c.U), c.P)) << c.N << " " << double(c.U);
}

// ---- Checks before the fit ---------------------------------------------------------------

TEST_F(LeastSquares, PrepareSettlesTheIndex)
{
    struct {
        int Points;
        int Rq;
        int Used;
        IndexLowered Lowered;
        const char16_t* Msg;
    } cases[] = {
        {10, 4, 4, IndexLowered::No, u""},
        {3, 5, 2, IndexLowered::ByPoints, u"Число точек в TabFun, требует понизить RqExp до значения: 2"},
        {300, 150, 99, IndexLowered::ByLimit, u"Запрос RqExp понижен до максимально возможного значения: 99"},
        // Both limits apply: only the text of the second remains.
        {150, 200, 99, IndexLowered::ByLimit, u"Запрос RqExp понижен до максимально возможного значения: 99"},
        {1, 0, 0, IndexLowered::No, u""},
    };
    for (const auto& c : cases) {
        PointTable tab(c.Points, TablePoint{1, 1});
        const LeastSquaresResult r = PrepareLeastSquares(tab, c.Rq);
        EXPECT_EQ(r.Status, LeastSquaresStatus::Ok) << c.Points;
        EXPECT_EQ(r.UsedExp, c.Used) << c.Points;
        EXPECT_EQ(r.Lowered, c.Lowered) << c.Points;
        EXPECT_EQ(LeastSquaresMessage(r), QString::fromUtf16(c.Msg)) << c.Points;
        EXPECT_TRUE(SameValues(r.Coeffs, QList<Extended>(c.Used + 1, 0)));
    }
}

TEST_F(LeastSquares, EmptyTableIsRefused)
{
    const LeastSquaresResult r = Fit({}, 3);
    EXPECT_EQ(r.Status, LeastSquaresStatus::NoPoints);
    EXPECT_EQ(LeastSquaresMessage(r), QStringLiteral("Аварийное завершение. TabFun содержит менее одной точки"));
    EXPECT_TRUE(r.Coeffs.isEmpty());
}

// ---- The normal equations: fast path against the plain formulation -----------------------

PointTable MixedTable(int n, Extended x0, Extended x1, uint32_t seed)
{
    PointTable t;
    uint32_t s = seed;
    auto rnd = [&s]() {
        s = s * 1664525u + 1013904223u;
        return Extended(s >> 8) / Extended(1u << 24);
    };
    for (int i = 0; i < n; ++i) {
        const Extended x = n == 1 ? x0 : x0 + (x1 - x0) * i / (n - 1) + (rnd() - 0.5L) * (x1 - x0) / (4 * n);
        t.append({x, std::sin(3 * x) + rnd() * 1e3L - 500});
    }
    return t;
}

TEST_F(LeastSquares, FastNormalEquationsMatchPlainBitForBit)
{
    struct {
        int Code;
        int Points;
        int UsedExp;
        Extended X0, X1;
    } cases[] = {
        {1, 1, 0, 2, 2},                                                // one point: weight 1/2 once
        {1, 2, 1, -1, 1},          {1, 3, 2, 0, 1}, {1, 129, 5, -3, 3}, // one point past a block
        {1, 256, 6, -1, 1},                                             // exact blocks
        {1, 300, 40, -1.5L, 1.5L},                                      // odd equation count, powers clipped both ways
        {1, 200, 99, -1.2L, 1.2L},                                      // full size, both threads
        {2, 150, 30, -2, 2},                                            // 1/X through zero: the 1e300 guard
        {3, 140, 20, -800, 800}, // Exp beyond 1e300 and beyond the extended range
        {4, 160, 25, -1, 50},    // Ln of zero and negative X
        {7, 50, 3, 0, 1},        // unknown code: U = 0
    };
    auto fast = std::make_unique<LinearSystem>();
    auto plain = std::make_unique<LinearSystem>();
    for (const auto& c : cases) {
        const PointTable tab = MixedTable(c.Points, c.X0, c.X1, 17u + c.Code);
        // Dirty the target: the fast path must clear it itself.
        for (auto& row : fast->Matrix)
            for (Extended& v : row) v = 3;
        BuildNormalEquations(Basis(c.Code), tab, c.UsedExp, *fast);
        PlainNormalEquations(Basis(c.Code), tab, c.UsedExp, *plain);
        ASSERT_EQ(fast->EquationCount, c.UsedExp + 1);
        ASSERT_EQ(fast->ColumnCount, c.UsedExp + 2);
        int bad = 0;
        for (int r = 0; r <= LinearSystem::MaxEquations; ++r)
            for (int k = 0; k <= LinearSystem::MaxColumns; ++k)
                if (!SameBits(fast->Matrix[r][k], plain->Matrix[r][k]) && bad++ < 3)
                    ADD_FAILURE() << "code " << c.Code << " points " << c.Points << " n " << c.UsedExp << " entry ("
                                  << r << ", " << k << "): " << double(fast->Matrix[r][k]) << " vs "
                                  << double(plain->Matrix[r][k]);
        EXPECT_EQ(bad, 0);
    }
}

// ---- Fits --------------------------------------------------------------------------------

TEST_F(LeastSquares, ThreeExactPointsGiveTheQuadratic)
{
    PointTable tab{{-1, 6}, {0, 1}, {2, 9}}; // 1 - 2x + 3x^2
    const LeastSquaresResult cb = Fit(tab, 5);
    ASSERT_EQ(cb.Status, LeastSquaresStatus::Ok);
    ASSERT_EQ(cb.Coeffs.size(), 3);
    EXPECT_EQ(cb.Lowered, IndexLowered::ByPoints);
    EXPECT_NEAR(double(cb.Coeffs[0]), 1, 1e-15);
    EXPECT_NEAR(double(cb.Coeffs[1]), -2, 1e-15);
    EXPECT_NEAR(double(cb.Coeffs[2]), 3, 1e-15);
}

TEST_F(LeastSquares, SingularNormalEquationsFailWithZeros)
{
    PointTable tab(6, TablePoint{2, 1});
    for (int i = 0; i < tab.size(); ++i) tab[i].Y = i;
    const LeastSquaresResult cb = Fit(tab, 2);
    const QString msg = QStringLiteral(" Критерий метода наименьших квадратов невыполним, так как\r\n"
                                       " характер исходных данных и вид функций аппроксимирующего\r\n"
                                       " ряда плохо совместимы. Выполнение аппроксимации отменено.");
    EXPECT_EQ(cb.Status, LeastSquaresStatus::Unsolvable);
    EXPECT_EQ(LeastSquaresMessage(cb), msg);
    ASSERT_EQ(cb.Coeffs.size(), 3);
    for (const Extended a : cb.Coeffs) EXPECT_TRUE(SameBits(a, 0)) << double(a);
}

TEST_F(LeastSquares, CoefficientsClippedAtBothEnds)
{
    // A constant table fits A0 = the constant, which then meets the clipping.
    struct {
        Extended Y, A0;
    } cases[] = {{3, 3}, {1e310L, 1e300L}, {-1e310L, -1e300L}, {1e-310L, 0}, {-1e-310L, 0}};
    for (const auto& c : cases) {
        PointTable tab(4, TablePoint{0, c.Y});
        for (int i = 0; i < tab.size(); ++i) tab[i].X = i;
        const LeastSquaresResult cb = Fit(tab, 0);
        ASSERT_EQ(cb.Status, LeastSquaresStatus::Ok);
        EXPECT_TRUE(SameBits(cb.Coeffs[0], c.A0)) << double(c.Y) << " -> " << double(cb.Coeffs[0]);
    }
}

// NIST StRD linear regression sets Wampler1 and Wampler2: exact fifth-degree polynomials on
// X = 0 ... 20, certified coefficients exact. Any weighting reproduces an exact polynomial, so the
// half weights of the end points do not move the certified values. The digits reached are
// recorded with the test result.
TEST_F(LeastSquares, NistWampler)
{
    struct {
        const char* Name;
        Extended Certified[6];
        double MinDigits;
    } sets[] = {
        {"Wampler1", {1, 1, 1, 1, 1, 1}, 8},
        {"Wampler2", {1, 0.1L, 0.01L, 0.001L, 0.0001L, 0.00001L}, 11},
    };
    for (const auto& set : sets) {
        PointTable tab;
        for (int i = 0; i <= 20; ++i) {
            const Extended x = i;
            // The certified responses are exact decimals; sum them the way the data file lists them.
            Extended y = 0, p = 1;
            for (const Extended c : set.Certified) {
                y += c * p;
                p *= x;
            }
            tab.append({x, y});
        }
        const LeastSquaresResult cb = Fit(tab, 5);
        ASSERT_EQ(cb.Status, LeastSquaresStatus::Ok) << set.Name;
        ASSERT_EQ(cb.Coeffs.size(), 6);
        double digits = 99;
        for (int i = 0; i < 6; ++i) {
            const double rel = double(std::fabs(cb.Coeffs[i] - set.Certified[i]) / set.Certified[i]);
            digits = std::min(digits, rel == 0 ? 99.0 : -std::log10(rel));
        }
        ::testing::Test::RecordProperty(std::string(set.Name) + "_digits", std::to_string(digits));
        std::printf("%s: %.1f correct significant digits (worst coefficient)\n", set.Name, digits);
        EXPECT_GE(digits, set.MinDigits) << set.Name;
    }
}

// ---- Evaluation --------------------------------------------------------------------------

TEST_F(LeastSquares, SeriesValue)
{
    const QList<Extended> c{2, -3, 0.5L};
    EXPECT_EQ(LeastSquaresValue(Basis::Power, c, 2), 2 - 3 * 2 + 0.5L * 4);
    EXPECT_EQ(LeastSquaresValue(Basis::Inverse, c, 2), 2 - 3 * 0.5L + 0.5L * 0.25L);
    EXPECT_EQ(LeastSquaresValue(Basis(5), c, 7), 2); // U = 0 for an unknown code
    EXPECT_EQ(LeastSquaresValue(Basis::Power, {4.5L}, 1e4000L), 4.5L);
    EXPECT_EQ(LeastSquaresValue(Basis::Power, {}, 3), 0);
    // Terms that overflow are clipped one by one before they are weighted.
    EXPECT_EQ(LeastSquaresValue(Basis::Power, {0, 0, 1}, 1e200L), 1e300L);
}

TEST_F(LeastSquares, SelectedTermsOnly)
{
    const QList<Extended> c{2, -3, 0.5L, 1};
    const Extended x = 1.5L;
    const Extended full = LeastSquaresValue(Basis::Power, c, x);
    struct {
        QList<bool> Ticks;
        bool SelectedOnly;
        Extended Want;
    } cases[] = {
        {{}, true, full},
        {{false, false, false, false}, true, full},
        {{true, false}, true, full},                // another length: the whole series
        {{true, false, false, false}, false, full}, // selection not asked for
        {{true, false, false, false}, true, 2},
        {{false, true, false, true}, true, -3 * x + x * x * x},
        {{true, true, true, true}, true, full},
    };
    for (const auto& cs : cases)
        EXPECT_EQ(LeastSquaresValue(Basis::Power, c, x, cs.SelectedOnly ? cs.Ticks : QList<bool>()), cs.Want)
            << cs.Ticks.size();
}

TEST_F(LeastSquares, BatchEqualsPointByPoint)
{
    QList<Extended> c;
    for (int i = 0; i < 40; ++i) c.append(Extended(std::cos(i * 1.3)) / (i + 1));
    std::vector<Extended> xs(20001), ys(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) xs[i] = -1.3L + 2.6L * i / xs.size();
    // Powers that must be clipped or flushed somewhere along the series, and signed zeros.
    const Extended odd[] = {0, -0.0L, 1e10L, -1e10L, 1e-10L, -1e-10L, 1e-320L, 1e400L, 1e300L};
    for (size_t i = 0; i < std::size(odd); ++i) xs[7 + 2 * i] = odd[i];
    xs.back() = 1e9L;
    QList<bool> ticks(c.size(), false);
    ticks[0] = ticks[3] = ticks[39] = true;
    for (const QList<bool>& ticked : {QList<bool>(), ticks}) {
        for (const Basis code : {Basis::Power, Basis::Inverse, Basis::Exp, Basis::Ln}) {
            LeastSquaresValues(code, c, xs.data(), ys.data(), qsizetype(xs.size()), ticked);
            for (size_t i = 0; i < xs.size(); ++i)
                ASSERT_TRUE(SameBits(ys[i], LeastSquaresValue(code, c, xs[i], ticked))) << int(code) << " " << i;
        }
    }
    LeastSquaresValues(Basis::Power, {}, xs.data(), ys.data(), 3);
    EXPECT_EQ(ys[0], 0);
    EXPECT_EQ(ys[2], 0);
}

} // namespace
