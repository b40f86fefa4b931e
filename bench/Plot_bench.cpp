// Plotting at full size: a 1000 x 700 bitmap, as on a maximised window.
#include "core/AppLocale.h"
#include "widgets/StaticText.h"
#include "model/Document.h"
#include "model/Modal.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

struct BenchViews {
    BenchViews()
    {
        SetUserLocale(QLocale::c());
        for (QWidget* p : {&panelF, &panelS, &panelB}) {
            p->resize(1020, 744);
            p->show();
        }
        spectrScript.addItem(QStringLiteral("Не подписывать амплитуды спектра"));
        spectrScript.addItem(QStringLiteral("Подписать значения амплитуд"));
        GraphControls c;
        c.SeriesLamp = &lamp1;
        c.SeriesPlotLamp = &lamp2;
        c.TableLamp = &lamp3;
        c.HarmonicsLamp = &lamp4;
        c.PointLabelsBox = &funcScript;
        c.StemLabelsBox = &spectrScript;
        graphs = std::make_unique<GraphViews>(doc, colorDialog, &panelF, &panelS, &panelB, c);
    }
    Document doc;
    QWidget panelF, panelS, panelB;
    ColorDialogState colorDialog;
    StaticText lamp1, lamp2, lamp3, lamp4;
    QComboBox funcScript, spectrScript;
    std::unique_ptr<GraphViews> graphs; // last: it goes before the panels it draws on
};

PointTable Wave(int n, Extended from, Extended to)
{
    PointTable f(n);
    for (int i = 0; i < n; ++i) {
        const Extended x = from + (to - from) * i / (n - 1);
        f[i] = {x, std::sin(x) * 50 + x};
    }
    return f;
}

// The table command on a cleared view: scale, grid, 65,535 marks and their numbers.
void BM_PlotTable65535Numbered(benchmark::State& state)
{
    BenchViews v;
    v.funcScript.setCurrentIndex(1);
    const PointTable table = Wave(65535, 0, 100);
    for (auto _ : state) {
        state.PauseTiming();
        v.graphs->ClearFunctionGraph();
        state.ResumeTiming();
        v.graphs->PlotTable(table);
    }
}
BENCHMARK(BM_PlotTable65535Numbered)->Unit(benchmark::kMillisecond);

// The first drawing of the whole view: the table command on a cleared view, then the series.
void BM_PlotTableAndSeries65535(benchmark::State& state)
{
    BenchViews v;
    v.funcScript.setCurrentIndex(1);
    const PointTable table = Wave(65535, 0, 100), series = Wave(300, 0, 100);
    for (auto _ : state) {
        state.PauseTiming();
        v.graphs->ClearFunctionGraph();
        state.ResumeTiming();
        v.graphs->PlotTable(table);
        v.graphs->PlotAproxCurve(series);
    }
}
BENCHMARK(BM_PlotTableAndSeries65535)->Unit(benchmark::kMillisecond);

// The same view repainted from its record: the table's marks and numbers and the series.
void BM_PlotRepaint65535(benchmark::State& state)
{
    BenchViews v;
    v.funcScript.setCurrentIndex(1);
    const PointTable table = Wave(65535, 0, 100);
    v.graphs->PlotTable(table);
    v.graphs->PlotAproxCurve(Wave(300, 0, 100)); // the series as the series command draws it
    for (auto _ : state) v.graphs->FunctionGraph()->Repaint();
    state.counters["record_bytes"] = double(v.graphs->FunctionGraph()->RecordBytes());
}
BENCHMARK(BM_PlotRepaint65535)->Unit(benchmark::kMillisecond);

// One wheel notch on that view, in and out by turns.
void BM_WheelStep65535(benchmark::State& state)
{
    BenchViews v;
    v.funcScript.setCurrentIndex(1);
    v.graphs->PlotTable(Wave(65535, 0, 100));
    v.graphs->PlotAproxCurve(Wave(300, 0, 100)); // the series as the series command draws it
    bool in = true;
    for (auto _ : state) {
        v.graphs->FunctionGraph()->ZoomAt(500, 350, in ? 0.8L : 1.25L);
        in = !in;
    }
}
BENCHMARK(BM_WheelStep65535)->Unit(benchmark::kMillisecond);

// A series curve over a view that already has its scale.
void BM_Curve300(benchmark::State& state)
{
    BenchViews v;
    v.graphs->FunctionGraph()->SetRanges(0, 100, -60, 160);
    const PointTable curve = Wave(300, 0, 100);
    for (auto _ : state) v.graphs->PlotAproxCurve(curve);
}
BENCHMARK(BM_Curve300)->Unit(benchmark::kMicrosecond);

// The same curve on a cleared view: fitting, background and grid included.
void BM_Curve300OnClearedView(benchmark::State& state)
{
    BenchViews v;
    const PointTable curve = Wave(300, 0, 100);
    for (auto _ : state) {
        state.PauseTiming();
        v.graphs->ClearFunctionGraph();
        state.ResumeTiming();
        v.graphs->PlotAproxCurve(curve);
    }
}
BENCHMARK(BM_Curve300OnClearedView)->Unit(benchmark::kMicrosecond);

// The spectrum command on a cleared view: 32,768 stems, dots and numbers.
void BM_Spectrum32768(benchmark::State& state)
{
    BenchViews v;
    QList<Extended> a(32768);
    for (int i = 0; i < a.size(); ++i) a[i] = std::sin(Extended(i)) * 10 / (1 + i % 17);
    for (auto _ : state) {
        state.PauseTiming();
        v.graphs->ClearSpectrumGraph();
        state.ResumeTiming();
        v.graphs->PlotSpectrum(a, a.size() - 1, v.doc.SeriesColor);
    }
}
BENCHMARK(BM_Spectrum32768)->Unit(benchmark::kMillisecond);

// That view drawn again as vectors, for an SVG file.
void BM_Svg65535(benchmark::State& state)
{
    BenchViews v;
    v.funcScript.setCurrentIndex(1);
    v.graphs->PlotTable(Wave(65535, 0, 100));
    v.graphs->PlotAproxCurve(Wave(300, 0, 100));
    size_t bytes = 0;
    for (auto _ : state) bytes = size_t(v.graphs->FunctionGraph()->SvgPicture().size());
    state.counters["svg_bytes"] = double(bytes);
}
BENCHMARK(BM_Svg65535)->Unit(benchmark::kMillisecond);

// Writing the function view as a JPEG file.
void BM_SaveJpeg1000x700(benchmark::State& state)
{
    BenchViews v;
    v.funcScript.setCurrentIndex(1);
    v.graphs->PlotTable(Wave(2000, 0, 100));
    v.graphs->PlotAproxCurve(Wave(300, 0, 100));
    QTemporaryDir dir;
    const QString name = QDir(dir.path()).filePath(QStringLiteral("graph.jpg"));
    for (auto _ : state) v.graphs->SaveGraphImage(GraphView::Function, name);
}
BENCHMARK(BM_SaveJpeg1000x700)->Unit(benchmark::kMillisecond);

} // namespace
