// The report through the real window: "Отчёт (PDF)…" and "Печать…" with the conclusions dialog,
// the PDF read back by poppler's tools (its texts, embedded fonts, no raster images, every word
// inside the page's margins), printing through Qt's PDF output, and a failed write.
#include "model/Approximation.h"
#include "app/JournalPage.h"
#include "app/JournalText.h"
#include "app/MainWindow.h"
#include "model/ReportContent.h"
#include "app/ReportDialog.h"
#include "app/TablePage.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "editor/TableEditor.h"
#include "io/AtomicFile.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

namespace {

// A poppler tool's standard output; empty when it failed.
QString Poppler(const QString& tool, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(tool, args);
    // Also false when the tool could not be started. The caller's exitCode then keeps the value it
    // had, so it should be set to something other than 0 beforehand.
    if (!p.waitForFinished(60000)) return {};
    // Stored before the failure check, so a caller still gets a nonzero code when the returned
    // text is empty.
    if (exitCode) *exitCode = p.exitCode();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Makes reports through the program's own actions and examines the resulting files. init opens a
// window for each test, SetTable fills it and Run calculates a fit. The dialogs' answers must be
// given to modal before the action is triggered, because the action asks for them while it runs.
// CheckPdf then inspects the finished PDF with the poppler tools, whether it came from the PDF
// action or from printing.
class TestReport : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    // A failure here keeps QtTest from running any test, so a missing tool is reported once and by
    // name, not as empty output in every PDF check.
    void initTestCase()
    {
        for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm", "pdffonts", "pdfimages"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QFAIL("poppler-utils (pdfinfo, pdftotext, pdftoppm, pdffonts, pdfimages) are needed: scripts/deps");
    }
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        // The hook set by failedWriteKeepsTheOldFile would outlive its test. Clearing it here
        // works even when that test stops at a failed check.
        SetWriteFaultHook({});
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void pdfCarriesTheFitAndReadsBack_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("points");
        // "fitted" runs once; "kept" adds two kept fits and an index scan; "stale" alters the
        // table after a good run; "refused" follows a good run with an unusable index; "none" runs
        // nothing.
        QTest::addColumn<QString>("state"); // "fitted", "kept", "scan", "stale", "refused", "none"
        QTest::newRow("power series") << 0 << 3 << 30 << QStringLiteral("fitted");
        QTest::newRow("kept fits and a scan") << 0 << 3 << 30 << QStringLiteral("kept");
        QTest::newRow("fourier") << 4 << 6 << 40 << QStringLiteral("fitted");
        QTest::newRow("long table") << 0 << 2 << 260 << QStringLiteral("fitted");
        QTest::newRow("stale") << 0 << 2 << 30 << QStringLiteral("stale");
        QTest::newRow("refused") << 0 << 2 << 30 << QStringLiteral("refused");
        QTest::newRow("no result") << 0 << 2 << 30 << QStringLiteral("none");
    }

    void pdfCarriesTheFitAndReadsBack()
    {
        QFETCH(int, method);
        QFETCH(int, n);
        QFETCH(int, points);
        QFETCH(QString, state);
        SetTable(points);
        QStringList expected, absent;
        if (state != QStringLiteral("none")) Run(method, n);
        // Taken before the steps below change the document. In the "kept" case the last run
        // repeats the same method and n on the same table, so these numbers still describe the
        // current result.
        const ApproximationOutcome fit = form->Doc().Outcome();
        if (state == QStringLiteral("kept")) {
            // Keeps the first fit, then a Fourier one, and goes back to the first as the current
            // result, so the comparison has two different fits to list.
            form->actionKeepFit->trigger();
            Run(4, 5);
            form->actionKeepFit->trigger();
            Run(method, n);
            form->actionScanIndex->trigger();
            // The scan goes on after the trigger returns; the report must not be asked for until
            // it is done.
            QTRY_VERIFY(!form->Busy());
            expected << QStringLiteral("Сравнение") << QStringLiteral("Х, n = 3") << QStringLiteral("Фурье, n = 5")
                     << QStringLiteral("Выбор индекса");
        }
        if (state == QStringLiteral("stale")) {
            form->Doc().SetCoordinate(2, Axis::Y, 7);
            form->Doc().MarkResultStale();
            expected << QStringLiteral("Результат не соответствует таблице");
        } else if (state == QStringLiteral("refused")) {
            // The text is not a number, so the run is refused with a message, whose answer has to
            // be ready before the click. Run cannot be used here because it insists on a fitted
            // outcome.
            form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("abc"));
            modal->AnswerMessage(MessageAnswer::Ok);
            QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
            QTRY_VERIFY(!form->Busy());
            QVERIFY(!form->Doc().Refusal.isEmpty());
            expected << QStringLiteral("АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА");
        } else if (state == QStringLiteral("none")) {
            expected << QStringLiteral("нет результата");
        }
        // A stale or refused report must leave the statistics out even though a good run came
        // first.
        const bool result = state == QStringLiteral("fitted") || state == QStringLiteral("kept");
        const QChar sep = DecimalSeparator();
        if (result) {
            if (fit.Series.Family == SeriesFamily::LeastSquares) {
                for (const Extended a : fit.Series.Coeffs) expected << FloatToText(a, sep, 21);
                // Only the first 30 characters are looked for, so a line break further along the
                // text does no harm.
                expected << DigitsText(fit.Digits).left(30);
            } else {
                for (const Harmonic& h : fit.Series.Harmonics) expected << FloatToText(h.C, sep, 21);
                expected << QStringLiteral("Спектр");
            }
            expected << QStringLiteral("Относительная (по площади) ошибка в процентах: ")
                            + FloatToText(fit.Statistics.RelativeError);
        } else {
            absent << QStringLiteral("СТАТИСТИКА:");
        }
        // A long table is expected to leave out all but 100 rows: 260 points give the line for 160
        // omitted. A short one must reach its end: with 30 points the last X is 29 / 4 = 7.25.
        if (points > 200)
            expected << OmittedRowsText(points - 100);
        else
            expected << FloatToText(form->Doc().Table.last().X);

        // The student's conclusions in the journal come to the dialog, which takes one more line.
        // Without a run the journal has no conclusions to give.
        const bool ran = state != QStringLiteral("none");
        JournalText* journal = form->journalPage->Control<JournalText>("JournalTextView");
        journal->appendPlainText(QStringLiteral("Ряд описывает опыт удовлетворительно."));
        modal->AnswerWindow([ran](QObject* w) {
            auto* dlg = qobject_cast<ReportDialog*>(w);
            if (!dlg) return 0;
            // Refuses both ways: after a run the journal's line must have reached the dialog,
            // without a run it must not have. Returning 0 cancels the dialog, so no PDF appears
            // and the existence check below fails.
            if (dlg->EdConclusions->toPlainText().contains(QStringLiteral("Ряд описывает опыт удовлетворительно."))
                != ran)
                return 0;
            dlg->EdConclusions->appendPlainText(QStringLiteral("Погрешность мала."));
            QTest::mouseClick(dlg->BtnMake, Qt::LeftButton);
            return int(dlg->result());
        });
        if (ran) expected << QStringLiteral("Ряд описывает опыт удовлетворительно.");
        expected << QStringLiteral("Погрешность мала.");
        absent << QStringLiteral("Текст, вводимый Вами");
        QTemporaryDir dir;
        // Given without a suffix, so the file found below shows that the program added ".pdf"
        // itself; the Cyrillic name also goes through the poppler tools.
        const QString path = dir.filePath(QStringLiteral("отчёт"));
        modal->AnswerSave(path);
        form->actionReportPdf->trigger();
        const QString pdf = path + QStringLiteral(".pdf");
        QVERIFY(QFile::exists(pdf));
        CheckPdf(pdf, expected, absent);
    }

    // "Печать…" (Ctrl+P) goes through the print dialog; Qt's PDF output stands for the printer.
    void printingGoesThroughThePrintDialog()
    {
        SetTable(30);
        // Must give at least three coefficients, since Coeffs[2] is looked up in the printed text.
        Run(0, 2);
        const ApproximationOutcome fit = form->Doc().Outcome();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
        modal->AnswerWindow([](QObject* w) {
            auto* dlg = qobject_cast<ReportDialog*>(w);
            // Both actions open the same dialog class; the button's caption tells that this one
            // was opened for printing. Otherwise the dialog is cancelled and the wait for the file
            // runs out.
            if (!dlg || dlg->BtnMake->text() != QStringLiteral("Печать")) return 0;
            QTest::mouseClick(dlg->BtnMake, Qt::LeftButton);
            return int(dlg->result());
        });
        // Stands in for the user's choice of printer: the callback redirects the program's own
        // QPrinter to a file, and true means accepted, as false means cancelled in
        // cancelMakesNothing.
        modal->AnswerPrint([pdf](QPrinter* printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        });
        // The report draws plots of its own: the window's stay as they are.
        const QImage shown = form->Graphs()->FunctionGraph()->Picture();
        QTest::keyClick(form, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(QFile::exists(pdf));
        QCOMPARE(form->Graphs()->FunctionGraph()->Picture(), shown);
        CheckPdf(pdf, {FloatToText(fit.Series.Coeffs[2], DecimalSeparator(), 21), QStringLiteral("СТАТИСТИКА:")}, {});
    }

    // Cancel in the report's dialog or in the print dialog: nothing is asked further, nothing written.
    void cancelMakesNothing()
    {
        SetTable(30);
        modal->AnswerWindow([](QObject*) { return 0; });
        form->actionReportPdf->trigger();
        modal->AnswerWindow([](QObject* w) {
            auto* dlg = qobject_cast<ReportDialog*>(w);
            QTest::mouseClick(dlg->BtnMake, Qt::LeftButton);
            return int(dlg->result());
        });
        modal->AnswerPrint([](QPrinter*) { return false; });
        form->actionPrint->trigger();
        // Covers both attempts: the cancelled report dialog must not lead on to a file dialog, and
        // printing must not open one at all.
        QVERIFY(modal->FileDialogs.isEmpty());
    }

    // A write that fails leaves the old file byte for byte and says so in an error box.
    void failedWriteKeepsTheOldFile()
    {
        SetTable(30);
        Run(0, 2);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        {
            // The braces close the file, so the old bytes are on disk before the program tries to
            // replace them.
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old report");
        }
        // The hook returns an errno value to make a step fail and 0 to let it pass. Only the sync
        // step fails here, as on a full disk.
        SetWriteFaultHook([](WriteStep s) { return s == WriteStep::Sync ? ENOSPC : 0; });
        modal->AnswerWindow([](QObject* w) {
            auto* dlg = qobject_cast<ReportDialog*>(w);
            QTest::mouseClick(dlg->BtnMake, Qt::LeftButton);
            return int(dlg->result());
        });
        modal->AnswerSave(pdf);
        // The answers are used in the order given: the existing file brings up the replace
        // question first, and the failed write brings up the error after it.
        modal->AnswerMessage(MessageAnswer::Yes); // replace it
        modal->AnswerMessage(MessageAnswer::Ok);  // the error
        form->actionReportPdf->trigger();
        QCOMPARE(modal->Boxes.last().Kind, MessageKind::Error);
        QVERIFY2(modal->Boxes.last().Text.contains(QStringLiteral("report.pdf")), qPrintable(modal->Boxes.last().Text));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old report"));
    }

private:
    void SetTable(int count)
    {
        PointTable pts;
        // X rises by a quarter, so the rows are already in order, and Y is a slope with a
        // repeating step of seven. For i = 8, X is 2 and Y is 1 + 1/3 + 0.8, about 2.13.
        // Converting i first avoids integer division.
        for (int i = 0; i < count; ++i) pts.append({Extended(i) / 4, 1 + Extended(i % 7) / 3 + Extended(i) / 10});
        form->Doc().SetPoints(pts);
        form->Editor()->TableToGrid();
        form->Editor()->CheckSortOrder();
    }
    void Run(int method, int n)
    {
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(method);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so it is sent by hand. The index is typed afterwards, so whatever the handler does to
        // that field is overwritten.
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(method);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QString::number(n));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QTRY_VERIFY(!form->Busy());
        QVERIFY(form->Doc().Outcome().IsFitted());
    }

    // The PDF opens, is A4, has the texts, embeds every font, holds no raster image, and every
    // word and every rendered mark keeps clear of the paper's edge.
    static void CheckPdf(const QString& pdf, const QStringList& expected, const QStringList& absent)
    {
        const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
        // A4 is 595.28 x 841.89 points. The pattern takes 841 or 842 with optional decimals, so a
        // size rounded to whole points passes too.
        QVERIFY2(
            info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))),
            qPrintable(info));
        // Without a match the capture is empty and converts to 0, which the next check rejects.
        // The count is used again for the page footer and the rendered images.
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY(pages >= 1);

        // Words are joined again across the layout's columns.
        const QString text =
            Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        for (const QString& e : expected) QVERIFY2(text.contains(e), qPrintable(e));
        for (const QString& a : absent) QVERIFY2(!text.contains(a), qPrintable(a));
        // arg replaces both markers with the same number, so a three-page report must contain
        // "Страница 3 из 3", the footer of its last page.
        QVERIFY(text.contains(QStringLiteral("Страница %1 из %1").arg(pages)));

        const QString fonts = Poppler(QStringLiteral("pdffonts"), {pdf});
        // Drops the two heading lines that pdffonts prints above the fonts.
        const QStringList fontLines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fontLines.isEmpty());
        // Matched from the end of the line, because font names and types can contain spaces. The
        // last columns are emb, sub, uni and the two object numbers: "yes no yes 12 0" passes, "no
        // yes yes 12 0" does not.
        for (const QString& l : fontLines)
            QVERIFY2(
                l.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))),
                qPrintable(l)); // emb yes

        // The list starts with two heading lines and adds one per image, so exactly two means
        // none. A failed tool gives no lines and fails as well.
        const QString images = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QCOMPARE(images.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 2); // the header alone

        // Every word's box lies inside the page with 10 mm to spare.
        const QString boxes = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"));
        // 10 mm is about 28.35 points, so words must lie between 28.35 and 566.93 across and
        // between 28.35 and 813.54 down.
        const double edge = 10 / 25.4 * 72;
        int words = 0;
        for (auto it = word.globalMatch(boxes); it.hasNext(); ++words) {
            const auto m = it.next();
            QVERIFY2(m.captured(1).toDouble() >= edge && m.captured(3).toDouble() <= 595.28 - edge
                         && m.captured(2).toDouble() >= edge && m.captured(4).toDouble() <= 841.89 - edge,
                     qPrintable(m.captured(0)));
        }
        // Guards the loop above: if the pattern matched nothing, no box would have been checked
        // and the margins would seem fine.
        QVERIFY(words > 20);

        // Each page renders, and nothing is drawn in its outer 8 mm.
        QTemporaryDir out;
        const QString prefix = out.filePath(QStringLiteral("page"));
        int code = -1;
        // pdftoppm writes its pictures to files and nothing to standard output, so an empty result
        // says nothing here and the exit code has to be asked for.
        Poppler(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), pdf, prefix}, &code);
        QCOMPARE(code, 0);
        const QStringList rendered = QDir(out.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(rendered.size(), pages);
        for (const QString& name : rendered) {
            const QImage page(out.filePath(name));
            QVERIFY(!page.isNull());
            // At 40 dots per inch 8 mm is 12.6, rounded to 13 pixels. The 10 mm margin is nearly
            // 16 pixels, which leaves room for edges blurred by the coarse rendering.
            const int m = qRound(8 / 25.4 * 40);
            // Set by any pixel in the border darker than near-white (gray below 250) and checked
            // once after the whole page, so a failure names the page's picture.
            bool inked = false;
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    if ((x < m || y < m || x >= page.width() - m || y >= page.height() - m)
                        && qGray(page.pixel(x, y)) < 250)
                        inked = true;
            QVERIFY2(!inked, qPrintable(name));
        }
    }
};

QTEST_MAIN(TestReport)
#include "tst_Report.moc"
