// Benchmarks run inside a QApplication so that widget and painting code can be measured.
#include "core/MemoryTuning.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>

int main(int argc, char** argv)
{
    // The allocator as the program sets it up, so that what is measured is what the user gets.
    TuneMemoryForLargeTables();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
