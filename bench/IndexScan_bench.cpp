// The index scan at 65,535 points against one fit of the same table, timed in turn so that both
// meet the same load: least squares n = 1 ... 99 with 10 folds against one accurate n = 99 fit
// (goal 3 times), Fourier n = 1 ... 2,000 with 10 folds against one fit of n = 32,767 (goal 10
// times). The counter scan_per_fit is the multiple.
#include "model/IndexScan.h"
#include "bench/BenchTable.h"
#include "numerics/ChosenFit.h"
#include "numerics/FourierSeries.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

double Seconds(const auto& fn)
{
    const auto start = std::chrono::steady_clock::now();
    fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Scan(benchmark::State& st, int method, int maxIndex, int fitIndex)
{
    const PointTable table = BenchTable(65535, 0.5L, 2.5L);
    NumericsWorkspace ws;
    IndexScanRequest request;
    request.Table = table;
    request.MethodRow = method;
    request.MaxIndex = maxIndex;
    const auto scanOnce = [&] { benchmark::DoNotOptimize(ScanIndices(request, ws).Recommended); };
    const auto fitOnce = [&] {
        if (method == 4)
            benchmark::DoNotOptimize(FitFourier(table, fitIndex, ws).Coeffs.data());
        else
            benchmark::DoNotOptimize(
                FitChosenLeastSquares(table, Basis::Power, fitIndex, PointWeights::Trapezoid, false, ws).Coeffs.data());
    };
    // Both warm: the first pass of either pays for the fresh pages of the shared workspace, which
    // the other would then find mapped.
    scanOnce();
    fitOnce();
    double scan = 0, fit = 0;
    for (auto _ : st) {
        scan += Seconds(scanOnce);
        fit += Seconds(fitOnce);
    }
    st.counters["scan_s"] = scan / double(st.iterations());
    st.counters["fit_s"] = fit / double(st.iterations());
    st.counters["scan_per_fit"] = fit > 0 ? scan / fit : 0;
}

void BM_ScanLeastSquares65535(benchmark::State& st) { Scan(st, 0, 99, 99); }
void BM_ScanFourier65535(benchmark::State& st) { Scan(st, 4, 2000, 32767); }

} // namespace

BENCHMARK(BM_ScanLeastSquares65535)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ScanFourier65535)->Unit(benchmark::kSecond)->Iterations(2);
