#pragma once
// The spreading kernel of the fast Fourier sums and its transform, in high precision: the oracle
// of the kernel tests and the source of the tables embedded in the engine.
#include "numerics/FourierSeries.h"
#include "Mpfr.h"

namespace KernelMp {

using namespace FourierDetail;

inline MpReal Beta() { return MpReal(KernelBeta); }

// The kernel at z, written without the cancellation of sqrt(1 - z^2) - 1.
inline MpReal Kernel(const MpReal& z)
{
    const MpReal z2 = z * z;
    if (!(z2 < MpReal(1))) return MpReal(0);
    return Exp(-(Beta() * z2) / (MpReal(1) + Sqrt(MpReal(1) - z2)));
}

// Its transform, the integral of kernel(z) * cos(xi * z) over [-1, 1]. With z = sin(t) the
// integrand is smooth and vanishes at both ends with a slope of order exp(-beta), so the
// trapezoid rule converges at once.
inline MpReal KernelTransformMp(const MpReal& xi, int nodes)
{
    const MpReal halfPi = MpReal::Pi() / MpReal(2);
    const MpReal h = MpReal::Pi() / MpReal(Extended(nodes));
    MpReal sum;
    for (int i = 1; i < nodes; ++i) {
        const MpReal t = h * MpReal(Extended(i)) - halfPi;
        MpReal s, c;
        SinCos(t, s, c);
        sum += Exp(Beta() * (c - MpReal(1))) * Cos(xi * s) * c;
    }
    return sum * h;
}

} // namespace KernelMp
