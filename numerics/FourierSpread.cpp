// The transform path's sums for the fit (type 1): each point is spread onto a real grid of
// nf >= 4n + 2 cells by the kernel over 20 cells, one real FFT of the grid gives the sums times
// the kernel's transform, which is divided out.
#include "numerics/FourierKernel.h"
#include "core/WorkerThreads.h"

namespace FourierDetail {

namespace {

// Where many points share a cell, a point does not spread itself over the twenty cells around it:
// it adds c * s^m, m = 0 ... 17, to its cell's moments (compensated, as the spreading is), and
// every cell then turns its moments into the twenty contributions once. The kernel's pieces are
// polynomials in s of degree 17, so the two ways give the same sums to rounding.
constexpr int kMoments = 2 * KernelHalfTerms;

void AddMoments(const TablePoint* pts, qsizetype count, qsizetype first, qsizetype last, Extended period,
                Extended perPeriod, int nf, Extended* moments, Extended* momentsLo)
{
    for (qsizetype j = first; j < last; ++j) {
        const Extended c = TrapezoidWeight(pts, count, j);
        long l0;
        Extended s;
        GridPlace(TurnOf(pts[j].X, period, perPeriod), nf, l0, s);
        Extended* m = moments + l0 * kMoments;
        Extended* mLo = momentsLo + l0 * kMoments;
        Extended power = c;
        for (int t = 0; t < kMoments; ++t) {
            Accumulate(m[t], mLo[t], power);
            power *= s;
        }
    }
}

// The cells' contributions from their moments: piece i gives cell l - i the even part plus the
// odd one, and cell l + 1 + i the even part minus the odd one.
void SpreadMoments(const Extended* moments, const Extended* momentsLo, int nf, Extended* cell, Extended* cellLo)
{
    for (int l = 0; l < nf; ++l) {
        const Extended* m = moments + qsizetype(l) * kMoments;
        const Extended* mLo = momentsLo + qsizetype(l) * kMoments;
        if (std::all_of(m, m + kMoments, [](Extended v) { return v == 0; })) continue;
        Extended even[KernelHalfTerms], odd[KernelHalfTerms];
        for (int t = 0; t < KernelHalfTerms; ++t) {
            even[t] = Total(m[2 * t], mLo[2 * t]);
            odd[t] = Total(m[2 * t + 1], mLo[2 * t + 1]);
        }
        Extended* at = cell + l;
        Extended* atLo = cellLo + l;
        for (int i = 0; i < KernelPieces; ++i) {
            Extended pe = 0, po = 0;
            for (int t = 0; t < KernelHalfTerms; ++t) {
                pe += kKernelEven[i][t] * even[t];
                po += kKernelOdd[i][t] * odd[t];
            }
            Accumulate(at[-i], atLo[-i], pe + po);
            Accumulate(at[1 + i], atLo[1 + i], pe - po);
        }
    }
}

} // namespace

void TransformSums(const PointTable& tab, Extended period, int n, Extended* re, Extended* im, FftArea& fft)
{
    const TablePoint* pts = tab.constData();
    const qsizetype count = tab.size();
    const int nf = GridSize(n);
    const int padded = nf + 2 * kPad;
    const bool byMoments = SpreadsByMoments(count, nf);
    const int threads =
        std::min(kSumParts, ThreadsFor(double(count) * (byMoments ? kMomentNsPerPoint : kSpreadNsPerPoint)));
    const Extended perPeriod = 1 / period;
    fft.Prepare(nf);
    std::vector<std::vector<Extended>>& grids = fft.Spread;
    std::vector<std::vector<Extended>>& gridsLo = fft.SpreadLo;
    grids.resize(kSumParts);
    gridsLo.resize(kSumParts);
    if (byMoments) {
        fft.Moments.resize(kSumParts);
        fft.MomentsLo.resize(kSumParts);
    }
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int part = 0; part < kSumParts; ++part) {
        std::vector<Extended>& g = grids[part];
        std::vector<Extended>& gLo = gridsLo[part];
        g.assign(padded, 0);
        gLo.assign(padded, 0);
        Extended* cell = g.data() + kPad;
        Extended* cellLo = gLo.data() + kPad;
        const qsizetype first = count * part / kSumParts, last = count * (part + 1) / kSumParts;
        if (byMoments) {
            std::vector<Extended>& m = fft.Moments[part];
            std::vector<Extended>& mLo = fft.MomentsLo[part];
            m.assign(size_t(nf) * kMoments, 0);
            mLo.assign(size_t(nf) * kMoments, 0);
            AddMoments(pts, count, first, last, period, perPeriod, nf, m.data(), mLo.data());
            SpreadMoments(m.data(), mLo.data(), nf, cell, cellLo);
            continue;
        }
        for (qsizetype j = first; j < last; ++j) {
            const Extended c = TrapezoidWeight(pts, count, j);
            long l0;
            Extended s;
            GridPlace(TurnOf(pts[j].X, period, perPeriod), nf, l0, s);
            Extended* at = cell + l0;
            Extended* atLo = cellLo + l0;
            // A coarse grid gathers hundreds of points in every cell: compensated, like the
            // direct sums.
            ForKernelWeights(s, [&](int i, Extended plus, Extended minus) {
                Accumulate(at[-i], atLo[-i], c * plus);
                Accumulate(at[1 + i], atLo[1 + i], c * minus);
            });
        }
    }
    if (threads > 1) RestEngineThreads();
    // Every part's cells, the ones beyond both ends folded back onto the periodic grid.
    Extended* grid = fft.Grid;
    for (int l = 0; l < nf; ++l) {
        Extended v = 0;
        Extended lo = 0;
        const auto add = [&](int p) {
            for (int t = 0; t < kSumParts; ++t) {
                Accumulate(v, lo, grids[t][p]);
                lo += gridsLo[t][p];
            }
        };
        add(kPad + l);
        if (l >= nf - kPad) add(l - (nf - kPad));
        if (l < kPad) add(kPad + nf + l);
        grid[l] = Total(v, lo);
    }
    fftwl_execute(fft.Forward);
    // The forward transform has exp(-i...); the sums want exp(+i...).
    const Extended scale = Extended(2) / KernelWidth;
    const Extended* per = PerTransformUpTo(fft, n);
    for (int k = 1; k <= n; ++k) {
        const Extended f = scale * per[k];
        re[k] = fft.Spec[k][0] * f;
        im[k] = -fft.Spec[k][1] * f;
    }
}

} // namespace FourierDetail
