// The direct sums: per point its phase reduced exactly by the x87 unit, then in two-word vector
// lanes the sine and cosine of the phase and complex products for the harmonics. Weights beyond the
// doubles' reach, and the series values, take the x87 way: per point one careful sine and cosine
// every 16 harmonics and complex products in between. The angle recurrence is written out in both
// of its loops on purpose: one shared helper measured slower, the x87 register stack spilling the
// rotation around the call.
#include "numerics/ErrorFreeTransforms.h"
#include "numerics/FourierPaths.h"
#include "numerics/TwoWordSums.h"
#include "core/WorkerThreads.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace FourierDetail {
namespace {

constexpr int kReseed = 16;        // harmonics between careful sines in the x87 sums
constexpr qsizetype kChunk = 2048; // points per part of the lanes' sums, added in order

void DirectSumsX87(const PointTable& tab, Extended period, int n, Extended* re, Extended* im)
{
    const TablePoint* pts = tab.constData();
    const qsizetype count = tab.size();
    const Extended perPeriod = 1 / period;
    const int threads = std::min(kSumParts, ThreadsFor(double(count) * n * 23));
    std::vector<std::vector<Extended>> partRe(kSumParts), partIm(kSumParts);
    std::vector<std::vector<Extended>> partReLo(kSumParts), partImLo(kSumParts);
#pragma omp parallel for num_threads(threads) schedule(static)
    for (int part = 0; part < kSumParts; ++part) {
        std::vector<Extended>& sr = partRe[part];
        std::vector<Extended>& si = partIm[part];
        std::vector<Extended>& srLo = partReLo[part];
        std::vector<Extended>& siLo = partImLo[part];
        sr.assign(n + 1, 0);
        si.assign(n + 1, 0);
        srLo.assign(n + 1, 0);
        siLo.assign(n + 1, 0);
        const qsizetype first = count * part / kSumParts, last = count * (part + 1) / kSumParts;
        for (qsizetype j = first; j < last; ++j) {
            const Extended c = TrapezoidWeight(pts, count, j);
            const Extended x = pts[j].X;
            if (n == 0) continue;
            const Turn t = TurnOf(x, period, perPeriod);
            const TurnMultiple tm(t);
            Extended s1, c1;
            TurnSinCos(t, s1, c1);
            Extended zs = 0, zc = 1;
            for (int k = 1; k <= n; ++k) {
                if ((k - 1) % kReseed == 0) {
                    TurnSinCos(tm.Times(k), zs, zc);
                } else {
                    const Extended ns = zs * c1 + zc * s1;
                    zc = zc * c1 - zs * s1;
                    zs = ns;
                }
                Accumulate(sr[k], srLo[k], c * zc);
                Accumulate(si[k], siLo[k], c * zs);
            }
        }
    }
    if (threads > 1) RestEngineThreads();
    for (int k = 1; k <= n; ++k) {
        Extended r = 0, i = 0;
        Extended rLo = 0, iLo = 0;
        for (int p = 0; p < kSumParts; ++p) {
            Accumulate(r, rLo, partRe[p][k]);
            Accumulate(i, iLo, partIm[p][k]);
            rLo += partReLo[p][k];
            iLo += partImLo[p][k];
        }
        re[k] = Total(r, rLo);
        im[k] = Total(i, iLo);
    }
}

} // namespace

// In two words the products and sums are good to about 2^-104 of the terms, far below the 80-bit
// result; the recurrence e^{2 pi i k t} = e^{2 pi i (k-1) t}·e^{2 pi i t} drifts by about k·2^-104,
// so it needs no careful reseeding even at the largest index. Measured at 1,000 points and 20
// harmonics: 0.05 ms in AVX-512 lanes against 0.75 ms for the x87 sums.
void DirectSums(const PointTable& tab, Extended period, int n, Extended* re, Extended* im)
{
    const TablePoint* pts = tab.constData();
    const qsizetype count = tab.size();
    // The weights scaled by a power of two to below 1, which the doubles hold whatever their size.
    std::vector<Extended> c(static_cast<size_t>(count));
    Extended largest = 0, farthest = 0, nearest = std::numeric_limits<Extended>::infinity();
    for (qsizetype j = 0; j < count; ++j) {
        c[size_t(j)] = TrapezoidWeight(pts, count, j);
        largest = std::max(largest, std::fabs(c[size_t(j)]));
        const Extended x = std::fabs(pts[j].X);
        farthest = std::max(farthest, x);
        if (x > 0) nearest = std::min(nearest, x);
    }
    if (!std::isfinite(largest) || n <= 0) {
        DirectSumsX87(tab, period, n, re, im);
        return;
    }
    int shift = 0;
    if (largest > 0) std::frexp(largest, &shift);
    const ErrorFree::PowerOfTwo scale(-shift);
    const Extended perPeriod = 1 / period;
    // Within 2^20 periods of X = 0 the phases are reduced in the lanes too, from X and 1 / period in
    // two words: frac(X / period) to 2^-84 of a turn, which moves harmonic k by k·2^-84 of one, far
    // below the sums' own rounding. Farther out, and for X or a period the doubles cannot hold,
    // the x87 unit reduces each X exactly (FourierPhase.h).
    const bool laneTurns = farthest * std::fabs(perPeriod) < 0x1p20L && farthest <= 0x1p1000L
                           && (nearest >= 0x1p-900L || nearest == std::numeric_limits<Extended>::infinity())
                           && std::fabs(perPeriod) >= 0x1p-900L && std::fabs(perPeriod) <= 0x1p900L;
    double perH = 0, perL = 0;
    if (laneTurns) {
        const Extended perHigh = Extended(double(perPeriod));
        Extended product, error;
        TwoProd(period, perHigh, product, error);
        perH = double(perHigh);
        perL = double(((1 - product) - error) * perPeriod);
    }
    const qsizetype padded = (count + kTwoWordLanes - 1) / kTwoWordLanes * kTwoWordLanes;
    std::vector<double> th(size_t(padded), 0.0), tl(size_t(padded), 0.0), ch(size_t(padded), 0.0),
        cl(size_t(padded), 0.0);
    const qsizetype chunks = (padded + kChunk - 1) / kChunk;
    const size_t stride = size_t(n) + 1;
    std::vector<double> partial(4 * stride * size_t(chunks));
    const TwoWordKernels kernels = TwoWordKernelsFor(HornerLanes::Best);
    const int threads =
        int(std::min<qsizetype>(chunks, ThreadsFor(double(count) * (kDirectSumNsPerPoint + n * kDirectSumNsPerTerm))));
#pragma omp parallel num_threads(threads)
    {
        std::vector<double> scratch(size_t(TwoWordFourierScratch(n)));
#pragma omp for schedule(static)
        for (qsizetype part = 0; part < chunks; ++part) {
            const qsizetype first = part * kChunk, end = std::min(padded, first + kChunk);
            for (qsizetype j = first; j < std::min(count, end); ++j) {
                if (laneTurns) {
                    th[j] = double(pts[j].X); // X in two words, turned into its phase below
                    tl[j] = double(pts[j].X - Extended(th[j]));
                } else {
                    const Turn t = TurnOf(pts[j].X, period, perPeriod);
                    th[j] = double(t.Hi);
                    tl[j] = double((t.Hi - Extended(th[j])) + t.Lo);
                }
                const Extended scaled = scale(c[size_t(j)]);
                ch[j] = double(scaled);
                cl[j] = double(scaled - Extended(ch[j]));
            }
            if (laneTurns)
                kernels.Turns(th.data() + first, tl.data() + first, perH, perL, th.data() + first, tl.data() + first,
                              end - first);
            double* out = partial.data() + 4 * stride * size_t(part);
            kernels.Fourier(th.data() + first, tl.data() + first, ch.data() + first, cl.data() + first, end - first, n,
                            out, out + stride, out + 2 * stride, out + 3 * stride, scratch.data());
        }
    }
    if (threads > 1) RestEngineThreads();
    for (int k = 1; k <= n; ++k) {
        Extended r = 0, i = 0, rLo = 0, iLo = 0;
        for (qsizetype part = 0; part < chunks; ++part) {
            const double* out = partial.data() + 4 * stride * size_t(part);
            Accumulate(r, rLo, Extended(out[k]));
            rLo += Extended(out[stride + k]);
            Accumulate(i, iLo, Extended(out[2 * stride + k]));
            iLo += Extended(out[3 * stride + k]);
        }
        re[k] = std::ldexp(r + rLo, shift);
        im[k] = std::ldexp(i + iLo, shift);
    }
}

Extended DirectValue(const Harmonic* co, const char* ticked, int count, Extended period, Extended x)
{
    Extended sum = (!ticked || ticked[0]) ? co[0].B : 0;
    if (count <= 1) return sum;
    const int n = count - 1;
    const Turn t = TurnOf(x, period);
    const TurnMultiple tm(t);
    Extended s1, c1;
    TurnSinCos(t, s1, c1);
    Extended zs = 0, zc = 1;
    for (int k = 1; k <= n; ++k) {
        if ((k - 1) % kReseed == 0) {
            TurnSinCos(tm.Times(k), zs, zc);
        } else {
            const Extended ns = zs * c1 + zc * s1;
            zc = zc * c1 - zs * s1;
            zs = ns;
        }
        if (ticked && !ticked[k]) continue;
        sum += zs * co[k].A;
        sum += zc * co[k].B;
    }
    return sum;
}

} // namespace FourierDetail
