// The command "Аппроксимировать" through the real window, from the click to the last plot and
// journal line. Goals: 1,000 points under 50 ms (least squares n = 20, Fourier n = 500); at
// 65,535 points the whole run within 1.15 times the engine's fit (least squares, n = 99) and
// 10 times it (Fourier, n = 32,767): the counter run_per_fit.
#include "app/MainWindow.h"
#include "bench/WindowTable.h"
#include "app/TablePage.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "editor/TableEditor.h"
#include "numerics/AccurateLeastSquares.h"
#include "numerics/FourierSeries.h"
#include "numerics/LeastSquares.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
void RunThroughWindow(benchmark::State& st, int points, int method, int n, bool classic = false)
{
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    // The defaults (the accurate fit, trapezoid weights), whatever the user has chosen.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).clear();
    MainWindow form;
    form.actionClassicArithmetic->setChecked(classic);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) st.SkipWithError("the window was never shown");
    FillWindowTable(form, points);
    const PointTable& table = form.Doc().Table;
    form.tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(method);
    Q_EMIT form.tablePage->Control<QComboBox>("MethodChoice")->activated(method);
    form.tablePage->Control<QLineEdit>("IndexEdit")->setText(QString::number(n));
    // The engine's fit of the same table, timed between the runs so that both meet the same load:
    // the whole run's cost is quoted as a multiple of it.
    std::vector<Extended> xs(points), ys(points);
    for (int i = 0; i < points; ++i) {
        xs[i] = table[i].X;
        ys[i] = table[i].Y;
    }
    NumericsWorkspace ws;
    const auto fit = [&] {
        if (method == 4) {
            benchmark::DoNotOptimize(FitFourier(table, n, ws).Coeffs.data());
        } else if (classic) {
            benchmark::DoNotOptimize(FitLeastSquares(table, Basis(method + 1), n, ws).Coeffs.data());
        } else {
            benchmark::DoNotOptimize(FitAccurate(xs.data(), ys.data(), points, uint16_t(method + 1), n,
                                                 PointWeights::Trapezoid, ws.Accurate())
                                         .Coeffs.data());
        }
    };
    // Both warm: the window's first run also pays for the new pages of its workspace and result
    // lists, which the fit's own warm-up has had too. (The first run on its own is timed by the
    // click-timing tool.)
    fit();
    // A run longer than the quiet wait goes on off the window's thread: wait for its outcome.
    const auto untilIdle = [&form] {
        while (form.Busy()) QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    };
    QTest::mouseClick(form.tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
    untilIdle();
    QApplication::processEvents();
    std::vector<double> fitMs, runMs;
    QElapsedTimer clock;
    for (auto _ : st) {
        clock.start();
        QTest::mouseClick(form.tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        untilIdle();
        QApplication::processEvents(); // the journal and the pictures reach the screen
        runMs.push_back(clock.nsecsElapsed() * 1e-6);
        st.PauseTiming();
        clock.start();
        fit();
        fitMs.push_back(clock.nsecsElapsed() * 1e-6);
        st.ResumeTiming();
    }
    if (!form.Doc().Result.IsFitted()) st.SkipWithError("the run produced no result");
    // Medians: one slow pass of either on a shared machine does not move the ratio. The fit of the
    // largest least-squares run alone swings by a tenth from pass to pass, hence its 15 passes.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    st.counters["fit_ms"] = median(fitMs);
    st.counters["run_ms"] = median(runMs);
    st.counters["run_per_fit"] = median(fitMs) > 0 ? median(runMs) / median(fitMs) : 0;
}
} // namespace

static void BM_RunLeastSquares1000(benchmark::State& st) { RunThroughWindow(st, 1000, 0, 20); }
static void BM_RunFourier1000(benchmark::State& st) { RunThroughWindow(st, 1000, 4, 500); }
static void BM_RunLeastSquares65535(benchmark::State& st) { RunThroughWindow(st, 65535, 0, 99); }
static void BM_RunLeastSquares65535Classic(benchmark::State& st) { RunThroughWindow(st, 65535, 0, 99, true); }
static void BM_RunFourier65535(benchmark::State& st) { RunThroughWindow(st, 65535, 4, 32767); }
BENCHMARK(BM_RunLeastSquares1000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_RunFourier1000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_RunLeastSquares65535)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_RunLeastSquares65535Classic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunFourier65535)->Unit(benchmark::kMillisecond)->Iterations(7);
