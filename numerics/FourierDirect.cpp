// The direct sums: per point one careful sine and cosine every 16 harmonics and complex products
// in between. The angle recurrence is written out in both loops on purpose: one shared helper
// measured slower, the x87 register stack spilling the rotation around the call.
#include "numerics/FourierPaths.h"
#include "numerics/WorkerThreads.h"

#include <algorithm>
#include <vector>

namespace FourierDetail {
namespace {

constexpr int kReseed = 16; // harmonics between careful sines in the direct sums

} // namespace

void DirectSums(const PointTable& tab, Extended period, int n, Extended* re, Extended* im)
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
