#include "numerics/AccurateLeastSquares.h"
#include "numerics/BasisRemainder.h"
#include "numerics/ErrorFreeTransforms.h"
#include "numerics/LeastSquares.h"
#include "numerics/TwoWordSums.h"
#include "core/WorkerThreads.h"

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
// residuals Yj - F(Uj) are formed with the powers of U the answer is written in, by a two-word
// Horner scheme that carries its rounding errors along (compensated, about 150 bits), their
// weighted sums are taken in two words, and the correction solves the same matrix. Each step
// gains the digits the scaled solve is good for, until the corrections fall to the rounding level
// of the coefficients: three solves on every reference set.
//
// Measured against the exact solutions (MPFR): the last bit on Filip, Norris, Pontius and
// Wampler1-5; with powers of t instead of Chebyshev polynomials the solve gives out near degree 20
// (degree 26 on 300 points over [0, 10]: 10.7 digits against 16.5, degree 30: none against 13.6).
//
// The matrix is built from 2n + 1 sums over the points (Tr·Tc = (T(r+c) + T|r-c|) / 2), in
// O(count·n) instead of O(count·n²) products, and eliminated once for all the solves of a fit. The
// sums over the points and the residuals run in two-word vector lanes (TwoWordSums.h), the solves
// and the rewriting in x87. Measured at 65,535 points: 25-35 ms at n = 99 (the classic fit 280 ms),
// 6-7 ms at n = 10 (classic 8.4 ms); at 1,000 points and n = 99, 3-4 ms (classic 7.2 ms). In x87
// the sums and residuals took 200, 40 and 17 ms.
//
// Sums over the points are taken in fixed chunks of kChunk points, each summed in table order and
// the chunks added in order, so the result does not depend on the number of threads; within a
// chunk the lanes fix the order whatever the processor (TwoWordSums.h).

namespace {

using namespace ErrorFree;

constexpr Extended kUnitRoundoff = 0x1p-64L;
// Corrections this small, relative to the coefficients, are rounding noise: the refinement is done.
constexpr Extended kRoundingLevel = 8 * kUnitRoundoff;
constexpr double kDigitsCap = 18;
constexpr int kMaxSteps = 10;
constexpr qsizetype kChunk = 2048;

// ---- The residual in x87 ------------------------------------------------------------------
//
// For a series the doubles cannot hold (powers of U past 2^1000, coefficients beyond the doubles'
// range); the lanes form the others (TwoWordSums.inc).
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
//
// Every sum over the points is taken in two words (TwoWordSums.h): good to about 2^-104 relative to
// Σ |v[j]|·|Tk(t[j])|. The refinement needs that once the residuals are far larger than the
// corrections it is after (each product of plain sums rounds at the size of the residual, and the
// sum of those roundings is not in the span of the basis), and in vector lanes it costs a fraction
// of the plain x87 sums. Measured at 65,535 points, n = 10: the x87 two-word sums and residuals took
// four fifths of the fit.

qsizetype Padded(qsizetype count) { return (count + kTwoWordLanes - 1) / kTwoWordLanes * kTwoWordLanes; }

TwoWordKernels KernelsOf(const AccurateWorkspace& ws)
{
    const TwoWordKernels k = TwoWordKernelsFor(ws.Lanes);
    return k.Chebyshev ? k : TwoWordKernelsFor(HornerLanes::None);
}

// Threads pay for sums of about this many two-word steps (a few nanoseconds each on one core).
bool WorthThreads(qsizetype count, int K) { return double(count) * (K + 1) > 1e5 && EngineThreads() > 1; }

// S[k] = Σ vj·Tk(tj), k = 0 ... K, in chunks of kChunk points added in order. fill(lo, hi) first puts
// the chunk's vj in two words into ws.Vh, ws.Vl (the points added to fill a lane get 0); it runs on
// whichever thread takes the chunk. `work` is the number of steps per point fill costs.
template <class Fill>
void TwoWordSums(qsizetype count, int K, int work, AccurateWorkspace& ws, const Fill& fill, Extended* S)
{
    const TwoWordKernels kernels = KernelsOf(ws);
    const qsizetype padded = Padded(count);
    const qsizetype chunks = (padded + kChunk - 1) / kChunk;
    ws.PartialH.resize(size_t(chunks) * (K + 1));
    ws.PartialL.resize(size_t(chunks) * (K + 1));
    double* partH = ws.PartialH.data();
    double* partL = ws.PartialL.data();
    const bool threads = WorthThreads(count, K + work);
#pragma omp parallel if (threads)
    {
        std::vector<double> scratch(size_t(TwoWordScratch(K)));
#pragma omp for schedule(static)
        for (qsizetype c = 0; c < chunks; ++c) {
            const qsizetype lo = c * kChunk, hi = std::min(padded, lo + kChunk);
            fill(lo, hi);
            kernels.Chebyshev(ws.T2h.data() + lo, ws.T2l.data() + lo, ws.Vh.data() + lo, ws.Vl.data() + lo, hi - lo, K,
                              partH + c * (K + 1), partL + c * (K + 1), scratch.data());
        }
    }
    if (threads) RestEngineThreads();
    for (int k = 0; k <= K; ++k) {
        Extended sh = 0, sl = 0;
        for (qsizetype c = 0; c < chunks; ++c) {
            Extended s, e;
            TwoSum(sh, Extended(partH[c * (K + 1) + k]), s, e);
            FastTwoSum(s, e + sl + Extended(partL[c * (K + 1) + k]), sh, sl);
        }
        S[k] = sh + sl;
    }
}

// An extended value as two doubles whose sum is exact (for values inside the doubles' range).
inline void SplitToDoubles(Extended v, double& hi, double& lo)
{
    hi = double(v);
    lo = double(v - Extended(hi));
}

// S[k] = Σ wj·Tk(tj): the moments of the scaled basis.
void Moments(qsizetype count, int K, AccurateWorkspace& ws, Extended* S)
{
    TwoWordSums(
        count, K, 0, ws,
        [&ws](qsizetype lo, qsizetype hi) {
            std::copy(ws.Wd.begin() + lo, ws.Wd.begin() + hi, ws.Vh.begin() + lo);
            std::fill(ws.Vl.begin() + lo, ws.Vl.begin() + hi, 0.0);
        },
        S);
}

// S[k] = Σ wj·Yj·Tk(tj), Y as ws.Yh + ws.Yl.
void ValueSums(qsizetype count, int K, AccurateWorkspace& ws, Extended* S)
{
    TwoWordSums(
        count, K, 0, ws,
        [&ws](qsizetype lo, qsizetype hi) {
            for (qsizetype j = lo; j < hi; ++j) {
                ws.Vh[j] = ws.Wd[j] * ws.Yh[j];
                ws.Vl[j] = ws.Wd[j] * ws.Yl[j];
            }
        },
        S);
}

// S[k] = Σ wj·vj·Tk(tj) for values v (+ vLo, where given) that may lie anywhere in the extended
// range: scaled by a power of two to the doubles' range and back.
void ExtendedSums(const Extended* v, const Extended* vLo, qsizetype count, int K, AccurateWorkspace& ws, Extended* S)
{
    Extended largest = 0;
    for (qsizetype j = 0; j < count; ++j) largest = std::max(largest, std::fabs(v[j]));
    if (!std::isfinite(largest)) {
        // Values that left the extended range: no sums to speak of, and no solve.
        std::fill(S, S + K + 1, std::numeric_limits<Extended>::quiet_NaN());
        return;
    }
    int shift = 0;
    if (largest > 0) std::frexp(largest, &shift);
    const PowerOfTwo scale(-shift);
    TwoWordSums(
        count, K, 0, ws,
        [&](qsizetype lo, qsizetype hi) {
            for (qsizetype j = lo; j < hi; ++j) {
                double h = 0, l = 0;
                if (j < count) {
                    const Extended x = scale(v[j]);
                    h = double(x);
                    l = double((x - Extended(h)) + (vLo ? scale(vLo[j]) : 0));
                }
                ws.Vh[j] = ws.Wd[j] * h;
                ws.Vl[j] = ws.Wd[j] * l;
            }
        },
        S);
    for (int k = 0; k <= K; ++k) S[k] = std::ldexp(S[k], shift);
}

// Whether the lanes can run the series a of index n: every partial sum of Horner's scheme below
// Σ|Ak|·max(1, |U|)^k (those of Clenshaw's recurrence, |t| <= 1, below n + 1 times Σ|Ak|), and that
// below 2^900, where nothing overflows; and max(1, |U|)^n below 2^960 times that sum, so that what
// the subnormal doubles lose at any step (2^-1074, carried up by U^k) stays below 2^-110 of the
// series. Y is scaled to below 1, so its low words are far from the subnormals too. The
// coefficients split into ws.Ah + ws.Al.
bool LanesHoldSeries(const Extended* a, int n, Extended maxAbsU, AccurateWorkspace& ws)
{
    const Extended most = std::max(Extended(1), maxAbsU);
    if (!(most <= 0x1p1000L)) return false;
    Extended bound = 0, power = 1;
    for (int k = 0; k <= n; ++k) {
        if (!(std::fabs(a[k]) <= 0x1p1000L)) return false;
        bound += std::fabs(a[k]) * power;
        if (k < n) power *= most;
    }
    if (!(bound <= 0x1p900L) || (bound > 0 && !(power <= 0x1p960L * bound))) return false;
    ws.Ah.resize(size_t(n) + 1);
    ws.Al.resize(size_t(n) + 1);
    for (int k = 0; k <= n; ++k) SplitToDoubles(a[k], ws.Ah[size_t(k)], ws.Al[size_t(k)]);
    return true;
}

// S[k] = Σ wj·rj·Tk(tj), k = 0 ... K, with rj = Yj minus the series a of index n at the exact Uj.
void ResidualSums(const Extended* ys, const Extended* a, int n, Extended maxAbsU, qsizetype count, int K,
                  AccurateWorkspace& ws, Extended* S)
{
    if (LanesHoldSeries(a, n, maxAbsU, ws)) {
        const ResidualTwoWordKernel residual = KernelsOf(ws).Residual;
        TwoWordSums(
            count, K, n, ws,
            [&](qsizetype lo, qsizetype hi) {
                residual(ws.Ah.data(), ws.Al.data(), n, ws.Uh.data() + lo, ws.Ul.data() + lo, ws.Yh.data() + lo,
                         ws.Yl.data() + lo, ws.Wd.data() + lo, ws.Vh.data() + lo, ws.Vl.data() + lo, hi - lo);
            },
            S);
        return;
    }
    // Coefficients or arguments beyond the doubles: the residuals by the x87 unit, which holds them
    // all, scaled to the doubles' range for the sums.
    ws.R.resize(size_t(count));
    ws.RLo.resize(size_t(count));
    const bool threads = WorthThreads(count, 10 * n);
#pragma omp parallel for schedule(static) if (threads)
    for (qsizetype j = 0; j < count; ++j) {
        Extended rh, rl;
        if (ws.ExactU)
            CompensatedResidual<false>(ys[j], ws.U[j], 0, a, n, rh, rl);
        else
            CompensatedResidual<true>(ys[j], ws.U[j], ws.ULo[j], a, n, rh, rl);
        ws.R[j] = rh;
        ws.RLo[j] = rl;
    }
    if (threads) RestEngineThreads();
    ExtendedSums(ws.R.data(), ws.RLo.data(), count, K, ws, S);
}

// ---- Setting up ------------------------------------------------------------------------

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
    // The same in doubles for the lanes: 2t, the exact U (U + ULo), and the weights, each padded to
    // whole lanes with points of weight 0.
    const qsizetype padded = Padded(count);
    for (std::vector<double>* v : {&ws.T2h, &ws.T2l, &ws.Uh, &ws.Ul, &ws.Wd, &ws.Vh, &ws.Vl})
        v->assign(size_t(padded), 0.0);
    for (qsizetype j = 0; j < count; ++j) {
        ws.T2h[j] = double(2 * ws.T[j]);
        ws.T2l[j] = double((2 * ws.T[j] - Extended(ws.T2h[j])) + 2 * ws.TLo[j]);
        // U beyond the doubles never reaches the lanes (LanesHoldSeries).
        if (std::fabs(ws.U[j]) <= 0x1p1000L) {
            ws.Uh[j] = double(ws.U[j]);
            ws.Ul[j] = double((ws.U[j] - Extended(ws.Uh[j])) + ws.ULo[j]);
        }
        ws.Wd[j] = double(ws.W[j]);
    }
    return true;
}

// Y scaled by a power of two so that the largest |Y| lies in [1/2, 1): the sums in doubles then
// cannot leave their range, Y of 1e4000 or 1e-4000 fits as well as Y of 1, and the fit, linear in
// Y, scales back exactly. ys then points at the scaled values, also in two words (ws.Yh + ws.Yl);
// false where a Y is not finite.
bool ScaleY(const Extended*& ys, qsizetype count, AccurateWorkspace& ws, int& shift)
{
    Extended largest = 0;
    for (qsizetype j = 0; j < count; ++j) largest = std::max(largest, std::fabs(ys[j]));
    shift = 0;
    if (!std::isfinite(largest)) return false;
    if (largest > 0) std::frexp(largest, &shift);
    const PowerOfTwo scale(-shift);
    ws.YScaled.resize(size_t(count));
    ws.Yh.assign(size_t(Padded(count)), 0.0);
    ws.Yl.assign(size_t(Padded(count)), 0.0);
    for (qsizetype j = 0; j < count; ++j) {
        const Extended y = scale(ys[j]);
        ws.YScaled[size_t(j)] = y;
        SplitToDoubles(y, ws.Yh[j], ws.Yl[j]);
    }
    ys = ws.YScaled.data();
    return true;
}

// The normal matrix of the scaled basis: entry (r, c) = Σ wj·Tr(tj)·Tc(tj) = (M(r+c) + M|r-c|) / 2
// with the moments Mk = Σ wj·Tk(tj).
void BuildScaledGram(qsizetype count, int n, AccurateWorkspace& ws)
{
    const int ne = n + 1;
    std::vector<Extended> moments(2 * n + 1);
    Moments(count, 2 * n, ws, moments.data());
    ws.Factored = false;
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
    // The matrix is the same for every solve of a fit: eliminated once, and each right-hand side
    // replayed through the same steps, with the bits a whole elimination would give.
    if (!ws.Factored) {
        s.EquationCount = ne;
        s.ColumnCount = ne + 1;
        for (int r = 0; r < ne; ++r)
            for (int c = 0; c < ne; ++c) s.Matrix[r + 1][c + 1] = ws.Gram[size_t(r) * ne + c];
        ws.Solvable = FactorGaussEquations(s, ws.Factors);
        ws.Factored = true;
    }
    if (!ws.Solvable) return false;
    Extended largest = 0;
    for (int r = 0; r < ne; ++r) largest = std::max(largest, std::fabs(rhs[r]));
    if (!std::isfinite(largest)) return false;
    int shift = 0;
    if (largest > 0) std::frexp(largest, &shift);
    Extended b[LinearSystem::MaxEquations + 1], solution[LinearSystem::MaxEquations + 1];
    for (int r = 0; r < ne; ++r) b[r + 1] = std::ldexp(rhs[r], -shift);
    if (!SolveFactoredEquations(s, ws.Factors, b, solution)) return false;
    for (int k = 0; k < ne; ++k) x[k] = std::ldexp(solution[k + 1], shift);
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
        ResidualSums(ys, a, n, sc.MaxAbsU, count, n, ws, ws.Rhs.data());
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
    std::vector<Extended> rhs(ne), dc(ne), growth(c), error(ne), ref(ne);
    if (LanesHoldSeries(c.data(), n, 1, ws)) {
        const ClenshawTwoWordKernel residual = KernelsOf(ws).Clenshaw;
        TwoWordSums(
            count, n, n, ws,
            [&](qsizetype lo, qsizetype hi) {
                residual(ws.Ah.data(), ws.Al.data(), n, ws.T2h.data() + lo, ws.T2l.data() + lo, ws.Yh.data() + lo,
                         ws.Yl.data() + lo, ws.Wd.data() + lo, ws.Vh.data() + lo, ws.Vl.data() + lo, hi - lo);
            },
            rhs.data());
    } else {
        std::vector<Extended> residual;
        residual.resize(size_t(count));
        const bool threads = WorthThreads(count, 10 * n);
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
        ExtendedSums(residual.data(), nullptr, count, n, ws, rhs.data());
    }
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

    // The fit is linear in Y: it runs on Y scaled to below 1, and the coefficients are scaled back.
    int yShift = 0;
    if (!ScaleY(ys, count, ws, yShift)) {
        fit.Status = AccurateStatus::Unsolvable;
        return fit;
    }

    // The first solve: the scaled normal equations themselves.
    std::vector<Extended> a(ne);
    ValueSums(count, n, ws, ws.Rhs.data());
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
    // Y and the coefficients scaled alike: the digits are relative and do not change.
    int yShift = 0;
    if (!ScaleY(ys, count, ws, yShift)) return 0;
    std::vector<Extended> a(coeffs.begin(), coeffs.end());
    for (Extended& c : a) c = std::ldexp(c, -yShift);
    ResidualSums(ys, a.data(), n, sc.MaxAbsU, count, n, ws, ws.Rhs.data());
    if (!SolveScaled(n, ws.Rhs.data(), ws, ws.Correction.data()) || !ToPowersOfU(n, sc, ws.Correction.data())) return 0;
    std::vector<Extended> ref(ne);
    ReferenceSizes(a.data(), n, sc, ref.data());
    return DigitsOf(ws.Correction.data(), ref.data(), n);
}

double RewrittenDigits(const Extended* c, int n, const ArgumentScale& sc, Extended relError, Extended* a)
{
    if (n < 0 || n > MaxAccurateExp) return -1;
    const int ne = n + 1;
    std::copy(c, c + ne, a);
    std::vector<Extended> growth(c, c + ne), error(ne), ref(ne);
    if (!ToPowersOfU(n, sc, a) || !ToPowersOfU(n, sc, growth.data(), true)) return -1;
    // The rewriting's own rounding, as in ScaledBasisDigits, on top of the error of c.
    const Extended each = relError + Extended(4 * ne) * kUnitRoundoff;
    for (int k = 0; k < ne; ++k) error[k] = each * growth[k];
    ReferenceSizes(a, n, sc, ref.data());
    return DigitsOf(error.data(), ref.data(), n);
}
