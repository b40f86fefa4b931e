// The journal page at the size of a whole Fourier run's report: 65,536 lines appended to the
// journal's view, then the page painted with the newest line in sight.
#include "app/JournalPage.h"
#include "app/JournalViewSink.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

QStringList ReportSizedLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("  A[%1] =  1,23456789012345E-0003   B[%1] = -9,87654321098765E+0002").arg(i));
    return lines;
}

void BM_JournalAppendAndPaint(benchmark::State& state)
{
    const QStringList lines = ReportSizedLines(int(state.range(0)));
    JournalPage page;
    QLabel status;
    page.resize(1000, 700);
    page.show();
    QApplication::processEvents();
    JournalViewSink view(page.TextView(), &status);
    QPixmap canvas(page.size());
    for (auto _ : state) {
        view.Clear();
        for (const QString& line : lines) view.AppendLine(line);
        QApplication::processEvents(); // scroll ranges and the newest line in sight come at the next turn
        page.render(&canvas);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_JournalAppendAndPaint)->Arg(65536)->Unit(benchmark::kMillisecond);

} // namespace
