#pragma once
// How the C library's allocator serves the program: called first thing in main, before any
// thread starts.
#include <malloc.h>

inline void TuneMemoryForLargeTables()
{
    // Long work allocates on the worker thread and the window frees it; in a memory arena of its
    // own the worker got fresh pages for every load (a 65,535-point file was read in twice the
    // time). One arena for the whole program keeps the memory it already has.
    mallopt(M_ARENA_MAX, 1);
    // The largest table's texts and curves are blocks of a few megabytes, made and freed by every
    // load, save and run. Left to the allocator's sliding thresholds they went back to the system
    // or not depending on the order of the blocks around them, and a 65,535-point save took
    // 46 or 101 ms for the same work in fresh pages. Fixed thresholds keep them in the heap.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
}
