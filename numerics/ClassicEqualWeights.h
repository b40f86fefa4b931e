#pragma once
// The classic arithmetic (normal equations in raw powers of U, the Gauss solver) for the criterion
// with equal point weights, Σ (Yj − F(Xj))², beside the classic fit's own trapezoid weights.
#include "core/Types.h"
#include "numerics/GaussSolver.h"

#include <QList>

// The series of function code `code` and largest index n (at most 99, at most the points - 1)
// fitted to the table with every point at weight 1, the coefficients clipped as the classic fit
// clips them. False when the table is empty or the solver fails; coeffs are then n + 1 zeros.
bool FitClassicEqualWeights(uint16_t code, const PointTable& tab, int n, LinearSystem& system, QList<Extended>& coeffs);
