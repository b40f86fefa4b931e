#include "numerics/FourierSeries.h"
#include "numerics/FourierArea.h"
#include "numerics/WorkerThreads.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <vector>

// How the sums are formed
// -----------------------
// With c[j] = Y[j] * (X[j+1] - X[j-1]) / 2 (the trapezoid weights; one-sided at both ends) the
// coefficients are 2 / Period times the real and imaginary parts of
//     F[k] = sum over j of c[j] * exp(i * k * 2 pi * t[j]),   t[j] = frac(X[j] / Period),
// and the series at X is Re of sum over k of (Bk - i Ak) * exp(i * k * 2 pi * frac(X / Period)).
// The angle is taken with 2 pi itself. Only frac(X / Period) matters, and it is reduced in two
// long doubles: a single long double quotient loses the phase of the high harmonics of a table
// far from X = 0 (at X = 2000 ... 2010 and k = 30000 it would be off by up to 2e-13 of a turn).
//
// Small sums are formed directly: per point one careful sine and cosine every 16 harmonics and
// complex products in between. Large ones use the non-uniform FFT: each point is spread onto a
// real grid of nf >= 4n + 2 cells by the kernel exp(beta (sqrt(1 - z^2) - 1)) over 20 cells, one
// real FFT of the grid gives the sums times the kernel's transform, which is divided out
// (type 1, for the fit). Evaluation runs the same steps backwards (type 2). With beta = 46 the
// result is within a few 1e-19 of the sums, relative to sum |c[j]|.

namespace FourierDetail {
namespace {

#include "numerics/NufftKernel.inc"

constexpr Extended kPi = 3.1415926535897932385L;
constexpr Extended kTwoPi = 6.283185307179586477L;
constexpr Extended kTinyPeriod = 1e-300L;
// Sine and cosine of an argument this large are taken as 0.
constexpr Extended kHugeArgument = 0x1p63L;
constexpr int kPad = KernelPieces;    // grid cells a point reaches on either side
constexpr int kReseed = 16;           // harmonics between careful sines in the direct sums

// ---- Two-word arithmetic ------------------------------------------------------------------

inline void TwoSum(Extended a, Extended b, Extended& s, Extended& e)
{
    s = a + b;
    const Extended bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

// Splits a 64-bit significand into two halves of at most 32 bits.
inline void Split(Extended a, Extended& hi, Extended& lo)
{
    const Extended c = a * 4294967297.0L;   // 2^32 + 1
    hi = c - (c - a);
    lo = a - hi;
}

inline void TwoProd(Extended a, Extended b, Extended& p, Extended& e)
{
    p = a * b;
    Extended ah, al, bh, bl;
    Split(a, ah, al);
    Split(b, bh, bl);
    e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// Integer parts without floorl or casts: on x87 both switch the rounding mode and back, which
// stalls the unit for longer than the rest of a phase reduction. Valid for |x| < 2^62.
inline Extended RoundToInt(Extended x)
{
    constexpr Extended magic = 0x1.8p63L;   // x + magic has no fraction bits left
    return (x + magic) - magic;
}
inline Extended Floor(Extended x)
{
    const Extended r = RoundToInt(x);
    return r > x ? r - 1 : r;
}
// An integer-valued extended below 2^53 as an integer, through a double (SSE, no mode switch).
inline long ToLong(Extended integral) { return static_cast<long>(static_cast<double>(integral)); }

// ---- Phases -------------------------------------------------------------------------------

// A fraction of a full turn in two words, hi + lo, near [0, 1].
struct TTurn {
    Extended Hi = 0, Lo = 0;
};

// frac(x / period) for |x / period| < 2^61.
TTurn TurnOf(Extended x, Extended period)
{
    const Extended q = x / period;
    Extended p, e;
    TwoProd(q, period, p, e);
    // x - p is exact (the two are within a few units of each other); what is left of the
    // quotient is tiny, so its own rounding does not matter.
    const Extended rest = ((x - p) - e) / period;
    Extended a, b;
    TwoSum(q, -Floor(q), a, b);   // not exact in one word for small negative q
    TTurn t;
    TwoSum(a, b + rest, t.Hi, t.Lo);
    if (t.Hi >= 1) {
        TwoSum(t.Hi - 1, t.Lo, t.Hi, t.Lo);
    } else if (t.Hi < 0) {
        Extended s, se;
        TwoSum(t.Hi, 1, s, se);
        TwoSum(s, se + t.Lo, t.Hi, t.Lo);
    }
    return t;
}

// frac(k * t) for a harmonic number k < 2^32, to two words.
struct TTurnMultiple {
    Extended A = 0, B = 0, Lo = 0;   // t = A + B + Lo with A and B of 32 bits each
    explicit TTurnMultiple(const TTurn& t) : Lo(t.Lo) { Split(t.Hi, A, B); }
    TTurn Times(Extended k) const
    {
        const Extended p1 = k * A;   // exact: 32-bit factors
        TTurn r;
        TwoSum(p1 - Floor(p1), k * B, r.Hi, r.Lo);
        r.Lo += k * Lo;
        return r;
    }
};

// sin and cos of 2 pi (hi + lo), to the accuracy of the format.
inline void TurnSinCos(const TTurn& t, Extended& s, Extended& c)
{
    const Extended q4 = RoundToInt(4 * t.Hi);
    const Extended vh = t.Hi - q4 * 0.25L;   // exact, |vh| <= 1/8
    Extended v, ve;
    TwoSum(vh, t.Lo, v, ve);
    Extended a, ae;
    TwoProd(v, kTwoPiHi, a, ae);
    const Extended da = ae + (kTwoPiLo * v + kTwoPiHi * ve);
    Extended sa, ca;
    sincosl(a, &sa, &ca);
    const Extended ss = sa + da * ca, cc = ca - da * sa;
    switch (ToLong(q4) & 3) {
    case 0: s = ss; c = cc; break;
    case 1: s = cc; c = -ss; break;
    case 2: s = -ss; c = -cc; break;
    default: s = -cc; c = ss; break;
    }
}

// Where the point falls on a grid of nf cells: cell l0 and the offset s = (g - l0) - 1/2.
inline void GridPlace(const TTurn& t, int nf, long& l0, Extended& s)
{
    Extended a, b;
    Split(t.Hi, a, b);
    const Extended gh = a * nf;   // exact
    const Extended base = Floor(gh);
    Extended fr = (gh - base) + (b * nf + t.Lo * nf);
    long l = ToLong(base);
    if (fr < 0) {
        fr += 1;
        --l;
    } else if (fr >= 1) {
        fr -= 1;
        ++l;
    }
    if (l >= nf) l -= nf;
    if (l < 0) l += nf;
    l0 = l;
    s = fr - 0.5L;
}

// ---- The kernel ---------------------------------------------------------------------------

// The higher terms of every piece, and the three outermost pieces whole, are also kept as
// doubles: rounded so, they move the kernel by less than 1e-22, and the x87 unit takes a double
// operand straight from memory where an 80-bit constant costs a slow load of its own.
constexpr int kFirstDoubleTerm = 4;
constexpr int kFirstDoublePiece = 7;
struct TKernelDoubles {
    double Even[KernelPieces][KernelHalfTerms];
    double Odd[KernelPieces][KernelHalfTerms];
};
const TKernelDoubles kKernelD = [] {
    TKernelDoubles d{};
    for (int i = 0; i < KernelPieces; ++i)
        for (int m = 0; m < KernelHalfTerms; ++m) {
            d.Even[i][m] = double(kKernelEven[i][m]);
            d.Odd[i][m] = double(kKernelOdd[i][m]);
        }
    return d;
}();

// Piece i of the kernel at +s and -s: the weights of cells l0 - i and l0 + 1 + i. Each piece is
// even part + s * odd part, both polynomials in s^2.
template <bool AllDouble>
inline void KernelPiece(int i, Extended s, Extended s2, Extended& plus, Extended& minus)
{
    const Extended* e = kKernelEven[i];
    const Extended* o = kKernelOdd[i];
    const double* ed = kKernelD.Even[i];
    const double* od = kKernelD.Odd[i];
    Extended pe = ed[8], po = od[8];
    pe = pe * s2 + ed[7];
    po = po * s2 + od[7];
    pe = pe * s2 + ed[6];
    po = po * s2 + od[6];
    pe = pe * s2 + ed[5];
    po = po * s2 + od[5];
    pe = pe * s2 + ed[4];
    po = po * s2 + od[4];
    if constexpr (AllDouble) {
        pe = pe * s2 + ed[3];
        po = po * s2 + od[3];
        pe = pe * s2 + ed[2];
        po = po * s2 + od[2];
        pe = pe * s2 + ed[1];
        po = po * s2 + od[1];
        pe = pe * s2 + ed[0];
        po = po * s2 + od[0];
    } else {
        pe = pe * s2 + e[3];
        po = po * s2 + o[3];
        pe = pe * s2 + e[2];
        po = po * s2 + o[2];
        pe = pe * s2 + e[1];
        po = po * s2 + o[1];
        pe = pe * s2 + e[0];
        po = po * s2 + o[0];
    }
    po *= s;
    plus = pe + po;
    minus = pe - po;
}

// All twenty weights of a point: f(i, weight of cell l0 - i, weight of cell l0 + 1 + i).
template <class F>
inline void ForKernelWeights(Extended s, F&& f)
{
    const Extended s2 = s * s;
    for (int i = 0; i < kFirstDoublePiece; ++i) {
        Extended plus, minus;
        KernelPiece<false>(i, s, s2, plus, minus);
        f(i, plus, minus);
    }
    for (int i = kFirstDoublePiece; i < KernelPieces; ++i) {
        Extended plus, minus;
        KernelPiece<true>(i, s, s2, plus, minus);
        f(i, plus, minus);
    }
}
static_assert(KernelHalfTerms == 9 && kFirstDoubleTerm == 4, "KernelPiece is written out for nine terms");

// Kernel transform at t = 2 (xi / edge)^2 - 1 in [-1, 1] (Clenshaw).
inline Extended TransformAt(Extended t)
{
    Extended b1 = 0, b2 = 0;
    for (int m = KernelTransformTerms - 1; m >= 1; --m) {
        const Extended b = 2 * t * b1 - b2 + kKernelTransform[m];
        b2 = b1;
        b1 = b;
    }
    return kKernelTransform[0] + t * b1 - b2;
}

// Transform at harmonic k on a grid of nf cells: xi = k w pi / nf, so xi / edge = 4k / nf.
inline Extended TransformAtHarmonic(int k, int nf)
{
    const Extended r = Extended(4) * k / nf;
    return TransformAt(2 * r * r - 1);
}

// ---- FFT ----------------------------------------------------------------------------------

// Grid sizes FFTW handles fast.
int GridSize(int n)
{
    int want = std::max(4 * n + 2, 2 * KernelWidth);
    for (int size = want + (want & 1);; size += 2) {
        int m = size;
        for (const int p : {2, 3, 5, 7})
            while (m % p == 0) m /= p;
        if (m == 1) return size;
    }
}

// Threads for a loop of about this many nanoseconds: waking a second thread costs tens of
// microseconds on a quiet machine and far more on a busy one.
int ThreadsFor(double nanoseconds) { return nanoseconds < 1e6 ? 1 : omp_get_max_threads(); }

// ---- Per-point data -----------------------------------------------------------------------

// The rule of huge arguments: can k * w * x reach 2^63 for some k <= n? (With a margin of two,
// so that the rounding of the product cannot matter.)
inline bool MayBeHuge(Extended x, Extended omega, int n) { return std::fabs(Extended(n) * omega * x) >= 0x1p62L; }
// No harmonic of such a point survives the rule (k = 1 is already far beyond 2^63).
inline bool AllHuge(Extended x, Extended period) { return std::fabs(x / period) >= 0x1p61L; }
inline bool IsHuge(int k, Extended omega, Extended x) { return std::fabs(Extended(k) * omega * x) >= kHugeArgument; }

inline Extended TrapezoidWeight(const TGraphPoint* p, qsizetype count, qsizetype j)
{
    const Extended right = j + 1 < count ? p[j + 1].X : p[j].X;
    const Extended left = j > 0 ? p[j - 1].X : p[j].X;
    return p[j].Y * (right - left) * 0.5L;
}

// ---- Direct sums --------------------------------------------------------------------------

void DirectSums(const TGraphArr& tab, Extended period, int n, Extended* re, Extended* im)
{
    const TGraphPoint* pts = tab.constData();
    const qsizetype count = tab.size();
    const Extended omega = kTwoPi / period;
    const int threads = ThreadsFor(double(count) * n * 9);
    std::vector<std::vector<Extended>> partRe(threads), partIm(threads);
#pragma omp parallel num_threads(threads)
    {
        const int me = omp_get_thread_num();
        std::vector<Extended>& sr = partRe[me];
        std::vector<Extended>& si = partIm[me];
        sr.assign(n + 1, 0);
        si.assign(n + 1, 0);
#pragma omp for schedule(static)
        for (qsizetype j = 0; j < count; ++j) {
            const Extended c = TrapezoidWeight(pts, count, j);
            const Extended x = pts[j].X;
            if (n == 0 || AllHuge(x, period)) continue;
            const bool checkHuge = MayBeHuge(x, omega, n);
            const TTurn t = TurnOf(x, period);
            const TTurnMultiple tm(t);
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
                if (checkHuge && IsHuge(k, omega, x)) continue;
                sr[k] += c * zc;
                si[k] += c * zs;
            }
        }
    }
    if (threads > 1) RestEngineThreads();
    for (int k = 1; k <= n; ++k) {
        Extended r = 0, i = 0;
        for (int p = 0; p < threads; ++p) {
            r += partRe[p][k];
            i += partIm[p][k];
        }
        re[k] = r;
        im[k] = i;
    }
}

// ---- Transform sums (type 1) --------------------------------------------------------------

void TransformSums(const TGraphArr& tab, Extended period, int n, Extended* re, Extended* im, TFftArea& fft)
{
    const TGraphPoint* pts = tab.constData();
    const qsizetype count = tab.size();
    const int nf = GridSize(n);
    const int padded = nf + 2 * kPad;
    const int threads = ThreadsFor(double(count) * 300);
    fft.Prepare(nf);
    std::vector<std::vector<Extended>>& grids = fft.Spread;
    grids.resize(threads);
#pragma omp parallel num_threads(threads)
    {
        std::vector<Extended>& g = grids[omp_get_thread_num()];
        g.assign(padded, 0);
        Extended* cell = g.data() + kPad;
#pragma omp for schedule(static)
        for (qsizetype j = 0; j < count; ++j) {
            const Extended c = TrapezoidWeight(pts, count, j);
            long l0;
            Extended s;
            GridPlace(TurnOf(pts[j].X, period), nf, l0, s);
            Extended* at = cell + l0;
            ForKernelWeights(s, [&](int i, Extended plus, Extended minus) {
                at[-i] += c * plus;
                at[1 + i] += c * minus;
            });
        }
    }
    if (threads > 1) RestEngineThreads();
    Extended* grid = fft.Grid;
    for (int l = 0; l < nf; ++l) {
        Extended v = 0;
        for (const auto& g : grids) v += g[kPad + l];
        grid[l] = v;
    }
    // Fold the cells beyond both ends back onto the periodic grid.
    for (const auto& g : grids) {
        for (int p = 0; p < kPad; ++p) grid[nf - kPad + p] += g[p];
        for (int p = 0; p < kPad; ++p) grid[p] += g[kPad + nf + p];
    }
    fftwl_execute(fft.Forward);
    // The forward transform has exp(-i...); the sums want exp(+i...).
    const Extended scale = Extended(2) / KernelWidth;
    for (int k = 1; k <= n; ++k) {
        const Extended f = scale / TransformAtHarmonic(k, nf);
        re[k] = fft.Spec[k][0] * f;
        im[k] = -fft.Spec[k][1] * f;
    }
}

// ---- Series values ------------------------------------------------------------------------

// The series at one point, harmonic by harmonic.
Extended DirectValue(const TFourierCoeff* co, const char* ticked, int count, Extended period, Extended x)
{
    Extended sum = (!ticked || ticked[0]) ? co[0].B : 0;
    if (count <= 1 || AllHuge(x, period)) return sum;
    const Extended omega = kTwoPi / period;
    const int n = count - 1;
    const bool checkHuge = MayBeHuge(x, omega, n);
    const TTurn t = TurnOf(x, period);
    const TTurnMultiple tm(t);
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
        if (checkHuge && IsHuge(k, omega, x)) continue;
        sum += zs * co[k].A;
        sum += zc * co[k].B;
    }
    return sum;
}

// Type 2: the harmonics divided by the kernel's transform, one inverse FFT to the grid, and at
// every point the kernel-weighted sum of the 20 cells around it.
void TransformValues(const TFourierCoeff* co, const char* ticked, int count, Extended period, const Extended* xs,
                     Extended* ys, qsizetype points, TFftArea& fft)
{
    const int n = count - 1;
    const int nf = GridSize(n);
    fft.Prepare(nf);
    const Extended scale = Extended(1) / KernelWidth;
    for (int k = 0; k <= nf / 2; ++k) fft.Spec[k][0] = fft.Spec[k][1] = 0;
    if (!ticked || ticked[0]) fft.Spec[0][0] = 2 * scale * co[0].B / TransformAtHarmonic(0, nf);
    for (int k = 1; k <= n; ++k) {
        if (ticked && !ticked[k]) continue;
        const Extended f = scale / TransformAtHarmonic(k, nf);
        fft.Spec[k][0] = co[k].B * f;
        fft.Spec[k][1] = -co[k].A * f;
    }
    fftwl_execute(fft.Backward);
    std::vector<Extended>& cells = fft.Cells;
    cells.resize(nf + 2 * kPad);
    for (int p = 0; p < nf + 2 * kPad; ++p) cells[p] = fft.Grid[((p - kPad) % nf + nf) % nf];
    const Extended* cell = cells.data() + kPad;
    const Extended omega = kTwoPi / period;
    const int threads = ThreadsFor(double(points) * 250);
#pragma omp parallel for num_threads(threads) schedule(static)
    for (qsizetype j = 0; j < points; ++j) {
        const Extended x = xs[j];
        if (MayBeHuge(x, omega, n)) {
            ys[j] = DirectValue(co, ticked, count, period, x);
            continue;
        }
        long l0;
        Extended s;
        GridPlace(TurnOf(x, period), nf, l0, s);
        const Extended* at = cell + l0;
        Extended sum = 0;
        ForKernelWeights(s, [&](int i, Extended plus, Extended minus) {
            sum += at[-i] * plus;
            sum += at[1 + i] * minus;
        });
        ys[j] = sum;
    }
    if (threads > 1) RestEngineThreads();
}

// Rough costs in nanoseconds, measured on the target machine, for choosing a path.
bool TransformPays(double points, int n)
{
    const double direct = points * n * 9.0;
    const double nf = GridSize(n);
    const double transform = points * 300.0 + nf * std::log2(nf) * 8.0 + 20000.0;
    return transform < direct;
}

} // namespace

void TrapezoidSums(const TGraphArr& tab, Extended period, int n, TPath path, Extended* re, Extended* im, TFftArea& fft)
{
    const qsizetype count = tab.size();
    Extended s0 = 0;
    for (qsizetype j = 0; j < count; ++j) s0 += TrapezoidWeight(tab.constData(), count, j);
    re[0] = s0;
    im[0] = 0;
    if (n <= 0) return;
    bool direct = path == TPath::Direct || (path == TPath::Auto && !TransformPays(double(count), n));
    if (!direct) {
        // Harmonics beyond the rule of huge arguments need the direct sums.
        const Extended omega = kTwoPi / period;
        for (const TGraphPoint& p : tab)
            if (MayBeHuge(p.X, omega, n)) {
                direct = true;
                break;
            }
    }
    if (direct)
        DirectSums(tab, period, n, re, im);
    else
        TransformSums(tab, period, n, re, im, fft);
}

void HarmonicValues(const TFourierCoeff* coeffs, const char* ticked, int count, Extended period, const Extended* xs,
                    Extended* ys, qsizetype points, TPath path, TFftArea& fft)
{
    if (points <= 0) return;
    const bool transform =
        count > 1 && (path == TPath::Transform || (path == TPath::Auto && TransformPays(double(points), count - 1)));
    if (transform) {
        TransformValues(coeffs, ticked, count, period, xs, ys, points, fft);
        return;
    }
    const int threads = ThreadsFor(double(points) * count * 9);
#pragma omp parallel for num_threads(threads) schedule(static)
    for (qsizetype j = 0; j < points; ++j) ys[j] = DirectValue(coeffs, ticked, count, period, xs[j]);
    if (threads > 1) RestEngineThreads();
}

Extended KernelValue(Extended z)
{
    z = std::fabs(z);
    if (z > 1) return 0;
    const Extended u = z * (KernelWidth / 2);
    const int piece = std::min(int(u), KernelPieces - 1);
    const Extended s = u - piece - 0.5L;
    Extended plus, minus;
    if (piece >= kFirstDoublePiece)
        KernelPiece<true>(piece, s, s * s, plus, minus);
    else
        KernelPiece<false>(piece, s, s * s, plus, minus);
    return plus;
}

Extended KernelTransform(Extended xi)
{
    const Extended r = xi / (KernelWidth * kPi / 4);
    return TransformAt(2 * r * r - 1);
}

} // namespace FourierDetail

// ---- The fit and the evaluators -------------------------------------------------------------

using namespace FourierDetail;

FourierResult FitFourier(const TGraphArr& table, int n, NumericsWorkspace& ws)
{
    FourierResult r;
    if (table.size() <= 2 || n <= 0) {
        r.Status = FourierStatus::TooFewPoints;
        return r;
    }
    r.Period = table.last().X - table.first().X;
    if (std::fabs(r.Period) <= kTinyPeriod) {
        // All X equal: no coefficients, rather than an array that looks like a result.
        r.Status = FourierStatus::NoPeriod;
        return r;
    }
    const Extended period = r.Period;
    std::vector<Extended> re(n + 1), im(n + 1);
    TrapezoidSums(table, period, n, TPath::Auto, re.data(), im.data(), ws.Fft());

    r.Coeffs.resize(n + 1);
    TFourierCoeff* co = r.Coeffs.data();
    co[0] = TFourierCoeff{0, re[0] / period, std::fabs(re[0] / period), 0};
    for (int k = 1; k <= n; ++k) {
        TFourierCoeff& h = co[k];
        h.A = 2 * im[k] / period;
        h.B = 2 * re[k] / period;
        h.C = std::sqrt(h.A * h.A + h.B * h.B);
        // The squares overflow long before the amplitude does.
        if (std::isinf(h.C) && std::isfinite(h.A) && std::isfinite(h.B)) h.C = std::hypot(h.A, h.B);
        if (h.C <= 1e-10L) {
            h.C = 0;
            h.P = 0;
            continue;
        }
        // The quadrant from the signs, so that A = C cos P and B = C sin P with P in [0, 2 pi).
        const Extended a = std::asin(std::fabs(h.B) / h.C);
        if (h.B >= 0)
            h.P = h.A >= 0 ? a : kPi - a;
        else
            h.P = h.A >= 0 ? kTwoPi - a : kPi + a;
    }
    return r;
}

namespace {

bool PeriodIsZero(Extended period) { return std::fabs(period) <= kTinyPeriod; }

// The ticks that count, copied; empty when the whole series is meant.
std::vector<char> CountingTicks(const QList<bool>& ticked, qsizetype coeffCount)
{
    if (ticked.isEmpty() || ticked.size() != coeffCount) return {};
    if (!ticked.contains(true)) return {};
    std::vector<char> ticks(ticked.size());
    for (qsizetype i = 0; i < ticked.size(); ++i) ticks[i] = ticked[i];
    return ticks;
}

} // namespace

Extended FourierValue(const QList<TFourierCoeff>& coeffs, Extended period, Extended x, const QList<bool>& ticked)
{
    if (coeffs.isEmpty() || PeriodIsZero(period)) return 0;
    const std::vector<char> ticks = CountingTicks(ticked, coeffs.size());
    return DirectValue(coeffs.constData(), ticks.empty() ? nullptr : ticks.data(), int(coeffs.size()), period, x);
}

void FourierValues(const QList<TFourierCoeff>& coeffs, Extended period, const Extended* xs, Extended* ys,
                   qsizetype count, NumericsWorkspace& ws, const QList<bool>& ticked)
{
    if (count <= 0) return;
    if (coeffs.isEmpty() || PeriodIsZero(period)) {
        std::fill(ys, ys + count, Extended(0));
        return;
    }
    const std::vector<char> ticks = CountingTicks(ticked, coeffs.size());
    HarmonicValues(coeffs.constData(), ticks.empty() ? nullptr : ticks.data(), int(coeffs.size()), period, xs, ys,
                   count, TPath::Auto, ws.Fft());
}
