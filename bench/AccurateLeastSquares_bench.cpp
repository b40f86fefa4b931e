// The accurate least-squares fit against the classic one on the largest table the program takes:
// target accurate <= 1.2 x classic at 65,535 points, n = 10, and at 1,000 points, n = 99, both
// measured in the same run (real time).
#include "numerics/AccurateLeastSquares.h"
#include "numerics/LeastSquares.h"
#include "bench/BenchTable.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// The table the other least-squares figures use, as plain arrays for the accurate fit.
void Table(int points, Extended x0, Extended x1, std::vector<Extended>& xs, std::vector<Extended>& ys)
{
    for (const TablePoint& p : BenchTable(points, x0, x1)) {
        xs.push_back(p.X);
        ys.push_back(p.Y);
    }
}

void ClassicFitBench(benchmark::State& state)
{
    const PointTable tab = BenchTable(int(state.range(0)), -1, 1);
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
    AccurateWorkspace ws;
    AccurateFit fit;
    for (auto _ : state) {
        fit = FitAccurate(xs.data(), ys.data(), qsizetype(xs.size()), 1, int(state.range(1)), PointWeights::Trapezoid,
                          ws);
        benchmark::DoNotOptimize(fit.Coeffs.data());
    }
    state.counters["solves"] = fit.Steps;
    state.counters["digits"] = fit.Digits;
}

// 65,535 points, n = 99: the classic fit measures 250-300 ms here, the accurate one 25-35 ms; n = 10
// and 1,000 points for the common sizes (classic 8.4 and 7.2 ms, accurate 6-7 and 3-4 ms).
BENCHMARK(ClassicFitBench)
    ->Args({65535, 99})
    ->Args({65535, 10})
    ->Args({1000, 99})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(AccurateFitBench)
    ->Args({65535, 99})
    ->Args({65535, 10})
    ->Args({1000, 99})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
