// The engine's speed targets, at the largest sizes the program accepts and at a typical small one.
// Reference figures measured on this machine class (2 cores, x87 80-bit long double) are quoted
// beside each target; numpy works in double precision.
#include "numerics/ErrorStatistics.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"
#include "bench/BenchTable.h"
#include <benchmark/benchmark.h>

#include <omp.h>

#include <cmath>
#include <vector>

namespace {

void LeastSquaresFitBench(benchmark::State& state)
{
    const PointTable tab = BenchTable(int(state.range(0)), -1, 1);
    NumericsWorkspace ws;
    for (auto _ : state) {
        const LeastSquaresResult r = FitLeastSquares(tab, Basis::Power, int(state.range(1)), ws);
        benchmark::DoNotOptimize(r.Coeffs.data());
    }
}
// 65,535 points, n = 99: target 0.35 s. Plain formulation 95 s; numpy.polyfit (double) 0.92 s.
// 1,000 points, n = 99: target 10 ms.
BENCHMARK(LeastSquaresFitBench)->Args({65535, 99})->Args({1000, 99})->Unit(benchmark::kMillisecond)->UseRealTime();

void FourierFitBench(benchmark::State& state)
{
    const PointTable tab = BenchTable(int(state.range(0)), 2000, 2010);
    NumericsWorkspace ws;
    for (auto _ : state) {
        const FourierResult r = FitFourier(tab, int(state.range(1)), ws);
        benchmark::DoNotOptimize(r.Coeffs.data());
    }
}
// 65,535 points, n = 32,767: target 0.5 s. numpy (double, direct) 8.6 s; best direct 80-bit
// evaluation (angle recurrence, both cores) 15 s. 1,000 points, n = 500: target 5 ms.
// 1,000 points, n = 20: target the time of the direct sums in doubles (DoubleDirectSumsBench; numpy
// about 0.07 ms): 0.08 ms by the direct sums in two-word lanes (0.75 ms in x87, 0.24 ms by the
// transform's cells' moments); 65,535 points, n = 20: 3 ms by the lanes, 7-11 ms by the moments.
BENCHMARK(FourierFitBench)
    ->Args({65535, 32767})
    ->Args({1000, 500})
    ->Args({1000, 20})
    ->Args({65535, 20})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The fit's sums by either path, on one thread: the costs from which FourierPaths.h and
// FourierKernel.h choose the path.
void FourierSumsPathBench(benchmark::State& state, FourierDetail::FourierPath path)
{
    const PointTable tab = BenchTable(int(state.range(0)), 2000, 2010);
    const int n = int(state.range(1));
    NumericsWorkspace ws;
    std::vector<Extended> re(size_t(n) + 1), im(size_t(n) + 1);
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    for (auto _ : state) {
        FourierDetail::TrapezoidSums(tab, tab.last().X - tab.first().X, n, path, re.data(), im.data(), ws.Fft());
        benchmark::DoNotOptimize(re.data());
    }
    omp_set_num_threads(threads);
}
void FourierPathSizes(benchmark::internal::Benchmark* b)
{
    for (const int points : {1000, 16000})
        for (const int n : {20, 100, 300})
            if (points == 1000 || n < 300) b->Args({points, n});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK_CAPTURE(FourierSumsPathBench, Direct, FourierDetail::FourierPath::Direct)->Apply(FourierPathSizes);
BENCHMARK_CAPTURE(FourierSumsPathBench, Transform, FourierDetail::FourierPath::Transform)->Apply(FourierPathSizes);

void StatisticsBench(benchmark::State& state, int family)
{
    PointTable tab = BenchTable(int(state.range(0)), 2000, 2010);
    NumericsWorkspace ws;
    FittedSeries series;
    if (family == 1) {
        for (int i = 0; i < tab.size(); ++i) tab[i].X = (tab[i].X - 2005) / 5;
        series.Family = SeriesFamily::LeastSquares;
        series.Code = Basis::Power;
        series.Coeffs = FitLeastSquares(tab, Basis::Power, int(state.range(1)), ws).Coeffs;
    } else {
        const FourierResult r = FitFourier(tab, int(state.range(1)), ws);
        series.Family = SeriesFamily::Fourier;
        series.Code = Basis::Fourier;
        series.Period = r.Period;
        series.Harmonics = r.Coeffs;
    }
    SeriesStatistics st;
    // One pass before the timing: the program keeps its workspace and result lists from one run
    // to the next, so a repeated pass touches no fresh pages; timing the first pass of every run
    // would measure the page faults of 15 MB instead of the statistics.
    ComputeErrorStatistics(tab, series, ws, st);
    for (auto _ : state) {
        ComputeErrorStatistics(tab, series, ws, st);
        benchmark::DoNotOptimize(st.Values.RelativeError);
    }
}
// Statistics of a Fourier result, 65,535 points, n = 32,767 (the series at 5 N + 1 points):
// target 40 ms; directly that is about 1e10 harmonic terms. The 4 N + 1 points of the area grid
// share their kernel weights; one thread takes 60 to 80 ms of CPU (90 to 115 ms before they did).
BENCHMARK_CAPTURE(StatisticsBench, Fourier, 2)->Args({65535, 32767})->Unit(benchmark::kMillisecond)->UseRealTime();
// Statistics of a least-squares result, 65,535 points, n = 99: target 50 ms.
BENCHMARK_CAPTURE(StatisticsBench, LeastSquares, 1)->Args({65535, 99})->Unit(benchmark::kMillisecond)->UseRealTime();

// The series at the 65,535 points of its own table, which take no even run: the table's share of
// the statistics above.
void FourierTableValuesBench(benchmark::State& state)
{
    NumericsWorkspace ws;
    const PointTable tab = BenchTable(65535, 2000, 2010);
    const FourierResult r = FitFourier(tab, 32767, ws);
    std::vector<Extended> xs(tab.size()), ys(tab.size());
    for (qsizetype i = 0; i < tab.size(); ++i) xs[i] = tab[i].X;
    for (auto _ : state) {
        FourierValues(r.Coeffs, r.Period, xs.data(), ys.data(), tab.size(), ws);
        benchmark::DoNotOptimize(ys.data());
    }
}
BENCHMARK(FourierTableValuesBench)->Unit(benchmark::kMillisecond)->UseRealTime();

// The series curve of a plot: 300 points of the largest Fourier series.
void FourierCurveBench(benchmark::State& state)
{
    NumericsWorkspace ws;
    const FourierResult r = FitFourier(BenchTable(65535, 2000, 2010), 32767, ws);
    std::vector<Extended> xs(300), ys(300);
    for (int i = 0; i < 300; ++i) xs[i] = 2000 + 10.0L * i / 300;
    for (auto _ : state) {
        FourierValues(r.Coeffs, r.Period, xs.data(), ys.data(), 300, ws);
        benchmark::DoNotOptimize(ys.data());
    }
}
BENCHMARK(FourierCurveBench)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
