// Nothing of the user's is dropped unasked, and no result passes for the table's own: the mark of
// unsaved changes, the question before a command drops the table, and every view of a result
// after each event that changes the table or the method.
#include "model/Approximation.h"
#include "model/ApproximationRun.h"
#include "app/MainWindow.h"
#include "app/SeriesPage.h"
#include "app/TablePage.h"
#include "app/HarmonicsPage.h"
#include "app/JournalViewSink.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "editor/TableGrid.h"
#include "editor/ImportDialog.h"
#include "io/TextFile.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"
#include "widgets/StaticText.h"
#include "widgets/ResultViews.h"
#include "widgets/StringGrid.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {

const QString kNewDesc = QStringLiteral("НОВЫЙ ПУСТОЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ");

// A project file of the points (X, X * X) for X = 1 ... n.
QString WriteSquares(const QTemporaryDir& dir, const QString& name, int n)
{
    QStringList lines{QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=квадраты")};
    // Keys count from 0 while X starts at 1, so k = 2 writes X2=3 and Y2=9. X rises from line to
    // line, which gives the tests a table that is already sorted.
    for (int k = 0; k < n; ++k)
        lines << QStringLiteral("X%1=%2").arg(k).arg(k + 1) << QStringLiteral("Y%1=%2").arg(k).arg((k + 1) * (k + 1));
    const QString path = dir.filePath(name);
    QString error;
    WriteTextFileLines(path, lines, error);
    return path;
}

} // namespace

// The tests drive the window through its own actions and widgets. An answer for each dialog a
// command is expected to open is given to modal before the command is triggered; afterwards the
// test reads what modal recorded in Boxes and FileDialogs, the widgets, and the document behind
// form->Doc(). A new test has to keep that order: answers first, then the command, then the
// checks.
class TestDataSafety : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    // The tests close the window themselves; the application must outlive it.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Qt Test calls this before each data row, not just once for each test function, so every row
    // starts with a window of its own. When the check fails here, Qt Test does not run the row's
    // test body.
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        // FinishWindow returns its complaints as text, and an empty text means there are none. It
        // runs after a failed test body too, so a row can report a failure from the body and
        // another one from here.
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    // Every change of the table or the description marks the document and the caption; a change
    // that moves nothing does not; a save takes the mark away.
    void editsMarkTheDocument_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("modified");
        QTest::newRow("typed value") << "type" << true;
        QTest::newRow("point added") << "add" << true;
        QTest::newRow("point duplicated") << "duplicate" << true;
        QTest::newRow("point deleted") << "delete" << true;
        QTest::newRow("description typed") << "description" << true;
        // WriteSquares writes X in rising order, so Sort finds nothing to move. It is the one row
        // that expects no mark.
        QTest::newRow("sorted table sorted") << "sort" << false;
    }
    void editsMarkTheDocument()
    {
        QFETCH(QString, edit);
        QFETCH(bool, modified);
        QTemporaryDir dir;
        const QString path = WriteSquares(dir, QStringLiteral("four.tf1"), 4);
        Load(path);
        QCOMPARE(Caption(), QStringLiteral(" Fitora: four.tf1"));
        // Taken before the edit, because the save below writes to the same path and the last check
        // compares the two states of the file.
        const QByteArray before = FileBytes(path);
        // Column 2 is Y and points count from 0, so this replaces the Y = 4 of the point X = 2
        // with 7. Typing 4 again would not be a change of value.
        if (edit == QLatin1String("type")) TypeIntoCell(2, 1, QStringLiteral("7"));
        if (edit == QLatin1String("add")) form->actionAddFirst->trigger();
        if (edit == QLatin1String("duplicate")) form->actionDuplicate->trigger();
        if (edit == QLatin1String("delete")) form->actionDelete->trigger();
        if (edit == QLatin1String("sort")) form->actionSort->trigger();
        if (edit == QLatin1String("description")) QTest::keyClicks(form->tablePage->Control<QLineEdit>("DescriptionEdit"), QStringLiteral("!"));
        QCOMPARE(form->Doc().Modified, modified);
        // The star at the end of the caption is the visible half of the mark and Doc().Modified
        // the stored half; both are checked because either could be updated without the other.
        QCOMPARE(Caption(), modified ? QStringLiteral(" Fitora: four.tf1*") : QStringLiteral(" Fitora: four.tf1"));
        form->actionSave->trigger();
        QVERIFY(!form->Doc().Modified);
        QCOMPARE(Caption(), QStringLiteral(" Fitora: four.tf1"));
        // With an edit the saved file has to differ from the one loaded. For the sort row the
        // expected value is false, so after the save the file must hold the very bytes it held
        // before.
        QCOMPARE(FileBytes(path) != before, modified);
    }

    // Exit, closing the window, New, Open and Import offer to save unsaved changes first: Yes saves
    // (here through Save As, the table has no file) and goes on once written, No goes on, Cancel
    // stops. An unchanged table is dropped without a question.
    void askBeforeDroppingTheTable_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer"); // empty: nothing changed, nothing asked
        QTest::addColumn<bool>("goesOn");
        // Five commands with five courses each give 25 rows. The goesOn column says whether the
        // command does its work in the end: a cancelled Save As stops it just as Cancel in the
        // question does, although the answer to the question was Yes.
        for (const char* c : {"exit", "close", "new", "open", "import"}) {
            QTest::addRow("%s, unchanged", c) << c << "" << true;
            QTest::addRow("%s, yes", c) << c << "yes" << true;
            QTest::addRow("%s, yes, save cancelled", c) << c << "yes, cancel save" << false;
            QTest::addRow("%s, no", c) << c << "no" << true;
            QTest::addRow("%s, cancel", c) << c << "cancel" << false;
        }
    }
    void askBeforeDroppingTheTable()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(bool, goesOn);
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("saved.tf1"));
        // The rows with an empty answer leave the new window's table alone, so there is nothing to
        // ask about. The others put 5 into the Y of the first point, a value the checks below look
        // for again.
        if (!answer.isEmpty()) {
            TypeIntoCell(2, 0, QStringLiteral("5"));
            QVERIFY(form->Doc().Modified);
        }
        if (answer == QLatin1String("yes")) {
            modal->AnswerMessage(MessageAnswer::Yes);
            // The name is given without an extension while the check below looks for saved.tf1, so
            // this path also covers Save As adding the extension.
            modal->AnswerSave(dir.filePath(QStringLiteral("saved")));
        } else if (answer == QLatin1String("yes, cancel save")) {
            modal->AnswerMessage(MessageAnswer::Yes);
            // An empty optional stands for a file dialog closed without a choice.
            modal->AnswerSave(std::nullopt);
        } else if (answer == QLatin1String("no")) {
            modal->AnswerMessage(MessageAnswer::No);
        } else if (answer == QLatin1String("cancel")) {
            modal->AnswerMessage(MessageAnswer::Cancel);
        }
        // What the command does once it goes on.
        bool importShown = false;
        // The open dialog is cancelled as soon as it appears. This test only needs to know that
        // the command got that far, and counts the dialogs below; loading a file is left to the
        // other tests.
        if (goesOn && command == QLatin1String("open")) modal->AnswerOpen(std::nullopt);
        // The import dialog is a window and not a file dialog, so modal does not list it under
        // FileDialogs here; the callback notes that it was shown. The flag is captured by
        // reference and must outlive the trigger below.
        if (goesOn && command == QLatin1String("import"))
            modal->AnswerWindow([&importShown](QObject*) {
                importShown = true;
                return 0;
            });

        if (command == QLatin1String("exit")) form->actionExit->trigger();
        if (command == QLatin1String("close")) form->close();
        if (command == QLatin1String("new")) form->actionNew->trigger();
        if (command == QLatin1String("open")) form->actionOpen->trigger();
        if (command == QLatin1String("import")) form->actionImport->trigger();

        if (!answer.isEmpty()) {
            // Exactly one question: a second box, such as one more question after No, would fail
            // here. The unchanged rows demand that no box came at all.
            QCOMPARE(modal->Boxes.size(), 1);
            QCOMPARE(modal->Boxes.first().Text, QStringLiteral("Сохранить изменения?"));
            QCOMPARE(modal->Boxes.first().Buttons, MessageButtons::YesNoCancel);
        } else {
            QVERIFY(modal->Boxes.isEmpty());
        }
        // Only a plain Yes may leave a file. After No, Cancel or a cancelled Save As, saved.tf1
        // must not exist.
        QCOMPARE(QFile::exists(saved), answer == QLatin1String("yes"));
        // A closed window is hidden but the form object still exists, so its visibility can be
        // read here. For a stopped command the window must still be on screen.
        if (command == QLatin1String("exit") || command == QLatin1String("close")) QCOMPARE(!form->isVisible(), goesOn);
        // After New the first point has Y = 0. When the command was stopped, Y is still the 5
        // typed above, the comparison gives false, and that equals goesOn.
        if (command == QLatin1String("new")) QCOMPARE(form->Doc().Table[0].Y == 0, goesOn);
        // Save As (on Yes), then the open dialog (when it goes on).
        if (command == QLatin1String("open"))
            QCOMPARE(modal->FileDialogs.size(), int(answer.startsWith(QLatin1String("yes"))) + int(goesOn));
        if (command == QLatin1String("import")) QCOMPARE(importShown, goesOn);
        if (!goesOn) {
            // Stopped: the edit is still there, still unsaved.
            QCOMPARE(form->Doc().Table[0].Y, 5.0L);
            QVERIFY(form->Doc().Modified);
        }
    }

    // Method change, New, Open and Import leave no view of the old result; an edit of the table
    // keeps them on screen but says they are old, in the status and in the probe.
    void everyViewOfAResultBelongsToTheTable_data()
    {
        QTest::addColumn<QString>("event");
        for (const char* e : {"method", "new", "open", "import", "edit"}) QTest::newRow(e) << e;
    }
    void everyViewOfAResultBelongsToTheTable()
    {
        QFETCH(QString, event);
        QTemporaryDir dir;
        Load(WriteSquares(dir, QStringLiteral("ten.tf1"), 10));
        // Index 2 leads to three harmonics, and the coefficient grid then has four rows, one more
        // than the harmonics list. The counts after the edit below rest on this.
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("2"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QVERIFY(form->Doc().Result.IsFitted());
        QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
        // Kept to compare with after the edit: an edit must leave the old figure as it is, neither
        // clearing it nor computing it anew.
        const QString relError = form->tablePage->Control<StaticText>("RelativeErrorField")->text();
        QVERIFY(!relError.isEmpty());
        // The probe is used before the event so that its fields are filled. Otherwise the later
        // check that they are empty would pass without anything having been cleared.
        ClickProbe();
        QVERIFY(!form->seriesPage->Control<QLineEdit>("PointErrorEdit")->text().isEmpty());

        if (event == QLatin1String("method")) ChooseMethod(1);
        if (event == QLatin1String("new")) form->actionNew->trigger();
        if (event == QLatin1String("open")) Load(WriteSquares(dir, QStringLiteral("five.tf1"), 5));
        if (event == QLatin1String("import")) {
            const QString path = dir.filePath(QStringLiteral("pairs.txt"));
            QString error;
            // Three pairs parted by tabs, to match the separator chosen in the dialog below. Both
            // the separator and the file are settled before the import is triggered.
            QVERIFY(WriteTextFileLines(path, {QStringLiteral("1\t1"), QStringLiteral("2\t4"), QStringLiteral("3\t9")},
                                       error));
            AnswerSeparatorDialog(1); // TAB
            modal->AnswerOpen(path);
            form->actionImport->trigger();
        }
        // Changes the Y of the point X = 3 from 9 to 100, so the curve on screen no longer fits
        // the table.
        if (event == QLatin1String("edit")) TypeIntoCell(2, 2, QStringLiteral("100"));

        if (event == QLatin1String("edit")) {
            // Kept for comparison, and marked.
            QVERIFY(form->Doc().Result.IsFitted());
            QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->RowCount(), 4);
            QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->rowCount(), 3);
            QCOMPARE(form->tablePage->Control<StaticText>("RelativeErrorField")->text(), relError);
            QVERIFY(form->Graphs()->FunctionGraph()->HasScale());
            QCOMPARE(form->MessagesPanel->text(), QLatin1Char(' ') + StaleResultText());
            // The warning goes to the journal as well, and as its last entry: the status bar shows
            // a single text, which the next message replaces.
            QVERIFY(Journal().endsWith(StaleResultText()));
            ClickProbe();
            // After the edit the probe must not give a number from the old error curve against the
            // new table. The error field shows the warning in its place and the point number stays
            // empty.
            QCOMPARE(form->seriesPage->Control<QLineEdit>("PointErrorEdit")->text(), StaleResultText());
            QCOMPARE(form->seriesPage->Control<QLineEdit>("PointNumberEdit")->text(), QString());
            // A new run is the table's own again.
            QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
            QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
            ClickProbe();
            // The expected text is taken from the document's new error curve at the table point
            // the click belongs to, so it proves that the probe reads the new run and not just
            // that the warning has gone.
            QCOMPARE(form->seriesPage->Control<QLineEdit>("PointErrorEdit")->text(), FloatToText(form->Doc().ErrorCurve[ProbedPoint()].Y));
            // The checks below expect a cleared result, which is the opposite of what an edit
            // leaves.
            return;
        }
        QVERIFY(!form->Doc().Result.IsFitted());
        // An empty result does not mean an empty grid: two rows remain and the cell of the first
        // coefficient holds a single space. The formula field is blanked with a space too, while
        // the harmonics list really drops to zero rows.
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->RowCount(), 2);
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->Cell(1, 1), QStringLiteral(" "));
        QCOMPARE(form->tablePage->Control<StaticText>("SeriesFormula")->text(), QStringLiteral(" "));
        QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->rowCount(), 0);
        QCOMPARE(form->tablePage->Control<StaticText>("RelativeErrorField")->text(), QString());
        QVERIFY(form->Doc().Spectrum.isEmpty());
        QVERIFY(form->Doc().ErrorCurve.isEmpty());
        QCOMPARE(form->Doc().Statistics.AreaTabFun, 0.0L);
        // A graph without a scale has nothing to convert pixels with, so no curve of the old
        // result can be read off it.
        for (PlotCanvas* g :
             {form->Graphs()->FunctionGraph(), form->Graphs()->SpectrumGraph(), form->Graphs()->BasisGraph()})
            QVERIFY(!g->HasScale());
        // No new click is made here: the event itself has to empty the fields that the earlier
        // click filled.
        QCOMPARE(form->seriesPage->Control<QLineEdit>("PointNumberEdit")->text(), QString());
        QCOMPARE(form->seriesPage->Control<QLineEdit>("PointErrorEdit")->text(), QString());
        QVERIFY(!form->MessagesPanel->text().contains(QStringLiteral("УСПЕШНО ЗАВЕРШЕНА")));
    }

    // A Fourier run clears the result before it fits: when the fit fails (all X equal, no period)
    // nothing of the earlier result may stay on screen.
    void failedFourierRunLeavesNoOldResult()
    {
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("1"));
        ChooseMethod(4);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        // The first run has to succeed, or there would be no earlier result to clear. Index 1
        // gives two harmonics here.
        QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->rowCount(), 2);
        // Column 1 is X. Only points 0 and 2 are typed over, since the point between them already
        // lies at 2; after both edits no two points differ in X.
        TypeIntoCell(1, 0, QStringLiteral("2"));
        TypeIntoCell(1, 2, QStringLiteral("2"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        // Only the beginning is compared, because the value of X follows it in the message.
        QVERIFY2(form->MessagesPanel->text().startsWith(
                     QStringLiteral(" АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ: Все точки таблицы имеют одно значение X = ")),
                 qPrintable(form->MessagesPanel->text()));
        QVERIFY(!form->Doc().Result.IsFitted());
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->RowCount(), 2);
        QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->rowCount(), 0);
        QCOMPARE(form->tablePage->Control<StaticText>("RelativeErrorField")->text(), QString());
        for (PlotCanvas* g :
             {form->Graphs()->FunctionGraph(), form->Graphs()->SpectrumGraph(), form->Graphs()->BasisGraph()})
            QVERIFY(!g->HasScale());
    }

    // A run refused after a successful one leaves its own reason in the status bar.
    void refusedRunAfterASuccess()
    {
        QTemporaryDir dir;
        Load(WriteSquares(dir, QStringLiteral("ten.tf1"), 10));
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("2"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
        // Index 12 is more than a table of ten points supports. The run is refused with a box,
        // which the queued Ok closes.
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("12"));
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        // The whole text is compared, so neither the earlier success message nor a part of it may
        // remain in the panel.
        QCOMPARE(
            form->MessagesPanel->text(),
            QStringLiteral(
                " АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА: Запрошенный индекс ряда понижен в связи с ограничениями метода или недостатком точек в исходной табличной функции."));
    }

    // A graph file name with nothing before its extension names no file: a box says so.
    void graphFileWithoutAName()
    {
        QTemporaryDir dir;
        // The button sits on the series page, which has to be the current one for the simulated
        // click to reach it.
        form->Pages->setCurrentWidget(form->seriesPage);
        modal->AnswerSave(dir.filePath(QStringLiteral(".jpg")));
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->seriesPage->Control<QPushButton>("SaveSeriesPlotButton"), Qt::LeftButton);
        QCOMPARE(modal->Boxes.size(), 1);
        QCOMPARE(modal->Boxes[0].Kind, MessageKind::Warning);
        QCOMPARE(modal->Boxes[0].Text, QStringLiteral("ФАЙЛ: .jpg\r\nИМЯ ФАЙЛА НЕ ЗАДАНО\r\nГРАФИК НЕ СОХРАНЕН"));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

private:
    QString Journal() { return form->ReportViewOfMemo()->Text(); }
    static QByteArray FileBytes(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as an empty array, so to the caller it looks the same
        // as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Load(const QString& path)
    {
        // The answer has to be ready before the action opens its dialog. A failed check in a
        // helper like this one records the failure but returns from the helper only; the calling
        // test goes on with its next line.
        modal->AnswerOpen(path);
        form->actionOpen->trigger();
        QCOMPARE(form->Doc().FileName, path);
    }
    void ChooseMethod(int index)
    {
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(index);
        // Qt emits activated only when the user picks an item, not when code sets the index.
        // Without this line, whatever listens to that signal would never hear of the new method.
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(index);
    }
    // Types text over a point's cell of the point grid and ends the edit with Enter.
    void TypeIntoCell(int col, int point, const QString& text)
    {
        form->Pages->setCurrentWidget(form->tablePage);
        TableGrid* grid = form->tablePage->Control<TableGrid>("PointGrid");
        grid->setFocus();
        // Column 1 is X and column 2 is Y, with points counted from 0. The page must be current
        // and the grid focused before the F2 below can open the cell's editor.
        grid->GoToCell(col, point);
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit* e = grid->Editor();
        QVERIFY(e);
        // Selecting the old text makes the first key replace it; otherwise the new digits would be
        // added to the old value.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        // Waits instead of checking once, as the editor may be closed only when the event loop
        // runs again. The callers then read the document with the edit finished.
        QTRY_VERIFY(!grid->Editor());
    }
    // A click on the function graph in the middle of the series curve.
    qsizetype ProbedColumnPoint() const { return form->Graphs()->FunctionGraph()->LastFunction.size() / 2; }
    void ClickProbe()
    {
        form->Pages->setCurrentWidget(form->seriesPage);
        // Needs a drawn curve: with an empty LastFunction the middle index is 0 and there is no
        // such element. Callers therefore probe only after a successful run.
        const TablePoint p = form->Graphs()->FunctionGraph()->LastFunction[ProbedColumnPoint()];
        QTest::mouseClick(
            form->Graphs()->FunctionGraph()->Image, Qt::LeftButton, {},
            QPoint(int(form->Graphs()->FunctionGraph()->XToPixel(p.X)), form->Graphs()->FunctionGraph()->Height() / 2));
    }
    // Gives the table point that a click made by ClickProbe belongs to, by following the same way
    // from the curve to the pixel and back.
    int32_t ProbedPoint() const
    {
        const TablePoint p = form->Graphs()->FunctionGraph()->LastFunction[ProbedColumnPoint()];
        // The click falls on a whole pixel, and the curve point found from that pixel need not be
        // the one it was computed from. Going through the pixel again keeps the expected value in
        // step with what was really clicked.
        const qsizetype k = form->Graphs()->FunctionGraph()->PointIndexAtPixel(
            int32_t(form->Graphs()->FunctionGraph()->XToPixel(p.X)), form->Graphs()->FunctionGraph()->LastFunction);
        return FindTableInterval(form->Doc(), form->Graphs()->FunctionGraph()->LastFunction[k].X);
    }
};

QTEST_MAIN(TestDataSafety)
#include "tst_DataSafety.moc"
