#include "numerics/FourierSeries.h"
#include "numerics/FourierPaths.h"
#include "core/WorkerThreads.h"

#include <algorithm>
#include <cmath>
#include <vector>

// How the sums are formed
// -----------------------
// With c[j] = Y[j] * (X[j+1] - X[j-1]) / 2 (the trapezoid weights; one-sided at both ends) the
// coefficients are 2 / Period times the real and imaginary parts of
//     F[k] = sum over j of c[j] * exp(i * k * 2 pi * t[j]),   t[j] = frac(X[j] / Period),
// and the series at X is Re of sum over k of (Bk - i Ak) * exp(i * k * 2 pi * frac(X / Period)).
// The angle is taken with 2 pi itself. Only frac(X / Period) matters, and it is reduced in two
// long doubles (FourierPhase.h).
//
// Small sums are formed directly (FourierDirect.cpp), large ones by the non-uniform FFT
// (FourierTransform.cpp); the rough costs of both decide which. Both accumulate with compensation
// (Accumulate in FourierPaths.h), as does B0: every coefficient comes out within a few 1e-19 of
// the sum of the magnitudes of its own terms, whatever the sign pattern of the table.

namespace {

constexpr Extended kTinyPeriod = 1e-300L;

} // namespace

namespace FourierDetail {

void TrapezoidSums(const PointTable& tab, Extended period, int n, FourierPath path, Extended* re, Extended* im,
                   FftArea& fft)
{
    const qsizetype count = tab.size();
    Extended s0 = 0;
    Extended s0Lo = 0;
    for (qsizetype j = 0; j < count; ++j) Accumulate(s0, s0Lo, TrapezoidWeight(tab.constData(), count, j));
    re[0] = Total(s0, s0Lo);
    im[0] = 0;
    if (n <= 0) return;
    const bool direct =
        path == FourierPath::Direct || (path == FourierPath::Auto && !TransformPays(double(count), n, PathWork::Sums));
    if (direct)
        DirectSums(tab, period, n, re, im);
    else
        TransformSums(tab, period, n, re, im, fft);
}

void HarmonicValues(const Harmonic* coeffs, const char* ticked, int count, Extended period, const Extended* xs,
                    Extended* ys, qsizetype points, FourierPath path, FftArea& fft, EvenRun even)
{
    if (points <= 0) return;
    const bool transform =
        count > 1
        && (path == FourierPath::Transform
            || (path == FourierPath::Auto && TransformPays(double(points), count - 1, PathWork::Values)));
    if (transform) {
        TransformValues(coeffs, ticked, count, period, xs, ys, points, fft, even);
        return;
    }
    const int threads = ThreadsFor(double(points) * count * 16);
#pragma omp parallel for num_threads(threads) schedule(static)
    for (qsizetype j = 0; j < points; ++j) ys[j] = DirectValue(coeffs, ticked, count, period, xs[j]);
    if (threads > 1) RestEngineThreads();
}

} // namespace FourierDetail

// ---- The fit and the evaluators -------------------------------------------------------------

using namespace FourierDetail;

FourierResult FitFourier(const PointTable& table, int n, NumericsWorkspace& ws)
{
    FourierResult r;
    if (table.size() <= 2 || n <= 0) {
        r.Status = FourierStatus::TooFewPoints;
        return r;
    }
    r.Period = table.last().X - table.first().X;
    if (std::fabs(r.Period) <= kTinyPeriod) {
        // All X equal: no coefficients, rather than an array that looks like a result.
        r.Status = FourierStatus::NoPeriod;
        return r;
    }
    const Extended period = r.Period;
    std::vector<Extended> re(n + 1), im(n + 1);
    TrapezoidSums(table, period, n, FourierPath::Auto, re.data(), im.data(), ws.Fft());

    r.Coeffs.resize(n + 1);
    Harmonic* co = r.Coeffs.data();
    co[0] = Harmonic{0, re[0] / period, std::fabs(re[0] / period), 0};
    for (int k = 1; k <= n; ++k) {
        Harmonic& h = co[k];
        h.A = 2 * im[k] / period;
        h.B = 2 * re[k] / period;
        h.C = std::sqrt(h.A * h.A + h.B * h.B);
        // The squares overflow long before the amplitude does.
        if (std::isinf(h.C) && std::isfinite(h.A) && std::isfinite(h.B)) h.C = std::hypot(h.A, h.B);
        if (h.C <= 1e-10L) {
            h.C = 0;
            h.P = 0;
            continue;
        }
        // The quadrant from the signs, so that A = C cos P and B = C sin P with P in [0, 2 pi).
        const Extended a = std::asin(std::fabs(h.B) / h.C);
        if (h.B >= 0)
            h.P = h.A >= 0 ? a : kPi - a;
        else
            h.P = h.A >= 0 ? kTwoPi - a : kPi + a;
    }
    return r;
}

namespace {

bool PeriodIsZero(Extended period) { return std::fabs(period) <= kTinyPeriod; }

// The ticks that count, copied; empty when the whole series is meant.
std::vector<char> CountingTicks(const QList<bool>& ticked, qsizetype coeffCount)
{
    if (ticked.isEmpty() || ticked.size() != coeffCount) return {};
    if (!ticked.contains(true)) return {};
    std::vector<char> ticks(ticked.size());
    for (qsizetype i = 0; i < ticked.size(); ++i) ticks[i] = ticked[i];
    return ticks;
}

} // namespace

Extended FourierValue(const QList<Harmonic>& coeffs, Extended period, Extended x, const QList<bool>& ticked)
{
    if (coeffs.isEmpty() || PeriodIsZero(period)) return 0;
    const std::vector<char> ticks = CountingTicks(ticked, coeffs.size());
    return DirectValue(coeffs.constData(), ticks.empty() ? nullptr : ticks.data(), int(coeffs.size()), period, x);
}

void FourierValues(const QList<Harmonic>& coeffs, Extended period, const Extended* xs, Extended* ys, qsizetype count,
                   NumericsWorkspace& ws, const QList<bool>& ticked, EvenRun even)
{
    if (count <= 0) return;
    if (coeffs.isEmpty() || PeriodIsZero(period)) {
        std::fill(ys, ys + count, Extended(0));
        return;
    }
    const std::vector<char> ticks = CountingTicks(ticked, coeffs.size());
    HarmonicValues(coeffs.constData(), ticks.empty() ? nullptr : ticks.data(), int(coeffs.size()), period, xs, ys,
                   count, FourierPath::Auto, ws.Fft(), even);
}
