#pragma once
// The least-squares fits of every index 0 ... N of one basis at once. The series of index n spans
// T0(t) ... Tn(t) of the scaled argument t = (U - centre) / half, so the fit of index n is the
// projection of Y onto the first n + 1 polynomials q0, q1, ... orthonormal over the weighted
// points: F_n = c0·q0 + ... + cn·qn, every fit a prefix of the largest. The q come from the
// Cholesky factor L of the normal matrix in T0 ... TN (each leading block of L is the factor of
// a smaller n), and satisfy a three-term recurrence read off L's two main diagonals, so the values
// of F_n at a set of points follow from those of F_(n-1) in one pass over them.
//
// A fold of the table (the table without some points) has the normal matrix of the table minus
// that of its points: its sums cost a pass over the points left out, not over the rest.
#include "core/ExtendedReal.h"

#include <QtGlobal>
#include <vector>

// Σ w·Tk(t), k = 0 ... 2N, and Σ w·y·Tk(t), k = 0 ... N, over a set of points; y scaled by
// 2^-YShift so that the sums stay inside the doubles of the lanes they are taken in.
struct ChebyshevSums {
    int Top = 0; // N
    int YShift = 0;
    std::vector<Extended> Weights, Values;
};

// Scratch of the sums, owned by the caller.
struct ChebyshevScratch {
    std::vector<double> Th, Tl, Wh, Wl, Vh, Vl, PartH, PartL;
};

// The power of two the Y of a table are scaled by in ChebyshevSums: the largest |Y| in [1/2, 1).
int ChebyshevYShift(const Extended* ys, qsizetype count);

// Zeroes the sums for index N.
void ResetChebyshevSums(int N, int yShift, ChebyshevSums& sums);

// Adds sign (+1 or -1) times the sums over the points (t[j], w[j], y[j]) to `sums`, in two-word
// lanes, in fixed chunks added in order: the same bits on any number of threads.
void AddChebyshevSums(const Extended* t, const Extended* w, const Extended* y, qsizetype count, Extended sign,
                      ChebyshevSums& sums, ChebyshevScratch& scratch);

struct NestedFits {
    // The highest index whose fit the normal matrix determines: its pivots stay clear of the
    // rounding up to there. -1 when not even the constant has a fit.
    int Top = -1;
    std::vector<Extended> L;           // the Cholesky factor, row-major, (N + 1)²
    std::vector<Extended> Alpha, Beta; // t·q_k = Beta[k+1]·q_(k+1) + Alpha[k]·q_k + Beta[k]·q_(k-1)
    std::vector<Extended> Coeffs;      // c_k, for Y as it is (unscaled)
    // For each n, trace(G)·‖L⁻¹‖² of the leading block: at least its condition and at most (n + 1)²
    // times that; the rounding of the projection grows with it.
    std::vector<Extended> Condition;
};

// The fits of the sums' points up to index sums.Top (or fewer, see Top).
void FactorNestedFits(const ChebyshevSums& sums, NestedFits& fits);

// The Chebyshev coefficients γ0 ... γn of the fit of index n (n <= Top): F_n = Σ γk·Tk(t).
void NestedChebyshevCoeffs(const NestedFits& fits, int n, Extended* gamma);

// The errors e_n(j) = y[j] - F_n(t[j]) of every index n = 0 ... top (top <= fits.Top) at count
// points, summed as the statistics sum them: area[n] = Σ |(e_n(j) + e_n(j-1))·(x[j] - x[j-1]) / 2|
// over j >= 1 and largest[n] = max |e_n(j)|. Each point walks through all the indices with its
// polynomials in registers, so the whole pass reads the points once, not once per index; the
// points go in fixed chunks whose sums are added in order, the same on any number of threads.
void NestedTableErrors(const NestedFits& fits, int top, const Extended* t, const Extended* x, const Extended* y,
                       qsizetype count, Extended* area, Extended* largest);

// squares[n] = Σ (y[j] - F_n(t[j]))² over count points, n = 0 ... top, in the same way.
void NestedSquaredErrors(const NestedFits& fits, int top, const Extended* t, const Extended* y, qsizetype count,
                         Extended* squares);
