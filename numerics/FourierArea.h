#pragma once
// The non-uniform FFT's grid, spectrum and plans, kept in the caller's workspace so that a
// repeated transform of the same size builds no plan and touches no fresh pages.
#include "core/ExtendedReal.h"
#include <fftw3.h>
#include <memory>
#include <vector>

namespace FourierDetail {

struct FftArea {
    int Size = 0;
    Extended* Grid = nullptr;      // Size reals
    fftwl_complex* Spec = nullptr; // Size / 2 + 1
    fftwl_plan Forward = nullptr;
    fftwl_plan Backward = nullptr;
    // Padded grids: one per thread for spreading (with the roundings of its sums beside it), one
    // shared for reading back.
    std::vector<std::vector<Extended>> Spread;
    std::vector<std::vector<Extended>> SpreadLo;
    // Per thread, the moments of the points of every cell, where many points share a cell.
    std::vector<std::vector<Extended>> Moments;
    std::vector<std::vector<Extended>> MomentsLo;
    std::vector<Extended> Cells;
    std::vector<double> CellsNear; // the same in doubles, for the small slope terms of even runs
    // 1 / (the kernel's transform at harmonic k) on this grid, for k = 0 ... as far as asked yet:
    // the same for every transform of this size, and a Chebyshev sum per harmonic to make.
    std::vector<Extended> PerTransform;
    // The grid of the statistics' even runs has a size of its own (twice the table's size, where
    // the fit's grid has four times the harmonics'): kept apart, so that a fit and its statistics
    // do not rebuild each other's plans, which takes longer than the transforms themselves.
    std::unique_ptr<FftArea> EvenRuns;
    FftArea& EvenRunArea()
    {
        if (!EvenRuns) EvenRuns = std::make_unique<FftArea>();
        return *EvenRuns;
    }

    FftArea() = default;
    FftArea(const FftArea&) = delete;
    FftArea& operator=(const FftArea&) = delete;
    ~FftArea() { Release(); }

    void Prepare(int size)
    {
        if (size == Size) return;
        Release();
        Grid = static_cast<Extended*>(fftwl_malloc(sizeof(Extended) * size));
        Spec = static_cast<fftwl_complex*>(fftwl_malloc(sizeof(fftwl_complex) * (size / 2 + 1)));
        Forward = fftwl_plan_dft_r2c_1d(size, Grid, Spec, FFTW_ESTIMATE);
        Backward = fftwl_plan_dft_c2r_1d(size, Spec, Grid, FFTW_ESTIMATE);
        Size = size;
    }
    void Release()
    {
        if (Forward) fftwl_destroy_plan(Forward);
        if (Backward) fftwl_destroy_plan(Backward);
        fftwl_free(Grid);
        fftwl_free(Spec);
        Size = 0;
        Spread.clear();
        SpreadLo.clear();
        Moments.clear();
        MomentsLo.clear();
        Cells.clear();
        CellsNear.clear();
        PerTransform.clear();
        Grid = nullptr;
        Spec = nullptr;
        Forward = Backward = nullptr;
    }
};

} // namespace FourierDetail
