// The window must be up in under a second.
#include "app/AboutDialog.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

static void BM_StartMainWindow(benchmark::State& st)
{
    // Both windows are built and destroyed inside the loop, so teardown is timed too; the dialog,
    // declared last, goes before the form it was given.
    for (auto _ : st) {
        MainWindow form;
        AboutDialog about(&form);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) st.SkipWithError("the window was never shown");
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StartMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5);
