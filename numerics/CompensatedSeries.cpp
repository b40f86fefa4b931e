#include "numerics/CompensatedSeries.h"
#include "numerics/CompensatedHorner.h"
#include "numerics/LeastSquares.h"
#include "core/WorkerThreads.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Points per block: the block's arguments and values stay in the first-level cache, and no scratch
// outlives the block.
constexpr qsizetype kBlock = 384;
static_assert(kBlock % kWideHornerWidth == 0 && kBlock % kNarrowHornerWidth == 0);

// The lanes' range. Every partial sum of the scheme stays below Σ|Ak|·|U|^k or Σ|Ak|; past 1e300 a
// double could overflow, below 1e-250 the error terms could reach the subnormal doubles.
constexpr Extended kMostBound = 1e300L;
constexpr Extended kLeastBound = 1e-250L;

struct Kernel {
    CompensatedHornerKernel Run = nullptr;
    qsizetype Width = 0;
};

Kernel KernelFor(HornerLanes lanes)
{
    if (lanes == HornerLanes::Best)
        lanes = HornerLanesAvailable(HornerLanes::Wide)     ? HornerLanes::Wide
                : HornerLanesAvailable(HornerLanes::Narrow) ? HornerLanes::Narrow
                                                            : HornerLanes::None;
    if (!HornerLanesAvailable(lanes)) return {};
    if (lanes == HornerLanes::Wide) return {CompensatedHornerWide, kWideHornerWidth};
    if (lanes == HornerLanes::Narrow) return {CompensatedHornerNarrow, kNarrowHornerWidth};
    return {};
}

// The coefficients as exact pairs of doubles; false where one is not finite or out of the doubles'
// normal range, where the pair could not hold it whole.
bool SplitCoefficients(const QList<Extended>& coeffs, std::vector<double>& high, std::vector<double>& low)
{
    const qsizetype count = coeffs.size();
    high.resize(size_t(count));
    low.resize(size_t(count));
    for (qsizetype k = 0; k < count; ++k) {
        const Extended c = coeffs[k];
        const Extended a = std::fabs(c);
        if (!(c == 0 || (a >= 1e-280L && a <= kMostBound))) return false;
        high[size_t(k)] = double(c);
        low[size_t(k)] = double(c - Extended(high[size_t(k)]));
    }
    return true;
}

struct Series {
    Basis Code;
    const QList<Extended>& Coeffs;
    const double* High;
    const double* Low;
    int Degree;
    double LeastU, MostU; // |U| in which no power up to U^n is clipped, with a margin
    Kernel Lanes;
    PowerRange Range;
};

// One block of at most kBlock points.
void ValuesOfBlock(const Series& s, const Extended* xs, Extended* ys, qsizetype count)
{
    alignas(64) double uh[kBlock], ul[kBlock], hi[kBlock], lo[kBlock];
    bool ownWay[kBlock];
    // U as an exact pair of doubles: the x87 unit's part, kept to the conversions.
    for (qsizetype i = 0; i < count; ++i) {
        const Extended u = s.Code == Basis::Power ? xs[i] : BasisArgument(s.Code, xs[i]);
        uh[i] = double(u);
        ul[i] = double(u - Extended(uh[i]));
    }
    // Which points keep their own way, judged on the high part (the margins cover its rounding).
    const qsizetype padded = (count + s.Lanes.Width - 1) / s.Lanes.Width * s.Lanes.Width;
    double largest = 0;
    for (qsizetype i = 0; i < padded; ++i) {
        const double a = i < count ? std::fabs(uh[i]) : 0.0;
        const bool own = !(a == 0 || (a >= s.LeastU && a <= s.MostU));
        ownWay[i] = own;
        if (own || i >= count) {
            uh[i] = ul[i] = 0;
        } else {
            largest = std::max(largest, a);
        }
    }

    // The largest term sum of the block.
    const Extended bound = SeriesTermSum(s.Coeffs.constData(), s.Degree + 1, largest);
    if (!(bound <= kMostBound && bound >= kLeastBound)) {
        for (qsizetype i = 0; i < count; ++i) ys[i] = LeastSquaresValue(s.Code, s.Coeffs, xs[i], {}, s.Range);
        return;
    }
    s.Lanes.Run(s.High, s.Low, s.Degree, uh, ul, hi, lo, padded);
    for (qsizetype i = 0; i < count; ++i)
        ys[i] = ownWay[i] ? LeastSquaresValue(s.Code, s.Coeffs, xs[i], {}, s.Range) : Extended(hi[i]) + Extended(lo[i]);
}

} // namespace

bool HornerLanesAvailable(HornerLanes lanes)
{
    switch (lanes) {
    case HornerLanes::Best:
    case HornerLanes::None: return true;
    case HornerLanes::Wide: return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("fma");
    case HornerLanes::Narrow: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }
    return false;
}

void CompensatedLeastSquaresValues(Basis basis, const QList<Extended>& coeffs, const Extended* xs, Extended* ys,
                                   qsizetype count, HornerLanes lanes, PowerRange range)
{
    if (count <= 0) return;
    const Kernel kernel = KernelFor(lanes);
    std::vector<double> high, low;
    if (coeffs.size() < 2 || !kernel.Run || !SplitCoefficients(coeffs, high, low)) {
        LeastSquaresValues(basis, coeffs, xs, ys, count, {}, range);
        return;
    }
    const int degree = int(coeffs.size()) - 1;
    const Extended root = Extended(1) / degree;
    const Series s{basis,
                   coeffs,
                   high.data(),
                   low.data(),
                   degree,
                   double(std::pow(1e-300L, root) * 1.001L),
                   double(std::min(std::pow(1e300L, root) * 0.999L, Extended(1e300L))),
                   kernel,
                   range};
    const qsizetype blocks = (count + kBlock - 1) / kBlock;
    const bool parallel = double(count) * double(coeffs.size()) > 1e5 && EngineThreads() > 1;
#pragma omp parallel for schedule(static) if (parallel)
    for (qsizetype b = 0; b < blocks; ++b) {
        const qsizetype first = b * kBlock;
        ValuesOfBlock(s, xs + first, ys + first, std::min(kBlock, count - first));
    }
    if (parallel) RestEngineThreads();
}
