// The Fourier series' errors at fixed points for every n at once, harmonic by harmonic: in lanes
// within the bound the walk states for its values, with the same bits at every vector width.
#include "numerics/HarmonicErrors.h"
#include "Mpfr.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct WalkTable {
    std::vector<Extended> X, Y;
    Extended Period = 0;
    QList<Harmonic> Coeffs;
};

// Uneven X from x0 on, coefficients falling as 1/k with random signs, and Y either the exact
// series of `exact` harmonics (to the 64 bits of Y) or that plus noise.
WalkTable MakeWalkTable(int points, Extended x0, int harmonics, int exact, Extended noise)
{
    std::mt19937_64 gen(20261218);
    std::uniform_real_distribution<double> unit(-1, 1);
    WalkTable t;
    Extended x = x0;
    for (int j = 0; j < points; ++j) {
        t.X.push_back(x);
        x += Extended(0.5 + 0.5 * (unit(gen) + 1)) / points;
    }
    t.Period = (t.X.back() - t.X.front()) * points / (points - 1);
    t.Coeffs.resize(harmonics + 1);
    t.Coeffs[0].B = 0.25L;
    for (int k = 1; k <= harmonics; ++k) {
        t.Coeffs[k].A = Extended(unit(gen)) / k;
        t.Coeffs[k].B = Extended(unit(gen)) / k;
    }
    MpReal::DefaultPrec = 256;
    const MpReal twoPi = MpReal::Pi() * MpReal(2);
    for (int j = 0; j < points; ++j) {
        MpReal sum(t.Coeffs[0].B);
        const MpReal turn = MpReal(t.X[size_t(j)]) / MpReal(t.Period);
        for (int k = 1; k <= exact; ++k) {
            MpReal s, c;
            SinCos(twoPi * MpReal(Extended(k)) * turn, s, c);
            sum += MpReal(t.Coeffs[k].A) * s + MpReal(t.Coeffs[k].B) * c;
        }
        t.Y.push_back(sum.Ld() + noise * Extended(unit(gen)));
    }
    return t;
}

struct WalkFigures {
    std::vector<Extended> Area, Largest, Squares;
};

WalkFigures Walk(const WalkTable& t, int last, HarmonicErrorWalk::Way way, HornerLanes lanes = HornerLanes::Best)
{
    WalkFigures f{std::vector<Extended>(size_t(last)), std::vector<Extended>(size_t(last)),
                  std::vector<Extended>(size_t(last))};
    HarmonicErrorWalk area(t.X.data(), t.Y.data(), qsizetype(t.X.size()), t.Period, t.Coeffs, true, way, lanes);
    HarmonicErrorWalk squares(t.X.data(), t.Y.data(), qsizetype(t.X.size()), t.Period, t.Coeffs, false, way, lanes);
    // Blocks of 16 harmonics, as the scan adds them in blocks.
    for (int first = 1; first <= last; first += 16) {
        const int to = std::min(last, first + 15);
        area.Add(first, to, f.Area.data() + first - 1, f.Largest.data() + first - 1, nullptr);
        squares.Add(first, to, nullptr, nullptr, f.Squares.data() + first - 1);
    }
    return f;
}

bool SameBits(const std::vector<Extended>& a, const std::vector<Extended>& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], 10) != 0) return false;
    return true;
}

} // namespace

// Y is the series of n harmonics itself: after harmonic n every error is the walk's own, which
// must stay inside its bound, on the quick lanes and the fine ones; far from X = 0 as well, where
// only a reduced phase keeps it.
TEST(HarmonicErrors, LanesValuesWithinTheirBound)
{
    using Way = HarmonicErrorWalk::Way;
    const struct {
        const char* Name;
        Extended X0;
        int Harmonics;
    } cases[] = {{"near zero", 0.25L, 200}, {"X from 2000", 2000, 200}, {"one harmonic", -3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const int n : {1, 17, c.Harmonics}) {
            if (n > c.Harmonics) continue;
            SCOPED_TRACE(n);
            const WalkTable t = MakeWalkTable(301, c.X0, c.Harmonics, n, 0);
            Extended ys = 0;
            for (const Extended y : t.Y) ys = std::max(ys, std::fabs(y));
            for (const Way way : {Way::Lanes, Way::FineLanes}) {
                SCOPED_TRACE(int(way));
                HarmonicErrorWalk walk(t.X.data(), t.Y.data(), qsizetype(t.X.size()), t.Period, t.Coeffs, true, way);
                ASSERT_EQ(walk.Taken(), way);
                std::vector<Extended> area(static_cast<size_t>(n)), largest(static_cast<size_t>(n));
                walk.Add(1, n, area.data(), largest.data(), nullptr);
                const Extended bound = walk.ValueBound(n);
                // Y itself is rounded to 64 bits.
                EXPECT_LE(largest[size_t(n - 1)], bound + ys * 0x1p-63L);
                // Not a bound that says nothing: a few dozen units of the coefficients' weight on
                // the quick lanes, and a far smaller share on the fine ones.
                EXPECT_LT(bound, way == Way::Lanes ? 1e-13L : 1e-17L);
            }
        }
    }
}

// Every vector width and the one-lane form give the same bits; the x87 walk the same figures to
// far below what the scan keeps of them.
TEST(HarmonicErrors, EveryWidthGivesTheSameBitsAndTheX87Figures)
{
    using Way = HarmonicErrorWalk::Way;
    const WalkTable t = MakeWalkTable(777, 1.5L, 96, 0, 0.3L);
    const WalkFigures x87 = Walk(t, 96, Way::X87);
    for (const Way way : {Way::Lanes, Way::FineLanes}) {
        SCOPED_TRACE(int(way));
        const WalkFigures one = Walk(t, 96, way, HornerLanes::None);
        for (const HornerLanes lanes : {HornerLanes::Wide, HornerLanes::Narrow}) {
            if (!HornerLanesAvailable(lanes)) continue;
            SCOPED_TRACE(int(lanes));
            const WalkFigures w = Walk(t, 96, way, lanes);
            EXPECT_TRUE(SameBits(w.Area, one.Area));
            EXPECT_TRUE(SameBits(w.Largest, one.Largest));
            EXPECT_TRUE(SameBits(w.Squares, one.Squares));
        }
        for (size_t i = 0; i < one.Area.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(one.Area[i], x87.Area[i], 1e-14L * x87.Area[i]);
            EXPECT_NEAR(one.Largest[i], x87.Largest[i], 1e-14L * x87.Largest[i]);
            EXPECT_NEAR(one.Squares[i], x87.Squares[i], 1e-14L * x87.Squares[i]);
        }
    }
}

// Values the doubles cannot hold take the x87 way.
TEST(HarmonicErrors, HugeValuesTakeTheX87Way)
{
    WalkTable t = MakeWalkTable(40, 0, 4, 0, 0.1L);
    t.Y[7] = 1e600L;
    HarmonicErrorWalk walk(t.X.data(), t.Y.data(), qsizetype(t.X.size()), t.Period, t.Coeffs, true,
                           HarmonicErrorWalk::Way::Lanes);
    EXPECT_EQ(walk.Taken(), HarmonicErrorWalk::Way::X87);
    std::vector<Extended> area(4), largest(4);
    walk.Add(1, 4, area.data(), largest.data(), nullptr);
    EXPECT_GT(largest[3], 1e599L);
}
