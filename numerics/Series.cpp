/*
 * Routes a fitted series to the least-squares or Fourier evaluator by its family, for one point or
 * a batch, with the same tests in both so that they agree on which series are zero.
 */
#include "numerics/Series.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"

#include <algorithm>

Extended SeriesValue(const FittedSeries& s, Extended x, const QList<bool>& ticked)
{
    // Range is passed on because the default would clip the powers of a series fitted over the
    // full range.
    if (s.Family == SeriesFamily::LeastSquares) return LeastSquaresValue(s.Code, s.Coeffs, x, ticked, s.Range);
    if (s.Family == SeriesFamily::Fourier && s.Code == Basis::Fourier)
        return FourierValue(s.Harmonics, s.Period, x, ticked);
    return 0;
}

void SeriesValues(const FittedSeries& s, const Extended* xs, Extended* ys, qsizetype count, NumericsWorkspace& ws,
                  const QList<bool>& ticked, EvenRun even)
{
    // Only the Fourier branch needs ws and even. The last branch writes zeros so that ys holds no
    // stale values, and its count test keeps a negative count from reversing the fill's range.
    if (s.Family == SeriesFamily::LeastSquares)
        LeastSquaresValues(s.Code, s.Coeffs, xs, ys, count, ticked, s.Range);
    else if (s.Family == SeriesFamily::Fourier && s.Code == Basis::Fourier)
        FourierValues(s.Harmonics, s.Period, xs, ys, count, ws, ticked, even);
    else if (count > 0)
        std::fill(ys, ys + count, Extended(0));
}
