// The command "Аппроксимировать" through the real window, from the click to the last plot and
// journal line. Goals: 1,000 points under 50 ms (least squares n = 20, Fourier n = 500); at
// 65,535 points within the engine's own times plus 100 ms.
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "core/AppLocale.h"
#include "core/Document.h"
#include "editor/TableCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cmath>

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
    PointTable& table = form.Doc().Table;
    table.resize(points);
    for (int i = 0; i < points; ++i) {
        const Extended x = 1 + Extended(i) / points;
        table[i] = {x, sinl(7 * x) + 0.1L * cosl(31 * x)};
    }
    form.Editor()->TableToGrid();
    form.Editor()->CheckSortOrder();
    form.tablePage->CBoxAproxSelect->setCurrentIndex(method);
    Q_EMIT form.tablePage->CBoxAproxSelect->activated(method);
    form.tablePage->EdAproxMaxInd->setText(QString::number(n));
    for (auto _ : st) {
        QTest::mouseClick(form.tablePage->BtnRunAprox, Qt::LeftButton);
        QApplication::processEvents(); // the journal and the pictures reach the screen
    }
    if (!form.Doc().Result.IsFitted()) st.SkipWithError("the run produced no result");
}
} // namespace

static void BM_RunLeastSquares1000(benchmark::State& st) { RunThroughWindow(st, 1000, 0, 20); }
static void BM_RunFourier1000(benchmark::State& st) { RunThroughWindow(st, 1000, 4, 500); }
static void BM_RunLeastSquares65535(benchmark::State& st) { RunThroughWindow(st, 65535, 0, 99); }
static void BM_RunLeastSquares65535Classic(benchmark::State& st) { RunThroughWindow(st, 65535, 0, 99, true); }
static void BM_RunFourier65535(benchmark::State& st) { RunThroughWindow(st, 65535, 4, 32767); }
BENCHMARK(BM_RunLeastSquares1000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_RunFourier1000)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_RunLeastSquares65535)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunLeastSquares65535Classic)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunFourier65535)->Unit(benchmark::kMillisecond)->Iterations(3);
