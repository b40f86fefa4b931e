#pragma once
// The engine's worker threads: OpenMP teams, used only for loops worth a millisecond or more.
#include <omp.h>

// libgomp reads its wait policy once, when the program loads, and by default an idle team spins
// for several milliseconds after each loop. On two cores that takes a core from the
// single-threaded work that follows (the FFT, the solver) and from everything else running on
// the machine. Releasing the team after each parallel loop makes the workers passive whatever
// the environment says; the next loop starts them afresh, which costs tens of microseconds.
inline void RestEngineThreads() { omp_pause_resource_all(omp_pause_soft); }
