#pragma once
// The spreading kernel of the fast Fourier sums and its transform, in high precision: the oracle
// of the kernel tests and the source of the tables embedded in the engine.
#include "numerics/FourierSeries.h"
#include "Mpfr.h"

namespace KernelMp {

using namespace FourierDetail;

inline TMp Beta() { return TMp(KernelBeta); }

// The kernel at z, written without the cancellation of sqrt(1 - z^2) - 1.
inline TMp Kernel(const TMp& z)
{
    const TMp z2 = z * z;
    if (!(z2 < TMp(1))) return TMp(0);
    return Exp(-(Beta() * z2) / (TMp(1) + Sqrt(TMp(1) - z2)));
}

// Its transform, the integral of kernel(z) * cos(xi * z) over [-1, 1]. With z = sin(t) the
// integrand is smooth and vanishes at both ends with a slope of order exp(-beta), so the
// trapezoid rule converges at once.
inline TMp KernelTransformMp(const TMp& xi, int nodes)
{
    const TMp halfPi = TMp::Pi() / TMp(2);
    const TMp h = TMp::Pi() / TMp(Extended(nodes));
    TMp sum;
    for (int i = 1; i < nodes; ++i) {
        const TMp t = h * TMp(Extended(i)) - halfPi;
        TMp s, c;
        SinCos(t, s, c);
        sum += Exp(Beta() * (c - TMp(1))) * Cos(xi * s) * c;
    }
    return sum * h;
}

} // namespace KernelMp
