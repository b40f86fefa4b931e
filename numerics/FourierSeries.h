#pragma once
// Fourier series over the period X(last) - X(first):
//   F(X) = B0 + sum over k = 1 ... n of (Ak * sin(k * w * X) + Bk * cos(k * w * X)),  w = 2 pi / Period,
// with the coefficients integrated by the trapezoid rule on the table's own points.
#include "core/Document.h"
#include <cstdint>

// Fits harmonics 0 ... n to TabFun (FourierPeriod, FourierCoeffs). Does nothing for a table of
// 2 points or fewer or for n = 0; leaves FourierCoeffs empty when all X are equal.
void FourierFit(uint16_t n);
// Value of the complete series at X.
Extended CalcFourierFuncAB(Extended x);
// Value at X of the series restricted to the ticked harmonics (BasisChecked) when selectedOnly.
Extended CalcFourierSelected(bool selectedOnly, Extended x);
// ys[i] = CalcFourierSelected(selectedOnly, xs[i]) for count points; large series are evaluated
// by a transform, which agrees with the direct sums to rounding.
void CalcFourierBatch(bool selectedOnly, const Extended* xs, Extended* ys, qsizetype count);

// ---- The machinery under the fit and the evaluators, open for the tests and benchmarks -------
namespace FourierDetail {

// Direct sums cost (harmonics x points); the transform costs a few hundred nanoseconds per point
// plus an FFT of about four times the harmonic count. Auto picks the cheaper one.
enum class TPath { Auto, Direct, Transform };

// The trapezoid sums of the fit, F[k] = sum over j of c[j] * exp(i * k * 2 pi * X[j] / period)
// for k = 0 ... n, where c[j] = Y[j] * (X[j+1] - X[j-1]) / 2 with the outer differences taken
// as 0. A sine or cosine of an argument k * w * X of 2^63 or more counts as 0.
void TrapezoidSums(const TGraphArr& tab, Extended period, int n, TPath path, Extended* re, Extended* im);

// Values at xs of the series with the given harmonics (ticked: one flag per harmonic, or null
// for all of them).
void SeriesValues(const TFourierCoeff* coeffs, const char* ticked, int count, Extended period, const Extended* xs,
                  Extended* ys, qsizetype points, TPath path);

// The spreading kernel exp(beta * (sqrt(1 - z^2) - 1)), |z| <= 1, covering KernelWidth grid cells.
constexpr int KernelWidth = 20;
constexpr Extended KernelBeta = 46;
constexpr int KernelPieces = KernelWidth / 2;   // polynomial pieces over 0 <= z <= 1
constexpr int KernelHalfTerms = 9;              // even and odd terms of each degree-17 piece
constexpr int KernelTransformTerms = 23;        // Chebyshev terms of the transform
// The kernel as the engine evaluates it (from its polynomial pieces).
Extended KernelValue(Extended z);
// Its transform, the integral of kernel(z) * cos(xi * z) over [-1, 1], for 0 <= xi <= w pi / 4.
Extended KernelTransform(Extended xi);

} // namespace FourierDetail
