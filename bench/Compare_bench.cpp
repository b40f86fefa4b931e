// The page "Сравнение" at full size: kept fits of a 65,535-point table over its points, and
// their errors, on two 1000 x 700 bitmaps. Eight fits should cost at most three times one.
#include "app/ComparisonPage.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "plot/PlotCanvas.h"

#include <QWidget>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

PointTable Wave(int n, Extended shift, Extended scale)
{
    PointTable f(n);
    for (int i = 0; i < n; ++i) {
        const Extended x = Extended(100) * i / (n - 1);
        f[i] = {x, std::sin(x + shift) * scale + x / 10};
    }
    return f;
}

// Kept outcomes as a run leaves them: the 300-point graph and the error at every table point.
void KeepFits(KeptFits& fits, int count)
{
    for (int k = 0; k < count; ++k) {
        ApproximationOutcome o;
        o.Verdict = RunVerdict::Fitted;
        o.MethodRow = k % 5;
        o.Family = k % 5 == 4 ? SeriesFamily::Fourier : SeriesFamily::LeastSquares;
        o.Index = 2 + k;
        o.Graph = Wave(300, Extended(k) / 10, 50);
        o.ErrorCurve = Wave(65535, Extended(k), Extended(1) / (k + 1));
        o.Statistics.MinAbsError = o.Statistics.MaxAbsError = o.ErrorCurve.front().Y;
        for (const TablePoint& p : o.ErrorCurve) {
            o.Statistics.MinAbsError = std::min(o.Statistics.MinAbsError, p.Y);
            o.Statistics.MaxAbsError = std::max(o.Statistics.MaxAbsError, p.Y);
        }
        fits.Keep(o);
    }
}

void BM_CompareKeptFits65535(benchmark::State& state)
{
    SetUserLocale(QLocale::c());
    Document doc;
    KeptFits fits(doc);
    KeepFits(fits, int(state.range(0)));
    const PointTable table = Wave(65535, 0, 50);
    QWidget panelFits, panelErrors;
    for (QWidget* p : {&panelFits, &panelErrors}) {
        p->resize(1020, 744);
        p->show();
    }
    PlotCanvas fitsGraph(&panelFits), errorsGraph(&panelErrors);
    for (auto _ : state) DrawKeptFits(fitsGraph, errorsGraph, fits, table);
}
BENCHMARK(BM_CompareKeptFits65535)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
