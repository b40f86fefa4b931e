#include "numerics/FourierSeries.h"
#include "Mpfr.h"
#include "numerics/FourierArea.h"
#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <vector>

// Sanitizer builds run the large tables on fewer harmonics.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

namespace {

using namespace FourierDetail;

constexpr Extended kPi = 3.1415926535897932385L;

class Fourier : public ::testing::Test {
protected:
    NumericsWorkspace Ws;
    PointTable Table;
    FourierResult Fit;
    void FitTable(int n) { Fit = FitFourier(Table, n, Ws); }
    Extended Value(Extended x, const QList<bool>& ticked = {}) const
    {
        return FourierValue(Fit.Coeffs, Fit.Period, x, ticked);
    }
    Extended BatchValue(Extended x, const QList<bool>& ticked = {})
    {
        Extended y = 0;
        FourierValues(Fit.Coeffs, Fit.Period, &x, &y, 1, Ws, ticked);
        return y;
    }
};

// ---- Tables ------------------------------------------------------------------------------

uint64_t g_seed = 1;
Extended Random01()
{
    g_seed = g_seed * 6364136223846793005ull + 1442695040888963407ull;
    return Extended(g_seed >> 11) / Extended(1ull << 53);
}

// n points from x0 to x1 (both exact), evenly or unevenly spaced, with rough Y values around yMean.
PointTable MakeTable(int n, Extended x0, Extended x1, bool even, uint64_t seed, Extended yMean = 0)
{
    g_seed = seed;
    std::vector<Extended> steps(n - 1);
    Extended total = 0;
    for (auto& s : steps) total += (s = even ? 1 : 0.2L + Random01());
    PointTable t;
    Extended acc = 0;
    for (int i = 0; i < n; ++i) {
        const Extended x = i == 0 ? x0 : i == n - 1 ? x1 : x0 + (x1 - x0) * (acc / total);
        if (i < n - 1) acc += steps[i];
        t.append({x, yMean + Extended(std::sin(double(i) * 0.37)) * 3 + Random01() - 0.5L});
    }
    return t;
}

// ---- The oracle: the same trapezoid sums in 256-bit arithmetic with the exact pi ----------

struct ExactSums {
    std::vector<MpReal> Re, Im; // per harmonic asked for
    Extended S = 0;             // sum |c[j]| / |period|: the scale of the errors
    // Per harmonic asked for, the sums of the magnitudes of the terms, sum |c[j] cos| and
    // sum |c[j] sin| (ExactSumsSome only): the scale of each coefficient on its own.
    std::vector<double> ScaleRe, ScaleIm;
};

std::vector<MpReal> ExactWeights(const PointTable& tab)
{
    std::vector<MpReal> c(tab.size());
    const qsizetype n = tab.size();
    for (qsizetype j = 0; j < n; ++j) {
        const MpReal right(j + 1 < n ? tab[j + 1].X : tab[j].X), left(j > 0 ? tab[j - 1].X : tab[j].X);
        c[j] = MpReal(tab[j].Y) * (right - left) / MpReal(2);
    }
    return c;
}

// Every harmonic 0 ... n, by exact powers of each point's unit phase (in place: the inner loop
// runs half a million times per table).
ExactSums ExactSumsAll(const PointTable& tab, Extended period, int n)
{
    const std::vector<MpReal> c = ExactWeights(tab);
    ExactSums r;
    r.Re.assign(n + 1, MpReal());
    r.Im.assign(n + 1, MpReal());
    const MpReal twoPi = MpReal::Pi() * MpReal(2), p(period);
    MpReal total, s1, c1, zs, zc, t1, t2;
    for (size_t j = 0; j < c.size(); ++j) {
        total += Abs(c[j]);
        SinCos(twoPi * MpReal(tab[j].X) / p, s1, c1);
        mpfr_set_zero(zs.v, 1);
        mpfr_set_ui(zc.v, 1, MPFR_RNDN);
        r.Re[0] += c[j];
        for (int k = 1; k <= n; ++k) {
            mpfr_mul(t1.v, zs.v, c1.v, MPFR_RNDN); // zs' = zs c1 + zc s1
            mpfr_fma(t1.v, zc.v, s1.v, t1.v, MPFR_RNDN);
            mpfr_mul(t2.v, zs.v, s1.v, MPFR_RNDN); // zc' = zc c1 - zs s1
            mpfr_fms(zc.v, zc.v, c1.v, t2.v, MPFR_RNDN);
            mpfr_swap(zs.v, t1.v);
            mpfr_fma(r.Re[k].v, c[j].v, zc.v, r.Re[k].v, MPFR_RNDN);
            mpfr_fma(r.Im[k].v, c[j].v, zs.v, r.Im[k].v, MPFR_RNDN);
        }
    }
    r.S = (total / Abs(p)).Ld();
    return r;
}

// A few harmonics, each phase reduced exactly.
ExactSums ExactSumsSome(const PointTable& tab, Extended period, const std::vector<int>& ks)
{
    const std::vector<MpReal> c = ExactWeights(tab);
    ExactSums r;
    r.Re.assign(ks.size(), MpReal());
    r.Im.assign(ks.size(), MpReal());
    std::vector<MpReal> scaleRe(ks.size()), scaleIm(ks.size());
    const MpReal twoPi = MpReal::Pi() * MpReal(2), p(period);
    MpReal total;
    for (size_t j = 0; j < c.size(); ++j) {
        total += Abs(c[j]);
        const MpReal q = MpReal(tab[j].X) / p;
        for (size_t i = 0; i < ks.size(); ++i) {
            MpReal turn = q * MpReal(Extended(ks[i]));
            mpfr_frac(turn.v, turn.v, MPFR_RNDN);
            MpReal s, co;
            SinCos(twoPi * turn, s, co);
            const MpReal tr = c[j] * co, ti = c[j] * s;
            r.Re[i] += tr;
            r.Im[i] += ti;
            scaleRe[i] += Abs(tr);
            scaleIm[i] += Abs(ti);
        }
    }
    r.S = (total / Abs(p)).Ld();
    for (size_t i = 0; i < ks.size(); ++i) {
        r.ScaleRe.push_back(scaleRe[i].D());
        r.ScaleIm.push_back(scaleIm[i].D());
    }
    return r;
}

// Largest error of the engine's sums against the exact ones, relative to S.
double WorstError(const std::vector<Extended>& re, const std::vector<Extended>& im, const ExactSums& ex,
                  const std::vector<int>& ks, Extended period)
{
    double worst = 0;
    for (size_t i = 0; i < ks.size(); ++i) {
        const int k = ks[i];
        const double er = double(std::fabs((MpReal(re[k]) - ex.Re[i]).Ld())) / double(std::fabs(period));
        const double ei = double(std::fabs((MpReal(im[k]) - ex.Im[i]).Ld())) / double(std::fabs(period));
        worst = std::max({worst, er / double(ex.S), ei / double(ex.S)});
    }
    return worst;
}

struct TableCase {
    const char* Name;
    int Points;
    Extended X0, X1;
    bool Even;
};

const TableCase kTables[] = {
    {"EvenNearZero", 1000, 0, 1, true},
    {"UnevenNearZero", 1000, 0.25L, 3.75L, false},
    {"UnevenFarFromZero", 1000, 2000, 2010, false},
    {"EvenFarFromZero", 1000, 2000, 2010, true},
    {"UnevenNegative", 1000, -7.3L, -2.1L, false},
    {"UnevenAcrossZero", 1000, -0.5L, 0.7L, false},
    {"Descending", 1000, 3.75L, 0.25L, false}, // an unsorted table: negative period
};

// ---- Accuracy of the sums ---------------------------------------------------------------

TEST_F(Fourier, SumsOfThousandPointsWithin1e17OfTheExactSums)
{
    const int n = 500;
    std::vector<int> ks(n + 1);
    for (int k = 0; k <= n; ++k) ks[k] = k;
    for (const TableCase& tc : kTables) {
        const PointTable tab = MakeTable(tc.Points, tc.X0, tc.X1, tc.Even, 99);
        const Extended period = tab.last().X - tab.first().X;
        const ExactSums ex = ExactSumsAll(tab, period, n);
        for (const FourierPath path : {FourierPath::Direct, FourierPath::Transform}) {
            std::vector<Extended> re(n + 1), im(n + 1);
            TrapezoidSums(tab, period, n, path, re.data(), im.data(), Ws.Fft());
            const double err = WorstError(re, im, ex, ks, period);
            std::printf("%-18s %-9s worst error %.2e S\n", tc.Name,
                        path == FourierPath::Direct ? "direct" : "transform", err);
            EXPECT_LT(err, 1e-17) << tc.Name << (path == FourierPath::Direct ? " direct" : " transform");
        }
    }
}

// The sums are split into fixed parts whatever the number of threads that forms them, so a fit
// on one thread and one on all the cores the machine lets it have agree bit for bit.
TEST_F(Fourier, SumsDoNotDependOnTheThreadCount)
{
    const PointTable tab = MakeTable(4001, 2000, 2010, false, 29);
    const Extended period = tab.last().X - tab.first().X;
    const int n = 100;
    const int most = omp_get_max_threads();
    for (const FourierPath path : {FourierPath::Direct, FourierPath::Transform}) {
        std::vector<Extended> re1(n + 1), im1(n + 1), re(n + 1), im(n + 1);
        omp_set_num_threads(1);
        TrapezoidSums(tab, period, n, path, re1.data(), im1.data(), Ws.Fft());
        omp_set_num_threads(most);
        TrapezoidSums(tab, period, n, path, re.data(), im.data(), Ws.Fft());
        for (int k = 0; k <= n; ++k) {
            EXPECT_EQ(re[k], re1[k]) << "k = " << k << (path == FourierPath::Direct ? " direct" : " transform");
            EXPECT_EQ(im[k], im1[k]) << "k = " << k << (path == FourierPath::Direct ? " direct" : " transform");
        }
    }
}

TEST_F(Fourier, SumsOfTheLargestTableWithin1e16OfTheExactSums)
{
    const int points = 65535, n = 32767;
    const std::vector<int> ks = kSanitized ? std::vector<int>{32767} : std::vector<int>{1, 16383, 32767};
    for (const TableCase& tc :
         {TableCase{"Uneven", points, 0.5L, 10.5L, false}, TableCase{"UnevenFarFromZero", points, 2000, 2010, false}}) {
        const PointTable tab = MakeTable(tc.Points, tc.X0, tc.X1, tc.Even, 7);
        const Extended period = tab.last().X - tab.first().X;
        std::vector<Extended> re(n + 1), im(n + 1);
        TrapezoidSums(tab, period, n, FourierPath::Auto, re.data(), im.data(), Ws.Fft());
        const double err = WorstError(re, im, ExactSumsSome(tab, period, ks), ks, period);
        std::printf("%-18s 65535 points, n = 32767: worst error %.2e S\n", tc.Name, err);
        EXPECT_LT(err, 1e-16) << tc.Name;
    }
}

// Every coefficient, B0 included, within 5e-19 of the sum of the magnitudes of its own terms, on
// either path. Tables of one sign are the hard case: the running sums of B0 and of the low
// harmonics grow to the size of the whole sum, and a plain accumulation loses a rounding of that
// size at every point.
TEST_F(Fourier, EveryCoefficientWithin5e19OfItsOwnScale)
{
    struct {
        const char* Name;
        int Points;
        Extended X0, X1, YMean;
        int N;
    } const cases[] = {
        {"Positive", 65535, 0.5L, 10.5L, 10, 20},      {"PositiveFarFromZero", 65535, 2000, 2010, 10, 30},
        {"Negative", 65535, -7.25L, -2.125L, -10, 20}, {"AroundZero", 65535, 0.5L, 10.5L, 0, 20},
        {"PositiveSmall", 1000, 0.25L, 3.75L, 10, 20}, {"PositiveWide", 65535, 0.5L, 10.5L, 10, 300},
    };
    for (const auto& tc : cases) {
        const PointTable tab = MakeTable(tc.Points, tc.X0, tc.X1, false, 17, tc.YMean);
        const Extended period = tab.last().X - tab.first().X;
        const std::vector<int> ks{0, 1, 2, 3, tc.N / 2, tc.N};
        const ExactSums ex = ExactSumsSome(tab, period, ks);
        for (const FourierPath path : {FourierPath::Direct, FourierPath::Transform}) {
            std::vector<Extended> re(tc.N + 1), im(tc.N + 1);
            TrapezoidSums(tab, period, tc.N, path, re.data(), im.data(), Ws.Fft());
            double worstB0 = 0, worst = 0;
            for (size_t i = 0; i < ks.size(); ++i) {
                const int k = ks[i];
                const double er = double(std::fabs((MpReal(re[k]) - ex.Re[i]).Ld())) / ex.ScaleRe[i];
                if (k == 0) {
                    worstB0 = er;
                    continue;
                }
                const double ei = double(std::fabs((MpReal(im[k]) - ex.Im[i]).Ld())) / ex.ScaleIm[i];
                worst = std::max({worst, er, ei});
            }
            const char* pathName = path == FourierPath::Direct ? "direct" : "transform";
            std::printf("%-20s %5d points, n = %3d, %-9s B0 %.2e S0, Ak Bk %.2e S\n", tc.Name, tc.Points, tc.N,
                        pathName, worstB0, worst);
            EXPECT_LT(worstB0, 5e-19) << tc.Name << " " << pathName;
            EXPECT_LT(worst, 5e-19) << tc.Name << " " << pathName;
        }
    }
}

// ---- The series at many points --------------------------------------------------------

// The series value at x in 256 bits, with the coefficients as given.
MpReal ExactSeries(const std::vector<Harmonic>& co, Extended period, Extended x)
{
    MpReal s1, c1;
    SinCos(MpReal::Pi() * MpReal(2) * MpReal(x) / MpReal(period), s1, c1);
    MpReal sum(co[0].B), zs, zc = MpReal(1);
    for (size_t k = 1; k < co.size(); ++k) {
        const MpReal ns = zs * c1 + zc * s1;
        zc = zc * c1 - zs * s1;
        zs = ns;
        sum += zs * MpReal(co[k].A) + zc * MpReal(co[k].B);
    }
    return sum;
}

std::vector<Harmonic> RandomCoeffs(int n, uint64_t seed)
{
    g_seed = seed;
    std::vector<Harmonic> co(n + 1);
    for (int k = 0; k <= n; ++k) co[k] = {k ? Random01() - 0.5L : 0, Random01() - 0.5L, 0, 0};
    return co;
}

// The coefficients with every unticked harmonic zeroed.
std::vector<Harmonic> TickedOnly(std::vector<Harmonic> co, const std::vector<char>& ticks)
{
    for (size_t k = 0; k < co.size(); ++k)
        if (!ticks[k]) co[k] = {};
    return co;
}

TEST_F(Fourier, BatchValuesAgreeWithTheExactSeries)
{
    struct {
        int N;
        int Points;
        Extended X0, X1;
        int Checked;
    } cases[] = {
        {500, 5001, 0.25L, 3.75L, 200},
        {500, 5001, 2000, 2010, 200},
        {32767, 262141, -3, 7, kSanitized ? 4 : 24},
    };
    for (const auto& c : cases) {
        const std::vector<Harmonic> co = RandomCoeffs(c.N, 5);
        const Extended period = c.X1 - c.X0;
        double scale = 0;
        for (const auto& h : co) scale += double(std::fabs(h.A) + std::fabs(h.B));
        std::vector<Extended> xs(c.Points), ys(c.Points);
        for (int i = 0; i < c.Points; ++i) xs[i] = c.X1 + i * ((c.X0 - c.X1) / (c.Points - 1));
        HarmonicValues(co.data(), nullptr, int(co.size()), period, xs.data(), ys.data(), c.Points,
                       FourierPath::Transform, Ws.Fft());
        double worst = 0;
        for (int m = 0; m < c.Checked; ++m) {
            const int i = int((long long)m * (c.Points - 1) / std::max(1, c.Checked - 1));
            const MpReal exact = ExactSeries(co, period, xs[i]);
            worst = std::max(worst, double(std::fabs((MpReal(ys[i]) - exact).Ld())) / scale);
        }
        std::printf("type 2, n = %d, %d points on [%g, %g]: worst error %.2e of sum |Ak| + |Bk|\n", c.N, c.Points,
                    double(c.X0), double(c.X1), worst);
        EXPECT_LT(worst, c.N < 1000 ? 1e-17 : 1e-16);
    }
}

TEST_F(Fourier, BatchEqualsDirectEvaluation)
{
    const std::vector<Harmonic> co = RandomCoeffs(700, 11);
    std::vector<char> ticks(co.size(), 0);
    for (size_t k = 0; k < ticks.size(); k += 3) ticks[k] = 1;
    const Extended period = 4.5L;
    std::vector<Extended> xs(3000), viaTransform(xs.size()), direct(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) xs[i] = -1 + 4.5L * Random01();
    for (const char* t : {static_cast<const char*>(nullptr), static_cast<const char*>(ticks.data())}) {
        HarmonicValues(co.data(), t, int(co.size()), period, xs.data(), viaTransform.data(), qsizetype(xs.size()),
                       FourierPath::Transform, Ws.Fft());
        HarmonicValues(co.data(), t, int(co.size()), period, xs.data(), direct.data(), qsizetype(xs.size()),
                       FourierPath::Direct, Ws.Fft());
        double worst = 0;
        for (size_t i = 0; i < xs.size(); ++i) worst = std::max(worst, double(std::fabs(viaTransform[i] - direct[i])));
        EXPECT_LT(worst, 1e-17 * 700) << (t ? "ticked" : "all");
    }
}

// The area grid of the statistics (an even run over one period, behind a few other points) takes
// its kernel weights once per phase; its values must be those of the plain transform, whether
// the phases sit inside cells or on their boundaries, with ticks, and when the hint is wrong.
TEST_F(Fourier, EvenRunKeepsTheValuesOfThePlainTransform)
{
    struct {
        const char* Name;
        int N;
        Extended X0, X1;
        qsizetype Steps;
        bool Ticked;
        bool Even; // false: the points are not the grid the hint claims
    } cases[] = {
        {"far from 0, phases on cell edges", 500, 2000, 2010, 4004, false, true},
        {"offset phases", 500, 0.3L, 3.7L, 4004, false, true},
        {"step of 3/4 cell", 700, -2.5L, 1.25L, 4000, false, true},
        {"ticked", 500, 0.3L, 3.7L, 4004, true, true},
        {"hint wrong", 500, 0.3L, 3.7L, 4004, false, false},
    };
    for (const auto& c : cases) {
        const std::vector<Harmonic> co = RandomCoeffs(c.N, 17);
        std::vector<char> ticks(co.size(), 0);
        for (size_t k = 0; k < ticks.size(); k += 2) ticks[k] = 1;
        const char* t = c.Ticked ? ticks.data() : nullptr;
        const Extended period = c.X1 - c.X0;
        double scale = 0;
        for (const auto& h : co) scale += double(std::fabs(h.A) + std::fabs(h.B));
        constexpr qsizetype lead = 7;
        std::vector<Extended> xs(lead + c.Steps + 1), withRun(xs.size()), plain(xs.size());
        for (qsizetype i = 0; i < lead; ++i) xs[i] = c.X0 + period * Random01();
        const Extended step = (c.X0 - c.X1) / Extended(c.Steps);
        for (qsizetype i = 0; i <= c.Steps; ++i)
            xs[lead + i] = c.Even ? c.X1 + Extended(i) * step : c.X0 + period * Random01();
        const qsizetype points = qsizetype(xs.size());
        HarmonicValues(co.data(), t, int(co.size()), period, xs.data(), withRun.data(), points, FourierPath::Transform,
                       Ws.Fft(), EvenRun{lead, c.Steps});
        HarmonicValues(co.data(), t, int(co.size()), period, xs.data(), plain.data(), points, FourierPath::Transform,
                       Ws.Fft());
        double worst = 0;
        for (qsizetype i = 0; i < points; ++i)
            worst = std::max(worst, double(std::fabs(withRun[i] - plain[i])) / scale);
        EXPECT_LT(worst, 1e-18) << c.Name;
        double exact = 0;
        for (qsizetype i = lead; i < points; i += c.Steps / 40) {
            const MpReal e = ExactSeries(c.Ticked ? TickedOnly(co, ticks) : co, period, xs[i]);
            exact = std::max(exact, double(std::fabs((MpReal(withRun[i]) - e).Ld())) / scale);
        }
        EXPECT_LT(exact, 1e-17) << c.Name;
    }
}

// ---- The fit through the fast path ------------------------------------------------------

TEST_F(Fourier, SynthesisedSignalComesBack)
{
    // Known harmonics sampled evenly over one period far from X = 0: the trapezoid rule is exact
    // for them, so the fit must return them to rounding.
    struct HarmonicCase {
        int K;
        Extended A, B;
    } const known[] = {{1, 0.75L, -0.25L}, {3, 2, 0}, {7, 0, -1.5L}, {40, -0.125L, 0.5L}, {999, 0.01L, 0.02L}};
    // Spacing a power of two, so that every X is exact and the points are truly even.
    const Extended x0 = 1024, period = 4, b0 = 0.5L;
    const int points = 4097;
    Table.clear();
    for (int i = 0; i < points; ++i) {
        const Extended x = i == points - 1 ? x0 + period : x0 + period * i / (points - 1);
        Extended y = b0;
        for (const auto& h : known) {
            const Extended a = 2 * kPi * h.K * (x - x0) / period; // X0 is a whole number of periods
            y += h.A * std::sin(a) + h.B * std::cos(a);
        }
        Table.append({x, y});
    }
    FitTable(2000);
    ASSERT_EQ(Fit.Coeffs.size(), 2001);
    EXPECT_EQ(Fit.Period, period);
    std::vector<Harmonic> want(2001);
    want[0].B = b0;
    for (const auto& h : known) want[h.K] = {h.A, h.B, 0, 0};
    double worst = 0;
    for (int k = 0; k <= 2000; ++k)
        worst = std::max(
            {worst, double(std::fabs(Fit.Coeffs[k].A - want[k].A)), double(std::fabs(Fit.Coeffs[k].B - want[k].B))});
    std::printf("synthesised signal: worst coefficient error %.2e\n", worst);
    EXPECT_LT(worst, 1e-16);
}

// ---- Phases, amplitudes and the fit's rules ---------------------------------------------

PointTable DenseTable(Extended x0, Extended x1, int points, Extended (*f)(Extended))
{
    PointTable t;
    for (int i = 0; i < points; ++i) {
        const Extended x = x0 + (x1 - x0) * i / (points - 1);
        t.append({x, f(x)});
    }
    return t;
}

TEST_F(Fourier, PhasesFollowTheSignsOfTheCoefficients)
{
    struct {
        const char* Name;
        Extended (*F)(Extended);
        Extended A1, B1, P1;
    } cases[] = {
        {"sin", [](Extended x) { return std::sin(2 * kPi * x / 3); }, 1, 0, 0},
        {"cos", [](Extended x) { return std::cos(2 * kPi * x / 3); }, 0, 1, kPi / 2},
        {"minus sin", [](Extended x) { return -std::sin(2 * kPi * x / 3); }, -1, 0, kPi},
        {"minus cos", [](Extended x) { return -std::cos(2 * kPi * x / 3); }, 0, -1, 3 * kPi / 2},
        {"sin + cos", [](Extended x) { return std::sin(2 * kPi * x / 3) + std::cos(2 * kPi * x / 3); }, 1, 1, kPi / 4},
        {"-sin + cos", [](Extended x) { return -std::sin(2 * kPi * x / 3) + std::cos(2 * kPi * x / 3); }, -1, 1,
         3 * kPi / 4},
        {"-sin - cos", [](Extended x) { return -std::sin(2 * kPi * x / 3) - std::cos(2 * kPi * x / 3); }, -1, -1,
         5 * kPi / 4},
        {"sin - cos", [](Extended x) { return std::sin(2 * kPi * x / 3) - std::cos(2 * kPi * x / 3); }, 1, -1,
         7 * kPi / 4},
    };
    for (const auto& c : cases) {
        Table = DenseTable(0, 3, 601, c.F);
        FitTable(4);
        ASSERT_EQ(Fit.Coeffs.size(), 5) << c.Name;
        const Harmonic& h = Fit.Coeffs[1];
        EXPECT_NEAR(double(h.A), double(c.A1), 1e-15) << c.Name;
        EXPECT_NEAR(double(h.B), double(c.B1), 1e-15) << c.Name;
        EXPECT_NEAR(double(h.C), double(std::hypot(c.A1, c.B1)), 1e-15) << c.Name;
        // sin alone may leave B1 a hair below zero, which puts P1 just below 2 pi.
        const Extended p = c.P1 == 0 && h.P > kPi ? h.P - 2 * kPi : h.P;
        EXPECT_NEAR(double(p), double(c.P1), 1e-14) << c.Name;
        EXPECT_GE(h.P, 0);
        EXPECT_LT(h.P, 2 * kPi);
        EXPECT_NEAR(double(h.C * std::cos(h.P)), double(h.A), 1e-15) << c.Name;
        EXPECT_NEAR(double(h.C * std::sin(h.P)), double(h.B), 1e-15) << c.Name;
        // The higher harmonics are noise: below the amplitude floor they get C = P = 0.
        EXPECT_EQ(Fit.Coeffs[3].C, 0) << c.Name;
        EXPECT_EQ(Fit.Coeffs[3].P, 0) << c.Name;
    }
}

TEST_F(Fourier, ConstantTable)
{
    for (const Extended c : {2.5L, -4.0L}) {
        Table = {{0, c}, {0.1L, c}, {1.5L, c}, {1.6L, c}, {4, c}}; // uneven spacing
        FitTable(2);
        ASSERT_EQ(Fit.Coeffs.size(), 3);
        EXPECT_LT(std::fabs(Fit.Coeffs[0].B - c), 1e-18L);
        EXPECT_EQ(Fit.Coeffs[0].A, 0);
        EXPECT_EQ(Fit.Coeffs[0].C, std::fabs(c));
        EXPECT_EQ(Fit.Coeffs[0].P, 0);
        // The series is still the constant's B0 plus the harmonics, not the absolute value.
        EXPECT_LT(std::fabs(Value(0) - (Fit.Coeffs[0].B + Fit.Coeffs[1].B + Fit.Coeffs[2].B)), 1e-17L);
    }
    Table = DenseTable(-1, 1, 101, [](Extended) { return Extended(3); });
    FitTable(10);
    EXPECT_NEAR(double(Fit.Coeffs[0].B), 3, 1e-18);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_NEAR(double(Fit.Coeffs[k].A), 0, 1e-17) << k;
        EXPECT_NEAR(double(Fit.Coeffs[k].B), 0, 1e-17) << k;
    }
}

// Equal neighbouring X (a duplicated point, or a jump) make an interval of zero width: it adds
// nothing to the trapezoid sums and divides nothing, on the direct path and the transform's.
TEST_F(Fourier, EqualNeighbouringXAddNothing)
{
    for (const int points : {9, 20001}) {
        const PointTable plain = MakeTable(points, 0, 7, false, 42);
        const int n = points == 9 ? 4 : 200;
        for (const FourierPath path : points == 9
                                          ? std::vector<FourierPath>{FourierPath::Direct}
                                          : std::vector<FourierPath>{FourierPath::Direct, FourierPath::Transform}) {
            std::vector<Extended> re(size_t(n) + 1), im(size_t(n) + 1), re2(size_t(n) + 1), im2(size_t(n) + 1);
            TrapezoidSums(plain, 7, n, path, re.data(), im.data(), Ws.Fft());
            PointTable twice = plain;
            for (const qsizetype at : {qsizetype(0), qsizetype(points / 2), qsizetype(points - 1)})
                twice.insert(at, twice[at]);
            TrapezoidSums(twice, 7, n, path, re2.data(), im2.data(), Ws.Fft());
            for (int k = 0; k <= n; ++k) {
                EXPECT_NEAR(double(re2[size_t(k)]), double(re[size_t(k)]), 1e-14) << points << " " << k;
                EXPECT_NEAR(double(im2[size_t(k)]), double(im[size_t(k)]), 1e-14) << points << " " << k;
            }
        }
        // A jump: two Y at one X. The fit goes through with finite numbers.
        Table = plain;
        Table.insert(points / 2, {Table[points / 2].X, Table[points / 2].Y + 3});
        FitTable(n);
        ASSERT_EQ(Fit.Status, FourierStatus::Ok);
        ASSERT_EQ(Fit.Coeffs.size(), n + 1);
        for (const Harmonic& h : Fit.Coeffs)
            EXPECT_TRUE(std::isfinite(h.A) && std::isfinite(h.B) && std::isfinite(h.C) && std::isfinite(h.P));
        EXPECT_TRUE(std::isfinite(Value(3.5L)));
    }
}

TEST_F(Fourier, SeriesUsesTheTablesOwnAbscissa)
{
    // On [12.5, 22.5] a cosine in X stays a cosine; measured from X = 12.5 it would be a sine.
    Table = DenseTable(12.5L, 22.5L, 401, [](Extended x) { return std::cos(2 * kPi * x / 10); });
    FitTable(3);
    EXPECT_EQ(Fit.Period, 10);
    EXPECT_NEAR(double(Fit.Coeffs[1].B), 1, 1e-15);
    EXPECT_NEAR(double(Fit.Coeffs[1].A), 0, 1e-15);
    EXPECT_NEAR(double(Value(15)), std::cos(2 * M_PI * 15 / 10), 1e-14);
}

TEST_F(Fourier, SmallAmplitudesGetNoPhase)
{
    Table = DenseTable(0, 1, 201, [](Extended x) { return 1e-11L * (std::sin(2 * kPi * x) + std::cos(2 * kPi * x)); });
    FitTable(3);
    EXPECT_NEAR(double(Fit.Coeffs[1].A), 1e-11, 1e-24);
    EXPECT_NEAR(double(Fit.Coeffs[1].B), 1e-11, 1e-24);
    EXPECT_EQ(Fit.Coeffs[1].C, 0);
    EXPECT_EQ(Fit.Coeffs[1].P, 0);
}

TEST_F(Fourier, HugeAmplitudeStaysFinite)
{
    // A1 = 1e2500: its square overflows the extended range, the amplitude itself does not.
    Table = DenseTable(0, 1, 201, [](Extended x) { return 1e2500L * std::sin(2 * kPi * x); });
    FitTable(2);
    const Harmonic& h = Fit.Coeffs[1];
    ASSERT_TRUE(std::isfinite(h.C));
    EXPECT_NEAR(double(h.C / 1e2500L), 1, 1e-15);
    EXPECT_NEAR(double(h.A / 1e2500L), 1, 1e-15);
}

TEST_F(Fourier, MeanBeyondTheRangeIsInfiniteNotNan)
{
    // The weights' sum passes the largest extended real: B0 is +INF, as a plain sum gives it.
    Table = {{0, 0x1p16383L}, {1, 0x1p16383L}, {2, 0x1p16383L}, {3, 0x1p16383L}};
    FitTable(1);
    ASSERT_EQ(Fit.Coeffs.size(), 2);
    EXPECT_TRUE(std::isinf(Fit.Coeffs[0].B) && Fit.Coeffs[0].B > 0) << double(Fit.Coeffs[0].B);
}

TEST_F(Fourier, FitRefusals)
{
    // Two points or n = 0: nothing is fitted.
    for (const auto& [tab, n] :
         {std::pair{PointTable{{0, 1}, {1, 2}}, 3}, std::pair{PointTable{{0, 1}, {1, 2}, {2, 3}}, 0}}) {
        const FourierResult r = FitFourier(tab, n, Ws);
        EXPECT_EQ(r.Status, FourierStatus::TooFewPoints);
        EXPECT_TRUE(r.Coeffs.isEmpty());
    }
    // All X equal: the period is zero, there are no coefficients, the evaluators give 0.
    Table = {{5, 1}, {5, 2}, {5, 3}};
    FitTable(1);
    EXPECT_EQ(Fit.Status, FourierStatus::NoPeriod);
    EXPECT_TRUE(Fit.Coeffs.isEmpty());
    EXPECT_EQ(Fit.Period, 0);
    EXPECT_EQ(Value(5), 0);
    EXPECT_EQ(Value(5, {true}), 0);
    EXPECT_EQ(BatchValue(1), 0);
    // Harmonics over a zero period give 0 too.
    const QList<Harmonic> one{Harmonic{1, 2, 3, 4}};
    EXPECT_EQ(FourierValue(one, 0, 5), 0);
    Extended x = 1, y = 9;
    FourierValues(one, 0, &x, &y, 1, Ws);
    EXPECT_EQ(y, 0);
}

TEST_F(Fourier, EvaluatorsWithTicks)
{
    Table = DenseTable(0, 2, 101, [](Extended x) { return 1 + x * x - 3 * std::sin(5 * x); });
    FitTable(6);
    const Extended x = 0.7L;
    const Extended full = Value(x);
    const Extended omega = 2 * kPi / Fit.Period;
    auto term = [&](int k) {
        return k == 0 ? Fit.Coeffs[0].B
                      : std::sin(k * omega * x) * Fit.Coeffs[k].A + std::cos(k * omega * x) * Fit.Coeffs[k].B;
    };
    Extended all = 0;
    for (int k = 0; k <= 6; ++k) all += term(k);
    EXPECT_NEAR(double(full), double(all), 1e-17);
    struct {
        QList<bool> Ticks;
        bool SelectedOnly;
        Extended Want;
    } cases[] = {
        {{}, true, full},
        {QList<bool>(7, false), true, full},
        {QList<bool>(3, true), true, full}, // another length
        {{true, false, false, false, false, false, false}, true, Fit.Coeffs[0].B},
        {{true, false, false, false, false, false, false}, false, full},
        {{false, true, false, true, false, false, false}, true, term(1) + term(3)},
    };
    for (const auto& c : cases) {
        const QList<bool> ticked = c.SelectedOnly ? c.Ticks : QList<bool>();
        EXPECT_NEAR(double(Value(x, ticked)), double(c.Want), 1e-17) << c.Ticks.size();
        EXPECT_EQ(BatchValue(x, ticked), Value(x, ticked));
    }
    // Harmonic 0 alone is B0 everywhere.
    const QList<bool> zeroth{true, false, false, false, false, false, false};
    for (const Extended at : {-3.0L, 0.1L, 1e5L}) EXPECT_EQ(Value(at, zeroth), Fit.Coeffs[0].B);
}

TEST_F(Fourier, EmptyCoefficientsEvaluateToZero)
{
    EXPECT_EQ(FourierValue({}, 1, 1), 0);
    EXPECT_EQ(FourierValue({}, 1, 1, {true}), 0);
}

// Only X modulo the period counts: a table moved by whole periods, however far, has the same
// coefficients and the same values. 1e18 is a whole number of periods of 10, and 1e18 + j/4 is
// exact; at 2^70 the quotient X / Period passes 2^61 and the reduction takes the exact remainder.
TEST_F(Fourier, FarTablesKeepEveryHarmonic)
{
    struct Row {
        const char* Name;
        Extended Far, Near, Step;
        int Points, Index;
    } rows[] = {
        {"1e18 + j/4", 1e18L, 0, 0.25L, 41, 20},
        {"2^70 + 128 j", 0x1p70L, 256, 128, 4, 2}, // 2^70 = 256 modulo the period 384
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        PointTable far, near;
        for (int j = 0; j < row.Points; ++j) {
            const Extended y = std::sin(2 * kPi * 16 * j / (row.Points - 1)) + 0.5L * std::cos(3.0L * j);
            far.append({row.Far + row.Step * j, y});
            near.append({row.Near + row.Step * j, y});
        }
        ASSERT_EQ(far.last().X - far.first().X, near.last().X - near.first().X);
        const FourierResult a = FitFourier(far, row.Index, Ws), b = FitFourier(near, row.Index, Ws);
        ASSERT_EQ(a.Status, FourierStatus::Ok);
        ASSERT_EQ(b.Status, FourierStatus::Ok);
        Extended scale = 0;
        for (const Harmonic& h : b.Coeffs) scale = std::max(scale, h.C);
        for (int k = 0; k <= row.Index; ++k) {
            EXPECT_NEAR(double(a.Coeffs[k].A), double(b.Coeffs[k].A), 1e-17 * double(scale)) << k;
            EXPECT_NEAR(double(a.Coeffs[k].B), double(b.Coeffs[k].B), 1e-17 * double(scale)) << k;
        }
        if (row.Index >= 16) {
            EXPECT_GT(std::fabs(b.Coeffs[16].A), 0.5L);
            EXPECT_GT(std::fabs(a.Coeffs[16].A), 0.5L);
        }
        for (int j : {0, 1, row.Points - 1}) {
            const Extended fa = FourierValue(a.Coeffs, a.Period, far[j].X), fb = FourierValue(b.Coeffs, b.Period, near[j].X);
            EXPECT_NEAR(double(fa), double(fb), 1e-16 * double(scale)) << j;
            Extended batch = 0;
            FourierValues(a.Coeffs, a.Period, &far[j].X, &batch, 1, Ws);
            EXPECT_NEAR(double(batch), double(fb), 1e-16 * double(scale)) << j;
        }
    }
}

} // namespace
