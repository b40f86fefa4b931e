// The two-word kernels for AVX-512F; this file alone is compiled for it.
#include "numerics/TwoWordSums.h"

#include <immintrin.h>

#include <algorithm>

namespace {

#include "numerics/VectorLanes.inc"

using Lanes = WideLanes;

#include "numerics/TwoWordSums.inc"
#include "numerics/HarmonicWalk.inc"

} // namespace

TwoWordKernels TwoWordKernelsWide()
{
    return {ChebyshevInLanes<Lanes>, ResidualInLanes<Lanes, 2>, ClenshawInLanes<Lanes, 2>, FourierInLanes<Lanes>,
            TurnsInLanes<Lanes>, HarmonicSeedsInLanes<Lanes>,
            HarmonicWalkInLanes<Lanes, false>, HarmonicWalkInLanes<Lanes, true>, Lanes::Width};
}
