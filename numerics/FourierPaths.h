#pragma once
// The two ways to the trapezoid sums and the series values, the direct sums (FourierDirect.cpp)
// and the non-uniform FFT (FourierTransform.cpp), with the per-point rules both share. The
// choice between them is made in FourierSeries.cpp; not part of the numerics' interface.
#include "numerics/FourierPhase.h"
#include "core/WorkerThreads.h"

#include <omp.h>

#include <cmath>

namespace FourierDetail {

// Threads for a loop of about this many nanoseconds: waking a second thread costs tens of
// microseconds on a quiet machine and far more on a busy one.
inline int ThreadsFor(double nanoseconds) { return nanoseconds < 1e6 ? 1 : EngineThreads(); }

// The sums of the fit are formed in this many parts, whatever the number of threads that does
// them, and the parts are added in order: the coefficients come out bit for bit the same on a
// quiet machine and on a busy one.
constexpr int kSumParts = 2;

// hi + lo += x, compensated: hi keeps the running sum, lo collects what each addition rounded
// away. A table of one sign drives the running sums of its low harmonics up to the size of the
// whole sum, and a plain accumulation would lose a rounding of that size at every point. lo stays
// an extended real: a double would overflow or underflow with the data far sooner than hi does.
inline void Accumulate(Extended& hi, Extended& lo, Extended x)
{
    Extended s, e;
    TwoSum(hi, x, s, e);
    hi = s;
    lo += e;
}
// The compensated sum in one word. A sum that overflowed has no meaningful rounding left (lo is
// then NaN): it stays the infinity a plain sum would have given.
inline Extended Total(Extended hi, Extended lo) { return std::isfinite(hi) ? hi + lo : hi; }

inline Extended TrapezoidWeight(const TablePoint* p, qsizetype count, qsizetype j)
{
    const Extended right = j + 1 < count ? p[j + 1].X : p[j].X;
    const Extended left = j > 0 ? p[j - 1].X : p[j].X;
    return p[j].Y * (right - left) * 0.5L;
}

// ---- Direct sums: per point its phase, then in two-word lanes its sine and cosine and complex
// products for the harmonics -----------------------------------------------------------------

// Their costs, from which the paths are chosen: measured on the target machine (FourierSumsPathBench,
// one thread, AVX-512 lanes) at 40 ns a point and 1.05 ns a harmonic, in a run where the transform
// took 1.1 to 1.7 times its own figures (FourierKernel.h), and scaled alike. The same figures on
// every processor, so that each takes the same path to the same bits.
constexpr double kDirectSumNsPerPoint = 30;
constexpr double kDirectSumNsPerTerm = 0.8;

void DirectSums(const PointTable& tab, Extended period, int n, Extended* re, Extended* im);
// The series at one point, harmonic by harmonic.
Extended DirectValue(const Harmonic* co, const char* ticked, int count, Extended period, Extended x);

// ---- Transform sums (type 1) and values (type 2) ----------------------------------------------

void TransformSums(const PointTable& tab, Extended period, int n, Extended* re, Extended* im, FftArea& fft);
void TransformValues(const Harmonic* co, const char* ticked, int count, Extended period, const Extended* xs,
                     Extended* ys, qsizetype points, FftArea& fft, EvenRun even);
// Whether the transform is cheaper than the direct way for this many points and harmonics.
enum class PathWork { Sums, Values };
bool TransformPays(double points, int n, PathWork work);

} // namespace FourierDetail
