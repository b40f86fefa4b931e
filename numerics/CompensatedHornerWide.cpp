// The compensated Horner kernel for AVX-512F; this file alone is compiled for it.
#include "numerics/CompensatedHorner.h"

#include <immintrin.h>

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

#include "numerics/CompensatedHorner.inc"

} // namespace

static_assert(kWideHornerWidth == 4 * Lanes::Width);

void CompensatedHornerWide(const double* ch, const double* cl, int n, const double* uh, const double* ul, double* hi,
                           double* lo, qsizetype count)
{
    HornerInLanes<Lanes, 4>(ch, cl, n, uh, ul, hi, lo, count);
}
