#pragma once
// The kernel, the grid and the costs the transform path's two directions share (FourierSpread.cpp
// spreads the points of the fit onto the grid, FourierTransform.cpp reads the series' values back
// from it). Not part of the numerics' interface.
#include "numerics/FourierArea.h"
#include "numerics/FourierPaths.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace FourierDetail {

constexpr int kPad = KernelPieces; // grid cells a point reaches on either side

// Costs in nanoseconds on the target machine (one thread, x87, medians of CPU time), from which
// the paths are chosen. The direct sums' costs are in FourierPaths.h; the direct values pay a
// careful phase and sine per point and 16 ns per harmonic; the transform pays per point for its
// twenty kernel weights whatever the harmonic count, plus an FFT.
constexpr double kDirectValueNsPerPoint = 220;
constexpr double kDirectValueNsPerTerm = 16;
constexpr double kSpreadNsPerPoint = 350; // a point of the fit, compensated into the grid
constexpr double kMomentNsPerPoint = 180; // the same where many points share a cell (moments)
constexpr double kInterpNsPerPoint = 230; // a value, read from the grid
constexpr double kEvenNsPerPoint = 90;    // a value of an even run (weights per phase)
constexpr double kFftNsPerTerm = 7;       // times size * log2(size); 3.5 for powers of two
constexpr double kHarmonicNs = 80;        // a harmonic's share of the kernel's transform
constexpr double kTransformSetupNs = 10000;

// Where the point falls on a grid of nf cells: cell l0 and the offset s = (g - l0) - 1/2.
inline void GridPlace(const Turn& t, int nf, long& l0, Extended& s)
{
    Extended a, b;
    Split(t.Hi, a, b);
    const Extended gh = a * nf; // exact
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

// The higher terms of every piece, and the three outermost pieces whole, are worked in doubles:
// those terms stay below 1e-6 of the kernel's peak over a piece, so the doubles' rounding, of the
// coefficients and of the arithmetic alike, moves a weight by less than 1e-22. They run in vector
// lanes, all pieces at once; only the low terms of the inner pieces need the x87 unit.
constexpr int kFirstDoubleTerm = 4;
constexpr int kFirstDoublePiece = 7;
struct KernelDoubles {
    // Term m of every piece side by side, so that one step of Horner's rule serves all pieces.
    double Even[KernelHalfTerms][KernelPieces];
    double Odd[KernelHalfTerms][KernelPieces];
};
inline const KernelDoubles kKernelD = [] {
    KernelDoubles d{};
    for (int i = 0; i < KernelPieces; ++i)
        for (int m = 0; m < KernelHalfTerms; ++m) {
            d.Even[m][i] = double(kKernelEven[i][m]);
            d.Odd[m][i] = double(kKernelOdd[i][m]);
        }
    return d;
}();

// All twenty weights of a point: f(i, weight of cell l0 - i, weight of cell l0 + 1 + i). Each
// piece is even part + s * odd part at +s and -s, both polynomials in s^2.
template <class F>
inline void ForKernelWeights(Extended s, F&& f)
{
    const Extended s2 = s * s;
    const double s2d = double(s2);
    // Horner's rule in doubles: the high terms of every piece, down to the constant term for the
    // outer pieces.
    double pe[KernelPieces], po[KernelPieces];
    for (int i = 0; i < KernelPieces; ++i) {
        pe[i] = kKernelD.Even[KernelHalfTerms - 1][i];
        po[i] = kKernelD.Odd[KernelHalfTerms - 1][i];
    }
    for (int m = KernelHalfTerms - 2; m >= kFirstDoubleTerm; --m)
        for (int i = 0; i < KernelPieces; ++i) {
            pe[i] = pe[i] * s2d + kKernelD.Even[m][i];
            po[i] = po[i] * s2d + kKernelD.Odd[m][i];
        }
    double outerE[KernelPieces - kFirstDoublePiece], outerO[KernelPieces - kFirstDoublePiece];
    for (int i = 0; i < KernelPieces - kFirstDoublePiece; ++i) {
        outerE[i] = pe[kFirstDoublePiece + i];
        outerO[i] = po[kFirstDoublePiece + i];
    }
    for (int m = kFirstDoubleTerm - 1; m >= 0; --m)
        for (int i = 0; i < KernelPieces - kFirstDoublePiece; ++i) {
            outerE[i] = outerE[i] * s2d + kKernelD.Even[m][kFirstDoublePiece + i];
            outerO[i] = outerO[i] * s2d + kKernelD.Odd[m][kFirstDoublePiece + i];
        }
    // The inner pieces' low terms in the full format.
    for (int i = 0; i < kFirstDoublePiece; ++i) {
        const Extended* e = kKernelEven[i];
        const Extended* o = kKernelOdd[i];
        Extended xe = pe[i], xo = po[i];
        xe = xe * s2 + e[3];
        xo = xo * s2 + o[3];
        xe = xe * s2 + e[2];
        xo = xo * s2 + o[2];
        xe = xe * s2 + e[1];
        xo = xo * s2 + o[1];
        xe = xe * s2 + e[0];
        xo = xo * s2 + o[0];
        xo *= s;
        f(i, xe + xo, xe - xo);
    }
    for (int i = kFirstDoublePiece; i < KernelPieces; ++i) {
        const Extended xe = outerE[i - kFirstDoublePiece];
        const Extended xo = outerO[i - kFirstDoublePiece] * s;
        f(i, xe + xo, xe - xo);
    }
}
static_assert(kFirstDoubleTerm == 4, "the inner pieces' low terms are written out for four terms");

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

// 1 / TransformAtHarmonic(k, fft.Size) for k = 0 ... n, kept with the grid.
inline const Extended* PerTransformUpTo(FftArea& fft, int n)
{
    std::vector<Extended>& t = fft.PerTransform;
    for (int k = int(t.size()); k <= n; ++k) t.push_back(1 / TransformAtHarmonic(k, fft.Size));
    return t.data();
}

// ---- FFT ----------------------------------------------------------------------------------

// Grid sizes FFTW handles fast.
inline int GridSize(int n)
{
    int want = std::max(4 * n + 2, 2 * KernelWidth);
    for (int size = want + (want & 1);; size += 2) {
        int m = size;
        for (const int p : {2, 3, 5, 7})
            while (m % p == 0) m /= p;
        if (m == 1) return size;
    }
}


// Where many points share a cell the fit spreads them by their moments (FourierSpread.cpp).
inline bool SpreadsByMoments(qsizetype points, int nf) { return points >= 8 * qsizetype(nf); }

} // namespace FourierDetail
