#include "numerics/LeastSquares.h"
#include "core/WorkerThreads.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr Extended kBig = 1e300L;
constexpr Extended kTiny = 1e-300L;

inline Extended ClipPower(Extended r)
{
    const Extended a = std::fabs(r);
    if (a > kBig) return r > 0 ? kBig : -kBig;
    if (a < kTiny) return 0;
    return r;
}

void ClearSystem(LinearSystem& s)
{
    s.EquationCount = 0;
    s.ColumnCount = 0;
    std::fill(&s.Matrix[0][0], &s.Matrix[0][0] + sizeof(s.Matrix) / sizeof(Extended), Extended(0));
    std::fill(std::begin(s.Solution), std::end(s.Solution), Extended(0));
}

// ---- Normal equations -------------------------------------------------------------------
//
// Entry (r, c) is the sum over the points, in table order, of (P[c](j) * P[r](j)) * w(j), where
// P[k](j) is the clipped k-th power of U(Xj) and w is 1/2 at both ends of the table and 1
// elsewhere; the right-hand side is the sum of (Yj * P[r](j)) * w(j). The fast path keeps every
// one of these roundings and only changes what is recomputed and when:
// - each point's powers are formed once, by the same successive multiplications;
// - products commute exactly, so one triangle is summed and mirrored;
// - the points are taken in blocks whose powers stay in cache, and each block is swept by
//   2 x 2 tiles of entries whose running sums stay in x87 registers (eight of them: an
//   array of long doubles in the hot loop would force 80-bit stores and reloads);
// - the tile rows are shared out between the threads; every entry belongs to one thread,
//   which sums it over all points in order. The result does not depend on the thread count.
// Multiplying by the unit weight is exact, so only the two end points are multiplied.

constexpr int kBlock = 128;

struct BlockRange {
    int Count;      // points in the block
    bool HalfFirst; // the block starts with the table's first point
    bool HalfLast;  // the block ends with the table's last point
};

// Adds the block's terms to a 2 x 2 tile: rows a0, a1 (row powers), columns b0, b1.
inline void Sum22(const Extended* a0, const Extended* a1, const Extended* b0, const Extended* b1, const BlockRange& br,
                  Extended& m00, Extended& m01, Extended& m10, Extended& m11)
{
    Extended s00 = m00, s01 = m01, s10 = m10, s11 = m11;
    int lo = 0, hi = br.Count;
    if (br.HalfFirst) {
        s00 += b0[0] * a0[0] * 0.5L;
        s01 += b1[0] * a0[0] * 0.5L;
        s10 += b0[0] * a1[0] * 0.5L;
        s11 += b1[0] * a1[0] * 0.5L;
        lo = 1;
    }
    const bool lastApart = br.HalfLast && hi > lo;
    if (lastApart) --hi;
    for (int j = lo; j < hi; ++j) {
        const Extended x0 = a0[j], x1 = a1[j];
        const Extended y0 = b0[j], y1 = b1[j];
        s00 += y0 * x0;
        s01 += y1 * x0;
        s10 += y0 * x1;
        s11 += y1 * x1;
    }
    if (lastApart) {
        s00 += b0[hi] * a0[hi] * 0.5L;
        s01 += b1[hi] * a0[hi] * 0.5L;
        s10 += b0[hi] * a1[hi] * 0.5L;
        s11 += b1[hi] * a1[hi] * 0.5L;
    }
    m00 = s00;
    m01 = s01;
    m10 = s10;
    m11 = s11;
}

// Adds the block's terms (b * a0) and (b * a1) * w to m0 and m1.
inline void Sum21(const Extended* a0, const Extended* a1, const Extended* b, const BlockRange& br, Extended& m0,
                  Extended& m1)
{
    Extended s0 = m0, s1 = m1;
    int lo = 0, hi = br.Count;
    if (br.HalfFirst) {
        s0 += b[0] * a0[0] * 0.5L;
        s1 += b[0] * a1[0] * 0.5L;
        lo = 1;
    }
    const bool lastApart = br.HalfLast && hi > lo;
    if (lastApart) --hi;
    for (int j = lo; j < hi; ++j) {
        const Extended y = b[j];
        s0 += y * a0[j];
        s1 += y * a1[j];
    }
    if (lastApart) {
        s0 += b[hi] * a0[hi] * 0.5L;
        s1 += b[hi] * a1[hi] * 0.5L;
    }
    m0 = s0;
    m1 = s1;
}

// Powers 0 ... ne - 1 of the block's points in rows of kBlock, then their Y in row ne.
void FillPowers(Basis code, const TablePoint* pts, int count, int ne, Extended* p)
{
    for (int j = 0; j < count; ++j) {
        const Extended u = BasisArgument(code, pts[j].X);
        Extended r = 1;
        p[j] = 1;
        for (int k = 1; k < ne; ++k) {
            r *= u;
            p[k * kBlock + j] = ClipPower(r);
        }
        p[ne * kBlock + j] = pts[j].Y;
    }
}

// The tile rows (pairs of matrix rows) one thread sums: dealt out back and forth so that the
// longer rows at the bottom of the triangle are shared evenly.
bool OwnsTileRow(int t, int thread, int threads)
{
    const int round = t / threads, slot = t % threads;
    return (round % 2 == 0 ? slot : threads - 1 - slot) == thread;
}

void SumTileRows(Basis code, const PointTable& tab, int ne, LinearSystem& s, int thread, int threads)
{
    const qsizetype np = tab.size();
    std::vector<Extended> powers(size_t(ne + 1) * kBlock);
    Extended* p = powers.data();
    const Extended* y = p + ne * kBlock;
    const int rhs = ne + 1;
    const int tileRows = (ne + 1) / 2;
    for (qsizetype j0 = 0; j0 < np; j0 += kBlock) {
        const BlockRange br{int(std::min<qsizetype>(kBlock, np - j0)), j0 == 0, j0 + kBlock >= np};
        FillPowers(code, tab.constData() + j0, br.Count, ne, p);
        for (int t = 0; t < tileRows; ++t) {
            if (!OwnsTileRow(t, thread, threads)) continue;
            const int a0 = 2 * t, a1 = a0 + 1; // power indices; matrix rows a0 + 1, a1 + 1
            const Extended* pa0 = p + a0 * kBlock;
            if (a1 < ne) {
                const Extended* pa1 = p + a1 * kBlock;
                for (int b0 = 0; b0 <= a0; b0 += 2) {
                    const int b1 = b0 + 1;
                    Sum22(pa0, pa1, p + b0 * kBlock, p + b1 * kBlock, br, s.Matrix[a0 + 1][b0 + 1],
                          s.Matrix[a0 + 1][b1 + 1], s.Matrix[a1 + 1][b0 + 1], s.Matrix[a1 + 1][b1 + 1]);
                }
                Sum21(pa0, pa1, y, br, s.Matrix[a0 + 1][rhs], s.Matrix[a1 + 1][rhs]);
            } else {
                // The last row of an odd count: column pairs, then the diagonal with the Y column.
                for (int b0 = 0; b0 + 1 < a0; b0 += 2)
                    Sum21(p + b0 * kBlock, p + (b0 + 1) * kBlock, pa0, br, s.Matrix[a0 + 1][b0 + 1],
                          s.Matrix[a0 + 1][b0 + 2]);
                Sum21(pa0, y, pa0, br, s.Matrix[a0 + 1][a0 + 1], s.Matrix[a0 + 1][rhs]);
            }
        }
    }
}

} // namespace

Extended BasisArgument(Basis basis, Extended x)
{
    switch (basis) {
    case Basis::Power: return x;
    case Basis::Inverse: return std::fabs(x) <= kTiny ? kBig : 1 / x;
    case Basis::Exp: {
        // Beyond the extended range the exponential is an arithmetic fault, which gives 0.
        const Extended e = std::exp(x);
        if (!std::isfinite(e)) return 0;
        return e > kBig ? kBig : e;
    }
    case Basis::Ln: return x <= kTiny ? std::log(kTiny) : std::log(x);
    default: return 0;
    }
}

Extended LeastSquaresRoundingBound(const QList<Extended>& coeffs, Extended maxAbsU)
{
    // Each term c·U^k carries at most k + 1 roundings of its own and k of U, and the running sum
    // at most n + 1 more: 3 (n + 1) units of the 64-bit significand bound them all.
    const Extended m = 3 * Extended(coeffs.size());
    const Extended unit = std::ldexp(Extended(1), -64);
    const Extended gamma = m * unit / (1 - m * unit);
    return gamma * SeriesTermSum(coeffs.constData(), coeffs.size(), std::fabs(maxAbsU));
}

Extended SeriesTermSum(const Extended* coeffs, qsizetype count, Extended m)
{
    Extended terms = 0, power = 1;
    for (qsizetype k = 0; k < count; ++k) {
        terms += std::fabs(coeffs[k]) * power;
        power *= m;
    }
    return terms;
}

Extended ClippedPower(int n, Extended u)
{
    Extended r = 1;
    for (int i = 0; i < n; ++i) r *= u;
    return ClipPower(r);
}

void BuildNormalEquations(Basis code, const PointTable& tab, int usedExp, LinearSystem& s)
{
    ClearSystem(s);
    const int ne = usedExp + 1;
    s.EquationCount = ne;
    s.ColumnCount = ne + 1;
    if (tab.isEmpty()) return;

    // Below about a million products the second thread costs more than it saves.
    const double work = double(tab.size()) * ne * ne;
    const int threads = work < 1e6 ? 1 : std::min(EngineThreads(), (ne + 1) / 2);
    if (threads <= 1) {
        SumTileRows(code, tab, ne, s, 0, 1);
    } else {
#pragma omp parallel num_threads(threads)
        SumTileRows(code, tab, ne, s, omp_get_thread_num(), omp_get_num_threads());
        RestEngineThreads();
    }
    for (int r = 1; r <= ne; ++r)
        for (int c = r + 1; c <= ne; ++c) s.Matrix[r][c] = s.Matrix[c][r];
}

LeastSquaresResult PrepareLeastSquares(const PointTable& table, int requested)
{
    LeastSquaresResult r;
    const qsizetype count = table.size();
    if (count == 0) {
        r.Status = LeastSquaresStatus::NoPoints;
        return r;
    }
    if (count - 1 < requested) {
        r.UsedExp = int(count - 1);
        r.Lowered = IndexLowered::ByPoints;
    } else {
        r.UsedExp = requested;
    }
    if (r.UsedExp > MaxLeastSquaresExp) {
        r.UsedExp = MaxLeastSquaresExp;
        r.Lowered = IndexLowered::ByLimit;
    }
    r.Coeffs = QList<Extended>(r.UsedExp + 1, Extended(0));
    return r;
}

LeastSquaresResult FitLeastSquares(const PointTable& table, Basis basis, int requested, NumericsWorkspace& ws)
{
    LeastSquaresResult r = PrepareLeastSquares(table, requested);
    if (r.Status != LeastSquaresStatus::Ok) return r;
    LinearSystem& system = ws.NormalSystem();
    BuildNormalEquations(basis, table, r.UsedExp, system);
    if (!ExecGaussEquationsSet(system)) {
        r.Status = LeastSquaresStatus::Unsolvable;
        return r;
    }
    for (int i = 0; i <= r.UsedExp; ++i) {
        const Extended s = system.Solution[i + 1];
        Extended a = s;
        if (std::fabs(s) > kBig) a = s > 0 ? kBig : -kBig;
        if (std::fabs(s) < kTiny) a = 0;
        r.Coeffs[i] = a;
    }
    return r;
}

// ---- Evaluation -------------------------------------------------------------------------
//
// The powers are the running product of U, clipped term by term exactly as ClippedPower
// clips them, so a series costs one pass instead of one pass per term.

namespace {

// Ticks that count: a non-empty tick list of the coefficients' length with at least one tick.
// Null when the whole series is meant.
const QList<bool>* SelectionThatCounts(const QList<bool>& ticked, qsizetype coeffCount)
{
    if (ticked.isEmpty() || ticked.size() != coeffCount) return nullptr;
    if (!ticked.contains(true)) return nullptr;
    return &ticked;
}

inline Extended PowerIn(PowerRange range, Extended r) { return range == PowerRange::Clipped ? ClipPower(r) : r; }

inline Extended SeriesAt(Basis code, const Extended* c, qsizetype count, Extended x,
                         PowerRange range = PowerRange::Clipped)
{
    Extended sum = c[0];
    if (count == 1) return sum;
    const Extended u = BasisArgument(code, x);
    Extended r = 1;
    for (qsizetype i = 1; i < count; ++i) {
        r *= u;
        sum += PowerIn(range, r) * c[i];
    }
    return sum;
}

inline Extended SelectedSeriesAt(Basis code, const Extended* c, const char* ticked, qsizetype count, Extended x,
                                 PowerRange range)
{
    Extended sum = 0;
    if (ticked[0]) sum += c[0];
    if (count == 1) return sum;
    const Extended u = BasisArgument(code, x);
    Extended r = 1;
    for (qsizetype i = 1; i < count; ++i) {
        r *= u;
        if (ticked[i]) sum += PowerIn(range, r) * c[i];
    }
    return sum;
}

// Whether the running powers u, u^2, ..., last of a series all stayed inside [1e-300, 1e300],
// so that clipping them would have changed nothing. (U = 0 is clipped to +0 and takes the
// careful way, which keeps the sign of a zero sum as it is.)
inline bool NothingClipped(Extended u, Extended last)
{
    const Extended a = std::fabs(last);
    return u != 0 && a >= kTiny && a <= kBig;
}

} // namespace

Extended LeastSquaresValue(Basis basis, const QList<Extended>& coeffs, Extended x, const QList<bool>& ticked,
                           PowerRange range)
{
    if (coeffs.isEmpty()) return 0;
    const QList<bool>* ticks = SelectionThatCounts(ticked, coeffs.size());
    if (!ticks) return SeriesAt(basis, coeffs.constData(), coeffs.size(), x, range);
    const std::vector<char> flags(ticks->begin(), ticks->end());
    return SelectedSeriesAt(basis, coeffs.constData(), flags.data(), coeffs.size(), x, range);
}

void LeastSquaresValues(Basis code, const QList<Extended>& coeffs, const Extended* xs, Extended* ys, qsizetype count,
                        const QList<bool>& ticked, PowerRange range)
{
    if (count <= 0) return;
    const qsizetype nc = coeffs.size();
    if (nc == 0) {
        std::fill(ys, ys + count, Extended(0));
        return;
    }
    const Extended* c = coeffs.constData();
    const QList<bool>* ticks = SelectionThatCounts(ticked, nc);
    const bool parallel = double(count) * nc > 1e5 && EngineThreads() > 1;
    if (ticks) {
        // A plain copy: QList's reference count must not be touched from other threads.
        std::vector<char> flags(nc);
        for (qsizetype i = 0; i < nc; ++i) flags[i] = (*ticks)[i];
#pragma omp parallel for schedule(static) if (parallel)
        for (qsizetype i = 0; i < count; ++i) ys[i] = SelectedSeriesAt(code, c, flags.data(), nc, xs[i], range);
        if (parallel) RestEngineThreads();
        return;
    }
    if (nc == 1) {
        std::fill(ys, ys + count, c[0]);
        return;
    }
    // Two points at a time: each series is a chain of dependent multiplications, and two chains
    // keep the x87 unit busy where one waits. The powers are not clipped on the way; whether any
    // would have been shows in the last one (the powers of |U| are monotone), and then the point
    // is evaluated again with clipping. Either way the value is LeastSquaresValue's, bit for bit.
    const bool full = range == PowerRange::Full;
    const qsizetype pairs = count / 2;
#pragma omp parallel for schedule(static) if (parallel)
    for (qsizetype p = 0; p < pairs; ++p) {
        const qsizetype i = 2 * p;
        const Extended u0 = BasisArgument(code, xs[i]), u1 = BasisArgument(code, xs[i + 1]);
        Extended s0 = c[0], s1 = c[0], r0 = 1, r1 = 1;
        for (qsizetype k = 1; k < nc; ++k) {
            const Extended ck = c[k];
            r0 *= u0;
            r1 *= u1;
            s0 += r0 * ck;
            s1 += r1 * ck;
        }
        ys[i] = full || NothingClipped(u0, r0) ? s0 : SeriesAt(code, c, nc, xs[i]);
        ys[i + 1] = full || NothingClipped(u1, r1) ? s1 : SeriesAt(code, c, nc, xs[i + 1]);
    }
    if (parallel) RestEngineThreads();
    if (count % 2) ys[count - 1] = SeriesAt(code, c, nc, xs[count - 1], range);
}
