// The two-word kernels one lane at a time, for processors without the vector units: the same
// operations in the same order, each multiply-add fused by std::fma (exact to one rounding, as the
// vector instructions are), so the bits are those of the vector kernels. Also the choice of kernel.
#include "numerics/TwoWordSums.h"

#include <algorithm>
#include <cmath>

namespace {

struct Lanes {
    static constexpr int Width = 1;
    using V = double;
    static V Load(const double* p) { return *p; }
    static void Store(double* p, V a) { *p = a; }
    static V Splat(double a) { return a; }
    static V Add(V a, V b) { return a + b; }
    static V Sub(V a, V b) { return a - b; }
    static V Mul(V a, V b) { return a * b; }
    static V MulAdd(V a, V b, V c) { return std::fma(a, b, c); }
    static V MulSub(V a, V b, V c) { return std::fma(a, b, -c); }
    static V Abs(V a) { return std::fabs(a); }
    static V Max(V a, V b) { return a > b ? a : b; }
    static V ShiftIn(V before, V) { return before; }
};

#include "numerics/TwoWordSums.inc"
#include "numerics/HarmonicWalk.inc"

} // namespace

TwoWordKernels TwoWordKernelsOne()
{
    return {ChebyshevInLanes<Lanes>, ResidualInLanes<Lanes, 4>, ClenshawInLanes<Lanes, 4>, FourierInLanes<Lanes>,
            TurnsInLanes<Lanes>, HarmonicSeedsInLanes<Lanes>,
            HarmonicWalkInLanes<Lanes, false>, HarmonicWalkInLanes<Lanes, true>, Lanes::Width};
}

TwoWordKernels TwoWordKernelsFor(HornerLanes lanes)
{
    if (lanes == HornerLanes::Best)
        lanes = HornerLanesAvailable(HornerLanes::Wide)     ? HornerLanes::Wide
                : HornerLanesAvailable(HornerLanes::Narrow) ? HornerLanes::Narrow
                                                            : HornerLanes::None;
    if (!HornerLanesAvailable(lanes)) return {};
    switch (lanes) {
    case HornerLanes::Wide: return TwoWordKernelsWide();
    case HornerLanes::Narrow: return TwoWordKernelsNarrow();
    default: return TwoWordKernelsOne();
    }
}
