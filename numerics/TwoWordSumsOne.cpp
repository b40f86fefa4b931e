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
};

#include "numerics/TwoWordSums.inc"

} // namespace

void ChebyshevTwoWordOne(const double* th2, const double* tl2, const double* vh, const double* vl, qsizetype count,
                         int K, double* outH, double* outL, double* scratch)
{
    ChebyshevInLanes<Lanes>(th2, tl2, vh, vl, count, K, outH, outL, scratch);
}

void ResidualTwoWordOne(const double* ah, const double* al, int n, const double* uh, const double* ul, const double* yh,
                        const double* yl, const double* w, double* rh, double* rl, qsizetype count)
{
    ResidualInLanes<Lanes, 4>(ah, al, n, uh, ul, yh, yl, w, rh, rl, count);
}

void ClenshawTwoWordOne(const double* ch, const double* cl, int n, const double* th2, const double* tl2,
                        const double* yh, const double* yl, const double* w, double* rh, double* rl, qsizetype count)
{
    ClenshawInLanes<Lanes, 4>(ch, cl, n, th2, tl2, yh, yl, w, rh, rl, count);
}

void FourierTwoWordOne(const double* th, const double* tl, const double* ch, const double* cl, qsizetype count, int n,
                       double* reH, double* reL, double* imH, double* imL, double* scratch)
{
    FourierInLanes<Lanes>(th, tl, ch, cl, count, n, reH, reL, imH, imL, scratch);
}

void TurnsTwoWordOne(const double* xh, const double* xl, double ph, double pl, double* th, double* tl, qsizetype count)
{
    TurnsInLanes<Lanes>(xh, xl, ph, pl, th, tl, count);
}

TwoWordKernels TwoWordKernelsFor(HornerLanes lanes)
{
    if (lanes == HornerLanes::Best)
        lanes = HornerLanesAvailable(HornerLanes::Wide)     ? HornerLanes::Wide
                : HornerLanesAvailable(HornerLanes::Narrow) ? HornerLanes::Narrow
                                                            : HornerLanes::None;
    if (!HornerLanesAvailable(lanes)) return {};
    switch (lanes) {
    case HornerLanes::Wide:
        return {ChebyshevTwoWordWide, ResidualTwoWordWide, ClenshawTwoWordWide, FourierTwoWordWide, TurnsTwoWordWide};
    case HornerLanes::Narrow:
        return {ChebyshevTwoWordNarrow, ResidualTwoWordNarrow, ClenshawTwoWordNarrow, FourierTwoWordNarrow,
                TurnsTwoWordNarrow};
    default: return {ChebyshevTwoWordOne, ResidualTwoWordOne, ClenshawTwoWordOne, FourierTwoWordOne, TurnsTwoWordOne};
    }
}
