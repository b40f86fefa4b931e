// Click to last repaint, as a user waits for it: a 65,535-point Fourier run (n = 32,767) in a
// fresh window and warm, a 65,535-point least-squares run (X from 1 to 5, n = 99, the default
// arithmetic) the same two ways, and the load of a 65,535-point project. Each figure is the time from the
// command's start to the last paint of the window that follows it (nothing painted for 400 ms
// after it). Run under Xvfb: fitora_click_timing [runs] [project file to write and load] [squares]; with
// "squares" only the least-squares runs, the first of them the process's first run of all.
#include "app/MainWindow.h"
#include "core/MemoryTuning.h"
#include "bench/WindowTable.h"
#include "app/TablePage.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "io/ProjectFile.h"
#include "io/TextFile.h"
#include "support/ScriptedModal.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The time of the last paint of any widget, on one clock.
class PaintClock final : public QObject {
public:
    QElapsedTimer Clock;
    qint64 LastPaintNs = 0;
    const MainWindow* Form = nullptr; // the window whose long work is waited for
    PaintClock() { Clock.start(); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) LastPaintNs = Clock.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }
    // Runs command, then lets the window paint until it has been quiet for 400 ms; returns the
    // milliseconds from the command's start to its last paint.
    double Measure(const std::function<void()>& command)
    {
        QApplication::processEvents();
        QTest::qWait(300);
        const qint64 start = Clock.nsecsElapsed();
        LastPaintNs = start;
        command();
        for (;;) {
            // Long work goes on off the window's thread; its busy state paints until it ends.
            while (Form && Form->Busy()) QTest::qWait(5);
            const qint64 seen = LastPaintNs;
            QTest::qWait(400);
            if (LastPaintNs == seen) break;
        }
        return double(LastPaintNs - start) / 1e6;
    }
};

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Print(const char* what, const std::vector<double>& v)
{
    std::printf("%-44s median %8.1f ms  [", what, Median(v));
    for (size_t i = 0; i < v.size(); ++i) std::printf("%s%.1f", i ? " " : "", v[i]);
    std::printf("]\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does (see its main).
    TuneMemoryForLargeTables();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const QString projectPath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/tmp/fitora-65535.tf1");
    SetUserLocale(QLocale(QStringLiteral("ru_RU")));
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora")).clear();
    ScriptedModal modal;
    PaintClock clock;
    app.installEventFilter(&clock);

    const bool squaresOnly = argc > 3 && QByteArray(argv[3]) == "squares";
    std::vector<double> first, warm, load, squaresFirst, squaresWarm;
    for (int r = 0; r < (squaresOnly ? 0 : runs); ++r) {
        MainWindow form;
        clock.Form = &form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) return 1;
        FillWindowTable(form, 65535);
        form.tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(4);
        Q_EMIT form.tablePage->Control<QComboBox>("MethodChoice")->activated(4);
        form.tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("32767"));
        const auto click = [&] { QTest::mouseClick(form.tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton); };
        // The first run in a fresh window, then warm runs in the same one.
        const double ms = clock.Measure(click);
        if (!form.Doc().Result.IsFitted()) return 2;
        first.push_back(ms);
        warm.push_back(clock.Measure(click));
        if (r == 0) {
            QString error;
            if (!WriteTextFileLines(
                    projectPath, ProjectFileLines(QStringLiteral("65535"), form.Doc().Table, QLatin1Char(',')), error))
                return 3;
        }
        form.Editor()->SetModified(false);
        load.push_back(clock.Measure([&] { form.OpenFromOutside(projectPath); }));
        if (form.Doc().Table.size() != 65535) return 4;
    }
    for (int r = 0; r < runs; ++r) {
        MainWindow form;
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) return 1;
        FillWindowTable(form, 65535, 5);
        form.tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(0);
        Q_EMIT form.tablePage->Control<QComboBox>("MethodChoice")->activated(0);
        form.tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("99"));
        const auto click = [&] { QTest::mouseClick(form.tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton); };
        squaresFirst.push_back(clock.Measure(click));
        if (!form.Doc().Result.IsFitted()) return 2;
        squaresWarm.push_back(clock.Measure(click));
        form.Editor()->SetModified(false);
    }
    if (!squaresOnly) {
        Print("Fourier 65,535 / 32,767, first run in a window", first);
        Print("Fourier 65,535 / 32,767, warm", warm);
        Print("Load of a 65,535-point project", load);
    }
    Print("Least squares 65,535 / 99, first run in a window", squaresFirst);
    Print("Least squares 65,535 / 99, warm", squaresWarm);
    return modal.Done() ? 0 : 5;
}
