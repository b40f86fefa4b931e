#pragma once
// The scratch memory of the fits, the evaluators and the statistics, owned by whoever calls them.
// Keeping it from one call to the next is what makes a repeated run cheap: the normal system is
// 160 KB, FFT plans take milliseconds to build, and a statistics pass of the largest table needs
// 10 MB whose fresh pages cost more than the evaluation itself. One workspace serves one thread
// at a time.
#include "core/ExtendedReal.h"
#include <memory>
#include <vector>

struct LinearSystem;
struct AccurateWorkspace;
namespace FourierDetail {
struct FftArea;
}

class NumericsWorkspace {
public:
    NumericsWorkspace();
    ~NumericsWorkspace();
    NumericsWorkspace(const NumericsWorkspace&) = delete;
    NumericsWorkspace& operator=(const NumericsWorkspace&) = delete;

    // The least-squares normal system, allocated at the first fit.
    LinearSystem& NormalSystem();
    // The scratch of the accurate least-squares fit, allocated at its first use.
    AccurateWorkspace& Accurate();
    // The grid, spectrum and plans of the non-uniform FFT, prepared for a size at each use.
    FourierDetail::FftArea& Fft();
    // Abscissas and values of a statistics pass, at least count of each.
    void ReserveSamples(size_t count);
    Extended* SampleXs() { return m_xs.data(); }
    Extended* SampleYs() { return m_ys.data(); }

private:
    std::unique_ptr<LinearSystem> m_normal;
    std::unique_ptr<FourierDetail::FftArea> m_fft;
    std::unique_ptr<AccurateWorkspace> m_accurate;
    std::vector<Extended> m_xs, m_ys;
};
