// The two-word kernels for AVX2 with FMA; this file alone is compiled for them.
#include "numerics/TwoWordSums.h"

#include <immintrin.h>

#include <algorithm>

namespace {

#include "numerics/VectorLanes.inc"

using Lanes = NarrowLanes;

#include "numerics/TwoWordSums.inc"
#include "numerics/HarmonicWalk.inc"

} // namespace

TwoWordKernels TwoWordKernelsNarrow()
{
    return {ChebyshevInLanes<Lanes>, ResidualInLanes<Lanes, 2>, ClenshawInLanes<Lanes, 2>, FourierInLanes<Lanes>,
            TurnsInLanes<Lanes>, HarmonicSeedsInLanes<Lanes>,
            HarmonicWalkInLanes<Lanes, false>, HarmonicWalkInLanes<Lanes, true>, Lanes::Width};
}
