/*
 * Builds each heavy scratch area at its first request and hands out the same one afterwards; the
 * sample buffers grow but never shrink.
 */
#include "numerics/Workspace.h"
#include "numerics/AccurateLeastSquares.h"
#include "numerics/FourierArea.h"
#include "numerics/GaussSolver.h"

// Both are defined here because deleting through unique_ptr needs the complete types, which the
// header only declares.
NumericsWorkspace::NumericsWorkspace() = default;
NumericsWorkspace::~NumericsWorkspace() = default;

LinearSystem& NumericsWorkspace::NormalSystem()
{
    if (!m_normal) m_normal = std::make_unique<LinearSystem>();
    return *m_normal;
}

AccurateWorkspace& NumericsWorkspace::Accurate()
{
    if (!m_accurate) m_accurate = std::make_unique<AccurateWorkspace>();
    return *m_accurate;
}

FourierDetail::FftArea& NumericsWorkspace::Fft()
{
    if (!m_fft) m_fft = std::make_unique<FourierDetail::FftArea>();
    return *m_fft;
}

void NumericsWorkspace::ReserveSamples(size_t count)
{
    // Growing may move both buffers, so pointers taken from them earlier no longer hold.
    if (m_xs.size() < count) {
        m_xs.resize(count);
        m_ys.resize(count);
    }
}
