#pragma once
// Least-squares series in powers of X, 1/X, Exp(X) and Ln(X).
#include "core/MainData.h"
#include <cstdint>

// Value of the complete series at X.
Extended CalcPolinom(uint16_t code, const QList<Extended>& coeffs, Extended x);
// Value at X of the series restricted to the ticked coefficients (BasisChecked) when selectedOnly.
Extended CalcPolinomSelected(bool selectedOnly, uint16_t code, const QList<Extended>& coeffs, Extended x);
