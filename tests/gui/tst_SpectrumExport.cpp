// Writing the Fourier spectrum for the signal generator.
#include "app/MainWindow.h"
#include "app/SpectrumPage.h"
#include "model/RunGuarded.h"
#include "model/SpectrumExport.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "support/DocumentSetup.h"
#include "support/MainWindowFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Clicks the export button in the main window and checks the dialogs it raises and the text file
// it leaves on disk. Most tests put a result into the document with GiveResult, queue scripted
// answers on modal, click, and then compare the recorded boxes, file dialogs and bytes. The
// answers must be queued before the click, because the dialogs run inside it. The last test skips
// the button and throws straight through RunGuarded.
class TestSpectrumExport : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // QtTest runs init before each test function and each data row, so no row depends on the
        // window of the one before.
        QVERIFY(StartWindow());
        form->Pages->setCurrentWidget(form->spectrumPage);
    }
    void cleanup()
    {
        // The fixture returns its complaints as text, so a test whose own checks passed can still
        // fail here.
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void warnsWithoutFourierResult_data()
    {
        // The rows differ only in the family number; each of the three must end in the same
        // warning.
        QTest::addColumn<int>("family");
        QTest::newRow("start") << 0;
        QTest::newRow("after reset") << -1;
        QTest::newRow("least squares") << 1;
    }
    void warnsWithoutFourierResult()
    {
        QFETCH(int, family);
        FittedSeries series;
        series.Family = SeriesFamily(family);
        GiveResult(form->Doc(), series, {1, 2});
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
        QCOMPARE(modal->Boxes.size(), 1);
        QCOMPARE(modal->Boxes[0].Kind, MessageKind::Warning);
        QCOMPARE(modal->Boxes[0].Text, QStringLiteral("ВНАЧАЛЕ ВЫПОЛНИТЕ АППРОКСИМАЦИЮ\r\nПО МЕТОДУ ФУРЬЕ ..."));
        // The refusal comes before a file name is asked for.
        QCOMPARE(modal->FileDialogs.size(), 0);
    }

    void writesHeaderAndOneLinePerHarmonic()
    {
        QTemporaryDir dir;
        form->Doc().SetFileName(dir.filePath(QStringLiteral("signal.tf1")));
        // Each row's third and fourth numbers are what reaches the file: {0.25, 0, 0.25, -1e-20}
        // becomes "0,25" and "-1E-20". The phase 1.5707963267948966 comes out rounded as
        // 1,5707963267949, and the all-zero harmonic still gets its line.
        GiveResult(form->Doc(),
                   FourierSeriesOf(
                       {{0, 0.5L, 0.5L, 1.5707963267948966L}, {1, 0, 1, 0}, {0, 0, 0, 0}, {0.25L, 0, 0.25L, -1e-20L}}));
        // Typed without an extension; the file is looked for below as spec.txt.
        modal->AnswerSave(dir.filePath(QStringLiteral("spec")));
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
        QCOMPARE(modal->FileDialogs.size(), 1);
        QCOMPARE(modal->FileDialogs[0].Filter, QStringLiteral("Text spectr files (*.txt)|*.TXT"));
        QCOMPARE(modal->FileDialogs[0].InitialDir, SpectrumExportFolder());
        QFile f(dir.filePath(QStringLiteral("spec.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared as raw bytes, since decoding would hide the single-byte Cyrillic, and text mode
        // could hide the CRLF line ends.
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("// \xD1\xEF\xE5\xEA\xF2\xF0 (Cn, Pn)")); // Windows-1251 "Спектр"
        QVERIFY(
            bytes.endsWith(" signal.tf1\r\n  0,5\t  1,5707963267949\r\n  1\t  0\r\n  0\t  0\r\n  0,25\t  -1E-20\r\n"));
    }

    void nameRulesAndOverwriteQuestion()
    {
        QTemporaryDir dir;
        GiveResult(form->Doc(), FourierSeriesOf({{0, 1, 1, 0}}));
        // A .txt ending in either case is kept; another ending stays and gets .txt after it, so
        // c.dat becomes c.dat.txt. The four written names differ, so no overwrite answer is
        // queued.
        struct Case {
            const char* typed;
            const char* written;
        } cases[] = {{"a.TXT", "a.TXT"}, {"b.txt", "b.txt"}, {"c.dat", "c.dat.txt"}, {"d", "d.txt"}};
        for (const Case& c : cases) {
            modal->AnswerSave(dir.filePath(QLatin1String(c.typed)));
            QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
            QVERIFY2(QFile::exists(dir.filePath(QLatin1String(c.written))), c.written);
        }
        QFile f(dir.filePath(QStringLiteral("d.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("// "));
        // QFile refuses to open twice, so f is closed before each reuse.
        f.close();
        // Existing file, No: untouched; header names NoName when the table has no file.
        GiveResult(form->Doc(), FourierSeriesOf({{0, 7, 7, 0}}));
        modal->AnswerSave(dir.filePath(QStringLiteral("d")));
        modal->AnswerMessage(MessageAnswer::No);
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
        QCOMPARE(modal->Boxes.last().Text, QStringLiteral("ТАКОЙ ФАЙЛ УЖЕ СУЩЕСТВУЕТ! \r\nПЕРЕЗАПИСАТЬ ФАЙЛ : d.txt"));
        QCOMPARE(modal->Boxes.last().Buttons, MessageButtons::YesNo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The document now holds 7, so finding the old 1 shows that No left the file alone.
        QVERIFY(f.readAll().contains("  1\t  0"));
        f.close();
        modal->AnswerSave(dir.filePath(QStringLiteral("d")));
        modal->AnswerMessage(MessageAnswer::Yes);
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        QVERIFY(now.endsWith(" NoName\r\n  7\t  0\r\n"));
        // Cancel writes nothing and asks nothing more.
        modal->AnswerSave(std::nullopt);
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
    }

    void unwritableFolderGivesErrorBox()
    {
        GiveResult(form->Doc(), FourierSeriesOf({{0, 1, 1, 0}}));
        // The missing parent folder makes the write fail; the box must name the file with its
        // extension already added.
        modal->AnswerSave(QStringLiteral("/nonexistent-folder/x/spec"));
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
        QCOMPARE(modal->Boxes.last().Kind, MessageKind::Error);
        QVERIFY(modal->Boxes.last().Text.contains(QStringLiteral("spec.txt")));
    }

    void escapedErrorIsShownAndProgramGoesOn()
    {
        modal->AnswerMessage(MessageAnswer::Ok);
        // RunGuarded has to swallow the exception, or the checks below would never run; the box
        // shows the what() text unchanged.
        RunGuarded([] { throw std::runtime_error("disk on fire"); });
        QCOMPARE(modal->Boxes.last().Kind, MessageKind::Error);
        QCOMPARE(modal->Boxes.last().Text, QStringLiteral("disk on fire"));
    }

private:
};

QTEST_MAIN(TestSpectrumExport)
#include "tst_SpectrumExport.moc"
