// The accurate least-squares fit against the classic one on the largest table the program takes:
// target accurate <= 1.3 x classic, both measured in the same run (real time).
#include "numerics/AccurateLeastSquares.h"
#include "numerics/LeastSquares.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Uneven X from x0 to x1 with a rough signal, the table the other least-squares figures use.
void Table(int points, Extended x0, Extended x1, std::vector<Extended>& xs, std::vector<Extended>& ys)
{
    uint64_t s = 12345;
    Extended x = x0;
    const Extended mean = (x1 - x0) / (points - 1);
    for (int i = 0; i < points; ++i) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        const Extended r = Extended(s >> 11) / Extended(1ull << 53);
        const Extended xi = i == points - 1 ? x1 : x;
        xs.push_back(xi);
        ys.push_back(std::sin(3 * xi) + std::cos(17 * xi * xi) + r - 0.5L);
        x += mean * (0.5L + r);
        if (x >= x1) x = x1 - mean / 8;
    }
}

void ClassicFitBench(benchmark::State& state)
{
    std::vector<Extended> xs, ys;
    Table(int(state.range(0)), -1, 1, xs, ys);
    TGraphArr tab;
    for (size_t i = 0; i < xs.size(); ++i) tab.append({xs[i], ys[i]});
    NumericsWorkspace ws;
    for (auto _ : state) {
        const LeastSquaresResult r = FitLeastSquares(tab, Basis::Power, int(state.range(1)), ws);
        benchmark::DoNotOptimize(r.Coeffs.data());
    }
}

void AccurateFitBench(benchmark::State& state)
{
    std::vector<Extended> xs, ys;
    Table(int(state.range(0)), -1, 1, xs, ys);
    TAccurateWorkspace ws;
    TAccurateFit fit;
    for (auto _ : state) {
        fit = FitAccurate(xs.data(), ys.data(), qsizetype(xs.size()), 1, int(state.range(1)), TPointWeights::Trapezoid, ws);
        benchmark::DoNotOptimize(fit.Coeffs.data());
    }
    state.counters["solves"] = fit.Steps;
    state.counters["digits"] = fit.Digits;
}

// 65,535 points, n = 99: the classic fit measures 250-300 ms here; n = 10 and 1,000 points for
// the common sizes.
BENCHMARK(ClassicFitBench)->Args({65535, 99})->Args({65535, 10})->Args({1000, 99})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AccurateFitBench)->Args({65535, 99})->Args({65535, 10})->Args({1000, 99})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
