// The compensated Horner kernel for AVX2 with FMA; this file alone is compiled for them.
#include "numerics/CompensatedHorner.h"

#include <immintrin.h>

namespace {

struct Lanes {
    static constexpr int Width = 4;
    using V = __m256d;
    static V Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, V a) { _mm256_storeu_pd(p, a); }
    static V Splat(double a) { return _mm256_set1_pd(a); }
    static V Add(V a, V b) { return _mm256_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V MulAdd(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
    static V MulSub(V a, V b, V c) { return _mm256_fmsub_pd(a, b, c); }
};

#include "numerics/CompensatedHorner.inc"

} // namespace

static_assert(kNarrowHornerWidth == 3 * Lanes::Width);

void CompensatedHornerNarrow(const double* ch, const double* cl, int n, const double* uh, const double* ul, double* hi,
                             double* lo, qsizetype count)
{
    HornerInLanes<Lanes, 3>(ch, cl, n, uh, ul, hi, lo, count);
}
