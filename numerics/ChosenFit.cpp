#include "numerics/ChosenFit.h"
#include "numerics/ClassicEqualWeights.h"

#include <cmath>

ChosenFit FitChosenLeastSquares(const PointTable& table, Basis code, int n, PointWeights weights, bool classic,
                                NumericsWorkspace& ws)
{
    ChosenFit fit;
    const qsizetype count = table.size();
    // The statistics' sample buffers, free until the fit is done: at the largest table a fresh
    // pair costs 2 MB of new pages a run.
    ws.ReserveSamples(size_t(count));
    Extended* xs = ws.SampleXs();
    Extended* ys = ws.SampleYs();
    for (qsizetype i = 0; i < count; ++i) {
        xs[i] = table[i].X;
        ys[i] = table[i].Y;
    }
    AccurateWorkspace& aws = ws.Accurate();
    if (!classic) {
        AccurateFit accurate = FitAccurate(xs, ys, count, uint16_t(code), n, weights, aws);
        if (accurate.Status == AccurateStatus::Ok) {
            fit.Coeffs = std::move(accurate.Coeffs);
            fit.Digits = accurate.DigitsDecided ? accurate.Digits : std::nan("");
            fit.Range = PowerRange::Full;
            return fit;
        }
        // The scaled basis cannot separate arguments that differ by less than its rounding
        // against their whole range (1/X from 1e-40 to 10); the raw powers still can. Such a
        // table falls back to the classic arithmetic, whose digits are then estimated below.
    }
    if (weights == PointWeights::Equal) {
        if (!FitClassicEqualWeights(uint16_t(code), table, n, ws.NormalSystem(), fit.Coeffs)) {
            fit.Status = ChosenFitStatus::Unsolvable;
            return fit;
        }
    } else {
        LeastSquaresResult classicFit = FitLeastSquares(table, code, n, ws);
        if (classicFit.Status != LeastSquaresStatus::Ok) {
            fit.Status = ChosenFitStatus::Unsolvable;
            return fit;
        }
        fit.Coeffs = std::move(classicFit.Coeffs);
    }
    fit.Digits = EstimateDigits(xs, ys, count, uint16_t(code), fit.Coeffs, weights, aws);
    for (const Extended& a : std::as_const(fit.Coeffs))
        if (std::fabs(a) == 1e300L) fit.Clipped = true;
    return fit;
}
