// Long work never freezes the window: a run, a load, an import and a save hand their heavy part to
// the worker, the window paints meanwhile and, after the delay, shows that it is busy with every
// command that would change the document disabled; what they leave in the journal, the result and
// the file is the same as when they are quick.
#include "model/BackgroundWork.h"
#include "app/JournalViewSink.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "editor/TableGrid.h"
#include "io/AtomicFile.h"
#include "io/TextFile.h"
#include "support/MainWindowFixture.h"
#include "widgets/StringGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <stdexcept>

namespace {

// Long enough that the busy state shows (after 0.2 s) and a probe at 0.35 s finds it.
constexpr int kSlowMs = 700;
constexpr int kProbeMs = 350;

// The journal's text with the clock readings of its stamped rules blanked out.
QString Unstamped(const QString& text)
{
    static const QRegularExpression time(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}"));
    return QString(text).replace(time, QStringLiteral("hh:mm:ss"));
}

// A project file of the points (X, sin 3X + X / 10) for X = 1, 1.01, ...: large enough to be a
// real load, small enough to be quick without the added time.
QString WriteProjectFile(const QString& path, int n)
{
    QStringList lines{QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=волна")};
    for (int k = 0; k < n; ++k) {
        const Extended x = 1 + Extended(k) / 100;
        lines << QStringLiteral("X%1=%2").arg(k).arg(FloatToText(x))
              << QStringLiteral("Y%1=%2").arg(k).arg(FloatToText(sinl(3 * x) + x / 10));
    }
    QString error;
    WriteTextFileLines(path, lines, error);
    return path;
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the worker announced, for the machinery on its own.
struct CountingDisplay {
    int Shown = 0, Hidden = 0;
    QString Status;
    QElapsedTimer Clock;
    qint64 ShownAfterMs = -1;
    explicit CountingDisplay(BackgroundWork& work)
    {
        QObject::connect(&work, &BackgroundWork::BusyShown, &work, [this](WorkKind, const QString& status) {
            ++Shown;
            Status = status;
            ShownAfterMs = Clock.elapsed();
        });
        QObject::connect(&work, &BackgroundWork::BusyHidden, &work, [this] { ++Hidden; });
    }
};

// A command that waits for fn on work (on this thread without one).
template <class F>
Command<bool> Waiting(BackgroundWork* work, F fn)
{
    auto waiting = Offload(work, WorkKind::Run, [fn](const std::atomic<bool>&) {
        fn();
        return true;
    });
    co_return co_await waiting;
}

// What the window looked like while the work ran.
struct Probe {
    bool Taken = false;
    bool Busy = false;
    QString Status;
    int Cursor = -1;
    QStringList Enabled; // names of document-changing commands still enabled (should stay empty)
    bool GridEditable = true;
    bool DescriptionWritable = true;
    bool OpenAccepted = true;
    bool HelpEnabled = false;
    bool CornersEnabled = false; // the tables' corner buttons, which only select
};

} // namespace

class TestBusyWork : public QObject, private MainWindowFixture {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Ticks of a timer on the window's thread while work is busy, and paints of a control the
    // timer asks to repaint.
    int m_busyTicks = 0;
    int m_busyPaints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == form->RowPanel && form->Busy()) ++m_busyPaints;
        return QObject::eventFilter(watched, event);
    }

    Probe TakeProbe(const QString& project)
    {
        Probe p;
        p.Taken = true;
        p.Busy = form->Busy();
        p.Status = form->MessagesPanel->text();
        if (const QCursor* c = QApplication::overrideCursor()) p.Cursor = int(c->shape());
        const QList<QPair<QString, bool>> commands{
            {QStringLiteral("run button"), form->tablePage->Control<QPushButton>("RunButton")->isEnabled()},
            {QStringLiteral("run"), form->actionRun->isEnabled()},
            {QStringLiteral("open"), form->actionOpen->isEnabled()},
            {QStringLiteral("new"), form->actionNew->isEnabled()},
            {QStringLiteral("import"), form->actionImport->isEnabled()},
            {QStringLiteral("save"), form->actionSave->isEnabled()},
            {QStringLiteral("save as"), form->actionSaveAs->isEnabled()},
            {QStringLiteral("add point"), form->actionAddLast->isEnabled()},
            {QStringLiteral("delete point"), form->actionDelete->isEnabled()},
            {QStringLiteral("sort"), form->actionSort->isEnabled()},
            {QStringLiteral("method box"), form->tablePage->Control<QComboBox>("MethodChoice")->isEnabled()},
            {QStringLiteral("recent files"), form->RecentMenu()->menuAction()->isEnabled()},
            {QStringLiteral("clear journal"), form->actionClearJournal->isEnabled()},
        };
        for (const auto& [name, enabled] : commands)
            if (enabled) p.Enabled << name;
        p.GridEditable = form->tablePage->Control<TableGrid>("PointGrid")->editTriggers() != QAbstractItemView::NoEditTriggers;
        p.DescriptionWritable = !form->tablePage->Control<QLineEdit>("DescriptionEdit")->isReadOnly();
        p.HelpEnabled = form->actionHelp->isEnabled();
        const QList<QAbstractButton*> corners{form->tablePage->Control<TableGrid>("PointGrid")->findChild<QAbstractButton*>(),
                                              form->tablePage->Control<StringGrid>("CoefficientGrid")->findChild<QAbstractButton*>()};
        p.CornersEnabled =
            std::all_of(corners.begin(), corners.end(), [](QAbstractButton* b) { return b && b->isEnabled(); });
        // What slips past the disabled controls does nothing: a click signal, a disabled menu
        // item, a file from outside (a close is tried on its own below).
        Q_EMIT form->tablePage->Control<QPushButton>("RunButton")->clicked();
        form->actionOpen->trigger();
        p.OpenAccepted = form->OpenGivenFile(project).Get();
        return p;
    }

    void CheckProbe(const Probe& p, const QString& status)
    {
        QVERIFY(p.Taken);
        QVERIFY(p.Busy);
        QCOMPARE(p.Status, QStringLiteral(" ") + status);
        QCOMPARE(p.Cursor, int(Qt::BusyCursor));
        QVERIFY2(p.Enabled.isEmpty(), qPrintable(p.Enabled.join(QStringLiteral(", "))));
        QVERIFY(!p.GridEditable);
        QVERIFY(!p.DescriptionWritable);
        QVERIFY(p.HelpEnabled);
        QVERIFY(p.CornersEnabled);
        QVERIFY(!p.OpenAccepted);
    }

    // Everything back after the work.
    void CheckIdle()
    {
        QVERIFY(!form->Busy());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(form->isVisible());
        for (QAction* a : {form->actionRun, form->actionOpen, form->actionNew, form->actionImport, form->actionSave,
                           form->actionSaveAs, form->actionAddLast, form->actionSort, form->actionClearJournal})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(form->tablePage->Control<QPushButton>("RunButton")->isEnabled());
        QVERIFY(form->tablePage->Control<QComboBox>("MethodChoice")->isEnabled());
        QVERIFY(form->tablePage->Control<TableGrid>("PointGrid")->editTriggers() != QAbstractItemView::NoEditTriggers);
        QVERIFY(!form->tablePage->Control<QLineEdit>("DescriptionEdit")->isReadOnly());
    }

    void ChooseMethod(int method, int n)
    {
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(method);
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(method);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QString::number(n));
    }

    QString JournalText() const { return form->ReportViewOfMemo()->Text(); }

    // Long work lets the window go on: the test waits for its end.
    void WaitIdle()
    {
        QElapsedTimer clock;
        clock.start();
        while (form->Busy() && clock.elapsed() < 20000) QTest::qWait(10);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        QVERIFY(StartWindow());
        form->RowPanel->installEventFilter(this);
        m_busyTicks = m_busyPaints = 0;
    }
    void cleanup()
    {
        SetBusyWorkExtraTime(0);
        SetWriteFaultHook({});
        // The deferred close of a test may still be on its way.
        QTest::qWait(80);
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    // Each kind of long work, done once quickly and once slowly: the slow one keeps the window
    // painting and shows the busy state, and both leave the same journal lines, status, result
    // and file.
    void slowWorkShowsBusyAndEndsAsQuickWork_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        QTest::newRow("Fourier run") << "fourier" << BusyRunText();
        QTest::newRow("least-squares run") << "leastsquares" << BusyRunText();
        QTest::newRow("load of a project") << "load" << BusyLoadText();
        QTest::newRow("import of a text table") << "import" << BusyLoadText();
        QTest::newRow("save of the project") << "save" << BusySaveText();
    }
    void slowWorkShowsBusyAndEndsAsQuickWork()
    {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        const QString project = WriteProjectFile(m_dir.filePath(kind + QStringLiteral(".tf1")), 400);
        const QString other = WriteProjectFile(m_dir.filePath(kind + QStringLiteral("-other.tf1")), 5);
        const QString text = m_dir.filePath(kind + QStringLiteral(".txt"));
        {
            QStringList lines;
            for (int k = 0; k < 300; ++k) lines << QStringLiteral("%1\t%2").arg(k + 1).arg(k * 0.5);
            QString error;
            QVERIFY(WriteTextFileLines(text, lines, error));
        }
        if (kind != QLatin1String("import")) QVERIFY(form->OpenGivenFile(project).Get());
        if (kind == QLatin1String("fourier")) ChooseMethod(4, 150);
        if (kind == QLatin1String("leastsquares")) ChooseMethod(0, 12);

        // One pass of the work; returns the journal lines it added.
        const auto act = [&] {
            const QString before = JournalText();
            if (kind == QLatin1String("fourier") || kind == QLatin1String("leastsquares")) {
                QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
            } else if (kind == QLatin1String("load")) {
                form->Editor()->SetModified(false);
                OpenProjectFile(*form->Editor(), project);
            } else if (kind == QLatin1String("import")) {
                form->Editor()->SetModified(false);
                AnswerSeparatorDialog(1);
                form->OpenGivenFile(text).Get();
            } else {
                form->actionSave->trigger();
            }
            WaitIdle();
            QApplication::processEvents();
            return Unstamped(JournalText().mid(before.size()));
        };

        const QString quickLines = act();
        const QString quickStatus = form->MessagesPanel->text();
        const FittedSeries quickResult = form->Doc().Result;
        const PointTable quickCurve = form->Doc().SeriesCurve;
        const PointTable quickTable = form->Doc().Table;
        const QByteArray quickFile = FileBytes(project);
        QVERIFY(!quickLines.isEmpty());

        // The slow pass: a timer on the window's thread repaints a control all along, and a probe
        // looks at the window while the work runs.
        SetBusyWorkExtraTime(kSlowMs);
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [this] {
            if (!form->Busy()) return;
            ++m_busyTicks;
            form->RowPanel->update();
        });
        ticker.start(20);
        Probe probe;
        QTimer::singleShot(kProbeMs, this, [&] { probe = TakeProbe(other); });
        QElapsedTimer clock;
        clock.start();
        const QString slowLines = act();
        const qint64 tookMs = clock.elapsed();
        ticker.stop();

        QVERIFY(tookMs >= kSlowMs);
        CheckProbe(probe, status);
        // The window went on with its timers and paints during the work, not only after it.
        QVERIFY2(m_busyTicks >= 10, qPrintable(QString::number(m_busyTicks)));
        QVERIFY2(m_busyPaints >= 5, qPrintable(QString::number(m_busyPaints)));
        CheckIdle();
        QCOMPARE(slowLines, quickLines);
        QCOMPARE(form->MessagesPanel->text(), quickStatus);
        QCOMPARE(form->Doc().Table.size(), quickTable.size());
        for (qsizetype i = 0; i < quickTable.size(); ++i) {
            QVERIFY(form->Doc().Table[i].X == quickTable[i].X);
            QVERIFY(form->Doc().Table[i].Y == quickTable[i].Y);
        }
        QCOMPARE(form->Doc().Result.Family, quickResult.Family);
        QCOMPARE(form->Doc().Result.Coeffs.size(), quickResult.Coeffs.size());
        for (qsizetype i = 0; i < quickResult.Coeffs.size(); ++i)
            QVERIFY(form->Doc().Result.Coeffs[i] == quickResult.Coeffs[i]);
        QCOMPARE(form->Doc().Result.Harmonics.size(), quickResult.Harmonics.size());
        for (qsizetype i = 0; i < quickResult.Harmonics.size(); ++i) {
            QVERIFY(form->Doc().Result.Harmonics[i].A == quickResult.Harmonics[i].A);
            QVERIFY(form->Doc().Result.Harmonics[i].P == quickResult.Harmonics[i].P);
        }
        QCOMPARE(form->Doc().SeriesCurve.size(), quickCurve.size());
        for (qsizetype i = 0; i < quickCurve.size(); ++i) QVERIFY(form->Doc().SeriesCurve[i].Y == quickCurve[i].Y);
        QCOMPARE(FileBytes(project), quickFile);
        // Exactly one pass of the work each time: the slipped click and Open did nothing.
        const QString title = kind == QLatin1String("save")     ? QStringLiteral("СОХРАНЕНИЕ ФАЙЛА")
                              : kind == QLatin1String("load")   ? QStringLiteral("ЗАГРУЗКА ФАЙЛА")
                              : kind == QLatin1String("import") ? QStringLiteral("ИМПОРТ ФАЙЛА")
                                                                : QStringLiteral("АППРОКСИМАЦИЯ.");
        QCOMPARE(slowLines.count(title), 1);
    }

    // A save that fails while the window shows the busy state: the old file is byte for byte as
    // it was, the user is told, and the document stays marked as unsaved.
    void failingSlowSaveKeepsTheOldFile()
    {
        const QString path = WriteProjectFile(m_dir.filePath(QStringLiteral("keep.tf1")), 200);
        QVERIFY(form->OpenGivenFile(path).Get());
        const QByteArray old = FileBytes(path);
        form->actionAddLast->trigger();
        QVERIFY(form->Doc().Modified);
        SetWriteFaultHook([](WriteStep s) { return s == WriteStep::Sync ? ENOSPC : 0; });
        SetBusyWorkExtraTime(kSlowMs);
        QString during;
        QTimer::singleShot(kProbeMs, this, [&] { during = form->MessagesPanel->text(); });
        modal->AnswerMessage(MessageAnswer::Ok);
        form->actionSave->trigger();
        WaitIdle();
        QCOMPARE(during, QStringLiteral(" ") + BusySaveText());
        QCOMPARE(FileBytes(path), old);
        QCOMPARE(modal->Boxes.size(), 1);
        QCOMPARE(modal->Boxes.last().Kind, MessageKind::Error);
        QVERIFY(form->Doc().Modified);
        QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ"));
        CheckIdle();
    }

    // Closing the window during a run asks whether to stop it. No: the run goes on to its result
    // and the window stays. Yes: the run stops, nothing of it is shown, and the close goes on with
    // its question about the unsaved changes, whose Cancel keeps everything.
    void closeDuringRunAsksWhetherToStop_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("go on") << false;
        QTest::newRow("stop and close") << true;
    }
    void closeDuringRunAsksWhetherToStop()
    {
        QFETCH(bool, stop);
        const QString path = WriteProjectFile(m_dir.filePath(QStringLiteral("close.tf1")), 300);
        QVERIFY(form->OpenGivenFile(path).Get());
        QTest::keyClicks(form->tablePage->Control<QLineEdit>("DescriptionEdit"), QStringLiteral(" plus"));
        QVERIFY(form->Doc().Modified);
        const qsizetype points = form->Doc().Table.size();
        const QString journalBefore = JournalText();
        ChooseMethod(0, 5);
        SetBusyWorkExtraTime(kSlowMs);
        bool accepted = true;
        QTimer::singleShot(kProbeMs, this, [&] { accepted = form->close(); });
        modal->AnswerMessage(stop ? MessageAnswer::Yes : MessageAnswer::No);
        if (stop) modal->AnswerMessage(MessageAnswer::Cancel);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        WaitIdle();
        QVERIFY(!accepted);
        QCOMPARE(modal->Boxes.first().Text, QStringLiteral("Идёт расчёт. Прервать его и выйти?"));
        QCOMPARE(modal->Boxes.first().Buttons, MessageButtons::YesNo);
        QCOMPARE(form->Doc().Result.IsFitted(), !stop);
        if (stop) {
            QTRY_COMPARE(modal->Boxes.size(), 2);
            QCOMPARE(modal->Boxes.last().Text, QStringLiteral("Сохранить изменения?"));
            QCOMPARE(JournalText(), journalBefore);
        } else {
            QTest::qWait(150);
            QCOMPARE(modal->Boxes.size(), 1);
        }
        QVERIFY(form->isVisible());
        QCOMPARE(form->Doc().Table.size(), points);
        QVERIFY(form->Doc().Modified);
        CheckIdle();
    }

    // The Cancel button beside the progress bar stops a long run: nothing of it is shown, and the
    // result before it stays.
    void cancelButtonStopsTheRun()
    {
        const QString path = WriteProjectFile(m_dir.filePath(QStringLiteral("cancel.tf1")), 300);
        QVERIFY(form->OpenGivenFile(path).Get());
        ChooseMethod(0, 5);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        WaitIdle();
        QCOMPARE(form->Doc().Result.Coeffs.size(), 6);
        const QString journal = JournalText();
        const QString status = form->MessagesPanel->text();
        auto* cancel = form->findChild<QPushButton*>(QStringLiteral("BusyCancel"));
        auto* progress = form->findChild<QProgressBar*>(QStringLiteral("BusyProgress"));
        QVERIFY(cancel && progress);
        QVERIFY(!cancel->isVisible() && !progress->isVisible());
        QCOMPARE(cancel->accessibleName(), QStringLiteral("Отмена"));
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("8"));
        SetBusyWorkExtraTime(kSlowMs);
        bool shown = false;
        QTimer::singleShot(kProbeMs, this, [&] {
            shown = cancel->isVisible() && progress->isVisible();
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        WaitIdle();
        QVERIFY(shown);
        QCOMPARE(form->Doc().Result.Coeffs.size(), 6);
        QCOMPARE(JournalText(), journal);
        QCOMPARE(form->MessagesPanel->text(), status);
        QVERIFY(!cancel->isVisible() && !progress->isVisible());
        CheckIdle();
    }

    // Exit (Ctrl+Q) stays enabled during a run and asks the same question.
    void exitDuringRunAsks()
    {
        const QString path = WriteProjectFile(m_dir.filePath(QStringLiteral("exit.tf1")), 300);
        QVERIFY(form->OpenGivenFile(path).Get());
        ChooseMethod(0, 5);
        SetBusyWorkExtraTime(kSlowMs);
        bool enabled = false;
        QTimer::singleShot(kProbeMs, this, [&] {
            enabled = form->actionExit->isEnabled();
            QTest::keyClick(form, Qt::Key_Q, Qt::ControlModifier);
        });
        modal->AnswerMessage(MessageAnswer::No);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        WaitIdle();
        QVERIFY(enabled);
        QCOMPARE(modal->Boxes.size(), 1);
        QCOMPARE(modal->Boxes.first().Text, QStringLiteral("Идёт расчёт. Прервать его и выйти?"));
        QVERIFY(form->Doc().Result.IsFitted());
        QVERIFY(form->isVisible());
        // After the run, Ctrl+Q closes the window as before.
        SetBusyWorkExtraTime(0);
        QTest::keyClick(form, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!form->isVisible());
    }

    // The machinery on its own: quick work shows nothing, long work shows the state once after
    // the delay and hides it at the end, work runs off the caller's thread, and its exception
    // comes out of the call.
    void busyStateOnlyAfterTheDelay_data()
    {
        QTest::addColumn<int>("workMs");
        QTest::addColumn<int>("shown");
        QTest::newRow("quick") << 30 << 0;
        QTest::newRow("long") << 450 << 1;
    }
    void busyStateOnlyAfterTheDelay()
    {
        QFETCH(int, workMs);
        QFETCH(int, shown);
        BackgroundWork work;
        CountingDisplay display(work);
        display.Clock.start();
        QThread* workThread = nullptr;
        Command<bool> command = Waiting(&work, [&] {
            workThread = QThread::currentThread();
            QThread::msleep(workMs);
        });
        // Quick work has ended within the call; long work lets the caller go on meanwhile.
        QCOMPARE(command.Done(), shown == 0);
        QCOMPARE(work.Busy(), shown == 1);
        QTRY_VERIFY(command.Done());
        QVERIFY(command.Get());
        QCOMPARE(display.Shown, shown);
        QCOMPARE(display.Hidden, shown);
        QVERIFY(workThread != QThread::currentThread());
        if (shown) {
            QCOMPARE(display.Status, BusyRunText());
            QVERIFY(display.ShownAfterMs >= BusyDelayMs);
        }
        QVERIFY(!work.Busy());
    }

    void workFailureComesOutOfTheCall()
    {
        BackgroundWork work;
        CountingDisplay display(work);
        Command<bool> command = Waiting(&work, [] {
            QThread::msleep(300);
            throw std::runtime_error("сбой");
        });
        QTRY_VERIFY(command.Done());
        bool caught = false;
        try {
            command.Get();
        } catch (const std::runtime_error& e) {
            caught = QString::fromUtf8(e.what()) == QStringLiteral("сбой");
        }
        QVERIFY(caught);
        QCOMPARE(display.Shown, 1);
        QCOMPARE(display.Hidden, 1);
        QVERIFY(!work.Busy());
        // Without a worker the work runs right here, as before.
        QThread* workThread = nullptr;
        QVERIFY(Waiting(nullptr, [&] { workThread = QThread::currentThread(); }).Get());
        QCOMPARE(workThread, QThread::currentThread());
    }
};

QTEST_MAIN(TestBusyWork)
#include "tst_BusyWork.moc"
