#pragma once
// The one entry of a least-squares fit by the user's choices: the accurate fit in a scaled basis
// (falling back to the classic one where that basis cannot separate the arguments), or the classic
// normal equations in raw powers, with trapezoid or equal weights. The coefficients come with the
// digits they can be trusted to and with how the series must form its powers.
#include "core/Types.h"
#include "numerics/AccurateLeastSquares.h"
#include "numerics/LeastSquares.h"
#include "numerics/Workspace.h"

#include <QList>

enum class ChosenFitStatus {
    Ok,
    Unsolvable, // the normal equations have no solution: the data and the basis do not fit together
};

struct ChosenFit {
    ChosenFitStatus Status = ChosenFitStatus::Ok;
    QList<Extended> Coeffs;                 // A0 ... An
    double Digits = 0;                      // correct significant digits; NaN where undecided
    PowerRange Range = PowerRange::Clipped; // how the series forms its powers
    bool Clipped = false;                   // the classic arithmetic clipped some to ±1e300
};

// Fits the table (sorted by X, at least n + 1 distinct X) in basis code to index n.
ChosenFit FitChosenLeastSquares(const PointTable& table, Basis code, int n, PointWeights weights, bool classic,
                                NumericsWorkspace& ws);
