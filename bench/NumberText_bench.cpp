// Formatting and parsing sit on every hot path: grid, files, journal.
// Goal: at most 1 microsecond per value for each direction.
#include "core/AppLocale.h"
#include "core/NumberText.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {
std::vector<Extended> Values(size_t n)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mant(-1.0, 1.0);
    std::uniform_int_distribution<int> ex(-20, 20);
    std::vector<Extended> v(n);
    for (auto& x : v) x = Extended(mant(rng)) * powl(10.0L, ex(rng)) / 3.0L;
    return v;
}
} // namespace

static void BM_FormatGeneral(benchmark::State& st)
{
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    const auto v = Values(1000000);
    for (auto _ : st) {
        size_t total = 0;
        for (Extended x : v) total += size_t(FloatToText(x).size());
        benchmark::DoNotOptimize(total);
    }
    st.counters["ns_per_value"] = benchmark::Counter(double(v.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormatGeneral)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ParseText(benchmark::State& st)
{
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    const auto v = Values(1000000);
    std::vector<QString> texts;
    texts.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        QString t = FloatToText(v[i]);
        if (i % 2) t.replace(QLatin1Char(','), QLatin1Char('.'));   // half of them with the other separator
        texts.push_back(t);
    }
    for (auto _ : st) {
        Extended sum = 0, x = 0;
        for (const QString& t : texts)
            if (ParseFloatText(t, x)) sum += x;
        benchmark::DoNotOptimize(sum);
    }
    st.counters["ns_per_value"] = benchmark::Counter(double(texts.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond)->Iterations(3);
