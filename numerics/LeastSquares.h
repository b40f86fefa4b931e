#pragma once
// Least-squares series F(X) = A0 + A1*U(X) + ... + An*U(X)^n in powers of U = X, 1/X,
// Exp(X) or Ln(X), fitted with the end points at half weight.
#include "core/Types.h"
#include "numerics/GaussSolver.h"
#include "numerics/Workspace.h"
#include <QList>

// How the powers of U of a series are formed: clipped to ±1e300 and flushed to 0 below 1e-300
// as the classic arithmetic has always done, or over the whole extended range (the accurate
// arithmetic, whose coefficients are not clipped either).
enum class PowerRange { Clipped, Full };

// Largest index the fixed normal system can hold.
constexpr int MaxLeastSquaresExp = LinearSystem::MaxEquations - 1;

enum class LeastSquaresStatus { Ok, NoPoints, Unsolvable };
// Why the index used is below the one requested.
enum class IndexLowered { No, ByPoints, ByLimit };

struct LeastSquaresResult {
    LeastSquaresStatus Status = LeastSquaresStatus::Ok;
    IndexLowered Lowered = IndexLowered::No;
    int UsedExp = 0;        // largest index used, at most MaxLeastSquaresExp
    QList<Extended> Coeffs; // A0 ... A[UsedExp]; all 0 after a failed solve, empty without points
};

// The whole fit of the table by the series of that basis up to index `requested`.
LeastSquaresResult FitLeastSquares(const PointTable& table, Basis basis, int requested, NumericsWorkspace& ws);
// The first step of the fit: checks the table, settles UsedExp and gives Coeffs UsedExp + 1 zeros.
LeastSquaresResult PrepareLeastSquares(const PointTable& table, int requested);

// U(X) for a basis, with the guards near 0 and beyond 1e300; 0 for a code that is none of the four.
Extended BasisArgument(Basis basis, Extended x);
// u^n by n successive multiplications from 1, clipped to +-1e300 and flushed to 0 below 1e-300.
Extended ClippedPower(int n, Extended u);

// The weighted normal equations of degree usedExp for the table, built into `system` after
// clearing it. Every entry is bit for bit the sum the plain formulation gives (the same
// products, summed over the points in table order).
void BuildNormalEquations(Basis basis, const PointTable& tab, int usedExp, LinearSystem& system);

// Value at X of the series, restricted to the ticked terms when `ticked` counts: as long as the
// coefficients, with at least one tick. Otherwise (empty, say) the whole series. No coefficients
// give 0.
Extended LeastSquaresValue(Basis basis, const QList<Extended>& coeffs, Extended x, const QList<bool>& ticked = {},
                           PowerRange range = PowerRange::Clipped);
// Σ|Ak|·m^k over the count coefficients: the most the terms of the series add up to wherever
// |U| <= m (m >= 0). INF or NAN where that overflows or a coefficient is no number.
Extended SeriesTermSum(const Extended* coeffs, qsizetype count, Extended m);
// A bound of how far LeastSquaresValues (the whole series) may be from the exact value of the
// series at any X whose |U| is at most maxAbsU, the rounding of U included: γ·Σ|Ak|·maxAbsU^k with
// γ = m·u / (1 - m·u), m = 3·(n + 1), u = 2^-64. Where the terms cancel, this is what is left of
// the values' digits; INF when the sum overflows.
Extended LeastSquaresRoundingBound(const QList<Extended>& coeffs, Extended maxAbsU);
// ys[i] = LeastSquaresValue(basis, coeffs, xs[i], ticked, range) for count points, bit for bit.
void LeastSquaresValues(Basis basis, const QList<Extended>& coeffs, const Extended* xs, Extended* ys, qsizetype count,
                        const QList<bool>& ticked = {}, PowerRange range = PowerRange::Clipped);
