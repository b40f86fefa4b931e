#pragma once
// A fitted series as the program keeps it, and its values: the least-squares coefficients of a
// basis, or the Fourier harmonics over a period.
#include "core/Types.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"
#include "numerics/Workspace.h"

struct FittedSeries {
    SeriesFamily Family = SeriesFamily::None;
    Basis Code = Basis::Power;
    QList<Extended> Coeffs;    // least squares: A0 ... An
    Extended Period = 0;       // Fourier: X(last) - X(first) of the fitted table
    QList<Harmonic> Harmonics; // Fourier: harmonics 0 ... n
    PowerRange Range = PowerRange::Clipped; // least squares: as the arithmetic that fitted it

    bool IsFitted() const { return Family == SeriesFamily::LeastSquares || Family == SeriesFamily::Fourier; }
};

// Value at X, restricted to the ticked terms when the ticks count (see LeastSquaresValue and
// FourierValue). 0 for no series, or for a Fourier family with another code.
Extended SeriesValue(const FittedSeries& series, Extended x, const QList<bool>& ticked = {});
// ys[i] = SeriesValue(series, xs[i], ticked) for count points (a Fourier series by its transform,
// to rounding; `even` marks an even grid in the batch, see EvenRun).
void SeriesValues(const FittedSeries& series, const Extended* xs, Extended* ys, qsizetype count, NumericsWorkspace& ws,
                  const QList<bool>& ticked = {}, EvenRun even = {});
