#pragma once
// Horner's scheme in double vector lanes, compensated: each product and sum is split into its
// rounded value and its exact error (the product's by a fused multiply-subtract), and the errors
// are carried by a second Horner scheme, so the value comes out as accurate as Horner's scheme in
// twice the precision of a double (Graillat, Langlois, Louvet). The coefficients and the argument
// come in as pairs of doubles whose sum is exact, so an 80-bit value loses nothing on the way in.
//
// Two kernels of one source, each compiled for its own instruction set and called only where the
// processor has it. Both do the same operations in the same order on each lane, with nothing fused
// but the explicit multiply-adds, so they give the same bits.
#include <QtGlobal>

// Σ (ch[k] + cl[k])·u^k, k = 0 ... n, at u = uh[i] + ul[i] for i < count; the value is hi[i] + lo[i].
// count must be a multiple of the kernel's width.
using CompensatedHornerKernel = void (*)(const double* ch, const double* cl, int n, const double* uh, const double* ul,
                                         double* hi, double* lo, qsizetype count);

// AVX-512F: four vectors of eight lanes, 32 points at a time.
constexpr qsizetype kWideHornerWidth = 32;
void CompensatedHornerWide(const double* ch, const double* cl, int n, const double* uh, const double* ul, double* hi,
                           double* lo, qsizetype count);

// AVX2 with FMA: three vectors of four lanes, 12 points at a time.
constexpr qsizetype kNarrowHornerWidth = 12;
void CompensatedHornerNarrow(const double* ch, const double* cl, int n, const double* uh, const double* ul, double* hi,
                             double* lo, qsizetype count);
