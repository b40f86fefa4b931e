#pragma once
// The engine's worker threads: OpenMP teams, used only for loops worth a millisecond or more.
#include <omp.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

// libgomp reads its wait policy once, when the program loads, and by default an idle team spins
// for several milliseconds after each loop. On two cores that takes a core from the
// single-threaded work that follows (the FFT, the solver) and from everything else running on
// the machine. Releasing the team after each parallel loop makes the workers passive whatever
// the environment says; the next loop starts them afresh, which costs tens of microseconds.
inline void RestEngineThreads() { omp_pause_resource_all(omp_pause_soft); }

// The threads the kernel counts as runnable now, the one asking included (the fourth field of
// /proc/loadavg, "running/total"); 0 where that cannot be read.
inline long RunnableThreads()
{
    const int fd = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[128];
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return 0;
    text[got] = '\0';
    const char* p = text;
    for (int field = 0; field < 3; ++field) {
        while (*p == ' ') ++p;
        while (*p && *p != ' ') ++p;
    }
    char* end = nullptr;
    const long running = std::strtol(p, &end, 10);
    return end != p && *end == '/' ? running : 0;
}

// Threads for a parallel loop worth running on more than one: as many as there are cores that
// no other program wants now. A loop is split evenly, so a worker that shares its core with a
// busy program finishes its share late and the whole loop waits for it: on two cores with one
// spinning competitor the two-thread fit came out slower than one thread. Results never depend on
// the count (the loops split their work in fixed parts).
inline int EngineThreads()
{
    const long running = RunnableThreads();
    const int most = omp_get_max_threads();
    if (running <= 0) return most;
    const long free = long(omp_get_num_procs()) - (running - 1);
    return int(std::max(1L, std::min(long(most), free)));
}
