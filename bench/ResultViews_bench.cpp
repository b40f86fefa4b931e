// The coefficient grid and the harmonics list of a whole Fourier run on 65,535 points (32,768
// harmonics): from the result to both views set up. "Models" builds the models and asks the
// texts of one screenful of rows, as the first paint does; "Shown" puts the result into the
// pages on screen and paints both views.
#include "model/CoefficientTexts.h"
#include "app/HarmonicsPage.h"
#include "app/TablePage.h"
#include "core/AppLocale.h"
#include "widgets/CheckListModel.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kHarmonics = 32768;
constexpr int kScreenRows = 50;

FittedSeries FourierOf(int count)
{
    FittedSeries s;
    s.Family = SeriesFamily::Fourier;
    s.Period = 1;
    s.Harmonics.resize(count);
    for (int k = 0; k < count; ++k) {
        const Extended a = sinl(Extended(k) * 0.7L) / (k + 1), b = cosl(Extended(k) * 1.3L) * 1e-7L / (k + 1);
        s.Harmonics[k] = {a, b, hypotl(a, b), atan2l(b, a)};
    }
    return s;
}

void BM_ResultModels(benchmark::State& state)
{
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    const FittedSeries result = FourierOf(kHarmonics);
    PointTable table;
    TablePage tablePage(&table);
    HarmonicsPage harmonicsPage;
    StringGridModel* grid = tablePage.Coefficients()->Model();
    CheckListModel* list = harmonicsPage.BasisItems();
    for (auto _ : state) {
        const CoefficientTable coeffs = CoefficientTable::Of(result);
        tablePage.SetCoeffGrid(coeffs);
        harmonicsPage.SetBasisList(coeffs);
        for (int row = 0; row < kScreenRows; ++row) {
            for (int col = 0; col < grid->columnCount(); ++col)
                benchmark::DoNotOptimize(grid->data(grid->index(row, col), Qt::DisplayRole));
            benchmark::DoNotOptimize(grid->headerData(row, Qt::Vertical, Qt::DisplayRole));
            for (int col = 0; col < list->columnCount(); ++col)
                benchmark::DoNotOptimize(list->data(list->index(row, col), Qt::DisplayRole));
        }
    }
}
BENCHMARK(BM_ResultModels)->Unit(benchmark::kMillisecond);

void BM_ResultViewsShown(benchmark::State& state)
{
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    const FittedSeries result = FourierOf(kHarmonics);
    PointTable table;
    TablePage tablePage(&table);
    HarmonicsPage harmonicsPage;
    tablePage.resize(1000, 700);
    harmonicsPage.resize(1000, 700);
    tablePage.show();
    harmonicsPage.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const CoefficientTable coeffs = CoefficientTable::Of(result);
        tablePage.SetCoeffGrid(coeffs);
        harmonicsPage.SetBasisList(coeffs);
        tablePage.Coefficients()->repaint();
        harmonicsPage.List()->repaint();
    }
}
BENCHMARK(BM_ResultViewsShown)->Unit(benchmark::kMillisecond);

} // namespace
