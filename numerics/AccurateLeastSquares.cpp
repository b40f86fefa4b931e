#include "numerics/AccurateLeastSquares.h"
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
// Centring and scaling U to t in [-1, 1] makes the matrix tame enough for the solver to return a
// solution good to several digits. That solution, carried back to powers of U, is then corrected
// against the criterion itself: the residuals Yj - F(Uj) are formed with the powers of U the
// answer is written in, by a Horner scheme that carries its rounding errors along (compensated,
// about twice the working precision), and the correction solves the same scaled matrix with a new
// right-hand side. Each step gains the digits the scaled solve is good for, until the corrections
// fall to the rounding level of the coefficients.
//
// The scaled matrix is a Hankel matrix, entry (r, c) = Σ wj·t^(r+c), so it is built from 2n + 1
// power sums in O(count·n) instead of O(count·n²) products: the build costs about as much as one
// refinement step, and the whole fit less than the classic build alone.
//
// Sums over the points are taken in fixed chunks of kChunk points, each summed in table order and
// the chunks added in order, so the result does not depend on the number of threads.

namespace {

constexpr Extended kBig = 1e300L;
constexpr Extended kTiny = 1e-300L;
constexpr Extended kUnitRoundoff = 0x1p-64L;
constexpr double kDigitsCap = 18;
constexpr int kMaxSteps = 10;
constexpr qsizetype kChunk = 2048;

// ---- Error-free transformations ---------------------------------------------------------

// s + e = a + b exactly.
inline void TwoSum(Extended a, Extended b, Extended& s, Extended& e)
{
    s = a + b;
    const Extended z = s - a;
    e = (a - (s - z)) + (b - z);
}

// hi + lo = a with hi, lo of at most 32 significant bits each (Dekker's splitting).
inline void Split(Extended a, Extended& hi, Extended& lo)
{
    const Extended g = a * 4294967297.0L;   // 2^32 + 1
    hi = g - (g - a);
    lo = a - hi;
}

// ---- The residual -----------------------------------------------------------------------
//
// Yj - Σ Ak·Uj^k by Horner's scheme with each product and sum split into its rounded value and
// its exact error (Graillat, Langlois, Louvet), the errors summed by a second Horner scheme. U is
// split once per point. All of it stays in x87 registers.
inline Extended CompensatedResidual(Extended y, Extended u, const Extended* a, int n)
{
    Extended uh, ul;
    Split(u, uh, ul);
    Extended p = a[n], e = 0;
    for (int k = n - 1; k >= 0; --k) {
        const Extended pr = p * u;
        Extended ph, pl;
        Split(p, ph, pl);
        const Extended pe = ((ph * uh - pr) + ph * ul + pl * uh) + pl * ul;
        const Extended ak = a[k];
        const Extended s = pr + ak;
        const Extended z = s - pr;
        const Extended se = (pr - (s - z)) + (ak - z);
        p = s;
        e = e * u + (pe + se);
    }
    Extended d, de;
    TwoSum(y, -p, d, de);
    return d + (de - e);
}

// ---- Power sums -------------------------------------------------------------------------

// out[k] = Σ v[j]·t[j]^k over j in [lo, hi), k = 0 ... K, two points at a time so that each
// running sum is loaded and stored once per pair.
void PowerSums(const Extended* t, const Extended* v, qsizetype lo, qsizetype hi, int K, Extended* out)
{
    std::fill(out, out + K + 1, Extended(0));
    qsizetype j = lo;
    for (; j + 1 < hi; j += 2) {
        const Extended t0 = t[j], t1 = t[j + 1];
        Extended p0 = v[j], p1 = v[j + 1];
        for (int k = 0; k <= K; ++k) {
            out[k] += p0 + p1;
            p0 *= t0;
            p1 *= t1;
        }
    }
    if (j < hi) {
        const Extended t0 = t[j];
        Extended p0 = v[j];
        for (int k = 0; k <= K; ++k) {
            out[k] += p0;
            p0 *= t0;
        }
    }
}

bool WorthThreads(qsizetype count, int K) { return double(count) * (K + 1) > 2e5; }

// S[k] = Σ wj·rj·tj^k, k = 0 ... K, where rj is Yj minus the series `a` of index n at Uj (rj = Yj
// when a is null, rj = 1 when ys is null too). ws.R receives wj·rj.
void WeightedSums(const Extended* ys, const Extended* a, int n, qsizetype count, int K, TAccurateWorkspace& ws,
                  Extended* S)
{
    const qsizetype chunks = (count + kChunk - 1) / kChunk;
    ws.Partial.resize(size_t(chunks) * (K + 1));
    const Extended* u = ws.U.data();
    const Extended* t = ws.T.data();
    const Extended* w = ws.W.data();
    Extended* r = ws.R.data();
    Extended* partial = ws.Partial.data();
    const bool threads = WorthThreads(count, a ? K + 2 * n : K);
#pragma omp parallel for schedule(static) if (threads)
    for (qsizetype c = 0; c < chunks; ++c) {
        const qsizetype lo = c * kChunk, hi = std::min(count, lo + kChunk);
        if (a)
            for (qsizetype j = lo; j < hi; ++j) r[j] = w[j] * CompensatedResidual(ys[j], u[j], a, n);
        else if (ys)
            for (qsizetype j = lo; j < hi; ++j) r[j] = w[j] * ys[j];
        else
            std::copy(w + lo, w + hi, r + lo);
        PowerSums(t, r, lo, hi, K, partial + c * (K + 1));
    }
    if (threads) RestEngineThreads();
    std::fill(S, S + K + 1, Extended(0));
    for (qsizetype c = 0; c < chunks; ++c)
        for (int k = 0; k <= K; ++k) S[k] += partial[c * (K + 1) + k];
}

// ---- Setting up ------------------------------------------------------------------------

struct TScale {
    Extended Centre = 0, Half = 1;
    Extended MaxAbsU = 0;
};

// U, the weights and t = (U - centre) / half in [-1, 1]; false when U does not vary and n > 0.
bool Prepare(const Extended* xs, qsizetype count, uint16_t code, int n, TPointWeights weights,
             TAccurateWorkspace& ws, TScale& sc)
{
    ws.U.resize(count);
    ws.T.resize(count);
    ws.W.resize(count);
    ws.R.resize(count);
    Extended lo = std::numeric_limits<Extended>::infinity(), hi = -lo;
    for (qsizetype j = 0; j < count; ++j) {
        const Extended u = CalcBasisArg(code, xs[j]);
        ws.U[j] = u;
        lo = std::min(lo, u);
        hi = std::max(hi, u);
        sc.MaxAbsU = std::max(sc.MaxAbsU, std::fabs(u));
        ws.W[j] = 1;
    }
    if (weights == TPointWeights::Trapezoid) {
        ws.W[0] = 0.5L;
        ws.W[count - 1] = 0.5L;
    }
    sc.Centre = lo / 2 + hi / 2;
    sc.Half = hi / 2 - lo / 2;
    if (!(sc.Half > 0)) {
        if (n > 0) return false;
        sc.Half = 1;
    }
    for (qsizetype j = 0; j < count; ++j) ws.T[j] = std::clamp((ws.U[j] - sc.Centre) / sc.Half, Extended(-1), Extended(1));
    return true;
}

// The Hankel matrix of the scaled basis: entry (r, c) = Σ wj·tj^(r+c).
void BuildScaledGram(qsizetype count, int n, TAccurateWorkspace& ws)
{
    const int ne = n + 1;
    std::vector<Extended> moments(2 * n + 1);
    WeightedSums(nullptr, nullptr, 0, count, 2 * n, ws, moments.data());
    ws.Gram.resize(size_t(ne) * ne);
    for (int r = 0; r < ne; ++r)
        for (int c = 0; c < ne; ++c) ws.Gram[size_t(r) * ne + c] = moments[r + c];
}

// Solves the scaled matrix with right-hand side rhs; the solution, in powers of t, goes to x.
bool SolveScaled(int n, const Extended* rhs, TAccurateWorkspace& ws, Extended* x)
{
    const int ne = n + 1;
    TEquationsSet& s = ws.System;
    s.EquationCount = ne;
    s.ColumnCount = ne + 1;
    for (int r = 0; r < ne; ++r) {
        for (int c = 0; c < ne; ++c) s.Matrix[r + 1][c + 1] = ws.Gram[size_t(r) * ne + c];
        s.Matrix[r + 1][ne + 1] = rhs[r];
    }
    if (!ExecGaussEquationsSet(s)) return false;
    for (int k = 0; k < ne; ++k) x[k] = s.Solution[k + 1];
    return true;
}

// Coefficients in powers of t = (U - centre) / half, rewritten in powers of U: divided by half^k,
// then a Taylor shift by -centre.
bool ToPowersOfU(int n, const TScale& sc, Extended* a)
{
    Extended f = 1;
    for (int k = 1; k <= n; ++k) {
        f /= sc.Half;
        a[k] *= f;
    }
    for (int i = 0; i < n; ++i)
        for (int j = n - 1; j >= i; --j) a[j] -= sc.Centre * a[j + 1];
    for (int k = 0; k <= n; ++k)
        if (!std::isfinite(a[k])) return false;
    return true;
}

// The size against which a coefficient's error is measured: the coefficient itself, but at least
// the rounding level of the whole series at the largest |U|, so that a coefficient which should be
// 0 and came out as a rounding error does not count as a coefficient without a correct digit.
void ReferenceSizes(const Extended* a, int n, const TScale& sc, Extended* ref)
{
    const Extended m = sc.MaxAbsU;
    Extended series = 0, mk = 1;
    for (int k = 0; k <= n; ++k) {
        series += std::fabs(a[k]) * mk;
        mk *= m;
    }
    mk = 1;
    for (int k = 0; k <= n; ++k) {
        Extended floor = 0;
        if (mk > 0 && std::isfinite(mk) && std::isfinite(series)) floor = kUnitRoundoff * series / mk;
        ref[k] = std::max(std::fabs(a[k]), floor);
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

Extended ClipCoefficient(Extended s)
{
    Extended a = s;
    if (std::fabs(s) > kBig) a = s > 0 ? kBig : -kBig;
    if (std::fabs(s) < kTiny) a = 0;
    return a;
}

TAccurateStatus CheckRequest(qsizetype count, int n)
{
    if (count < 1) return TAccurateStatus::NoPoints;
    if (n < 0 || n > MaxAccurateExp || n > count - 1) return TAccurateStatus::BadDegree;
    return TAccurateStatus::Ok;
}

} // namespace

TAccurateFit FitAccurate(const Extended* xs, const Extended* ys, qsizetype count, uint16_t code, int n,
                         TPointWeights weights, TAccurateWorkspace& ws)
{
    TAccurateFit fit;
    fit.Status = CheckRequest(count, n);
    if (fit.Status != TAccurateStatus::Ok) return fit;
    const int ne = n + 1;
    fit.Coeffs = QList<Extended>(ne, Extended(0));
    TScale sc;
    if (!Prepare(xs, count, code, n, weights, ws, sc)) {
        fit.Status = TAccurateStatus::Unsolvable;
        return fit;
    }
    BuildScaledGram(count, n, ws);

    std::vector<Extended> a(ne, Extended(0)), ref(ne);
    ws.Rhs.resize(ne);
    ws.Correction.resize(ne);
    ws.Previous.assign(ne, Extended(0));
    Extended* d = ws.Correction.data();
    Extended* applied = ws.Previous.data();   // the last correction applied after the first solve
    bool haveApplied = false;
    Extended previous = 1, ratio = 1;
    // How the refinement ended decides what the last correction says about the error.
    enum { Converged, Rejected, Slowed } end = Slowed;
    for (int step = 1; step <= kMaxSteps; ++step) {
        WeightedSums(ys, step == 1 ? nullptr : a.data(), n, count, n, ws, ws.Rhs.data());
        if (!SolveScaled(n, ws.Rhs.data(), ws, d) || !ToPowersOfU(n, sc, d)) {
            if (step == 1) {
                fit.Status = TAccurateStatus::Unsolvable;
                return fit;
            }
            break;
        }
        if (step == 1) {
            std::copy(d, d + ne, a.begin());
            fit.Steps = 1;
            continue;
        }
        ReferenceSizes(a.data(), n, sc, ref.data());
        const Extended size = RelativeSize(d, ref.data(), n);
        if (size >= previous) {
            // Not shrinking: the scaled solve is no longer good for a digit; keep what we have.
            end = Rejected;
            break;
        }
        for (int k = 0; k < ne; ++k) a[k] += d[k];
        std::copy(d, d + ne, applied);
        haveApplied = true;
        fit.Steps = step;
        ratio = size / previous;
        previous = size;
        if (size <= kUnitRoundoff) {
            end = Converged;
            break;
        }
        if (ratio > 0.5L) break;
    }

    // Digits from the last correction. A rejected one is about as large as the error it failed to
    // remove. Where the refinement slowed down before the rounding level, the error left after the
    // last correction is up to ratio / (1 - ratio) times that correction at the observed contraction.
    ReferenceSizes(a.data(), n, sc, ref.data());
    double digits = 0;
    if (end == Rejected) {
        digits = DigitsOf(d, ref.data(), n);
    } else if (haveApplied) {
        digits = DigitsOf(applied, ref.data(), n);
        if (end == Slowed) digits -= std::log10(double(ratio) / (1 - double(ratio)));
    }
    fit.Digits = std::clamp(digits, 0.0, kDigitsCap);
    for (int k = 0; k < ne; ++k) fit.Coeffs[k] = ClipCoefficient(a[k]);
    return fit;
}

double EstimateDigits(const Extended* xs, const Extended* ys, qsizetype count, uint16_t code,
                      const QList<Extended>& coeffs, TPointWeights weights, TAccurateWorkspace& ws)
{
    const int n = int(coeffs.size()) - 1;
    if (CheckRequest(count, n) != TAccurateStatus::Ok) return 0;
    TScale sc;
    if (!Prepare(xs, count, code, n, weights, ws, sc)) return 0;
    BuildScaledGram(count, n, ws);
    const int ne = n + 1;
    ws.Rhs.resize(ne);
    ws.Correction.resize(ne);
    WeightedSums(ys, coeffs.constData(), n, count, n, ws, ws.Rhs.data());
    if (!SolveScaled(n, ws.Rhs.data(), ws, ws.Correction.data()) || !ToPowersOfU(n, sc, ws.Correction.data()))
        return 0;
    std::vector<Extended> ref(ne);
    ReferenceSizes(coeffs.constData(), n, sc, ref.data());
    return DigitsOf(ws.Correction.data(), ref.data(), n);
}

bool FitClassicEqualWeights(uint16_t code, const TGraphArr& tab, int n, TEquationsSet& s, QList<Extended>& coeffs)
{
    const int ne = n + 1;
    coeffs = QList<Extended>(ne, Extended(0));
    BuildNormalEquations(code, tab, n, s);
    if (tab.isEmpty()) return false;
    // The classic sums give the end points half weight; add the other halves, in raw clipped powers
    // formed as the classic builder forms them.
    const qsizetype ends[2] = {0, tab.size() - 1};
    std::vector<Extended> p(ne);
    for (int e = 0; e < (ends[0] == ends[1] ? 1 : 2); ++e) {
        const TGraphPoint& pt = tab[ends[e]];
        const Extended u = CalcBasisArg(code, pt.X);
        for (int k = 0; k < ne; ++k) p[k] = CalcPowerN(uint8_t(k), u);
        for (int r = 0; r < ne; ++r) {
            for (int c = 0; c < ne; ++c) s.Matrix[r + 1][c + 1] += p[c] * p[r] * 0.5L;
            s.Matrix[r + 1][ne + 1] += pt.Y * p[r] * 0.5L;
        }
    }
    if (!ExecGaussEquationsSet(s)) return false;
    for (int k = 0; k < ne; ++k) coeffs[k] = ClipCoefficient(s.Solution[k + 1]);
    return true;
}
