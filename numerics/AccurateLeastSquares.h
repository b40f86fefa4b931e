#pragma once
// Least-squares series in powers of U = X, 1/X, Exp(X) or Ln(X) that stays right on badly
// conditioned tables, and says how many significant digits of its coefficients it can vouch for.
//
// The criterion is the one the classic fit minimises, Σ wj·(Yj − F(Xj))², with either the
// trapezoid weights (1/2 at both ends of the table, 1 elsewhere) or equal weights. The answer is
// the same series A0 + A1·U + ... + An·Uⁿ; only the arithmetic that finds it differs.
#include "core/ExtendedReal.h"
#include "numerics/CompensatedSeries.h"
#include "numerics/GaussSolver.h"

#include <QList>
#include <vector>

enum class PointWeights {
    Trapezoid, // the end points count half
    Equal,     // every point counts the same
};

enum class AccurateStatus {
    Ok,
    NoPoints,   // count < 1
    BadDegree,  // n < 0, n > 99 or n > count - 1 (the caller lowers the index first)
    Unsolvable, // the equations of the scaled basis are singular for the solver
};

struct AccurateFit {
    AccurateStatus Status = AccurateStatus::NoPoints;
    QList<Extended> Coeffs;    // A0 ... An in powers of U, over the whole extended range
    int Steps = 0;             // solves applied: the first one and the refinement steps kept
    double Digits = 0;         // significant digits of the coefficients it can vouch for, 0 ... 18
    bool DigitsDecided = true; // false where the refinement could not tell; Digits is then 0
};

// Scratch of a fit, owned by the caller and reused from fit to fit; nothing in it survives a
// fit that a later one reads.
struct AccurateWorkspace {
    LinearSystem System;  // the scaled normal matrix, eliminated once per fit
    GaussFactors Factors; // its elimination, replayed for every right-hand side
    bool Factored = false, Solvable = false;
    std::vector<Extended> Gram; // the scaled normal matrix
    bool ExactU = true;         // U is X itself: nothing of it was rounded away (ULo all 0)
    std::vector<Extended> U, ULo, T, TLo, YScaled, W, R, RLo, Rhs, Correction, Previous;
    // The sums' operands in two words for the vector lanes, padded to whole lanes.
    std::vector<double> T2h, T2l, Uh, Ul, Yh, Yl, Wd, Vh, Vl, Ah, Al, PartialH, PartialL;
    // The lanes the sums run in: the best the processor has; the tests force the others, which give
    // the same bits.
    HornerLanes Lanes = HornerLanes::Best;
};

// The accurate fit's argument: t = (U - Centre) / Half lies in [-1, 1] over the table.
struct ArgumentScale {
    Extended Centre = 0, Half = 1;
    Extended MaxAbsU = 0;
};

// Highest index the solver's fixed system can hold.
constexpr int MaxAccurateExp = LinearSystem::MaxEquations - 1;

// Fits the series of function code `code` (1 X, 2 1/X, 3 Exp X, 4 Ln X) of largest index n to the
// count points (xs, ys): the basis argument is centred and scaled to [-1, 1], the normal equations
// of the criterion are built once in the Chebyshev polynomials of the scaled argument and solved,
// the solution is carried back to powers of U, and then refined: residuals by compensated
// evaluation at the exact U (BasisRemainder), their weighted sums in two words, a correction solved
// with the same matrix, until the corrections stop shrinking. Digits is the smallest over the
// coefficients of -log10(|last correction| / |coefficient|), or less where the refinement stopped
// early; where it took no step at all, a bound from the scaled basis. Both are measured against
// the exact solution for the exact basis of the table's X. Independent of the number of threads,
// bit for bit.
AccurateFit FitAccurate(const Extended* xs, const Extended* ys, qsizetype count, uint16_t code, int n,
                        PointWeights weights, AccurateWorkspace& ws);

// How many significant digits of given coefficients (from any fit of the same criterion) are
// right: one accurate correction is computed and compared with them; nothing is changed.
double EstimateDigits(const Extended* xs, const Extended* ys, qsizetype count, uint16_t code,
                      const QList<Extended>& coeffs, PointWeights weights, AccurateWorkspace& ws);

// The coefficients a[0 ... n] in powers of U of the series c[0]·T0(t) + ... + c[n]·Tn(t), and the
// significant digits they keep when every c[k] may be off by relError times the largest |c|
// reaching it through the rewriting (bounded by magnitudes, as the accurate fit bounds its own
// rewriting), the rewriting's rounding included: a bound, never more than such an error allows.
// -1 where the rewriting leaves the extended range.
double RewrittenDigits(const Extended* c, int n, const ArgumentScale& sc, Extended relError, Extended* a);
