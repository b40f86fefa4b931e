// The whole program driven as a user drives it: real clicks and keys on the main window,
// every box answered by the scripted seam.
#include "model/ApproximationRun.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "app/SeriesPage.h"
#include "app/SpectrumPage.h"
#include "app/HarmonicsPage.h"
#include "app/JournalPage.h"
#include "app/JournalViewSink.h"
#include "core/AppLocale.h"
#include "widgets/StaticText.h"
#include "core/NumberText.h"
#include "model/Document.h"
#include "widgets/StringGrid.h"
#include "io/TextFile.h"
#include "editor/ProjectCommands.h"
#include "editor/TableEditor.h"
#include "editor/ImportDialog.h"
#include "numerics/ErrorStatistics.h"
#include "plot/PlotCanvas.h"
#include "plot/GraphViews.h"
#include "support/CheckBoxClick.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "app/JournalText.h"
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <cmath>

namespace {

// Writes a project file of the given points and returns its path.
QString WriteTable(const QTemporaryDir& dir, const QString& name, const QList<QPair<double, double>>& pts)
{
    // Two heading lines come first, then each point k as the pair Xk= and Yk= counted from 0, so
    // {{2, 1}} becomes X0=2 and Y0=1.
    QStringList lines{QStringLiteral("PROGRAMM=FITORA02"), QStringLiteral("PROJECT=test")};
    for (int k = 0; k < pts.size(); ++k) {
        // Seventeen significant digits are enough for a double to read back unchanged, so tests
        // may compare loaded values with the ones they computed.
        lines << QStringLiteral("X%1=%2").arg(k).arg(pts[k].first, 0, 'g', 17)
              << QStringLiteral("Y%1=%2").arg(k).arg(pts[k].second, 0, 'g', 17);
    }
    const QString path = dir.filePath(name);
    QString err;
    WriteTextFileLines(path, lines, err);
    return path;
}

// Samples f at n evenly spaced X. Each X is x0 + dx * i rather than a running sum, so rounding
// does not build up along the table: Points(10, 1, 1, f) gives X from 1 to 10.
QList<QPair<double, double>> Points(int n, double x0, double dx, double (*f)(double))
{
    QList<QPair<double, double>> pts;
    for (int i = 0; i < n; ++i) pts.append({x0 + dx * i, f(x0 + dx * i)});
    return pts;
}

} // namespace

// Qt Test calls each private slot as a test with init() before and cleanup() after it, once per
// data row, so no test relies on the table or result of another. The window (form) and the
// scripted dialogs (modal) come from the fixture base. Clicks and triggered actions run to the end
// before they return, so an answer has to be queued before the step that opens its box.
class TestSession : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    // A failure here makes Qt Test skip the test body, so the tests use form and modal without
    // checking them.
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        // The fixture hands back its complaints as text. An empty string passes, and anything else
        // fails the test with that text in the log.
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void graphsHaveTheirPagesSize()
    {
        // The test itself switches to no page, so the sizes are checked as the started window
        // leaves them.
        for (PlotCanvas* g :
             {form->Graphs()->FunctionGraph(), form->Graphs()->SpectrumGraph(), form->Graphs()->BasisGraph()}) {
            QVERIFY(g);
            QVERIFY(g->Width() > 400 && g->Height() > 300);
        }
    }

    // A text that is no positive 32-bit integer is refused with a box naming the allowed range of
    // the chosen method on this table; nothing is run and the status keeps the reason.
    void indexTextsRefusedWithTheRange_data()
    {
        // The table here is the one the window starts with, of three points. A series of index n
        // has n + 1 coefficients, so method 0 allows up to 2, while Fourier allows half the points
        // rounded down, 3 / 2 = 1.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("highest");
        // The text doubles as the name of the data row. The cases cover zero, a negative, letters,
        // an empty field, a fraction, and a number above 2147483647, the largest signed 32-bit
        // value.
        for (const char* t : {"0", "-1", "abc", "", "2.5", "99999999999"})
            QTest::newRow(t) << QString::fromLatin1(t) << 0 << "2";
        QTest::newRow("Fourier") << "x" << 4 << "1";
    }
    void indexTextsRefusedWithTheRange()
    {
        QFETCH(QString, text);
        QFETCH(int, method);
        QFETCH(QString, highest);
        ChooseMethod(method);
        // Taken after the method is chosen, so whatever that choice may write to the journal is
        // not mistaken for output of the refused run.
        const QString before = Journal();
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(text);
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        // The refused text is quoted exactly as typed, so the row with empty text expects only the
        // spaces between the parentheses.
        const QString box = QStringLiteral(" Запрошенный индекс ряда ( ") + text + QStringLiteral(" ) недопустим.\r\n")
                            + QStringLiteral(" Индекс ряда - целое число от 1 до ") + highest + QStringLiteral(".");
        QCOMPARE(modal->Boxes.last().Kind, MessageKind::Warning);
        QCOMPARE(modal->Boxes.last().Text, box);
        // The box breaks its lines with \r\n and indents them. simplified() trims the ends and
        // turns each run of white space into one space, which gives the single line the status bar
        // shows.
        QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА: ") + box.simplified());
        // The typed text stays in the field. Only an index that is a valid number but too high
        // gets replaced, as indexLoweredThenRun shows.
        QCOMPARE(form->tablePage->Control<QLineEdit>("IndexEdit")->text(), text);
        QCOMPARE(Journal(), before);
        QVERIFY(!form->Doc().Result.IsFitted());
    }

    void indexLoweredThenRun()
    {
        // Ten points allow index 9 at most, since that already takes ten coefficients. The
        // requested 12 is therefore lowered, not refused as malformed.
        QTemporaryDir dir;
        Load(WriteTable(dir, "ten.tf1", Points(10, 1, 1, [](double x) { return x * x; })));
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("12"));
        modal->AnswerMessage(MessageAnswer::Ok);
        // This click only writes the lowered index into the field and shows the box. The user has
        // to press the button again to accept the new value.
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(form->tablePage->Control<QLineEdit>("IndexEdit")->text(), QStringLiteral("9"));
        QCOMPARE(
            modal->Boxes.last().Text,
            QStringLiteral(
                " Запрошенный индекс ряда понижен в связи с\r\n ограничениями метода или недостатком точек\r\n в исходной табличной функции."));
        QVERIFY(!form->Doc().Result.IsFitted()); // nothing computed (the load reset the result)
        // No answer is queued for the second click, because index 9 is now within the limit and
        // the run is expected to go through without a box.
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(form->Doc().Result.Family, SeriesFamily::LeastSquares);
        QCOMPARE(form->Doc().Result.Coeffs.size(), 10);
        // One heading row and ten coefficients, numbered 0 to 9.
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->RowCount(), 11);
        // No method was chosen in this test, so the formula also shows that the window starts with
        // method 0.
        QCOMPARE(form->tablePage->Control<StaticText>("SeriesFormula")->text(), QString::fromUtf16(MethodTable[0].Formula));
    }

    void fourierIndexLoweredToHalfThePoints()
    {
        // For Fourier the limit is half the number of points, rounded down: 9 / 2 = 4, so 5 is
        // lowered to 4.
        QTemporaryDir dir;
        Load(WriteTable(dir, "nine.tf1", Points(9, 0, 1, [](double x) { return std::sin(x); })));
        ChooseMethod(4);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("5"));
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(form->tablePage->Control<QLineEdit>("IndexEdit")->text(), QStringLiteral("4"));
        // The reason given differs from that of the least squares methods: this box refers to the
        // sampling theorem.
        QVERIFY(modal->Boxes.last().Text.contains(QStringLiteral("теорему Котельникова")));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(form->Doc().Result.Family, SeriesFamily::Fourier);
        // Harmonics 0 to 4 make five entries. The list shows five rows, while the grid has six
        // because its heading counts as a row.
        QCOMPARE(form->Doc().Result.Harmonics.size(), 5);
        QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->rowCount(), 5);
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->RowCount(), 6);
    }

    void domainChecks_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("x1");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected"); // start of the error box, empty when the run goes ahead
        // The largest X times the index may reach 100 but not pass it: 4 * 25 = 100 runs, and 5 *
        // 25 = 125 in the next row is refused.
        QTest::newRow("exp n*X = 100") << 2 << 21.0 << 25.0 << 4 << QString();
        QTest::newRow("exp n*X > 100")
            << 2 << 21.0 << 25.0 << 5
            << QStringLiteral(
                   " Слишком большие значения аргумента табличной функции ( X = 25 ) \r\n или значение максимального индекса ряда ( n = 5 )");
        // The six sampled X are -1, -0.6, -0.2, 0.2, 0.6 and 1, none of them zero. The refusal
        // must come from the range crossing zero, not from a search for a point at zero.
        QTest::newRow("1/X through zero")
            << 1 << -1.0 << 1.0 << 2
            << QStringLiteral(
                   " Область определения табличной функции содержит значение\r\n Х = 0, что абсолютно недопустимо для функций вида 1 / Х");
        // The same X is refused with index 5 and accepted with index 3 in the next row, so the
        // limit depends on the index as well as on X.
        QTest::newRow("1/X near zero") << 1 << 1e-40 << 10.0 << 5
                                       << QStringLiteral(" Значение X в точке ( № = 0 ) слишком приближается к нулю");
        QTest::newRow("1/X near zero, lower n") << 1 << 1e-40 << 10.0 << 3 << QString();
        QTest::newRow("Ln from zero")
            << 3 << 0.0 << 5.0 << 2
            << QStringLiteral(
                   " Область определения табличной функции содержит значение\r\n Х = 0, что абсолютно недопустимо для функций вида Ln ( Х )");
        // A table lying wholly below zero gets its own message, apart from the one for a range
        // that contains zero.
        QTest::newRow("Ln negative")
            << 3 << -5.0 << -1.0 << 2
            << QStringLiteral(
                   " Все значения X табличной функции отрицательны, что абсолютно\r\n недопустимо для функций вида Ln ( Х )");
        // 1e-301 is positive, so the check for zero in the range does not catch it. The separate
        // check for an X too close to zero has to.
        QTest::newRow("Ln near zero") << 3 << 1e-301 << 1.0 << 2
                                      << QStringLiteral(" Значение X в точке ( № = 0 ) слишком приближается к нулю");
    }
    void domainChecks()
    {
        QFETCH(int, method);
        QFETCH(double, x0);
        QFETCH(double, x1);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QList<QPair<double, double>> pts;
        // Six points with six different X allow index 5, the highest used in the data. No row is
        // stopped by the limits on points or distinct X before its domain check is reached.
        for (int i = 0; i < 6; ++i) pts.append({x0 + (x1 - x0) * i / 5.0, 1.0 + i});
        Load(WriteTable(dir, "d.tf1", pts));
        ChooseMethod(method);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QString::number(n));
        // An answer is queued only for rows that expect a box, as the accepted ones should open
        // none.
        if (!expected.isEmpty()) modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        if (expected.isEmpty()) {
            QCOMPARE(form->Doc().Result.Family, SeriesFamily::LeastSquares);
            // The least squares methods carry their list position plus one as the code, so methods
            // 0 to 3 give 1 to 4. Fourier does not follow this and gives 101, as fullSession
            // checks.
            QCOMPARE(int(form->Doc().Result.Code), method + 1);
        } else {
            QCOMPARE(modal->Boxes.last().Kind, MessageKind::Error);
            QVERIFY2(modal->Boxes.last().Text.startsWith(expected), qPrintable(modal->Boxes.last().Text));
            QVERIFY(!form->Doc().Result.IsFitted());
            // The expected status is built from the box that really appeared, so the two must
            // agree over the whole message and not just the start compared above.
            QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" ") + RefusalStatusText(modal->Boxes.last().Text));
        }
    }

    void unsortedTableIsRefused()
    {
        QTemporaryDir dir;
        // X goes back from 3 to 2 at the third point. Loading keeps the order of the file and only
        // sets NeedsSort; the refusal comes when the run is requested.
        Load(WriteTable(dir, "u.tf1", {{1, 1}, {3, 2}, {2, 3}, {4, 4}}));
        QVERIFY(form->Doc().NeedsSort);
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(
            modal->Boxes.last().Text,
            QStringLiteral(" Для выполнения аппроксимации необходимо\r\n отсортировать исходную табличную функцию"));
        QCOMPARE(modal->Boxes.last().Kind, MessageKind::Warning);
        QCOMPARE(
            form->MessagesPanel->text(),
            QStringLiteral(
                " АППРОКСИМАЦИЯ НЕ ВЫПОЛНЕНА: Для выполнения аппроксимации необходимо отсортировать исходную табличную функцию"));
    }

    // Two distinct X values: a straight line fits, a parabola has no unique solution and is
    // refused before it runs, naming the index the table allows.
    void refusedRunKeepsThePreviousResult()
    {
        QTemporaryDir dir;
        // Six points would be plenty for index 2 by count alone. With only X = 1 and X = 2
        // present, it is the number of different X that limits the index, here to 1.
        Load(WriteTable(dir, "f.tf1", {{1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {2, 6}}));
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("1"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(form->Doc().Result.Family, SeriesFamily::LeastSquares);
        // The coefficients, a grid cell, the error field and the journal are saved after the good
        // run, so the refused one can be shown to leave them all as they were.
        const QList<Extended> coeffs = form->Doc().Result.Coeffs;
        const QString grid = form->tablePage->Control<StringGrid>("CoefficientGrid")->Cell(1, 2);
        const QString relErr = form->tablePage->Control<StaticText>("RelativeErrorField")->text();
        const QString journal = Journal();
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("2"));
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(modal->Boxes.last().Kind, MessageKind::Error);
        QCOMPARE(modal->Boxes.last().Text, DistinctXText(2));
        QCOMPARE(form->Doc().Result.Family, SeriesFamily::LeastSquares);
        QCOMPARE(form->Doc().Result.Coeffs, coeffs);
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->Cell(1, 2), grid);
        QCOMPARE(form->tablePage->Control<StaticText>("RelativeErrorField")->text(), relErr);
        // The refused index stays in the field, unlike one that is too high for the number of
        // points, which is replaced by the allowed value.
        QCOMPARE(form->tablePage->Control<QLineEdit>("IndexEdit")->text(), QStringLiteral("2"));
        QCOMPARE(Journal(), journal);
        QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" ") + RefusalStatusText(DistinctXText(2)));
    }

    // Three distinct X among six points: index 3 has no unique solution, in either arithmetic.
    void tooFewDistinctX_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::newRow("accurate") << false;
        QTest::newRow("classic") << true;
    }
    void tooFewDistinctX()
    {
        QFETCH(bool, classic);
        QTemporaryDir dir;
        // X takes the values 1, 2 and 3, each twice. Six points satisfy index 3 by count, but its
        // four coefficients need four different X.
        Load(WriteTable(dir, "t.tf1", {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {3, 7}}));
        form->Doc().ClassicArithmetic = classic;
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("3"));
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(modal->Boxes.last().Text,
                 QStringLiteral("Различных значений X в таблице: 3. Для ряда с индексом n нужно не меньше n + 1 "
                                "различных значений X. Наибольший допустимый индекс: 2"));
        QVERIFY(!form->Doc().Result.IsFitted());
        // Index 2 in the same window needs three coefficients, exactly as many as there are
        // different X, so it runs without a box in both arithmetics.
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("2"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(form->Doc().Result.Coeffs.size(), 3);
    }

    // A table whose X are all equal has no period: the Fourier run says so in its block and ends
    // with errors, holding no result.
    void fourierOfZeroPeriodHoldsNoResult()
    {
        QTemporaryDir dir;
        // Four points allow index 2, so the run passes the index check and gets as far as the
        // period, X last - X first = 2 - 2 = 0.
        Load(WriteTable(dir, "z.tf1", {{2, 1}, {2, 2}, {2, 3}, {2, 4}}));
        ChooseMethod(4);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("2"));
        // No answer is queued, because this failure is reported in the journal and the status bar
        // and not in a box.
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QVERIFY(!form->Doc().Result.IsFitted());
        QVERIFY(form->Doc().Result.Harmonics.isEmpty());
        // Lines are counted from the end. The last element is whatever follows the final line
        // break, so the closing line of the block is at size - 2 and the event before it at size -
        // 3.
        const QStringList lines = Journal().split('\n');
        QCOMPARE(
            lines[lines.size() - 3],
            QStringLiteral(
                "СОБЫТИЕ: Все точки таблицы имеют одно значение X = 2, период ряда Period = ( X кон - X нач ) равен нулю. ДЕЙСТВИЕ: Аппроксимация отменена."));
        QCOMPARE(lines[lines.size() - 2], QStringLiteral("АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ"));
        // The status joins the closing line with the cause of the event, leaving out the part of
        // the journal line that names the action taken.
        QCOMPARE(form->MessagesPanel->text(),
                 QStringLiteral(" АППРОКСИМАЦИЯ ЗАВЕРШЕНА С ОШИБКАМИ: Все точки таблицы имеют одно значение X = 2, "
                                "период ряда Period = ( X кон - X нач ) равен нулю."));
    }

    // One long session whose steps build on each other: the plot, the probe and the export all use
    // the Fourier result computed in the middle, so a step that changes the method or the index
    // has to stay after them.
    void fullSession()
    {
        QTemporaryDir dir;
        // Y = 2 sin X + 0.5 cos 3X sampled over one period: the Fourier series gives it back.
        const QString path =
            WriteTable(dir, "signal.tf1",
                       Points(65, 0, 2 * M_PI / 64, [](double x) { return 2 * std::sin(x) + 0.5 * std::cos(3 * x); }));
        Load(path);
        QCOMPARE(Caption(), QStringLiteral(" Fitora: signal.tf1"));

        // Each of the five methods runs (X from 0: shift the table for 1/X and Ln).
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("3"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(int(form->Doc().Result.Code), 1);
        // The index field still holds 3 and keeps it for all the runs up to the Fourier one.
        ChooseMethod(2); // Exp: X up to 2 pi, 3 * 6.28 < 100
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(int(form->Doc().Result.Code), 3);
        for (int m : {1, 3}) {
            ChooseMethod(m);
            modal->AnswerMessage(MessageAnswer::Ok); // X = 0 is outside 1/X and Ln
            QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
            // Choosing a method drops the result of the previous one, so after the refusal there
            // is no result at all, not even that of the Exp run.
            QVERIFY(!form->Doc().Result.IsFitted());
        }
        ChooseMethod(4);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(form->Doc().Result.Family, SeriesFamily::Fourier);
        QCOMPARE(int(form->Doc().Result.Code), 101);
        // Index 3 gives the harmonics 0 to 3.
        QCOMPARE(form->Doc().Result.Harmonics.size(), 4);
        // The signal is made of two pure terms, so the values are known in advance: 2 sin X must
        // appear as A = 2 in harmonic 1 and 0.5 cos 3X as B = 0.5 in harmonic 3.
        QVERIFY(std::fabs(double(form->Doc().Result.Harmonics[1].A) - 2) < 1e-12);
        QVERIFY(std::fabs(double(form->Doc().Result.Harmonics[3].B) - 0.5) < 1e-12);

        // Grid, harmonics list, relative error, journal block.
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->Cell(0, 2), QStringLiteral("1"));
        // Cell takes the column first and then the row. Row 0 is the heading, so harmonic k stands
        // in row k + 1: Cell(1, 2) is A of harmonic 1 and Cell(4, 4) is P of harmonic 3.
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->Cell(1, 2), FloatToText(form->Doc().Result.Harmonics[1].A));
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->Cell(4, 4), FloatToText(form->Doc().Result.Harmonics[3].P));
        // The list model does not count its heading as a row, so here harmonic 1 is in row 1. The
        // list also formats its numbers differently from the grid.
        QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->index(1, 1).data().toString(),
                 FloatToExp6(form->Doc().Result.Harmonics[1].A));
        QVERIFY(form->tablePage->Control<StaticText>("RelativeErrorField")->text().startsWith(QStringLiteral("  ")));
        const QStringList lines = Journal().split('\n');
        // The journal already holds text from the earlier runs, so the search goes from the end to
        // find the latest Fourier block. The offsets from the title below are those of a series
        // with four harmonics.
        const int title = lines.lastIndexOf(
            QStringLiteral("АППРОКСИМАЦИЯ. МЕТОД ФУРЬЕ. РЯД ВИДА:  F ( X ) = U0 ( X ) + U1 ( X ) + ... + Un ( X )"));
        QVERIFY(title > 0);
        QCOMPARE(lines[title + 1], QStringLiteral("    1. ВИД ФУНКЦИЙ РЯДА : ")
                                       + QString::fromUtf16(MethodTable[4].Formula)
                                       + QStringLiteral("   где: Period = ( X кон - X нач )"));
        // Harmonic 0 opens the list of coefficients at offset 3, and harmonics 1 to 3 follow it,
        // which puts the heading of the second form at offset 7.
        QCOMPARE(lines[title + 3], QStringLiteral(" A0 = ") + FloatToFixed7(form->Doc().Result.Harmonics[0].A)
                                       + QStringLiteral("\t B0 = ") + FloatToText(form->Doc().Result.Harmonics[0].B));
        QCOMPARE(
            lines[title + 7],
            QStringLiteral(
                "    2. ВИД ФУНКЦИЙ РЯДА : Un = Cn * SIN( n * ( 2 * Pi / Period )* X  + Pn )   где: Period = ( X кон - X нач )"));
        QCOMPARE(lines[title + 13], QStringLiteral("СТАТИСТИКА:"));
        QCOMPARE(lines[title + 24], QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));

        // Tick harmonic 1 and plot the ticked series.
        form->Pages->setCurrentWidget(form->harmonicsPage);
        ClickCheckBox(form->harmonicsPage->Control<QTreeView>("HarmonicsList"), 1);
        // Ticked holds one flag per harmonic, indexed like the rows of the list.
        QCOMPARE(form->Doc().Ticked, QList<bool>({false, true, false, false}));
        QTest::mouseClick(form->harmonicsPage->Control<QPushButton>("PlotTickedHarmonicsButton"), Qt::LeftButton);
        QCOMPARE(form->Graphs()->BasisGraph()->LastFunction.size(), 300);
        // With only harmonic 1 ticked the curve must be 2 sin X alone. Had harmonic 3 been plotted
        // too, its 0.5 cos 3X term would be added to Y.
        QVERIFY(std::fabs(double(form->Graphs()->BasisGraph()->LastFunction[75].Y)
                          - 2 * std::sin(double(form->Graphs()->BasisGraph()->LastFunction[75].X)))
                < 1e-9);

        // The graph probe: a click on the function graph names the table interval and its error.
        form->Pages->setCurrentWidget(form->seriesPage);
        QVERIFY(form->Graphs()->FunctionGraph()->LastFunction.size() == 300);
        const TablePoint p = form->Graphs()->FunctionGraph()->LastFunction[150];
        // Converting to int drops the fraction of the pixel, so the click may land slightly off
        // the X of point 150.
        const int px = int(form->Graphs()->FunctionGraph()->XToPixel(p.X));
        QTest::mouseClick(form->Graphs()->FunctionGraph()->Image, Qt::LeftButton, {},
                          QPoint(px, form->Graphs()->FunctionGraph()->Height() / 2));
        // For that reason the expected interval is looked up from the curve point nearest to hand
        // at the clicked pixel, not from point 150 itself.
        const int32_t expect =
            FindTableInterval(form->Doc(), form->Graphs()
                                               ->FunctionGraph()
                                               ->LastFunction[form->Graphs()->FunctionGraph()->PointIndexAtPixel(
                                                   px, form->Graphs()->FunctionGraph()->LastFunction)]
                                               .X);
        // Checked first because the value is used below as an index into ErrorCurve.
        QVERIFY(expect >= 0);
        QCOMPARE(form->seriesPage->Control<QLineEdit>("PointNumberEdit")->text(), QString::number(expect));
        QCOMPARE(form->seriesPage->Control<QLineEdit>("PointErrorEdit")->text(), FloatToText(form->Doc().ErrorCurve[expect].Y));

        // Export the spectrum and compare it byte for byte.
        form->Pages->setCurrentWidget(form->spectrumPage);
        // The name is given without an extension, and the file is then read as spectrum.txt, so
        // the export has to add .txt itself.
        modal->AnswerSave(dir.filePath(QStringLiteral("spectrum")));
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
        QStringList expected{QStringLiteral("// Спектр (Cn, Pn) по данным файла : signal.tf1")};
        for (const Harmonic& c : form->Doc().Result.Harmonics)
            expected << QStringLiteral("  ") + FloatToText(c.C) + QStringLiteral("\t  ") + FloatToText(c.P);
        QFile f(dir.filePath(QStringLiteral("spectrum.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Comparing bytes rather than lines covers the encoding and the line ends too.
        QCOMPARE(f.readAll(), LinesToBytes(expected));

        // Another method: grid, formula and harmonics emptied, all three graphs cleared.
        ChooseMethod(0);
        QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->rowCount(), 0);
        // An emptied grid keeps its heading and one row, whose cell holds a single space, as does
        // the formula.
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->RowCount(), 2);
        QCOMPARE(form->tablePage->Control<StringGrid>("CoefficientGrid")->Cell(1, 1), QStringLiteral(" "));
        QCOMPARE(form->tablePage->Control<StaticText>("SeriesFormula")->text(), QStringLiteral(" "));
        QVERIFY(!form->Doc().Result.IsFitted());
        for (PlotCanvas* g :
             {form->Graphs()->FunctionGraph(), form->Graphs()->SpectrumGraph(), form->Graphs()->BasisGraph()})
            QVERIFY(!g->HasScale());
        // Choosing the same method again changes nothing.
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("2"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        // The same method is activated again, and the result with its three coefficients has to
        // survive. Only a real change of method may clear it.
        ChooseMethod(0);
        QCOMPARE(form->Doc().Result.Family, SeriesFamily::LeastSquares);
        QCOMPARE(form->harmonicsPage->Control<QTreeView>("HarmonicsList")->model()->rowCount(), 3);
        // The method box is a list: typed text changes neither the method nor the result ...
        QComboBox* methods = form->tablePage->Control<QComboBox>("MethodChoice");
        QVERIFY(!methods->isEditable());
        QVERIFY(!methods->lineEdit());
        methods->setFocus();
        // No answer or result is expected from these keys: the text matches no method, so the
        // selection stays at 0.
        QTest::keyClicks(methods, QStringLiteral("abc"));
        QCOMPARE(methods->currentIndex(), 0);
        QCOMPARE(form->Doc().SelectedMethod, 0);
        QVERIFY(form->Doc().Result.IsFitted());
        QCOMPARE(methods->count(), 5);
        // ... while arrows and a first letter choose, each a change of method.
        QTest::keyClick(methods, Qt::Key_Down);
        QCOMPARE(form->Doc().SelectedMethod, 1);
        QVERIFY(!form->Doc().Result.IsFitted());
        QTest::qWait(QApplication::keyboardInputInterval() + 100); // a new search, not "abcР"
        // The key event is sent with its text spelled out, because the Cyrillic letter has no
        // named Qt key that keyClick could turn into text.
        QTest::sendKeyEvent(QTest::Click, methods, Qt::Key(0x0420), QStringLiteral("Р"), Qt::NoModifier);
        QCOMPARE(methods->currentIndex(), 4);
        QCOMPARE(form->Doc().SelectedMethod, 4);
        // No method (the list cannot be left without one; the run still guards): the run says so.
        methods->setCurrentIndex(-1);
        // Setting the index from code does not emit activated, so the page is told directly to
        // take over the empty selection.
        form->tablePage->TakeMethodItemIndex();
        modal->AnswerMessage(MessageAnswer::Ok);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QCOMPARE(modal->Boxes.last().Text,
                 QStringLiteral(" Метод аппроксимации не выбран.\r\n Выберите метод из списка методов аппроксимации."));
        modal->AnswerMessage(MessageAnswer::Ok); // ... and the export warns
        form->Pages->setCurrentWidget(form->spectrumPage);
        QTest::mouseClick(form->spectrumPage->Control<QToolButton>("ExportSpectrumButton"), Qt::LeftButton);
    }

    // The table commands act on the current row even from another page.
    void tableShortcutsFromAnotherPage()
    {
        // The starting table has three points. Ctrl+B, Ctrl+E and Ctrl+M add one each, making 6,
        // and Ctrl+D removes one, leaving 5.
        QCOMPARE(form->Doc().Table.size(), 3);
        form->Pages->setCurrentWidget(form->journalPage);
        // The keys are sent to the journal text with the focus on it, so the table commands must
        // work even though another widget receives the key press.
        form->journalPage->Control<JournalText>("JournalTextView")->setFocus();
        QTest::keyClick(form->journalPage->Control<JournalText>("JournalTextView"), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(form->Doc().Table.size(), 4);
        QTest::keyClick(form->journalPage->Control<JournalText>("JournalTextView"), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(form->Doc().Table.size(), 5);
        QTest::keyClick(form->journalPage->Control<JournalText>("JournalTextView"), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(form->Doc().Table.size(), 6);
        QTest::keyClick(form->journalPage->Control<JournalText>("JournalTextView"), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(form->Doc().Table.size(), 5);
    }

    // "Импортировать": the separator dialog, then the file; the table is replaced.
    void importFromTheMenu()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pairs.txt"));
        QString err;
        // The third line has a decimal comma, which must be read as 3.5 and not as a column break,
        // since the chosen separator is the semicolon.
        QVERIFY(WriteTextFileLines(
            path, {QStringLiteral("1;10"), QStringLiteral("2;20"), QStringLiteral("3,5;30"), QStringLiteral("4;40")},
            err));
        // Both dialogs open inside the trigger() call below, so the separator choice and the file
        // name have to be ready before it.
        AnswerSeparatorDialog(2); // semicolon
        modal->AnswerOpen(path);
        form->actionImport->trigger();
        QCOMPARE(form->Doc().Table.size(), 4);
        // 3.5 has an exact binary form, so comparing it for equality with a long double is sound.
        QCOMPARE(form->Doc().Table[2].X, 3.5L);
        QCOMPARE(form->Doc().Table[3].Y, 40.0L);
        QCOMPARE(form->tablePage->Control<QLineEdit>("DescriptionEdit")->text(),
                 QStringLiteral("ИМПОРТИРОВАННЫЙ НАБОР ТОЧЕК ТАБЛИЧНОЙ ФУНКЦИИ"));
    }

    // The status bar names the point the focus is on by its number in the grid, and the commands
    // that act on the current point take that very point.
    void rowIndicator_data()
    {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<int>("point");
        // Down and then Up returns to the starting point. Down alone reaches point 1, so the grid
        // starts on point 0, but the panel stays blank until the grid is used.
        QTest::newRow("first point") << QList<QKeyCombination>{Qt::Key_Down, Qt::Key_Up} << 0;
        QTest::newRow("second point") << QList<QKeyCombination>{Qt::Key_Down} << 1;
        QTest::newRow("last point") << QList<QKeyCombination>{Qt::CTRL | Qt::Key_End} << 2;
    }
    void rowIndicator()
    {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(int, point);
        TableGrid* grid = form->tablePage->Control<TableGrid>("PointGrid");
        QCOMPARE(form->RowPanel->text(), QString());
        grid->setFocus();
        for (const QKeyCombination key : keys) QTest::keyClick(grid, key.key(), key.keyboardModifiers());
        // The number shown counts from 0, the same as CurrentPoint() and the index into the table.
        QCOMPARE(form->RowPanel->text(), QStringLiteral(" Ind = ") + QString::number(point));
        QCOMPARE(grid->CurrentPoint(), point);
        // The new table is 1, 2, 3: the copy stands right after the point shown.
        form->actionDuplicate->trigger();
        // Duplicating point 1 of 1, 2, 3 gives 1, 2, 2, 3, so positions 1 and 2 both hold X = 2. A
        // copy made of any other point would break one of the two comparisons.
        QCOMPARE(form->Doc().Table.size(), 4);
        QCOMPARE(form->Doc().Table[point].X, Extended(point + 1));
        QCOMPARE(form->Doc().Table[point + 1].X, Extended(point + 1));
    }

private:
    QString Journal() { return form->ReportViewOfMemo()->Text(); }
    void Load(const QString& path)
    {
        // The file dialog opens inside trigger(), so its answer is queued first. FileName then
        // confirms that the document took this very file.
        modal->AnswerOpen(path);
        form->actionOpen->trigger();
        QCOMPARE(form->Doc().FileName, path);
    }
    void ChooseMethod(int index)
    {
        // As the user does: open the list and pick the row.
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(index);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(),
        // so it is emitted by hand. The index is set before that, so a handler reading the box
        // finds the new row.
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(index);
    }
};

// Supplies main() with the application object and runs the slots above. The class is declared in
// this source file, so the generated moc code has to be included after it.
QTEST_MAIN(TestSession)
#include "tst_Session.moc"
