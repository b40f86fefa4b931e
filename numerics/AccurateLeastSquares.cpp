#include "numerics/AccurateLeastSquares.h"
#include "numerics/BasisRemainder.h"
#include "numerics/ErrorFreeTransforms.h"
#include "numerics/LeastSquares.h"
#include "numerics/WorkerThreads.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <limits>

// Why the classic normal equations fail, and what is done instead.
//
// In raw powers of U the normal matrix of a degree-10 fit on X in [-9, -3] has a condition near
// 1e19 after column scaling, past what 80 bits hold, so its solution can be wrong in every digit.
// Here U is centred and scaled to t in [-1, 1] and the normal equations of the same criterion are
// built in the Chebyshev polynomials of t, whose matrix the solver handles at any degree. Their
// solution, carried back to powers of U, is then corrected against the criterion itself: the
// residuals Yj - F(Uj) are formed with the powers of U the answer is written in, by a Horner scheme
// that carries its rounding errors along (compensated, about twice the working precision), their
// weighted sums are taken in two words, and the correction solves the same matrix. Each step
// gains the digits the scaled solve is good for, until the corrections fall to the rounding level
// of the coefficients: three solves on every reference set.
//
// Measured against the exact solutions (MPFR): the last bit on Filip, Norris, Pontius and
// Wampler1-5; with powers of t instead of Chebyshev polynomials the solve gives out near degree 20
// (degree 26 on 300 points over [0, 10]: 10.7 digits against 16.5, degree 30: none against 13.6).
//
// The matrix is built from 2n + 1 sums over the points (Tr·Tc = (T(r+c) + T|r-c|) / 2), in
// O(count·n) instead of O(count·n²) products. At n = 99 the whole fit costs less than the classic
// build alone; at small n the refinement steps make it a few times dearer than the classic fit
// (tens of milliseconds at 65,535 points).
//
// Sums over the points are taken in fixed chunks of kChunk points, each summed in table order and
// the chunks added in order, so the result does not depend on the number of threads.

namespace {

using namespace ErrorFree;

constexpr Extended kUnitRoundoff = 0x1p-64L;
// Corrections this small, relative to the coefficients, are rounding noise: the refinement is done.
constexpr Extended kRoundingLevel = 8 * kUnitRoundoff;
constexpr double kDigitsCap = 18;
constexpr int kMaxSteps = 10;
constexpr qsizetype kChunk = 2048;

// ---- The residual -----------------------------------------------------------------------
//
// Yj - Σ Ak·Uj^k by Horner's scheme with each product and sum split into its rounded value and
// its exact error (Graillat, Langlois, Louvet), the errors summed by a second Horner scheme: as
// accurate as Horner's scheme in twice the working precision. U is split once per point, and all
// of it stays in x87 registers. The result is hi + lo.
//
// uLo is what the rounding of U to 64 bits left out (BasisRemainder): the series at the exact U
// differs from the one at U by its derivative times uLo, to far below the last bit. Powers of X
// have nothing left out, and skip the derivative.
template <bool WithRest>
inline void CompensatedResidual(Extended y, Extended u, Extended uLo, const Extended* a, int n, Extended& hi,
                                Extended& lo)
{
    Extended uh, ul;
    Split(u, uh, ul);
    Extended p = a[n], e = 0, slope = 0;
    for (int k = n - 1; k >= 0; --k) {
        Extended pr, pe;
        TwoProd(p, u, uh, ul, pr, pe);
        if constexpr (WithRest) slope = slope * u + p;
        const Extended ak = a[k];
        const Extended s = pr + ak;
        const Extended z = s - pr;
        const Extended se = (pr - (s - z)) + (ak - z);
        p = s;
        e = e * u + (pe + se);
    }
    Extended d, de;
    TwoSum(y, -p, d, de);
    if constexpr (WithRest) e += slope * uLo;
    FastTwoSum(d, de - e, hi, lo);
}

// ---- Chebyshev sums ---------------------------------------------------------------------
//
// The scaled basis is the Chebyshev polynomials T0 ... Tn of t, not the powers of t: the normal
// matrix of powers of t reaches the solver's limit near n = 20, that of Chebyshev polynomials stays
// tame at any n, and its entries come from 2n + 1 sums just the same, since
// Tr·Tc = (T(r+c) + T|r-c|) / 2.

// out[k] = Σ v[j]·Tk(t[j]) over j in [lo, hi), k = 0 ... K, by the three-term recurrence, two
// points at a time so that each running sum is loaded and stored once per pair.
void ChebyshevSums(const Extended* t, const Extended* v, qsizetype lo, qsizetype hi, int K, Extended* out)
{
    std::fill(out, out + K + 1, Extended(0));
    qsizetype j = lo;
    for (; j + 1 < hi; j += 2) {
        const Extended t0 = t[j] * 2, t1 = t[j + 1] * 2;
        Extended p0 = 0, p1 = 0, q0 = v[j], q1 = v[j + 1]; // v·T(k-1), v·Tk
        out[0] += q0 + q1;
        if (K == 0) continue;
        p0 = q0;
        p1 = q1;
        q0 = q0 * t[j];
        q1 = q1 * t[j + 1];
        out[1] += q0 + q1;
        for (int k = 2; k <= K; ++k) {
            const Extended r0 = t0 * q0 - p0, r1 = t1 * q1 - p1;
            p0 = q0;
            p1 = q1;
            q0 = r0;
            q1 = r1;
            out[k] += q0 + q1;
        }
    }
    if (j < hi) {
        const Extended t0 = t[j] * 2;
        Extended p0 = v[j], q0 = v[j] * t[j];
        out[0] += p0;
        if (K >= 1) out[1] += q0;
        for (int k = 2; k <= K; ++k) {
            const Extended r0 = t0 * q0 - p0;
            p0 = q0;
            q0 = r0;
            out[k] += q0;
        }
    }
}

// The same sums in two words, t and v given in two words (t exactly (U - centre) / half): good to
// about twice the working precision relative to Σ |v[j]|·|Tk(t[j])|, which the refinement needs once
// the residuals are far larger than the corrections it is after (each product of the plain sums
// rounds at the size of the residual, and the sum of those roundings is not in the span of the
// basis). Results in outHi + outLo.
void ChebyshevSumsPrecise(const Extended* t, const Extended* tLo, const Extended* v, const Extended* vLo, qsizetype lo,
                          qsizetype hi, int K, Extended* outHi, Extended* outLo)
{
    std::fill(outHi, outHi + K + 1, Extended(0));
    std::fill(outLo, outLo + K + 1, Extended(0));
    for (qsizetype j = lo; j < hi; ++j) {
        const Extended th = 2 * t[j], tl = 2 * tLo[j]; // 2t, exactly
        Extended thh, thl;
        Split(th, thh, thl);
        Extended ph = 0, pl = 0, qh = v[j], ql = vLo[j]; // v·T(k-1), v·Tk in two words
        for (int k = 0; k <= K; ++k) {
            Extended s, e;
            TwoSum(outHi[k], qh, s, e);
            FastTwoSum(s, e + (outLo[k] + ql), outHi[k], outLo[k]);
            // Next: 2t·q - p, halved for T1 = t·T0.
            Extended m, me;
            TwoProd(qh, th, thh, thl, m, me);
            me += qh * tl + ql * th;
            if (k == 0) {
                m *= 0.5L;
                me *= 0.5L;
            }
            Extended d, de;
            TwoSum(m, -ph, d, de);
            const Extended low = de + (me - pl);
            ph = qh;
            pl = ql;
            FastTwoSum(d, low, qh, ql);
        }
    }
}

bool WorthThreads(qsizetype count, int K) { return double(count) * (K + 1) > 2e5 && EngineThreads() > 1; }

enum class Summation { Plain, Precise };

// S[k] = Σ wj·rj·Tk(tj), k = 0 ... K, where rj is Yj minus the series `a` of index n at Uj (rj = Yj
// when a is null, rj = 1 when ys is null too). ws.R receives wj·rj.
void WeightedSums(Summation how, const Extended* ys, const Extended* a, int n, qsizetype count, int K,
                  AccurateWorkspace& ws, Extended* S)
{
    const qsizetype chunks = (count + kChunk - 1) / kChunk;
    const bool precise = how == Summation::Precise;
    ws.Partial.resize(size_t(chunks) * (K + 1) * (precise ? 2 : 1));
    ws.RLo.resize(count);
    const Extended* u = ws.U.data();
    const Extended* uLo = ws.ULo.data();
    const Extended* w = ws.W.data();
    Extended* r = ws.R.data();
    Extended* rLo = ws.RLo.data();
    Extended* partial = ws.Partial.data();
    Extended* partialLo = partial + chunks * (K + 1);
    const bool threads = WorthThreads(count, (a ? K + 2 * n : K) * (precise ? 10 : 1));
#pragma omp parallel for schedule(static) if (threads)
    for (qsizetype c = 0; c < chunks; ++c) {
        const qsizetype lo = c * kChunk, hi = std::min(count, lo + kChunk);
        // Multiplying by a weight of 1 or 1/2 is exact, in both words.
        for (qsizetype j = lo; j < hi; ++j) {
            Extended rh = 1, rl = 0;
            if (a && ws.ExactU)
                CompensatedResidual<false>(ys[j], u[j], 0, a, n, rh, rl);
            else if (a)
                CompensatedResidual<true>(ys[j], u[j], uLo[j], a, n, rh, rl);
            else if (ys)
                rh = ys[j];
            r[j] = w[j] * rh;
            rLo[j] = w[j] * rl;
        }
        if (precise)
            ChebyshevSumsPrecise(ws.T.data(), ws.TLo.data(), r, rLo, lo, hi, K, partial + c * (K + 1),
                                 partialLo + c * (K + 1));
        else
            ChebyshevSums(ws.T.data(), r, lo, hi, K, partial + c * (K + 1));
    }
    if (threads) RestEngineThreads();
    for (int k = 0; k <= K; ++k) {
        Extended sh = 0, sl = 0;
        for (qsizetype c = 0; c < chunks; ++c) {
            Extended s, e;
            TwoSum(sh, partial[c * (K + 1) + k], s, e);
            FastTwoSum(s, e + sl + (precise ? partialLo[c * (K + 1) + k] : 0), sh, sl);
        }
        S[k] = sh + sl;
    }
}

// ---- Setting up ------------------------------------------------------------------------

struct ArgumentScale {
    Extended Centre = 0, Half = 1;
    Extended MaxAbsU = 0;
};

// U and what its rounding left out, the weights and t = (U - centre) / half in [-1, 1], t in two
// words (T + TLo, the exact basis to about twice the working precision); false when U does not vary
// and n > 0.
bool Prepare(const Extended* xs, qsizetype count, uint16_t code, int n, PointWeights weights, AccurateWorkspace& ws,
             ArgumentScale& sc)
{
    ws.U.resize(count);
    ws.ULo.resize(count);
    ws.ExactU = Basis(code) == Basis::Power;
    ws.T.resize(count);
    ws.TLo.resize(count);
    ws.W.resize(count);
    ws.R.resize(count);
    Extended lo = std::numeric_limits<Extended>::infinity(), hi = -lo;
    for (qsizetype j = 0; j < count; ++j) {
        const Extended u = BasisArgument(Basis(code), xs[j]);
        ws.U[j] = u;
        ws.ULo[j] = ws.ExactU ? 0 : BasisRemainder(Basis(code), xs[j], u);
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        sc.MaxAbsU = std::max(sc.MaxAbsU, std::fabs(u));
        ws.W[j] = 1;
    }
    if (weights == PointWeights::Trapezoid) {
        ws.W[0] = 0.5L;
        ws.W[count - 1] = 0.5L;
    }
    sc.Centre = lo / 2 + hi / 2;
    sc.Half = hi / 2 - lo / 2;
    if (!(sc.Half > 0)) {
        if (n > 0) return false;
        sc.Half = 1;
    }
    Extended hh, hl;
    Split(sc.Half, hh, hl);
    for (qsizetype j = 0; j < count; ++j) {
        Extended d, de, p, pe;
        TwoSum(ws.U[j], -sc.Centre, d, de);
        const Extended q = d / sc.Half;
        TwoProd(q, sc.Half, hh, hl, p, pe);
        ws.T[j] = q;
        ws.TLo[j] = ((d - p) - pe + (de + ws.ULo[j])) / sc.Half;
    }
    return true;
}

// The normal matrix of the scaled basis: entry (r, c) = Σ wj·Tr(tj)·Tc(tj) = (M(r+c) + M|r-c|) / 2
// with the moments Mk = Σ wj·Tk(tj).
void BuildScaledGram(qsizetype count, int n, AccurateWorkspace& ws)
{
    const int ne = n + 1;
    std::vector<Extended> moments(2 * n + 1);
    WeightedSums(Summation::Plain, nullptr, nullptr, 0, count, 2 * n, ws, moments.data());
    ws.Gram.resize(size_t(ne) * ne);
    for (int r = 0; r < ne; ++r)
        for (int c = 0; c < ne; ++c) ws.Gram[size_t(r) * ne + c] = (moments[r + c] + moments[std::abs(r - c)]) / 2;
}

// Solves the scaled matrix with right-hand side rhs; the solution, coefficients of T0 ... Tn, goes
// to x. The solver works its sums in doubles, so the right-hand side goes in scaled by a power of
// two to near 1 and the solution comes out scaled back: Y of 1e4000 or 1e-4000 solve as well as Y
// of 1.
bool SolveScaled(int n, const Extended* rhs, AccurateWorkspace& ws, Extended* x)
{
    const int ne = n + 1;
    LinearSystem& s = ws.System;
    s.EquationCount = ne;
    s.ColumnCount = ne + 1;
    Extended largest = 0;
    for (int r = 0; r < ne; ++r) largest = std::max(largest, std::fabs(rhs[r]));
    if (!std::isfinite(largest)) return false;
    int shift = 0;
    if (largest > 0) std::frexp(largest, &shift);
    for (int r = 0; r < ne; ++r) {
        for (int c = 0; c < ne; ++c) s.Matrix[r + 1][c + 1] = ws.Gram[size_t(r) * ne + c];
        s.Matrix[r + 1][ne + 1] = std::ldexp(rhs[r], -shift);
    }
    if (!ExecGaussEquationsSet(s)) return false;
    for (int k = 0; k < ne; ++k) x[k] = std::ldexp(s.Solution[k + 1], shift);
    return true;
}

// Coefficients of T0(t) ... Tn(t), t = (U - centre) / half, rewritten in powers of U: in powers of t
// by Clenshaw's recurrence run on polynomials, then divided by half^k, then a Taylor shift by
// -centre.
//
// With `bound`, the same steps on magnitudes: every difference a sum, the centre taken by its
// magnitude. Run on |c|, it gives per coefficient the size the rounding errors of the rewriting
// scale with; run on the magnitudes of an error in c, a bound of what that error becomes.
bool ToPowersOfU(int n, const ArgumentScale& sc, Extended* a, bool bound = false)
{
    const Extended sign = bound ? 1 : -1;
    const Extended centre = bound ? std::fabs(sc.Centre) : sc.Centre;
    if (bound)
        for (int k = 0; k <= n; ++k) a[k] = std::fabs(a[k]);
    if (n >= 1) {
        // b1, b2: the polynomials b(k+1), b(k+2) of b(k) = a[k] + 2t·b(k+1) - b(k+2).
        std::vector<Extended> b1(n + 1, Extended(0)), b2(n + 1, Extended(0)), bk(n + 1);
        for (int k = n; k >= 1; --k) {
            bk[0] = a[k] + sign * b2[0];
            for (int i = 1; i <= n; ++i) bk[i] = 2 * b1[i - 1] + sign * b2[i];
            b2.swap(b1);
            b1.swap(bk);
        }
        // a0 + t·b1 - b2
        a[0] = a[0] + sign * b2[0];
        for (int i = 1; i <= n; ++i) a[i] = b1[i - 1] + sign * b2[i];
    }
    Extended f = 1;
    for (int k = 1; k <= n; ++k) {
        f /= sc.Half;
        a[k] *= f;
    }
    for (int i = 0; i < n; ++i)
        for (int j = n - 1; j >= i; --j) a[j] += sign * centre * a[j + 1];
    for (int k = 0; k <= n; ++k)
        if (!std::isfinite(a[k])) return false;
    return true;
}

// The size against which a coefficient's error is measured: the coefficient itself, unless its term
// is far below the rounding level of the whole series at the largest |U|. Such a coefficient is 0 in
// all but rounding (x² + 1 fitted by a cubic on symmetric points), has no correct digit of its own,
// and is judged by what its error does to the series instead.
void ReferenceSizes(const Extended* a, int n, const ArgumentScale& sc, Extended* ref)
{
    const Extended m = sc.MaxAbsU;
    Extended series = 0, mk = 1;
    for (int k = 0; k <= n; ++k) {
        series += std::fabs(a[k]) * mk;
        mk *= m;
    }
    mk = 1;
    for (int k = 0; k <= n; ++k) {
        ref[k] = std::fabs(a[k]);
        if (mk > 0 && std::isfinite(mk) && std::isfinite(series) && ref[k] * mk <= kUnitRoundoff / 16 * series)
            ref[k] = series / mk;
        mk *= m;
    }
}

// min over k of -log10(|d[k]| / ref[k]), capped to [0, 18].
double DigitsOf(const Extended* d, const Extended* ref, int n)
{
    double digits = kDigitsCap;
    for (int k = 0; k <= n; ++k) {
        if (d[k] == 0) continue;
        if (ref[k] == 0) return 0;
        digits = std::min(digits, double(-std::log10(std::fabs(d[k]) / ref[k])));
    }
    return std::clamp(digits, 0.0, kDigitsCap);
}

// Largest |d[k]| / ref[k].
Extended RelativeSize(const Extended* d, const Extended* ref, int n)
{
    Extended size = 0;
    for (int k = 0; k <= n; ++k) {
        if (d[k] == 0) continue;
        size = std::max(size, ref[k] > 0 ? std::fabs(d[k]) / ref[k] : std::numeric_limits<Extended>::infinity());
    }
    return size;
}

AccurateStatus CheckRequest(qsizetype count, int n)
{
    if (count < 1) return AccurateStatus::NoPoints;
    if (n < 0 || n > MaxAccurateExp || n > count - 1) return AccurateStatus::BadDegree;
    return AccurateStatus::Ok;
}

// Where a run of refinement steps stands.
struct Refinement {
    enum Outcome { Converged, Rejected, Slowed } End = Slowed;
    int Steps = 0;
    bool Applied = false;  // a correction after the first solve was applied (ws.Previous)
    Extended Previous = 1; // relative size of the last correction applied (the first solve: 1)
    Extended Last = 1;     // relative size of the last correction computed, applied or not
    Extended Ratio = 1;    // Previous over the size before it: the contraction seen
};

// Refinement steps from the coefficients a: a correction from the residuals, solved with the scaled
// matrix, applied while the corrections shrink, until they reach the rounding level or shrink by
// less than half. A correction that does not shrink is left in ws.Correction and not applied.
void Refine(const Extended* ys, qsizetype count, int n, const ArgumentScale& sc, AccurateWorkspace& ws, Extended* a,
            Refinement& st)
{
    const int ne = n + 1;
    Extended* d = ws.Correction.data();
    std::vector<Extended> ref(ne), corrected(ne);
    for (int step = 0; step < kMaxSteps; ++step) {
        WeightedSums(Summation::Precise, ys, a, n, count, n, ws, ws.Rhs.data());
        if (!SolveScaled(n, ws.Rhs.data(), ws, d) || !ToPowersOfU(n, sc, d)) {
            st.End = Refinement::Slowed;
            return;
        }
        // Measured against the corrected coefficients: a coefficient that is 0 but for rounding is
        // recognised as such once the correction has removed its noise.
        for (int k = 0; k < ne; ++k) corrected[k] = a[k] + d[k];
        ReferenceSizes(corrected.data(), n, sc, ref.data());
        const Extended size = RelativeSize(d, ref.data(), n);
        st.Last = size;
        if (!(size < st.Previous)) {
            st.End = Refinement::Rejected;
            return;
        }
        for (int k = 0; k < ne; ++k) a[k] += d[k];
        std::copy(d, d + ne, ws.Previous.begin());
        st.Applied = true;
        ++st.Steps;
        st.Ratio = size / st.Previous;
        st.Previous = size;
        if (size <= kRoundingLevel) {
            st.End = Refinement::Converged;
            return;
        }
        if (st.Ratio > 0.5L) {
            st.End = Refinement::Slowed;
            return;
        }
    }
    st.End = Refinement::Slowed;
}

// The digits of a = ToPowersOfU(c) judged in the scaled basis, for a fit whose refinement in powers
// of U never took a step. That happens where the powers of U cannot hold the series to its last
// bit (X in [1e6, 1e6 + 1]: the terms reach 1e60 for values near 1), so that the residuals of a
// are the rounding of its own coefficients and every correction drowns in the rewriting; such a
// coefficient can still be right to 15 digits. Here c itself is checked: its residuals by
// Clenshaw's recurrence, one correction solved with the same matrix, that correction carried to
// powers of U and the rounding of the rewriting bounded by magnitudes. Measured against the exact
// solutions (MPFR): within one digit below the truth at X in [1e6, 1e6 + 1] (15 for 15.8) and on
// a degree-99 fit over [-9, -3] (10 for 10.4). -1 where the bound cannot be formed.
double ScaledBasisDigits(const Extended* ys, qsizetype count, int n, const ArgumentScale& sc,
                         const std::vector<Extended>& c, const Extended* a, AccurateWorkspace& ws)
{
    const int ne = n + 1;
    std::vector<Extended> residual{};
    residual.resize(size_t(count));
    const bool threads = WorthThreads(count, 2 * n);
#pragma omp parallel for schedule(static) if (threads)
    for (qsizetype j = 0; j < count; ++j) {
        const Extended t = ws.T[j] + ws.TLo[j];
        Extended b1 = 0, b2 = 0;
        for (int k = n; k >= 1; --k) {
            const Extended b = c[k] + 2 * t * b1 - b2;
            b2 = b1;
            b1 = b;
        }
        residual[size_t(j)] = ys[j] - (c[0] + t * b1 - b2);
    }
    if (threads) RestEngineThreads();
    std::vector<Extended> rhs(ne), dc(ne), growth(c), error(ne), ref(ne);
    WeightedSums(Summation::Plain, residual.data(), nullptr, n, count, n, ws, rhs.data());
    if (!SolveScaled(n, rhs.data(), ws, dc.data())) return -1;
    // The correction is rewritten with its signs: what it moves each coefficient by. Its own
    // rounding is far below, being that of a small quantity.
    if (!ToPowersOfU(n, sc, dc.data()) || !ToPowersOfU(n, sc, growth.data(), true)) return -1;
    for (int k = 0; k < ne; ++k) dc[k] = std::fabs(dc[k]);
    // The rewriting's own rounding: a few units of the last place per step of its longest chain.
    const Extended rounding = Extended(4 * ne) * kUnitRoundoff;
    for (int k = 0; k < ne; ++k) error[k] = dc[k] + rounding * growth[k];
    ReferenceSizes(a, n, sc, ref.data());
    return DigitsOf(error.data(), ref.data(), n);
}

} // namespace

AccurateFit FitAccurate(const Extended* xs, const Extended* ys, qsizetype count, uint16_t code, int n,
                        PointWeights weights, AccurateWorkspace& ws)
{
    AccurateFit fit;
    fit.Status = CheckRequest(count, n);
    if (fit.Status != AccurateStatus::Ok) return fit;
    const int ne = n + 1;
    fit.Coeffs = QList<Extended>(ne, Extended(0));
    ArgumentScale sc;
    if (!Prepare(xs, count, code, n, weights, ws, sc)) {
        fit.Status = AccurateStatus::Unsolvable;
        return fit;
    }
    BuildScaledGram(count, n, ws);
    ws.Rhs.resize(ne);
    ws.Correction.resize(ne);
    ws.Previous.assign(ne, Extended(0));

    // Y near either end of the extended range: the sums over the points would leave it. The fit is
    // linear in Y, so it runs on Y scaled by a power of two, and the coefficients are scaled back.
    Extended largestY = 0;
    for (qsizetype j = 0; j < count; ++j) largestY = std::max(largestY, std::fabs(ys[j]));
    int yShift = 0;
    if (!std::isfinite(largestY)) {
        fit.Status = AccurateStatus::Unsolvable;
        return fit;
    }
    if (largestY > 0x1p8000L || (largestY > 0 && largestY < 0x1p-8000L)) {
        std::frexp(largestY, &yShift);
        ws.YScaled.resize(size_t(count));
        for (qsizetype j = 0; j < count; ++j) ws.YScaled[size_t(j)] = std::ldexp(ys[j], -yShift);
        ys = ws.YScaled.data();
    }

    // The first solve: the scaled normal equations themselves.
    std::vector<Extended> a(ne);
    WeightedSums(Summation::Plain, ys, nullptr, n, count, n, ws, ws.Rhs.data());
    if (!SolveScaled(n, ws.Rhs.data(), ws, a.data())) {
        fit.Status = AccurateStatus::Unsolvable;
        return fit;
    }
    const std::vector<Extended> scaled(a); // in the Chebyshev polynomials of t
    if (!ToPowersOfU(n, sc, a.data())) {
        fit.Status = AccurateStatus::Unsolvable;
        return fit;
    }
    Refinement st;
    st.Steps = 1;
    // The refinement sums in two words: with plain sums each product rounds at the size of the
    // residual, and where the residuals are far larger than the corrections sought (Wampler4 and 5,
    // high degrees) the corrections drown in that rounding some digits short.
    Refine(ys, count, n, sc, ws, a.data(), st);
    fit.Steps = st.Steps;

    // Digits from the last correction. A rejected one is about as large as the error it failed to
    // remove. Where the refinement slowed down before the rounding level, the error left after the
    // last correction is up to ratio / (1 - ratio) times that correction at the contraction seen.
    std::vector<Extended> ref(ne);
    ReferenceSizes(a.data(), n, sc, ref.data());
    double digits = 0;
    if (!st.Applied) {
        // Not a single step taken: the refinement could not tell; the scaled basis may.
        const double bound = ScaledBasisDigits(ys, count, n, sc, scaled, a.data(), ws);
        const double rejected = DigitsOf(ws.Correction.data(), ref.data(), n);
        digits = std::max(bound, rejected);
        fit.DigitsDecided = bound >= 0 || st.End == Refinement::Rejected;
    } else if (st.End == Refinement::Rejected) {
        digits = DigitsOf(ws.Correction.data(), ref.data(), n);
    } else {
        digits = DigitsOf(ws.Previous.data(), ref.data(), n);
        if (st.End == Refinement::Slowed) digits -= std::log10(double(st.Ratio) / (1 - double(st.Ratio)));
    }
    fit.Digits = std::clamp(digits, 0.0, kDigitsCap);
    // Not clipped at ±1e300 as the classic arithmetic clips: the whole extended range is the
    // answer's, and the series is evaluated over it too (PowerRange::Full).
    for (int k = 0; k < ne; ++k) fit.Coeffs[k] = std::ldexp(a[k], yShift);
    return fit;
}

double EstimateDigits(const Extended* xs, const Extended* ys, qsizetype count, uint16_t code,
                      const QList<Extended>& coeffs, PointWeights weights, AccurateWorkspace& ws)
{
    const int n = int(coeffs.size()) - 1;
    if (CheckRequest(count, n) != AccurateStatus::Ok) return 0;
    ArgumentScale sc;
    if (!Prepare(xs, count, code, n, weights, ws, sc)) return 0;
    BuildScaledGram(count, n, ws);
    const int ne = n + 1;
    ws.Rhs.resize(ne);
    ws.Correction.resize(ne);
    WeightedSums(Summation::Precise, ys, coeffs.constData(), n, count, n, ws, ws.Rhs.data());
    if (!SolveScaled(n, ws.Rhs.data(), ws, ws.Correction.data()) || !ToPowersOfU(n, sc, ws.Correction.data())) return 0;
    std::vector<Extended> ref(ne);
    ReferenceSizes(coeffs.constData(), n, sc, ref.data());
    return DigitsOf(ws.Correction.data(), ref.data(), n);
}
