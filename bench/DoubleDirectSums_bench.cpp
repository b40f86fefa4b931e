// The yardstick of the small Fourier fit: the direct sums in plain doubles, one sine and one cosine
// per point and harmonic, as numpy forms them (np.sin(np.outer(k, w * x)) @ y and the same with
// np.cos), for the same table as FourierFitBench. Compiled at -O2 without vector maths, as a plain
// C++ stand-in where numpy is not installed; numpy's own vectorised sines measured about 0.07 ms
// for 1,000 points and 20 harmonics on these machines.
#include "bench/BenchTable.h"
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void DoubleDirectSumsBench(benchmark::State& state)
{
    const PointTable tab = BenchTable(int(state.range(0)), 2000, 2010);
    const int n = int(state.range(1));
    std::vector<double> x, y, re(size_t(n) + 1), im(size_t(n) + 1);
    for (const TablePoint& p : tab) {
        x.push_back(double(p.X));
        y.push_back(double(p.Y));
    }
    const double w = 2 * M_PI / double(tab.last().X - tab.first().X);
    std::vector<double> wx(x.size());
    for (auto _ : state) {
        for (size_t j = 0; j < x.size(); ++j) wx[j] = w * x[j];
        for (int k = 0; k <= n; ++k) {
            double s = 0, c = 0;
            for (size_t j = 0; j < x.size(); ++j) {
                const double a = k * wx[j];
                s += std::sin(a) * y[j];
                c += std::cos(a) * y[j];
            }
            re[size_t(k)] = c;
            im[size_t(k)] = s;
        }
        benchmark::DoNotOptimize(re.data());
        benchmark::DoNotOptimize(im.data());
    }
}
BENCHMARK(DoubleDirectSumsBench)->Args({1000, 20})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
