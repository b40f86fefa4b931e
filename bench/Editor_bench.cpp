// The point table at its largest, 65,535 points: load, save, import as TAB text, sort of a
// reversed table, and the grid scrolling over it.
#include "core/AppLocale.h"
#include "widgets/StaticText.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "model/Journal.h"
#include "io/TextFile.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "editor/ImportDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

// Resident memory of the process, in kilobytes.
long RssKb()
{
    std::ifstream f("/proc/self/status");
    std::string key;
    while (f >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            f >> kb;
            return kb;
        }
        f.ignore(1 << 20, '\n');
    }
    return 0;
}

// The editor's controls, a full table and its files, made once.
struct EditorBench {
    Document Doc;
    QWidget Window;
    QLineEdit* Desc;
    TableGrid* Grid;
    StaticText* Lamp;
    std::unique_ptr<TableEditor> Editor;
    FileDialogState Open;
    ImportDialog* Import;
    JournalLines Journal;
    QTemporaryDir Dir;
    PointTable Full;
    QString ProjectPath, TextPath, SavePath;

    EditorBench()
    {
        SetUserLocale(QLocale(QLocale::Russian, QLocale::Russia));
        SetJournalSink(&Journal);
        auto* lay = new QVBoxLayout(&Window);
        Desc = new QLineEdit(&Window);
        Lamp = new StaticText(&Window);
        Grid = new TableGrid(&Window, &Doc.Table);
        lay->addWidget(Desc);
        lay->addWidget(Lamp);
        lay->addWidget(Grid);
        Window.resize(400, 700);
        Editor = std::make_unique<TableEditor>(Doc, &Window, Desc, Grid, Lamp);
        Import = new ImportDialog(*Editor, Open, &Window);

        // Values with all 15 digits, so every text is as long as the format makes it.
        std::mt19937_64 rng(65535);
        std::uniform_real_distribution<double> d(-1, 1);
        Full.resize(MaxTablePoints);
        for (int k = 0; k < MaxTablePoints; ++k)
            Full[k] = {Extended(k) + Extended(d(rng)) / 3, Extended(d(rng)) * 1e6L / 7};
        ProjectPath = Dir.filePath(QStringLiteral("full.tf1"));
        TextPath = Dir.filePath(QStringLiteral("full.txt"));
        SavePath = Dir.filePath(QStringLiteral("saved.tf1"));
        QString error;
        WriteTextFileLines(ProjectPath, ProjectFileLines(QStringLiteral("полная таблица"), Full, QLatin1Char(',')),
                           error);
        QStringList text;
        for (const TablePoint& p : Full) text << FloatToText(p.X) + QLatin1Char('\t') + FloatToText(p.Y);
        WriteTextFileLines(TextPath, text, error);
    }
};

// Never destroyed: its widgets must not outlive the application object.
EditorBench& Bench()
{
    static EditorBench* b = new EditorBench;
    return *b;
}

// One page down through the full table on screen, painting included. Registered first, so
// that its memory counter is what loading and showing the full table adds to the process.
void BM_GridPageScroll65535(benchmark::State& state)
{
    EditorBench& b = Bench();
    static const long before = RssKb(); // the first run starts without a loaded table
    LoadProject(*b.Editor, b.ProjectPath);
    b.Window.show();
    QApplication::processEvents();
    QScrollBar* bar = b.Grid->verticalScrollBar();
    int v = 0;
    for (auto _ : state) {
        v += bar->pageStep();
        if (v > bar->maximum()) v = 0;
        bar->setValue(v);
        b.Grid->viewport()->repaint();
    }
    state.counters["rss_mb"] = double(RssKb()) / 1024;
    state.counters["rss_growth_mb"] = double(RssKb() - before) / 1024;
    b.Window.hide();
}
BENCHMARK(BM_GridPageScroll65535)->Unit(benchmark::kMicrosecond);

void BM_LoadProject65535(benchmark::State& state)
{
    EditorBench& b = Bench();
    for (auto _ : state) {
        b.Journal.Lines.clear();
        LoadProject(*b.Editor, b.ProjectPath);
        benchmark::DoNotOptimize(b.Doc.Table.size());
    }
    if (b.Doc.Table.size() != MaxTablePoints || !b.Journal.Lines.join(QString()).contains(QStringLiteral("УСПЕШНОЕ")))
        state.SkipWithError("load failed");
}
BENCHMARK(BM_LoadProject65535)->Unit(benchmark::kMillisecond);

void BM_SaveProject65535(benchmark::State& state)
{
    EditorBench& b = Bench();
    b.Doc.SetPoints(b.Full);
    for (auto _ : state) {
        b.Journal.Lines.clear();
        WriteProject(*b.Editor, b.SavePath);
    }
    if (QFileInfo(b.SavePath).size() < 65535 * 20) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveProject65535)->Unit(benchmark::kMillisecond);

void BM_ImportTab65535(benchmark::State& state)
{
    EditorBench& b = Bench();
    b.Import->SetItemIndex(int(SeparatorKind::Tab));
    for (auto _ : state) {
        b.Journal.Lines.clear();
        b.Import->ImportTextFile(b.TextPath);
        benchmark::DoNotOptimize(b.Doc.Table.size());
    }
    if (b.Doc.Table.size() != MaxTablePoints) state.SkipWithError("import failed");
}
BENCHMARK(BM_ImportTab65535)->Unit(benchmark::kMillisecond);

// The sort alone, on a reversed table.
void BM_SortReversed65535(benchmark::State& state)
{
    PointTable reversed(Bench().Full.crbegin(), Bench().Full.crend());
    for (auto _ : state) {
        state.PauseTiming();
        PointTable t = reversed;
        t.detach();
        state.ResumeTiming();
        SortPointsByX(t);
        benchmark::DoNotOptimize(t.data());
    }
}
BENCHMARK(BM_SortReversed65535)->Unit(benchmark::kMillisecond);

// The command: sort, grid refresh, lamp and journal line.
void BM_SortTableCommand65535(benchmark::State& state)
{
    EditorBench& b = Bench();
    PointTable reversed(b.Full.crbegin(), b.Full.crend());
    for (auto _ : state) {
        state.PauseTiming();
        // A table of its own, as one the user had typed.
        PointTable own = reversed;
        own.detach();
        b.Doc.SetPoints(own);
        b.Journal.Lines.clear();
        state.ResumeTiming();
        b.Editor->SortTable();
    }
    if (!PointsSortedByX(b.Doc.Table)) state.SkipWithError("not sorted");
}
BENCHMARK(BM_SortTableCommand65535)->Unit(benchmark::kMillisecond);
} // namespace
