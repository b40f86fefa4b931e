// Every file the window writes or reads, when the disk or the file fails: the old bytes stay,
// the user gets the error box with the reason in Russian, and an open journal block is closed
// with its failure line, which the status bar shows too.
#include "app/MainWindow.h"
#include "model/Document.h"
#include "editor/ImportDialog.h"
#include "app/JournalPage.h"
#include "app/SpectrumPage.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "io/AtomicFile.h"
#include "io/TextFile.h"
#include "plot/GraphViews.h"
#include "support/DocumentSetup.h"
#include "support/MainWindowFixture.h"

#include <QFile>
#include <QLabel>
#include "app/JournalText.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

namespace {
// Returns a marker text when the file can't be opened, so a file that has vanished or become
// unreadable never compares equal to the old bytes and is not mistaken for an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
} // namespace

// Each test queues its answers in modal first, because the boxes open while the command is still
// running, and then starts the command. Afterwards it checks what the user and the disk are left
// with: the recorded boxes, the journal's tail, the status label and the files in a temporary
// folder.
class TestFileFailures : public QObject, private MainWindowFixture {
    Q_OBJECT
private:
    // The journal's last lines before its closing rule.
    QStringList JournalTail(int n)
    {
        QCoreApplication::processEvents(); // the view takes its lines at the next turn of the loop
        // A text that ends in a line break splits into a last empty string. The blank lines go
        // first so that the removal after them drops the closing rule and not a blank.
        QStringList lines = form->journalPage->Control<JournalText>("JournalTextView")->toPlainText().split(QLatin1Char('\n'));
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        if (!lines.isEmpty()) lines.removeLast(); // the stamped rule
        return lines.mid(lines.size() - n);
    }

private Q_SLOTS:
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        // The hook is set through a free function and not through the window, and a failed check
        // leaves a test early, so it is cleared here. This comes before FinishWindow so that no
        // injected error acts while the window is being finished.
        SetWriteFaultHook({});
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void fullDiskKeepsEveryKindOfFile_data()
    {
        // The kind picks the command in the test body. The step travels as an int and is compared
        // as an int in the hook, and an empty finish means the journal and status checks are
        // skipped.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("finish"); // the journal block's failure line, if it has a block
        const QString saveFailed = QStringLiteral("ОПЕРАЦИЯ СОХРАНЕНИЯ ФАЙЛА ЗАВЕРШЕНА С ОШИБКАМИ");
        QTest::newRow("project, write") << "project"
                                        << "old.tf1" << int(WriteStep::Write) << saveFailed;
        QTest::newRow("project, sync") << "project"
                                       << "old.tf1" << int(WriteStep::Sync) << saveFailed;
        QTest::newRow("journal, write") << "journal"
                                        << "j.txt" << int(WriteStep::Write) << QString();
        QTest::newRow("journal, sync") << "journal"
                                       << "j.txt" << int(WriteStep::Sync) << QString();
        QTest::newRow("spectrum, sync") << "spectrum"
                                        << "s.txt" << int(WriteStep::Sync) << QString();
        QTest::newRow("image, write") << "image"
                                      << "g.jpg" << int(WriteStep::Write) << QString();
        QTest::newRow("image, sync") << "image"
                                     << "g.jpg" << int(WriteStep::Sync) << QString();
    }
    // All rows share one course: put known bytes in the target, make one write step fail, save
    // over the target with the command for the kind, then run the same checks on the folder and
    // the error box.
    void fullDiskKeepsEveryKindOfFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, step);
        QFETCH(QString, finish);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QByteArray old(103, 'o');
        {
            // The inner scope closes the file before the command starts, so the 103 bytes are out
            // of QFile's buffer and on disk when they are compared later.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        // The hook's value is an errno code, with 0 letting the step go on. In a sync row the
        // write step gets 0 and passes, and only the sync step gets ENOSPC, which the box must
        // then report as no space on the disk.
        SetWriteFaultHook([step](WriteStep s) { return int(s) == step ? ENOSPC : 0; });
        if (kind == QLatin1String("project")) {
            // The document already has its file name, so no save dialog is answered here and the
            // only box expected is the error.
            form->Doc().SetFileName(path);
            modal->AnswerMessage(MessageAnswer::Ok);
            SaveProject(*form->Editor(), form->SaveFileDialog);
        } else if (kind == QLatin1String("journal")) {
            // Answers are queued in the order the questions come: the path, the consent to
            // overwrite the existing file, then the error box.
            modal->AnswerSave(path);
            modal->AnswerMessage(MessageAnswer::Yes); // overwrite
            modal->AnswerMessage(MessageAnswer::Ok);
            QTest::mouseClick(form->journalPage->Control<QPushButton>("SaveJournalButton"), Qt::LeftButton);
        } else if (kind == QLatin1String("spectrum")) {
            // The result is put straight into the document, so there is a spectrum to export
            // without running a calculation.
            GiveResult(form->Doc(), FourierSeriesOf({{0, 1, 1, 0}, {1, 0, 1, 0}}));
            modal->AnswerSave(path);
            modal->AnswerMessage(MessageAnswer::Yes);
            modal->AnswerMessage(MessageAnswer::Ok);
            // The page is brought to the front first, since the simulated click has to land on a
            // visible button.
            form->Pages->setCurrentWidget(form->spectrumPage);
            QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
        } else {
            // Three points are plotted so that there is a graph to save. This kind has one more
            // window to answer, the options, between the path and the overwrite question.
            form->Graphs()->PlotTable(PointTable{{1, 1}, {2, 3}, {4, 2}});
            modal->AnswerSave(path);
            modal->AnswerWindow([](QObject*) { return 1; }); // the picture's options as they start
            modal->AnswerMessage(MessageAnswer::Yes);
            modal->AnswerMessage(MessageAnswer::Ok);
            form->Graphs()->SaveGraphAsJpeg(GraphView::Function, form->SaveFileDialog);
        }
        QCOMPARE(ReadAll(path), old);
        // Hidden files are listed too, so a temporary file left beside the target would fail this
        // even with a dot in front of its name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        // The overwrite question comes before the error in three of the four kinds, so the box to
        // check is the last one.
        const RecordedBox& box = modal->Boxes.last();
        QCOMPARE(box.Kind, MessageKind::Error);
        // Only the start of the text is compared, up to the opening bracket; what stands inside
        // the brackets is not pinned.
        QVERIFY2(box.Text.startsWith(QStringLiteral("Не удалось записать файл \"%1\".\r\nНет места на диске (")
                                         .arg(QDir::toNativeSeparators(path))),
                 qPrintable(box.Text));
        if (!finish.isEmpty()) {
            QCOMPARE(JournalTail(1), QStringList{finish});
            QCOMPARE(form->MessagesPanel->text(), QLatin1Char(' ') + finish);
            // A failed save must leave the document tied to the same file.
            QCOMPARE(form->Doc().FileName, path);
        }
    }

    // A FIFO, a link to an endless device and a file over the limit are refused at once; the
    // load and the import close their blocks with their failure lines.
    void specialAndHugeFilesRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        const QString notPlain = QStringLiteral("Это не обычный файл (канал, устройство или сокет)");
        const QString tooBig = QStringLiteral("Файл слишком велик (больше 256 МБ)");
        // Two commands by four kinds of file give eight rows, each named after both, such as
        // "import huge".
        for (const char* command : {"open", "import"}) {
            QTest::addRow("%s fifo", command) << command << "fifo" << notPlain;
            QTest::addRow("%s zero", command) << command << "zero" << notPlain;
            QTest::addRow("%s huge", command) << command << "huge" << tooBig;
            QTest::addRow("%s missing", command)
                << command << "missing" << QStringLiteral("Нет такого файла или папки (No such file or directory)");
        }
    }
    void specialAndHugeFilesRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // A tab and a line break in the name must reach neither the journal nor the box raw.
        const QString path = dir.filePath(file + QStringLiteral("\tx\ny.tf1"));
        const QByteArray native = QFile::encodeName(path);
        // Each of the three conditions creates its own kind of file. For "missing" none of them
        // holds, so the path stays without a file.
        if (file == QLatin1String("fifo")) QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        if (file == QLatin1String("zero")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        if (file == QLatin1String("huge")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // One byte over the limit is the smallest size that must be refused. Resizing sets the
            // length without the test writing that much data.
            QVERIFY(f.resize(MaxTextFileBytes + 1));
        }
        const PointTable before = form->Doc().Table;
        modal->AnswerOpen(path);
        modal->AnswerMessage(MessageAnswer::Ok);
        QString finish;
        if (command == QLatin1String("open")) {
            OpenProject(*form->Editor(), form->OpenFileDialog);
            finish = QStringLiteral("ФАЙЛ НЕ ЗАГРУЖЕН. АВАРИЙНОЕ ЗАВЕРШЕНИЕ ОПЕРАЦИИ");
        } else {
            form->ImportWindow()->RunImport();
            finish = QStringLiteral("ОПЕРАЦИЯ ИМПОРТА ФАЙЛА ЗАВЕРШИЛАСЬ С ОШИБКАМИ");
        }
        // The tab and the line break each turn into one space, so "fifo\tx\ny.tf1" must be shown
        // as "fifo x y.tf1".
        const QString shown = QDir::toNativeSeparators(dir.filePath(file + QStringLiteral(" x y.tf1")));
        QCOMPARE(modal->Boxes.size(), 1);
        QCOMPARE(modal->Boxes[0].Kind, MessageKind::Error);
        QCOMPARE(modal->Boxes[0].Text, QStringLiteral("Не удалось прочитать файл \"%1\".\r\n").arg(shown) + reason);
        // The third line from the end is the one that names the file, just before the reason and
        // the failure line.
        QCOMPARE(JournalTail(3).mid(0, 1).first().endsWith(dir.filePath(file + QStringLiteral(" x y.tf1"))), true);
        // The journal gives the same message as the box but on one line: a space stands where the
        // box has a line break.
        QCOMPARE(JournalTail(2),
                 (QStringList{QStringLiteral("Не удалось прочитать файл \"%1\". ").arg(shown) + reason, finish}));
        QCOMPARE(form->MessagesPanel->text(), QLatin1Char(' ') + finish);
        QCOMPARE(form->Doc().Table.size(), before.size());
    }

    // The spectrum file's header names the project on one line, whatever its name holds.
    void spectrumHeaderStaysOneLine()
    {
        QTemporaryDir dir;
        GiveResult(form->Doc(), FourierSeriesOf({{0, 1, 1, 0}}));
        // The name holds three control characters: a carriage return, a line feed and a tab.
        form->Doc().SetFileName(dir.filePath(QStringLiteral("a\r\nb\tc.tf1")));
        modal->AnswerSave(dir.filePath(QStringLiteral("s.txt")));
        form->Pages->setCurrentWidget(form->spectrumPage);
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
        const QByteArray bytes = ReadAll(dir.filePath(QStringLiteral("s.txt")));
        // Each control character becomes one space, so the carriage return and line feed leave two
        // spaces between "a" and "b", and the tab leaves one before "c".
        QVERIFY2(bytes.endsWith(" a  b c.tf1\r\n  1\t  0\r\n"), bytes.constData());
        // One break ends the header and one ends the single data row. A raw break from the name
        // would make it three.
        QCOMPARE(bytes.count("\r\n"), 2);
    }
};

QTEST_MAIN(TestFileFailures)
#include "tst_FileFailures.moc"
