#pragma once
// The sums over the points of the accurate least-squares fit and the Fourier fit's direct sums in
// two-word arithmetic: every value a pair of doubles hi + lo, every product split exactly by a fused
// multiply-subtract, every sum by Knuth's two-sum, about 106 bits in all, enough for an 80-bit result
// and many times faster in vector lanes than the x87 unit.
//
// The kernels come in three builds of one source (TwoWordSums.inc): AVX-512F, AVX2 with FMA, and
// one lane at a time with std::fma for processors that have neither. Each point belongs to one of
// kTwoWordLanes logical lanes (its index modulo that count) whatever the width of the vectors, each
// lane adds its points in table order, and the lanes are added in order at the end, so all three
// give the same bits.
#include "numerics/CompensatedSeries.h"

#include <QtGlobal>

constexpr qsizetype kTwoWordLanes = 16;

// out[k] = Σ v[j]·Tk(t[j]) for k = 0 ... K over count points, in two words (outH[k] + outL[k]), by
// the three-term recurrence of the Chebyshev polynomials; 2t = th2[j] + tl2[j], v = vh[j] + vl[j].
// count is a multiple of kTwoWordLanes (points added to fill a lane carry v = 0); scratch holds at
// least TwoWordScratch(K) doubles.
using ChebyshevTwoWordKernel = void (*)(const double* th2, const double* tl2, const double* vh, const double* vl,
                                        qsizetype count, int K, double* outH, double* outL, double* scratch);

// r[j] = w[j]·(y[j] − Σ a[k]·u[j]^k), k = 0 ... n, by Horner's scheme in two words with its rounding
// errors carried along (good to about 2^-140 of Σ|a[k]·u[j]^k| and 2^-104 of |y| + |F|): a[k] =
// ah[k] + al[k], u = uh[j] + ul[j], y = yh[j] + yl[j], the result rh[j] + rl[j]. count is a multiple
// of kTwoWordLanes. Every partial sum of the scheme must stay inside the doubles' range.
using ResidualTwoWordKernel = void (*)(const double* ah, const double* al, int n, const double* uh, const double* ul,
                                       const double* yh, const double* yl, const double* w, double* rh, double* rl,
                                       qsizetype count);

// r[j] = w[j]·(y[j] − Σ c[k]·Tk(t[j])), k = 0 ... n, by Clenshaw's recurrence in two words: c[k] =
// ch[k] + cl[k], 2t = th2[j] + tl2[j], y and the result as above.
using ClenshawTwoWordKernel = void (*)(const double* ch, const double* cl, int n, const double* th2, const double* tl2,
                                       const double* yh, const double* yl, const double* w, double* rh, double* rl,
                                       qsizetype count);

// re[k] + i·im[k] = Σ c[j]·e^{2 pi i k t[j]}, k = 1 ... n, in two words (reH[k] + reL[k], imH[k] +
// imL[k]; index 0 is not written): t = th[j] + tl[j] a turn, c = ch[j] + cl[j]. The sine and cosine of
// each point's turn by Taylor series in two words, the harmonics by complex products. count is a
// multiple of kTwoWordLanes (points added to fill a lane carry c = 0); scratch holds at least
// TwoWordFourierScratch(n) doubles.
using FourierTwoWordKernel = void (*)(const double* th, const double* tl, const double* ch, const double* cl,
                                      qsizetype count, int n, double* reH, double* reL, double* imH, double* imL,
                                      double* scratch);

// t = frac(x·p) in two words (th[j] + tl[j], within [-1/2, 1/2] or a little past), x = xh[j] + xl[j],
// p = ph + pl, for |x·p| < 2^50; good to 2^-104 of |x·p|. count is a multiple of kTwoWordLanes.
using TurnTwoWordKernel = void (*)(const double* xh, const double* xl, double ph, double pl, double* th, double* tl,
                                   qsizetype count);

// A Fourier series walked harmonic by harmonic at fixed points, for the errors y − F_n of every n
// at once, in one of two ways. The quick walk steps each point's sine and cosine of harmonic k from
// k − 1 by one rotation in one word, re-seeded every kHarmonicReseed harmonics from a two-word
// rotation, and sums the products of the coefficients rounded to one word: a value is then off by
// at most kHarmonicValueUnits units of 2^-53 times Σ(|A_k| + |B_k|). The fine walk keeps the sine,
// the cosine and the products in two words, at about twice the cost; its values are off by about
// 2^-100 per step of that weight. Both sum the series in two words. Arrays of Count doubles, Count
// a multiple of kTwoWordLanes; points added to fill a lane carry zero turns and seeds and y equal
// to the constant term, so their errors are exactly zero.
constexpr int kHarmonicReseedSquarings = 2;
constexpr int kHarmonicReseed = 1 << kHarmonicReseedSquarings;
constexpr double kHarmonicValueUnits = 1 + (kHarmonicReseed - 1) * 3 + 3;
struct HarmonicLanesPoints {
    qsizetype Count = 0;
    // State: sine and cosine of the last harmonic added (the fine walk's in two words; the quick
    // walk's from harmonic 1 on, the fine walk's from harmonic 0, sine 0 and cosine 1).
    double *S = nullptr, *C = nullptr, *SL = nullptr, *CL = nullptr;
    double *VH = nullptr, *VL = nullptr; // state: the series so far, from its constant term
    // State of the quick walk: sine and cosine of the next harmonic to re-seed at, in two words
    // (first of harmonic 1).
    double *RSH = nullptr, *RSL = nullptr, *RCH = nullptr, *RCL = nullptr;
    double *S1 = nullptr, *C1 = nullptr, *S1L = nullptr, *C1L = nullptr; // of the point's turn
    // Sine and cosine of kHarmonicReseed turns, two words.
    double *ZSH = nullptr, *ZSL = nullptr, *ZCH = nullptr, *ZCL = nullptr;
    double *YH = nullptr, *YL = nullptr;
    // (x_j − x_{j−1}) / 2, 0 for the first point; null where only squares are wanted.
    double* Half = nullptr;
};

// The turns' sines and cosines and the first seeds from t = th[j] + tl[j] turns.
using HarmonicSeedsKernel = void (*)(const double* th, const double* tl, HarmonicLanesPoints& points);

// Adds harmonics first ... last (the sine and cosine coefficients a[k] + aLow[k], b[k] + bLow[k];
// the quick walk uses the high words, and needs first − 1 a multiple of kHarmonicReseed). For each
// n = first + i, per logical lane l (the points j ≡ l mod kTwoWordLanes, in order), compensated
// sums sumH − sumC at [i·kTwoWordLanes + l] of |(e_j + e_{j−1})·Half_j| with e = y − F_n (and the
// largest |e| in `largest`), or of e² without Half. `before` holds (last − first + 1)·Width
// doubles of scratch.
using HarmonicWalkKernel = void (*)(HarmonicLanesPoints& points, int first, int last, const double* a,
                                    const double* aLow, const double* b, const double* bLow, double* sumH,
                                    double* sumC, double* largest, double* before);

struct TwoWordKernels {
    ChebyshevTwoWordKernel Chebyshev = nullptr;
    ResidualTwoWordKernel Residual = nullptr;
    ClenshawTwoWordKernel Clenshaw = nullptr;
    FourierTwoWordKernel Fourier = nullptr;
    TurnTwoWordKernel Turns = nullptr;
    HarmonicSeedsKernel HarmonicSeeds = nullptr;
    HarmonicWalkKernel HarmonicWalk = nullptr;
    HarmonicWalkKernel HarmonicWalkFine = nullptr;
    int Width = 1; // the lanes' width, for the walk's scratch
};

// The kernels of the given lanes: Best takes the widest this processor has, None the one-lane form
// (every processor has it); null kernels for lanes the processor lacks.
TwoWordKernels TwoWordKernelsFor(HornerLanes lanes);

constexpr qsizetype kTwoWordBlock = 256; // points whose recurrence state stays in the first-level cache
constexpr qsizetype TwoWordScratch(int K) { return 4 * kTwoWordBlock + 2 * (qsizetype(K) + 1) * kTwoWordLanes; }
constexpr qsizetype TwoWordFourierScratch(int n) { return 8 * kTwoWordBlock + 4 * qsizetype(n) * kTwoWordLanes; }

// The kernels of each build, from the file compiled for its instruction set; call only where
// HornerLanesAvailable says the processor has it.
TwoWordKernels TwoWordKernelsWide();
TwoWordKernels TwoWordKernelsNarrow();
TwoWordKernels TwoWordKernelsOne();
