#pragma once
// Values of a least-squares series for sums over many points (the area under the series), by
// compensated Horner in double vector lanes: at least as accurate as LeastSquaresValues, several
// times faster, but not bit for bit LeastSquaresValue, so never for a value that is shown.
#include "core/Types.h"
#include "numerics/LeastSquares.h"

// The lanes to evaluate in: the best the processor has, or one kind for the tests.
enum class HornerLanes { Best, Wide, Narrow, None };

// Whether this processor (and its system) can run those lanes; None always can.
bool HornerLanesAvailable(HornerLanes lanes);

// ys[i] = the series at xs[i] for count points, to within the rounding of one 80-bit operation plus
// about 1e-30 of Σ|Ak·U^k|. A point whose powers of U leave [1e-300, 1e300] (where the powers are
// clipped), a table of coefficients outside the double range, and lanes the processor lacks take
// LeastSquaresValue's own way, bit for bit.
void CompensatedLeastSquaresValues(Basis basis, const QList<Extended>& coeffs, const Extended* xs, Extended* ys,
                                   qsizetype count, HornerLanes lanes = HornerLanes::Best,
                                   PowerRange range = PowerRange::Clipped);
