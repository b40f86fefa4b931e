#pragma once
// The table the least-squares and Fourier benchmarks share.
#include "core/Types.h"

#include <cmath>
#include <cstdint>

// Uneven X from x0 to x1 with a rough signal.
inline PointTable BenchTable(int points, Extended x0, Extended x1)
{
    PointTable t;
    t.reserve(points);
    uint64_t s = 12345;
    Extended x = x0;
    const Extended mean = (x1 - x0) / (points - 1);
    for (int i = 0; i < points; ++i) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        const Extended r = Extended(s >> 11) / Extended(1ull << 53);
        t.append({i == points - 1 ? x1 : x, std::sin(3 * x) + std::cos(17 * x * x) + r - 0.5L});
        x += mean * (0.5L + r);
        if (x >= x1) x = x1 - mean / 8;
    }
    return t;
}
