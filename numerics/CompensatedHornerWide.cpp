// The compensated Horner kernel for AVX-512F; this file alone is compiled for it.
#include "numerics/CompensatedHorner.h"

#include <immintrin.h>

namespace {

#include "numerics/VectorLanes.inc"

using Lanes = WideLanes;

#include "numerics/CompensatedHorner.inc"

} // namespace

static_assert(kWideHornerWidth == 4 * Lanes::Width);

void CompensatedHornerWide(const double* ch, const double* cl, int n, const double* uh, const double* ul, double* hi,
                           double* lo, qsizetype count)
{
    HornerInLanes<Lanes, 4>(ch, cl, n, uh, ul, hi, lo, count);
}
