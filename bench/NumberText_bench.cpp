// Formatting and parsing sit on every hot path: grid, files, journal.
// Goals: at most 150 ns per value formatted, at any exponent; at most 1 microsecond per value parsed.
#include "core/AppLocale.h"
#include "core/NumberText.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {
// Draws signed values across some 40 decades around 1. The fixed seed gives the same numbers on
// each run, so timings stay comparable. A double carries only 53 significant bits; the division by
// 3, done in Extended, fills the lower bits too, so the formatter meets full-length significands.
std::vector<Extended> Values(size_t n)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mant(-1.0, 1.0);
    std::uniform_int_distribution<int> ex(-20, 20);
    std::vector<Extended> v(n);
    for (auto& x : v) x = Extended(mant(rng)) * powl(10.0L, ex(rng)) / 3.0L;
    return v;
}

// Random significands times 10^(center +- 20): values far out in the 80-bit range.
std::vector<Extended> ValuesAround(int center, size_t n)
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> mant(-1.0, 1.0);
    std::uniform_int_distribution<int> ex(center - 20, center + 20);
    std::vector<Extended> v(n);
    for (auto& x : v) x = Extended(mant(rng)) * powl(10.0L, ex(rng)) / 3.0L;
    return v;
}

// Multiplies the smallest subnormal by a random integer. The shift runs from 1 to 63, so the
// integer stays below 2^63, where the 80-bit normal range begins, and its bit length varies
// widely; a shift of 63 leaves just 0 or 1, so zeros occur too.
std::vector<Extended> Subnormals(size_t n)
{
    std::mt19937_64 rng(13);
    std::vector<Extended> v(n);
    for (auto& x : v) x = std::numeric_limits<Extended>::denorm_min() * Extended(rng() >> (1 + rng() % 63));
    return v;
}

template <QString (*Format)(Extended)>
void FormatAll(benchmark::State& st, const std::vector<Extended>& v)
{
    // The locale is process-wide, so it is set here rather than inherited from whichever benchmark
    // ran before.
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    for (auto _ : st) {
        size_t total = 0;
        for (Extended x : v) total += size_t(Format(x).size());
        benchmark::DoNotOptimize(total);
    }
    // The rate is values per second, and kInvert turns it into seconds per value: 1,000,000 values
    // in 0.15 s give 1.5e-7, printed as 150n.
    st.counters["ns_per_value"] = benchmark::Counter(double(v.size()), benchmark::Counter::kIsIterationInvariantRate
                                                                           | benchmark::Counter::kInvert);
}

// Gives the general format the one-argument signature that FormatAll takes as its template
// parameter.
QString General(Extended v) { return FloatToText(v); }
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
    st.counters["ns_per_value"] = benchmark::Counter(double(v.size()), benchmark::Counter::kIsIterationInvariantRate
                                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FormatGeneral)->Unit(benchmark::kMillisecond)->Iterations(3);

// Exponents run from 3980 to 4020, far past the limit of a double (about 308) yet inside the
// 80-bit range.
static void BM_FormatGeneralNear1e4000(benchmark::State& st) { FormatAll<General>(st, ValuesAround(4000, 200000)); }
BENCHMARK(BM_FormatGeneralNear1e4000)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_FormatGeneralNear1e_4000(benchmark::State& st) { FormatAll<General>(st, ValuesAround(-4000, 200000)); }
BENCHMARK(BM_FormatGeneralNear1e_4000)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_FormatGeneralSubnormal(benchmark::State& st) { FormatAll<General>(st, Subnormals(200000)); }
BENCHMARK(BM_FormatGeneralSubnormal)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_FormatFixed7(benchmark::State& st) { FormatAll<FloatToFixed7>(st, Values(1000000)); }
BENCHMARK(BM_FormatFixed7)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_FormatExp6(benchmark::State& st) { FormatAll<FloatToExp6>(st, Values(1000000)); }
BENCHMARK(BM_FormatExp6)->Unit(benchmark::kMillisecond)->Iterations(3);

// The texts are prepared before the timed loop, so formatting them costs the measurement nothing.
static void BM_ParseText(benchmark::State& st)
{
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    const auto v = Values(1000000);
    std::vector<QString> texts;
    texts.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        QString t = FloatToText(v[i]);
        if (i % 2) t.replace(QLatin1Char(','), QLatin1Char('.')); // half of them with the other separator
        texts.push_back(t);
    }
    for (auto _ : st) {
        Extended sum = 0, x = 0;
        // A text that fails to parse is left out of the sum but still counts in ns_per_value.
        for (const QString& t : texts)
            if (ParseFloatText(t, x)) sum += x;
        benchmark::DoNotOptimize(sum);
    }
    st.counters["ns_per_value"] = benchmark::Counter(double(texts.size()), benchmark::Counter::kIsIterationInvariantRate
                                                                               | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseText)->Unit(benchmark::kMillisecond)->Iterations(3);
