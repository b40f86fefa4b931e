#include "numerics/GaussSolver.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Fills an N x (N + 1) augmented system from rows given left to right.
std::unique_ptr<LinearSystem> MakeSystem(const std::vector<std::vector<Extended>>& rows)
{
    auto s = std::make_unique<LinearSystem>();
    s->EquationCount = int(rows.size());
    s->ColumnCount = int(rows.size()) + 1;
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < rows[i].size(); ++j) s->Matrix[i + 1][j + 1] = rows[i][j];
    return s;
}

struct SolveCase {
    const char* Name;
    std::vector<std::vector<Extended>> Rows;
    bool Solvable;
    std::vector<Extended> Expected; // empty when not solvable
};

void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.Name; }

class GaussSolve : public ::testing::TestWithParam<SolveCase> {};

TEST_P(GaussSolve, SolvesOrRefuses)
{
    const SolveCase& c = GetParam();
    auto s = MakeSystem(c.Rows);
    for (Extended& x : s->Solution) x = 7; // a failure must leave zeros, not leftovers
    EXPECT_EQ(ExecGaussEquationsSet(*s), c.Solvable);
    for (size_t i = 0; i < c.Rows.size(); ++i) {
        const Extended want = c.Solvable ? c.Expected[i] : 0;
        EXPECT_NEAR(double(s->Solution[i + 1]), double(want), 1e-14 * (1 + std::fabs(double(want)))) << "x" << i + 1;
    }
    for (int i = int(c.Rows.size()) + 1; i <= LinearSystem::MaxEquations; ++i) ASSERT_EQ(s->Solution[i], 0) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GaussSolve,
    ::testing::Values(SolveCase{"OneByOne", {{4, 8}}, true, {2}},
                      SolveCase{"ZeroFirstPivotExchangesRows", {{0, 2, 4}, {3, 1, 5}}, true, {1, 2}},
                      SolveCase{"ProportionalRows", {{1, 2, 3}, {2, 4, 6}}, false, {}},
                      SolveCase{"PivotBelowThreshold", {{5e-101L, 1}}, false, {}},
                      SolveCase{"PivotJustAboveThreshold", {{2e-100L, 4e-100L}}, true, {2}},
                      // The threshold is absolute: a well-conditioned but tiny matrix is refused.
                      SolveCase{"TinyButRegular", {{1e-101L, 0, 1}, {0, 1e-101L, 1}}, false, {}},
                      SolveCase{"ThreeByThree", {{2, 1, -1, 8}, {-3, -1, 2, -11}, {-2, 1, 2, -3}}, true, {2, 3, -1}},
                      // Overflow during elimination must fail instead of publishing INF or NAN.
                      SolveCase{"PivotBeyondDoubleRange", {{1e400L, 1}}, false, {}},
                      SolveCase{"UnknownOverflows", {{1e-50L, 1e4900L}}, false, {}},
                      SolveCase{"NanInMatrix", {{1, 2, 3}, {4, NAN, 6}}, false, {}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST(Gauss, NoEquationsLeavesEverythingAlone)
{
    auto s = std::make_unique<LinearSystem>();
    s->EquationCount = 0;
    s->ColumnCount = 1;
    s->Solution[1] = 5;
    s->Matrix[1][1] = 3;
    EXPECT_FALSE(ExecGaussEquationsSet(*s));
    EXPECT_EQ(s->Solution[1], 5);
    EXPECT_EQ(s->Matrix[1][1], 3);
}

// Row 1 of the eliminated matrix tells which row became the first pivot row.
TEST(Gauss, PivotTiesGoToTheUpperRow)
{
    // Magnitudes exact in double: no exchange.
    auto s = MakeSystem({{3, 1, 5}, {-3, 2, 7}});
    ASSERT_TRUE(ExecGaussEquationsSet(*s));
    EXPECT_EQ(s->Matrix[1][3], 5.0L / 3);

    // A tie in a lower row, the same magnitude in the row itself: the upper row stays.
    auto t = MakeSystem({{1, 0, 1, 2}, {0, 4, 1, 9}, {0, -4, 2, -6}});
    ASSERT_TRUE(ExecGaussEquationsSet(*t));
    EXPECT_EQ(t->Matrix[2][4], 9.0L / 4);
    EXPECT_NEAR(double(t->Solution[1]), 1.0, 1e-15);
    EXPECT_NEAR(double(t->Solution[2]), 2.0, 1e-15);
    EXPECT_NEAR(double(t->Solution[3]), 1.0, 1e-15);
}

TEST(Gauss, EqualMagnitudeRoundedDownInDoubleIsReplaced)
{
    // 1 + 2^-60 rounds to 1 as a double, so the equal value below compares greater.
    const Extended a = 1 + 0x1p-60L;
    auto s = MakeSystem({{a, 1, 5}, {a, 2, 7}});
    ASSERT_TRUE(ExecGaussEquationsSet(*s));
    EXPECT_EQ(s->Matrix[1][2], 2.0L); // the lower row was taken as pivot row
    // The upper row went through a double on its way down and lost its 2^-60 part, so
    // eliminating it leaves 2^-60 behind (divided by the second pivot, -1).
    EXPECT_EQ(s->Matrix[2][1], 0x1p-60L);
}

} // namespace

// The elimination kept and replayed for a right-hand side gives the whole elimination's bits: on
// systems that exchange rows at most steps, on the largest size, and where the solve fails.
TEST(GaussSolver, FactoredSolveHasTheWholeEliminationsBits)
{
    uint64_t seed = 42;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return Extended(int64_t(seed >> 11) - (int64_t(1) << 52)) * 0x1p-52L;
    };
    struct Shape {
        int N;
        Extended Scale; // of the right-hand side
        bool Singular;
    };
    for (const Shape sh :
         {Shape{1, 1, false}, Shape{7, 1e-30L, false}, Shape{40, 1, false},
          Shape{LinearSystem::MaxEquations, 1e30L, false}, Shape{12, 1, true}, Shape{3, 1e4900L, false}}) {
        auto whole = std::make_unique<LinearSystem>();
        whole->EquationCount = sh.N;
        whole->ColumnCount = sh.N + 1;
        for (int i = 1; i <= sh.N; ++i) {
            for (int j = 1; j <= sh.N; ++j) whole->Matrix[i][j] = next() / 3 + (i == j ? 0.1L : 0);
            whole->Matrix[i][sh.N + 1] = next() * sh.Scale;
        }
        if (sh.Singular)
            for (int j = 1; j <= sh.N + 1; ++j) whole->Matrix[sh.N][j] = 2 * whole->Matrix[1][j];
        auto factored = std::make_unique<LinearSystem>(*whole);
        auto factors = std::make_unique<GaussFactors>();
        Extended rhs[LinearSystem::MaxEquations + 1], x[LinearSystem::MaxEquations + 1];
        for (int i = 1; i <= sh.N; ++i) rhs[i] = whole->Matrix[i][sh.N + 1];
        const bool solved = ExecGaussEquationsSet(*whole);
        const bool replayed =
            FactorGaussEquations(*factored, *factors) && SolveFactoredEquations(*factored, *factors, rhs, x);
        ASSERT_EQ(replayed, solved) << sh.N;
        if (!solved) continue;
        for (int i = 1; i <= sh.N; ++i) EXPECT_EQ(std::memcmp(&x[i], &whole->Solution[i], 10), 0) << sh.N << " x" << i;
    }
}
