#pragma once
// Fourier series over the period X(last) - X(first):
//   F(X) = B0 + sum over k = 1 ... n of (Ak * sin(k * w * X) + Bk * cos(k * w * X)),  w = 2 pi / Period,
// with the coefficients integrated by the trapezoid rule on the table's own points.
#include "core/Types.h"
#include "numerics/Workspace.h"

enum class FourierStatus {
    Ok,
    TooFewPoints, // 2 points or fewer, or no harmonic asked for: nothing was fitted
    NoPeriod,     // all X equal
};

struct FourierResult {
    FourierStatus Status = FourierStatus::Ok;
    Extended Period = 0;    // X(last) - X(first)
    QList<Harmonic> Coeffs; // harmonics 0 ... n; empty unless Status is Ok
};

// Fits harmonics 0 ... n to the table.
FourierResult FitFourier(const PointTable& table, int n, NumericsWorkspace& ws);

// Value at X of the series, restricted to the ticked harmonics when `ticked` counts: as long as
// the coefficients, with at least one tick. No coefficients or a zero period give 0.
Extended FourierValue(const QList<Harmonic>& coeffs, Extended period, Extended x, const QList<bool>& ticked = {});
// A stretch of a batch, xs[From + i] for i = 0, 1, ..., stepping evenly through the period in
// Steps intervals (either way), as the area grid of the statistics does. Only a hint for speed:
// the values are the same with or without it, whatever the points really are. Steps = 0: none.
struct EvenRun {
    qsizetype From = 0;
    qsizetype Steps = 0;
};

// ys[i] = FourierValue(coeffs, period, xs[i], ticked) for count points; large series are evaluated
// by a transform, which agrees with the direct sums to rounding.
void FourierValues(const QList<Harmonic>& coeffs, Extended period, const Extended* xs, Extended* ys, qsizetype count,
                   NumericsWorkspace& ws, const QList<bool>& ticked = {}, EvenRun even = {});

// ---- The machinery under the fit and the evaluators, open for the tests and benchmarks -------
namespace FourierDetail {

struct FftArea;

// Direct sums cost (harmonics x points); the transform costs a few hundred nanoseconds per point
// plus an FFT of about four times the harmonic count. Auto picks the cheaper one.
enum class FourierPath { Auto, Direct, Transform };

// The trapezoid sums of the fit, F[k] = sum over j of c[j] * exp(i * k * 2 pi * X[j] / period)
// for k = 0 ... n, where c[j] = Y[j] * (X[j+1] - X[j-1]) / 2 with the outer differences taken
// as 0. A sine or cosine of an argument k * w * X of 2^63 or more counts as 0.
void TrapezoidSums(const PointTable& tab, Extended period, int n, FourierPath path, Extended* re, Extended* im,
                   FftArea& fft);

// Values at xs of the series with the given harmonics (ticked: one flag per harmonic, or null
// for all of them).
void HarmonicValues(const Harmonic* coeffs, const char* ticked, int count, Extended period, const Extended* xs,
                    Extended* ys, qsizetype points, FourierPath path, FftArea& fft, EvenRun even = {});

// The spreading kernel exp(beta * (sqrt(1 - z^2) - 1)), |z| <= 1, covering KernelWidth grid cells.
constexpr int KernelWidth = 20;
constexpr Extended KernelBeta = 46;
constexpr int KernelPieces = KernelWidth / 2; // polynomial pieces over 0 <= z <= 1
constexpr int KernelHalfTerms = 9;            // even and odd terms of each degree-17 piece
constexpr int KernelTransformTerms = 23;      // Chebyshev terms of the transform
// The kernel as the engine evaluates it (from its polynomial pieces).
Extended KernelValue(Extended z);
// Its transform, the integral of kernel(z) * cos(xi * z) over [-1, 1], for 0 <= xi <= w pi / 4.
Extended KernelTransform(Extended xi);

} // namespace FourierDetail
