#include "numerics/NestedFits.h"
#include "numerics/ErrorFreeTransforms.h"
#include "numerics/TwoWordSums.h"
#include "core/WorkerThreads.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

// The sums are those of the accurate fit's normal matrix (the same two-word kernel, about 2^-104 of
// Σ|w·Tk|), so the factor below starts from a matrix as good as the accurate fit's first solve.
// What the scan saves is everything after: one factor for all indices instead of one fit each,
// and no refinement, whose corrections at these sizes change the fitted values far below the
// figures the scan reports (the projections agree with separate runs to 14 or more significant
// digits on every table of the tests; where the factor cannot promise that, see Condition, the
// caller fits that index on its own).

namespace {

constexpr qsizetype kChunk = 2048;
constexpr Extended kUnitRoundoff = 0x1p-64L;
// A pivot that fell below this fraction of its diagonal entry is rounding, not data: the basis has
// run out of independent directions at that index (fewer distinct U than terms, in effect).
constexpr Extended kLostPivot = 0x1p-40L;

TwoWordKernels ChebyshevKernels()
{
    const TwoWordKernels k = TwoWordKernelsFor(HornerLanes::Best);
    return k.Chebyshev ? k : TwoWordKernelsFor(HornerLanes::None);
}

inline void SplitToDoubles(Extended v, double& hi, double& lo)
{
    hi = double(v);
    lo = double(v - Extended(hi));
}

// Adds sign times the chunks' partial sums, in order, to out[0 ... K].
void AddPartials(const std::vector<double>& h, const std::vector<double>& l, qsizetype chunks, int K, Extended sign,
                 Extended* out)
{
    for (int k = 0; k <= K; ++k) {
        Extended sh = 0, sl = 0;
        for (qsizetype c = 0; c < chunks; ++c) {
            Extended s, e;
            ErrorFree::TwoSum(sh, Extended(h[size_t(c * (K + 1) + k)]), s, e);
            ErrorFree::FastTwoSum(s, e + sl + Extended(l[size_t(c * (K + 1) + k)]), sh, sl);
        }
        out[k] += sign * (sh + sl);
    }
}

} // namespace

int ChebyshevYShift(const Extended* ys, qsizetype count)
{
    Extended largest = 0;
    for (qsizetype j = 0; j < count; ++j) largest = std::max(largest, std::fabs(ys[j]));
    int shift = 0;
    if (largest > 0 && std::isfinite(largest)) std::frexp(largest, &shift);
    return shift;
}

void ResetChebyshevSums(int N, int yShift, ChebyshevSums& sums)
{
    sums.Top = N;
    sums.YShift = yShift;
    sums.Weights.assign(size_t(2 * N + 1), Extended(0));
    sums.Values.assign(size_t(N + 1), Extended(0));
}

void AddChebyshevSums(const Extended* t, const Extended* w, const Extended* y, qsizetype count, Extended sign,
                      ChebyshevSums& sums, ChebyshevScratch& s)
{
    if (count <= 0) return;
    const int N = sums.Top, K = 2 * N;
    const qsizetype padded = (count + kTwoWordLanes - 1) / kTwoWordLanes * kTwoWordLanes;
    for (std::vector<double>* v : {&s.Th, &s.Tl, &s.Wh, &s.Wl, &s.Vh, &s.Vl}) v->assign(size_t(padded), 0.0);
    for (qsizetype j = 0; j < count; ++j) {
        SplitToDoubles(2 * t[j], s.Th[size_t(j)], s.Tl[size_t(j)]);
        SplitToDoubles(w[j], s.Wh[size_t(j)], s.Wl[size_t(j)]);
        SplitToDoubles(w[j] * std::ldexp(y[j], -sums.YShift), s.Vh[size_t(j)], s.Vl[size_t(j)]);
    }
    const TwoWordKernels kernels = ChebyshevKernels();
    const qsizetype chunks = (padded + kChunk - 1) / kChunk;
    std::vector<double> wh(size_t(chunks * (K + 1))), wl(wh.size()), vh(size_t(chunks * (N + 1))), vl(vh.size());
    const bool threads = double(count) * (K + N) > 1e5 && EngineThreads() > 1;
#pragma omp parallel if (threads)
    {
        std::vector<double> scratch(size_t(TwoWordScratch(K)));
#pragma omp for schedule(static)
        for (qsizetype c = 0; c < chunks; ++c) {
            const qsizetype lo = c * kChunk, n = std::min(padded, lo + kChunk) - lo;
            kernels.Chebyshev(s.Th.data() + lo, s.Tl.data() + lo, s.Wh.data() + lo, s.Wl.data() + lo, n, K,
                              wh.data() + c * (K + 1), wl.data() + c * (K + 1), scratch.data());
            kernels.Chebyshev(s.Th.data() + lo, s.Tl.data() + lo, s.Vh.data() + lo, s.Vl.data() + lo, n, N,
                              vh.data() + c * (N + 1), vl.data() + c * (N + 1), scratch.data());
        }
    }
    if (threads) RestEngineThreads();
    AddPartials(wh, wl, chunks, K, sign, sums.Weights.data());
    AddPartials(vh, vl, chunks, N, sign, sums.Values.data());
}

void FactorNestedFits(const ChebyshevSums& sums, NestedFits& f)
{
    const int N = sums.Top, ne = N + 1;
    const Extended* m = sums.Weights.data();
    f.L.assign(size_t(ne) * ne, Extended(0));
    f.Alpha.assign(size_t(ne), Extended(0));
    f.Beta.assign(size_t(ne) + 1, Extended(0));
    f.Coeffs.assign(size_t(ne), Extended(0));
    f.Condition.assign(size_t(ne), Extended(0));
    f.Top = -1;
    auto L = [&f, ne](int r, int c) -> Extended& { return f.L[size_t(r) * ne + c]; };
    auto Gram = [m](int r, int c) { return (m[r + c] + m[std::abs(r - c)]) / 2; };
    // Column by column, so that the factor stops at the first index the matrix cannot carry and
    // every column before it is final.
    std::vector<Extended> inverse(size_t(ne) * ne, Extended(0)); // L⁻¹, row by row
    Extended trace = 0, inverseSquares = 0;
    for (int j = 0; j < ne; ++j) {
        const Extended diagonal = Gram(j, j);
        Extended d = diagonal;
        for (int k = 0; k < j; ++k) d -= L(j, k) * L(j, k);
        if (!(d > kLostPivot * diagonal) || !std::isfinite(d)) break;
        const Extended pivot = std::sqrt(d);
        L(j, j) = pivot;
        for (int i = j + 1; i < ne; ++i) {
            Extended v = Gram(i, j);
            for (int k = 0; k < j; ++k) v -= L(i, k) * L(j, k);
            L(i, j) = v / pivot;
        }
        // Row j of L⁻¹, and with it ‖L⁻¹‖² (Frobenius) of the leading block: trace(G)·‖L⁻¹‖² bounds
        // the block's condition from above, within a factor of the index squared.
        Extended* row = inverse.data() + size_t(j) * ne;
        row[j] = 1 / pivot;
        inverseSquares += row[j] * row[j];
        for (int i = 0; i < j; ++i) {
            Extended v = 0;
            for (int k = i; k < j; ++k) v += L(j, k) * inverse[size_t(k) * ne + i];
            row[i] = -v / pivot;
            inverseSquares += row[i] * row[i];
        }
        trace += diagonal;
        f.Condition[size_t(j)] = trace * inverseSquares;
        f.Top = j;
    }
    // c = L⁻¹·b: the coordinates of Y in the orthonormal polynomials.
    for (int k = 0; k <= f.Top; ++k) {
        Extended v = sums.Values[size_t(k)];
        for (int i = 0; i < k; ++i) v -= L(k, i) * f.Coeffs[size_t(i)];
        f.Coeffs[size_t(k)] = v / L(k, k);
    }
    // q = L⁻¹·T. Matching the two leading Chebyshev coefficients of t·q_k = β(k+1)·q(k+1) + α(k)·q(k)
    // + β(k)·q(k-1), with t·T0 = T1 and t·Ti = (T(i+1) + T(i-1)) / 2, gives β(k+1) = h(k)·L(k+1,k+1) /
    // L(k,k) and α(k) = ρ(k) - ρ(k-1), ρ(k) = h(k)·L(k+1,k) / L(k,k), h(0) = 1, h(i) = 1/2.
    Extended rhoBefore = 0;
    for (int k = 0; k < f.Top; ++k) {
        const Extended h = k == 0 ? 1 : Extended(0.5L);
        const Extended rho = h * L(k + 1, k) / L(k, k);
        f.Alpha[size_t(k)] = rho - rhoBefore;
        f.Beta[size_t(k) + 1] = h * L(k + 1, k + 1) / L(k, k);
        rhoBefore = rho;
    }
    for (int k = 0; k <= f.Top; ++k) f.Coeffs[size_t(k)] = std::ldexp(f.Coeffs[size_t(k)], sums.YShift);
}

void NestedChebyshevCoeffs(const NestedFits& f, int n, Extended* gamma)
{
    const int ne = int(f.Alpha.size());
    // γ = L_n⁻ᵀ·c: back substitution in the leading block.
    for (int i = n; i >= 0; --i) {
        Extended v = f.Coeffs[size_t(i)];
        for (int k = i + 1; k <= n; ++k) v -= f.L[size_t(k) * ne + i] * gamma[k];
        gamma[i] = v / f.L[size_t(i) * ne + i];
    }
}

namespace {

constexpr qsizetype kPassChunk = 4096;

// One chunk of points [lo, hi): area and largest (areas only when x is given) or squares, into
// the chunk's own rows. The point before lo, when there is one, is walked too for its errors,
// which the first area term needs, and counted nowhere else.
void NestedChunk(const NestedFits& f, int top, const Extended* t, const Extended* x, const Extended* y, qsizetype lo,
                 qsizetype hi, Extended* area, Extended* largest, Extended* squares, std::vector<Extended>& previous)
{
    const Extended* alpha = f.Alpha.data();
    const Extended* beta = f.Beta.data();
    const Extended* c = f.Coeffs.data();
    const Extended q0 = 1 / f.L[0];
    previous.assign(size_t(top) + 1, Extended(0));
    Extended* before = previous.data();
    std::vector<Extended> inverse(size_t(top) + 1);
    for (int k = 1; k <= top; ++k) inverse[size_t(k)] = 1 / beta[k];
    const Extended* ib = inverse.data();
    const qsizetype first = x && lo > 0 ? lo - 1 : lo;
    for (qsizetype j = first; j < hi; ++j) {
        const Extended tj = t[j], yj = y[j];
        const bool counted = j >= lo;
        const Extended half = x && j > first ? (x[j] - x[j - 1]) / 2 : 0;
        Extended qPrev = 0, q = q0, value = c[0] * q0;
        for (int n = 0;; ++n) {
            const Extended e = yj - value;
            if (x) {
                if (counted) {
                    if (j > first) area[n] += std::fabs((e + before[n]) * half);
                    largest[n] = std::max(largest[n], std::fabs(e));
                }
                before[n] = e;
            } else {
                squares[n] += e * e;
            }
            if (n == top) break;
            const Extended next = ((tj - alpha[n]) * q - beta[n] * qPrev) * ib[n + 1];
            qPrev = q;
            q = next;
            value += c[n + 1] * q;
        }
    }
}

void NestedPass(const NestedFits& f, int top, const Extended* t, const Extended* x, const Extended* y, qsizetype count,
                Extended* area, Extended* largest, Extended* squares)
{
    const int ne = top + 1;
    for (int n = 0; n < ne; ++n) {
        if (x) area[n] = largest[n] = 0;
        else squares[n] = 0;
    }
    if (count <= 0 || top < 0) return;
    const qsizetype chunks = (count + kPassChunk - 1) / kPassChunk;
    std::vector<Extended> partA(size_t(chunks * ne), Extended(0)), partB(partA.size(), Extended(0));
    const bool threads = chunks > 1 && double(count) * ne > 2e5 && EngineThreads() > 1;
#pragma omp parallel if (threads)
    {
        std::vector<Extended> previous;
#pragma omp for schedule(static)
        for (qsizetype ch = 0; ch < chunks; ++ch) {
            const qsizetype lo = ch * kPassChunk, hi = std::min(count, lo + kPassChunk);
            Extended* a = partA.data() + ch * ne;
            Extended* b = partB.data() + ch * ne;
            NestedChunk(f, top, t, x, y, lo, hi, a, b, a, previous);
        }
    }
    if (threads) RestEngineThreads();
    for (qsizetype ch = 0; ch < chunks; ++ch)
        for (int n = 0; n < ne; ++n) {
            if (x) {
                area[n] += partA[size_t(ch * ne + n)];
                largest[n] = std::max(largest[n], partB[size_t(ch * ne + n)]);
            } else {
                squares[n] += partA[size_t(ch * ne + n)];
            }
        }
}

} // namespace

void NestedTableErrors(const NestedFits& fits, int top, const Extended* t, const Extended* x, const Extended* y,
                       qsizetype count, Extended* area, Extended* largest)
{
    NestedPass(fits, top, t, x, y, count, area, largest, nullptr);
}

void NestedSquaredErrors(const NestedFits& fits, int top, const Extended* t, const Extended* y, qsizetype count,
                         Extended* squares)
{
    NestedPass(fits, top, t, nullptr, y, count, nullptr, nullptr, squares);
}
