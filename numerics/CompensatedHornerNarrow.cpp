// The compensated Horner kernel for AVX2 with FMA; this file alone is compiled for them.
#include "numerics/CompensatedHorner.h"

#include <immintrin.h>

namespace {

#include "numerics/VectorLanes.inc"

using Lanes = NarrowLanes;

#include "numerics/CompensatedHorner.inc"

} // namespace

static_assert(kNarrowHornerWidth == 3 * Lanes::Width);

void CompensatedHornerNarrow(const double* ch, const double* cl, int n, const double* uh, const double* ul, double* hi,
                             double* lo, qsizetype count)
{
    HornerInLanes<Lanes, 3>(ch, cl, n, uh, ul, hi, lo, count);
}
