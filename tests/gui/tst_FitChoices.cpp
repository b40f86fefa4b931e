// The two choices of the least-squares run in the menu "Операции" (classic arithmetic, equal
// weights), driven through the real window: what they change in the coefficients, the journal
// block and the status text, and that they are remembered.
#include "app/JournalViewSink.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "editor/TableEditor.h"
#include "numerics/AccurateLeastSquares.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A reference set's points, sorted by X as the program needs them (ties keep their order).
PointTable LoadReferencePoints(const QString& name)
{
    QFile f(QStringLiteral(FITORA_TEST_DATA "/nist/") + name + QStringLiteral(".txt"));
    // An unreadable file gives an empty table, which the point count in RunFilip then catches.
    if (!f.open(QIODevice::ReadOnly)) return {};
    PointTable pts;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QList<QByteArray> words = raw.simplified().split(' ');
        // A data line is exactly two words. The lines that begin with "points" or "degree" are
        // dropped by name because they can have two words as well.
        if (words.size() != 2 || raw.startsWith('#') || words[0] == "points" || words[0] == "degree") continue;
        // strtold reads the text as long double, so no digits are lost by going through double
        // first.
        pts.append({std::strtold(words[0].constData(), nullptr), std::strtold(words[1].constData(), nullptr)});
    }
    std::stable_sort(pts.begin(), pts.end(), [](const TablePoint& a, const TablePoint& b) { return a.X < b.X; });
    return pts;
}

// The beginnings of the two lines that can follow the coefficients. The warning ends in an open
// bracket because the digit count comes next, so tests match by the start of the line.
const QString kWarningStart =
    QStringLiteral("ВНИМАНИЕ: задача плохо обусловлена, верных значащих цифр в коэффициентах меньше 6 (");
const QString kDigitsStart = QStringLiteral("Оценка числа верных значащих цифр коэффициентов: ");

} // namespace

// The tests set the choices through the menu actions, run a fit with the page's own controls, and
// read the outcome from three places: the document's result, the last journal block and the status
// label. RunFilip and LastBlock do the repeated part, and a choice must be set before the run it
// is meant to affect.
class TestFitChoices : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void itemsAreOffCheckableAndInTheOperationsMenu()
    {
        // A path with .qttest is what Qt's test mode for standard paths gives. It is checked
        // before anything else here because ticking a choice writes it to the settings.
        QVERIFY2(QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora"))
                     .fileName()
                     .contains(QStringLiteral(".qttest")),
                 "the tests must not use the user's settings");
        QMenu* ops = OperationsMenu();
        QVERIFY(ops);
        const struct {
            QAction* Action;
            const char* Name;
            QString Text;
        } items[] = {{form->actionClassicArithmetic, "ClassicArithmetic",
                      QStringLiteral("&Классическая арифметика (нормальные уравнения в степенях X)")},
                     {form->actionEqualWeights, "EqualWeights", QStringLiteral("&Равные веса точек")}};
        for (const auto& it : items) {
            QVERIFY(ops->actions().contains(it.Action));
            QCOMPARE(it.Action->objectName(), QLatin1String(it.Name));
            QCOMPARE(it.Action->text(), it.Text);
            QVERIFY(it.Action->isCheckable());
            QVERIFY(!it.Action->isChecked());
        }
        // The menu ticks and the document's flags are separate values, so both are checked to
        // start off.
        QVERIFY(!form->Doc().ClassicArithmetic);
        QVERIFY(!form->Doc().EqualWeights);
    }

    // Filip: by default the accurate fit, bit for bit, vouching for 14 digits or more.
    void filipByDefaultIsAccurate()
    {
        RunFilip();
        const PointTable& t = form->Doc().Table;
        // FitAccurate takes X and Y as two separate arrays, so the points are copied out of the
        // table that the window itself has just fitted.
        std::vector<Extended> xs, ys;
        for (const TablePoint& p : t) {
            xs.push_back(p.X);
            ys.push_back(p.Y);
        }
        AccurateWorkspace ws;
        const AccurateFit want =
            FitAccurate(xs.data(), ys.data(), qsizetype(xs.size()), 1, 10, PointWeights::Trapezoid, ws);
        // A polynomial of degree 10 has eleven coefficients, A0 to A10.
        QCOMPARE(form->Doc().Result.Coeffs.size(), 11);
        // The comparison is exact on purpose: the window must pass on the numbers of the direct
        // call with no rounding or conversion on the way.
        for (int k = 0; k <= 10; ++k)
            QVERIFY2(form->Doc().Result.Coeffs[k] == want.Coeffs[k], qPrintable(QString::number(k)));
        QVERIFY(form->Doc().Result.Coeffs[0] < 0); // the classic arithmetic gets even the sign wrong
        const QStringList block = LastBlock();
        const int digitsAt = LineStartingWith(block, kDigitsStart);
        // Above zero and not just found, because the line before it is read next.
        QVERIFY(digitsAt > 0);
        QVERIFY(block[digitsAt - 1].startsWith(QStringLiteral(" A10 = ")));
        // The number is what remains after the fixed start. Text that is not a number converts to
        // 0 and so fails the check too.
        QVERIFY(block[digitsAt].mid(kDigitsStart.size()).toInt() >= 14);
        QCOMPARE(block[digitsAt + 1], QStringLiteral("Веса точек: крайние точки с весом 1/2"));
        QCOMPARE(block[digitsAt + 2], QStringLiteral("СТАТИСТИКА:"));
        QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА"));
    }

    // With the classic arithmetic the same run warns, in the journal and in the status bar.
    void filipInClassicArithmeticWarns()
    {
        // The choice is ticked before the run, since the run works by the flags the document has
        // at that moment.
        form->actionClassicArithmetic->trigger();
        QVERIFY(form->Doc().ClassicArithmetic);
        RunFilip();
        const QStringList block = LastBlock();
        const int at = LineStartingWith(block, kWarningStart);
        QVERIFY2(at > 0, qPrintable(block.join(u'\n')));
        QVERIFY(block[at - 1].startsWith(QStringLiteral(" A10 = ")));
        // The line must end in a single digit in brackets, such as "(3)"; a count of two digits
        // would not match.
        QVERIFY(QRegularExpression(QStringLiteral("\\((\\d)\\)$")).match(block[at]).hasMatch());
        // The warning takes the place of the estimate, so a block never shows both here.
        QCOMPARE(LineStartingWith(block, kDigitsStart), -1);
        QVERIFY(block.contains(QStringLiteral("АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА")));
        // The status text is the usual success line, then a full stop, then the whole warning line
        // from the journal.
        QCOMPARE(form->MessagesPanel->text(), QStringLiteral(" АППРОКСИМАЦИЯ УСПЕШНО ЗАВЕРШЕНА. ") + block[at]);
    }

    // The saturation sample by a cubic in X: equal weights give what other fitting programs give.
    void equalWeightsChangeTheCriterion_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::newRow("accurate") << false;
        QTest::newRow("classic") << true;
    }
    // The same points are fitted twice in one window with only the weights changed in between, so
    // the difference in A0 comes from the weights alone. Both kinds of arithmetic must reach the
    // same two values.
    void equalWeightsChangeTheCriterion()
    {
        QFETCH(bool, classic);
        // setChecked gives the state the row asks for, where trigger() would flip it in both rows.
        form->actionClassicArithmetic->setChecked(classic);
        modal->AnswerOpen(QStringLiteral(FITORA_SAMPLES "/saturation-curve.tf1"));
        form->actionOpen->trigger();
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(0);
        // QComboBox emits activated only when a user chooses, not when the index is set from code,
        // so the signal is sent by hand.
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(0);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("3"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        // value(0) gives zero when there are no coefficients, so a run without a result fails the
        // comparison below and does not read out of range.
        const Extended trapezoidA0 = form->Doc().Result.Coeffs.value(0);
        QVERIFY(LastBlock().contains(QStringLiteral("Веса точек: крайние точки с весом 1/2")));
        form->actionEqualWeights->trigger();
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        const Extended equalA0 = form->Doc().Result.Coeffs.value(0);
        const QStringList block = LastBlock();
        QVERIFY(block.contains(QStringLiteral("Веса точек: равные")));
        QVERIFY(LineStartingWith(block, kDigitsStart) > 0);
        // The tolerance is half a unit in the fifth decimal: 0.35182 takes in 0.351815 to
        // 0.351825. The two expected values differ by 0.0242, so neither run can pass for the
        // other.
        QVERIFY2(std::fabs(trapezoidA0 - 0.35182L) < 5e-6L, qPrintable(FloatToText(trapezoidA0)));
        QVERIFY2(std::fabs(equalA0 - 0.32762L) < 5e-6L, qPrintable(FloatToText(equalA0)));
    }

    // The choices survive the window: a new one starts with them ticked and fits by them.
    void choicesAreRemembered()
    {
        form->actionClassicArithmetic->trigger();
        form->actionEqualWeights->trigger();
        QVERIFY(FinishWindow().isEmpty());
        // FinishWindow has ended the first window, so the fixture's modal and form are set to new
        // objects. cleanup() will finish these in the same way.
        modal = new ScriptedModal;
        form = new MainWindow;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(form->actionClassicArithmetic->isChecked());
        QVERIFY(form->actionEqualWeights->isChecked());
        QVERIFY(form->Doc().ClassicArithmetic);
        QVERIFY(form->Doc().EqualWeights);
        form->actionEqualWeights->trigger();
        QVERIFY(!form->Doc().EqualWeights);
        // A fresh QSettings object is read while the window is still open, so the change must be
        // stored at once and not at closing. A missing key would also read as false.
        QVERIFY(!QSettings(QStringLiteral("Fitora"), QStringLiteral("fitora"))
                     .value(QStringLiteral("LeastSquares/EqualWeights"))
                     .toBool());
    }

    // Keyboard: in the open menu the item's mnemonic ticks it.
    void reachableByKeyboard()
    {
        QMenu* ops = OperationsMenu();
        QVERIFY(ops);
        // popup() returns at once, unlike exec(), so the test can go on to send the key itself.
        ops->popup(form->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(ops));
        // 0x0420 is the Cyrillic letter Р, the one marked in "&Равные веса точек". The key code
        // and the typed text are both given, as a Russian layout would send them.
        QTest::sendKeyEvent(QTest::Click, ops, Qt::Key(0x0420), QStringLiteral("р"), Qt::NoModifier);
        QTRY_VERIFY(form->actionEqualWeights->isChecked());
        QVERIFY(form->Doc().EqualWeights);
        QVERIFY(!ops->isVisible());
    }

private:
    // The menu is found by its exact Russian title, ampersand included. Without a match the result
    // is null, which callers check first.
    QMenu* OperationsMenu()
    {
        for (QAction* a : form->menuBar()->actions())
            if (a->text() == QStringLiteral("&Операции")) return a->menu();
        return nullptr;
    }
    void RunFilip()
    {
        const PointTable pts = LoadReferencePoints(QStringLiteral("Filip"));
        QCOMPARE(pts.size(), 82);
        // The points go into the document first, then the grid is filled from it and the order is
        // checked again, so that NeedsSort speaks of these points and not of the earlier table.
        form->Doc().SetPoints(pts);
        form->Editor()->TableToGrid();
        form->Editor()->CheckSortOrder();
        QVERIFY(!form->Doc().NeedsSort);
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(0);
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(0);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QStringLiteral("10"));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        // The result is read right after the click, with no waiting, and its family shows that
        // least squares is what ran.
        QCOMPARE(form->Doc().Result.Family, SeriesFamily::LeastSquares);
    }

    // The journal's last least-squares block, from its title to its closing line.
    QStringList LastBlock()
    {
        const QStringList lines = form->ReportViewOfMemo()->Text().split(u'\n');
        qsizetype start = 0;
        // The loop does not stop at the first title, so a later one replaces it and after two runs
        // the second block is returned. With no title at all, start stays 0 and the whole journal
        // comes back.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QStringLiteral("АППРОКСИМАЦИЯ. МЕТОД НАИМЕНЬШИХ КВАДРАТОВ"))) start = i;
        return lines.mid(start);
    }
    static int LineStartingWith(const QStringList& lines, const QString& start)
    {
        // Gives the first match, or -1 for none. Index 0 is the title in a block from LastBlock,
        // so callers that expect a line ask for more than 0.
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(start)) return i;
        return -1;
    }
};

QTEST_MAIN(TestFitChoices)
#include "tst_FitChoices.moc"
