#pragma once
// Setting up a document for a test through its own operations: a table, or a result as a run
// would have handed it over.
#include "model/Document.h"

// The document's current outcome becomes a result of this series (and spectrum).
inline void GiveResult(Document& doc, FittedSeries series, QList<Extended> spectrum = {})
{
    ApproximationOutcome outcome;
    outcome.Verdict = RunVerdict::Fitted;
    outcome.Family = series.Family;
    outcome.Code = series.Code;
    outcome.Series = std::move(series);
    outcome.Spectrum = std::move(spectrum);
    doc.SetOutcome(std::move(outcome));
}

inline FittedSeries FourierSeriesOf(QList<Harmonic> harmonics, SeriesFamily family = SeriesFamily::Fourier)
{
    FittedSeries s;
    s.Family = family;
    s.Code = Basis::Fourier;
    s.Harmonics = std::move(harmonics);
    return s;
}

inline FittedSeries LeastSquaresSeriesOf(QList<Extended> coeffs, Basis code = Basis::Power)
{
    FittedSeries s;
    s.Family = SeriesFamily::LeastSquares;
    s.Code = code;
    s.Coeffs = std::move(coeffs);
    return s;
}
