// The two-word kernels for AVX-512F; this file alone is compiled for it.
#include "numerics/TwoWordSums.h"

#include <immintrin.h>

#include <algorithm>

namespace {

struct Lanes {
    static constexpr int Width = 8;
    using V = __m512d;
    static V Load(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, V a) { _mm512_storeu_pd(p, a); }
    static V Splat(double a) { return _mm512_set1_pd(a); }
    static V Add(V a, V b) { return _mm512_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm512_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm512_mul_pd(a, b); }
    static V MulAdd(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
    static V MulSub(V a, V b, V c) { return _mm512_fmsub_pd(a, b, c); }
};

#include "numerics/TwoWordSums.inc"

} // namespace

void ChebyshevTwoWordWide(const double* th2, const double* tl2, const double* vh, const double* vl, qsizetype count,
                          int K, double* outH, double* outL, double* scratch)
{
    ChebyshevInLanes<Lanes>(th2, tl2, vh, vl, count, K, outH, outL, scratch);
}

void ResidualTwoWordWide(const double* ah, const double* al, int n, const double* uh, const double* ul,
                         const double* yh, const double* yl, const double* w, double* rh, double* rl, qsizetype count)
{
    ResidualInLanes<Lanes, 2>(ah, al, n, uh, ul, yh, yl, w, rh, rl, count);
}

void ClenshawTwoWordWide(const double* ch, const double* cl, int n, const double* th2, const double* tl2,
                         const double* yh, const double* yl, const double* w, double* rh, double* rl, qsizetype count)
{
    ClenshawInLanes<Lanes, 2>(ch, cl, n, th2, tl2, yh, yl, w, rh, rl, count);
}

void FourierTwoWordWide(const double* th, const double* tl, const double* ch, const double* cl, qsizetype count, int n,
                        double* reH, double* reL, double* imH, double* imL, double* scratch)
{
    FourierInLanes<Lanes>(th, tl, ch, cl, count, n, reH, reL, imH, imL, scratch);
}

void TurnsTwoWordWide(const double* xh, const double* xl, double ph, double pl, double* th, double* tl, qsizetype count)
{
    TurnsInLanes<Lanes>(xh, xl, ph, pl, th, tl, count);
}
