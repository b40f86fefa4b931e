// The spreading kernel of the fast Fourier sums: exp(beta * (sqrt(1 - z^2) - 1)) on |z| <= 1,
// embedded in the engine as polynomial pieces, and its Fourier transform, embedded as a
// Chebyshev series; both checked against high precision (tools/NufftKernelTables prints them).
#include "NufftKernelMp.h"
#include <gtest/gtest.h>

namespace {

using namespace FourierDetail;
using namespace KernelMp;

TEST(FourierKernel, EmbeddedPiecesFollowTheKernel)
{
    // Away from the edge the pieces are good to the last bits of the format; the outermost
    // piece meets the kernel's square-root edge, of size exp(-beta) = 1e-20.
    double worst = 0, worstInner = 0;
    for (int i = 0; i <= 4000; ++i) {
        const Extended z = Extended(i) / 4000;
        const double e = double(std::fabs(KernelValue(z) - Kernel(MpReal(z)).Ld()));
        worst = std::max(worst, e);
        if (z < 0.9L) worstInner = std::max(worstInner, e);
    }
    EXPECT_LT(worstInner, 2.5e-19);
    EXPECT_LT(worst, 2.5e-19);
    EXPECT_EQ(KernelValue(1.0001L), 0);
}

TEST(FourierKernel, EmbeddedTransformIsExact)
{
    MpReal::DefaultPrec = 128;
    const Extended edge = KernelWidth * 3.1415926535897932385L / 4;
    double worst = 0;
    for (const Extended frac : {0.0L, 0.13L, 0.5L, 0.77L, 0.999L, 1.0L}) {
        const Extended xi = edge * frac;
        const MpReal exact = KernelTransformMp(MpReal(xi), 1500);
        worst = std::max(worst, double(std::fabs((KernelTransform(xi) - exact.Ld()) / exact.Ld())));
    }
    MpReal::DefaultPrec = 256;
    EXPECT_LT(worst, 4e-19);
}

} // namespace
