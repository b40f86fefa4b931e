// The transform path's values of a series (type 2): the harmonics divided by the kernel's
// transform, one inverse FFT to a grid of nf >= 4n + 2 cells, and at every point the
// kernel-weighted sum of the 20 cells around it. With beta = 46 the result is within a few 1e-19
// of the direct sums, relative to sum |c[j]|. The way there (type 1, for the fit) is
// FourierSpread.cpp.
#include "numerics/FourierKernel.h"
#include "core/WorkerThreads.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace FourierDetail {

namespace {

// ---- Even runs ----------------------------------------------------------------------------

// A grid on which the points of an even run take only a few positions relative to the cells: with
// a step of num / den cells they cycle through Phases = den offsets. Their kernel weights are then
// taken once per phase, and each point only corrects them to first order for the rounding of its
// own abscissa. Size 0: the plain grid is used.
struct EvenGrid {
    int Size = 0;
    int Phases = 0;
};

// Offsets of a point's cell from the one a phase was taken at, below which the first-order
// correction is exact to the format: the second-order term, ds^2 / 2 times a kernel curvature
// under 1, stays below 1e-20 of the cells it weighs.
constexpr Extended kNearPhase = 1e-10L;

constexpr double kPhaseNs = 400;   // a phase's weights and slopes
constexpr int kMostPhases = 8192;  // 4 MB of weights at most
constexpr double kOddFftFactor = 2; // an FFT of a size with a prime factor above 7, against a smooth one

bool IsSmooth(qsizetype size)
{
    for (const int p : {2, 3, 5, 7})
        while (size % p == 0) size /= p;
    return size == 1;
}

double FftNs(qsizetype size)
{
    return double(size) * std::log2(double(size)) * kFftNsPerTerm / kOddFftFactor * (IsSmooth(size) ? 1 : kOddFftFactor);
}

// The cheapest grid for the run: a step of 1/2, 3/4 or 1 cell, or a size of small prime factors
// a little above the least the harmonics need, whose step cycles through more phases. The area
// grid of the statistics has 4 N steps, N the table's size, which may have large prime factors:
// at 65,535 points (3 5 17 257) the half-cell grid has an FFT twice as slow as a smooth one.
EvenGrid EvenGridFor(qsizetype steps, int n, qsizetype runPoints)
{
    const qsizetype least = std::max<qsizetype>(4 * qsizetype(n) + 2, 2 * KernelWidth);
    EvenGrid best;
    double bestCost = 0;
    const auto consider = [&](qsizetype size, qsizetype den) {
        if (size < least || size > (1 << 26) || den > kMostPhases || den * 8 > runPoints) return;
        const double cost = FftNs(size) + double(den) * kPhaseNs;
        if (best.Size == 0 || cost < bestCost) {
            best = {int(size), int(den)};
            bestCost = cost;
        }
    };
    for (const auto& [num, den] : {std::pair{1, 2}, std::pair{3, 4}, std::pair{1, 1}})
        if (steps % den == 0) consider(steps / den * num, den);
    for (qsizetype size = least + (least & 1); size <= least + least / 4; size += 2)
        if (IsSmooth(size)) consider(size, steps / std::gcd(steps, size));
    // A larger FFT than the plain grid's has to be paid for by the points it makes cheap.
    if (best.Size == 0 || bestCost > double(runPoints) * (kInterpNsPerPoint - kEvenNsPerPoint)) return {};
    return best;
}

// The twenty weights of an offset in the order the sums take them (cell l0 - i, then l0 + 1 + i).
void KernelWeights(Extended s, Extended* w)
{
    ForKernelWeights(s, [&](int i, Extended plus, Extended minus) {
        w[2 * i] = plus;
        w[2 * i + 1] = minus;
    });
}

struct PhaseWeights {
    bool Valid = false;
    Extended S = 0;
    Extended W[KernelWidth] = {};
    // dW / ds in the order of the cells, l0 - 9 first. It only ever meets offsets ds <= kNearPhase,
    // so doubles carry it (and the cells it weighs) far beyond the format's last digit, and its
    // sum runs in independent lanes.
    double Slope[KernelWidth] = {};
};

// The slope's share of a point: sum of cells[t] * slope[t] over the kernel's cells, in four lanes.
inline double SlopeSum(const double* cells, const double* slope)
{
    static_assert(KernelWidth % 4 == 0);
    double lane[4] = {0, 0, 0, 0};
    for (int t = 0; t < KernelWidth; t += 4)
        for (int u = 0; u < 4; ++u) lane[u] += cells[t + u] * slope[t + u];
    return (lane[0] + lane[1]) + (lane[2] + lane[3]);
}

// The weights at the offset of the point x and their slopes. The slopes by a central difference
// of step h = 2^-16: its error, h^2 / 6 times the third derivative, and the rounding, 1e-19 / h,
// are both far below what a slope multiplied by ds <= kNearPhase can show.
PhaseWeights PhaseAt(Extended x, Extended period, int nf)
{
    PhaseWeights p;
    long l0;
    GridPlace(TurnOf(x, period), nf, l0, p.S);
    KernelWeights(p.S, p.W);
    constexpr Extended h = 0x1p-16L;
    Extended up[KernelWidth], down[KernelWidth];
    KernelWeights(p.S + h, up);
    KernelWeights(p.S - h, down);
    // Weight 2 i belongs to cell l0 - i, weight 2 i + 1 to cell l0 + 1 + i.
    for (int i = 0; i < KernelPieces; ++i) {
        p.Slope[kPad - 1 - i] = double((up[2 * i] - down[2 * i]) / (2 * h));
        p.Slope[kPad + i] = double((up[2 * i + 1] - down[2 * i + 1]) / (2 * h));
    }
    p.Valid = true;
    return p;
}

} // namespace

// Type 2: the harmonics divided by the kernel's transform, one inverse FFT to the grid, and at
// every point the kernel-weighted sum of the 20 cells around it.
void TransformValues(const Harmonic* co, const char* ticked, int count, Extended period, const Extended* xs,
                     Extended* ys, qsizetype points, FftArea& plainArea, EvenRun even)
{
    const int n = count - 1;
    const qsizetype runFrom = std::clamp<qsizetype>(even.From, 0, points);
    const EvenGrid eg = even.Steps > 0 && runFrom < points ? EvenGridFor(even.Steps, n, points - runFrom) : EvenGrid{};
    const int nf = eg.Size > 0 ? eg.Size : GridSize(n);
    FftArea& fft = eg.Size > 0 ? plainArea.EvenRunArea() : plainArea;
    fft.Prepare(nf);
    const Extended scale = Extended(1) / KernelWidth;
    for (int k = 0; k <= nf / 2; ++k) fft.Spec[k][0] = fft.Spec[k][1] = 0;
    const Extended* per = PerTransformUpTo(fft, n);
    if (!ticked || ticked[0]) fft.Spec[0][0] = 2 * scale * co[0].B * per[0];
    for (int k = 1; k <= n; ++k) {
        if (ticked && !ticked[k]) continue;
        const Extended f = scale * per[k];
        fft.Spec[k][0] = co[k].B * f;
        fft.Spec[k][1] = -co[k].A * f;
    }
    fftwl_execute(fft.Backward);
    // One cell more on either side than a point reaches: a point of an even run may take its
    // phase's weights from the neighbouring cell.
    constexpr int pad = kPad + 1;
    std::vector<Extended>& cells = fft.Cells;
    cells.resize(nf + 2 * pad);
    for (int p = 0; p < pad; ++p) cells[p] = fft.Grid[nf - pad + p];
    std::copy(fft.Grid, fft.Grid + nf, cells.begin() + pad);
    for (int p = 0; p < pad; ++p) cells[nf + pad + p] = fft.Grid[p];
    const Extended* cell = cells.data() + pad;
    const double* cellNear = nullptr;
    if (eg.Phases > 0) {
        std::vector<double>& near = fft.CellsNear;
        near.resize(cells.size());
        for (size_t p = 0; p < cells.size(); ++p) near[p] = double(cells[p]);
        cellNear = near.data() + pad;
    }
    const Extended perPeriod = 1 / period;

    const qsizetype runPoints = eg.Phases > 0 ? points - runFrom : 0;
    const int threads = ThreadsFor(double(points - runPoints) * kInterpNsPerPoint + double(runPoints) * kEvenNsPerPoint
                                   + double(eg.Phases) * kPhaseNs);
    // The first point of every phase of the run gives that phase its weights.
    std::vector<PhaseWeights> phases(size_t(std::min<qsizetype>(eg.Phases, runPoints)));
    const int phaseCount = int(phases.size());
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int c = 0; c < phaseCount; ++c)
        phases[c] = PhaseAt(xs[runFrom + c], period, nf);

    // Each thread takes one stretch of the points, so that it can count the run's phases along.
#pragma omp parallel num_threads(threads)
    {
        const qsizetype team = omp_get_num_threads(), me = omp_get_thread_num();
        const qsizetype first = points * me / team, last = points * (me + 1) / team;
        int phase = phaseCount > 0 && first > runFrom ? int((first - runFrom) % phaseCount) : 0;
        for (qsizetype j = first; j < last; ++j) {
            const bool inRun = phaseCount > 0 && j >= runFrom;
            const int myPhase = phase;
            if (inRun && ++phase == phaseCount) phase = 0;
            const Extended x = xs[j];
            long l0;
            Extended s;
            GridPlace(TurnOf(x, period, perPeriod), nf, l0, s);
            const Extended* at = cell + l0;
            if (inRun) {
                const PhaseWeights& ph = phases[myPhase];
                // A phase on a cell boundary is met from both sides: s near +1/2 from cell l0 is
                // s - 1 from cell l0 + 1. (Shifted first, so that the small difference is exact.)
                Extended near = s;
                long cellAt = l0;
                if (s - ph.S > 0.5L) {
                    near = s - 1;
                    ++cellAt;
                } else if (s - ph.S < -0.5L) {
                    near = s + 1;
                    --cellAt;
                }
                const Extended ds = near - ph.S;
                if (ph.Valid && std::fabs(ds) <= kNearPhase) {
                    const Extended* from = cell + cellAt;
                    const double* fromNear = cellNear + cellAt;
                    // The cells left and right of the point in two sums: half the chain of additions.
                    Extended left = 0, right = 0;
                    for (int i = 0; i < KernelPieces; ++i) {
                        left += from[-i] * ph.W[2 * i];
                        right += from[1 + i] * ph.W[2 * i + 1];
                    }
                    ys[j] = (left + right) + ds * SlopeSum(fromNear - (kPad - 1), ph.Slope);
                    continue;
                }
            }
            Extended sum = 0;
            ForKernelWeights(s, [&](int i, Extended plus, Extended minus) {
                sum += at[-i] * plus;
                sum += at[1 + i] * minus;
            });
            ys[j] = sum;
        }
    }
    if (threads > 1) RestEngineThreads();
}

bool TransformPays(double points, int n, PathWork work)
{
    const double nf = GridSize(n);
    const double fixed = nf * std::log2(nf) * kFftNsPerTerm + n * kHarmonicNs + kTransformSetupNs;
    if (work == PathWork::Sums)
        return points * (SpreadsByMoments(qsizetype(points), int(nf)) ? kMomentNsPerPoint : kSpreadNsPerPoint) + fixed
               < points * (kDirectSumNsPerPoint + n * kDirectSumNsPerTerm);
    return points * kInterpNsPerPoint + fixed < points * (kDirectValueNsPerPoint + n * kDirectValueNsPerTerm);
}

Extended KernelValue(Extended z)
{
    z = std::fabs(z);
    if (z > 1) return 0;
    const Extended u = z * (KernelWidth / 2);
    const int piece = std::min(int(u), KernelPieces - 1);
    Extended value = 0;
    ForKernelWeights(u - piece - 0.5L, [&](int i, Extended plus, Extended) {
        if (i == piece) value = plus;
    });
    return value;
}

Extended KernelTransform(Extended xi)
{
    const Extended r = xi / (KernelWidth * kPi / 4);
    return TransformAt(2 * r * r - 1);
}

} // namespace FourierDetail