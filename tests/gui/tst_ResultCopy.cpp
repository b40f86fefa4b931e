// Copying the coefficient grid and the harmonics list: Ctrl+C and the pop-up menu item
// "Копировать" put the selected rows (all of them when none is) on the clipboard with a header
// row, every value with enough digits to read back as the very 80-bit number of the result.
#include "app/HarmonicsPage.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "editor/TableEditor.h"
#include "widgets/StringGrid.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <cmath>
#include <cstdlib>

namespace {

// Every value of a copied line read back by the C library, the decimal comma of the locale
// turned into the point it reads.
QList<Extended> ReadBack(const QString& line)
{
    QList<Extended> values;
    const QStringList cells = line.split(u'\t');
    for (qsizetype i = 1; i < cells.size(); ++i) {
        const std::string s = QString(cells[i]).replace(u',', u'.').toStdString();
        char* end = nullptr;
        values.append(strtold(s.c_str(), &end));
        if (*end != '\0') values.last() = NAN;
    }
    return values;
}

bool SameValues(const QList<Extended>& a, const QList<Extended>& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

} // namespace

class TestResultCopy : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QVERIFY(StartWindow());
        QGuiApplication::clipboard()->clear();
    }
    void cleanup()
    {
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void copyOfGridAndList_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("list");
        QTest::addColumn<QList<int>>("selected"); // rows selected with Ctrl+click; none: every row
        QTest::addColumn<bool>("menu");           // by the pop-up menu instead of Ctrl+C
        QTest::addColumn<QString>("header");
        const QString gridFourier = QStringLiteral("n\tAn\tBn\tCn\tPn");
        const QString listFourier = QStringLiteral("n\tAn\tBn");
        const QString leastSquares = QStringLiteral("n\tAn");
        QTest::newRow("grid, Fourier, all") << 4 << false << QList<int>{} << false << gridFourier;
        QTest::newRow("grid, Fourier, two rows") << 4 << false << QList<int>{3, 1} << false << gridFourier;
        QTest::newRow("grid, least squares, menu") << 0 << false << QList<int>{2} << true << leastSquares;
        QTest::newRow("list, Fourier, all, menu") << 4 << true << QList<int>{} << true << listFourier;
        QTest::newRow("list, Fourier, two rows") << 4 << true << QList<int>{4, 0} << false << listFourier;
        QTest::newRow("list, least squares, all") << 0 << true << QList<int>{} << false << leastSquares;
    }
    void copyOfGridAndList()
    {
        QFETCH(int, method);
        QFETCH(bool, list);
        QFETCH(QList<int>, selected);
        QFETCH(bool, menu);
        QFETCH(QString, header);
        Run(method, 4);
        const FittedSeries& r = form->Doc().Result;
        QAbstractItemView* view = list ? static_cast<QAbstractItemView*>(form->harmonicsPage->Control<QTreeView>("HarmonicsList"))
                                       : static_cast<QAbstractItemView*>(form->tablePage->Control<StringGrid>("CoefficientGrid"));
        form->Pages->setCurrentWidget(list ? static_cast<QWidget*>(form->harmonicsPage) : form->tablePage);
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        view->setFocus();
        const int anColumn = list ? 1 : 0; // the grid's n is its row header
        for (int row : selected) {
            const QRect cell = view->visualRect(view->model()->index(row, anColumn));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        }
        if (menu) {
            QAction* taken = nullptr;
            QTimer::singleShot(0, this, [&taken] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!popup) return;
                for (QAction* a : popup->actions())
                    if (a->text() == QStringLiteral("Копировать")) taken = a;
                if (taken) taken->trigger();
                popup->close();
            });
            Q_EMIT view->customContextMenuRequested(view->visualRect(view->model()->index(0, anColumn)).center());
            QVERIFY(taken);
        } else {
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        }

        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.endsWith(u'\n'));
        const QStringList lines = text.chopped(1).split(u'\n');
        QCOMPARE(lines[0], header);
        QList<int> rows = selected;
        std::sort(rows.begin(), rows.end());
        const int count = int(r.Family == SeriesFamily::Fourier ? r.Harmonics.size() : r.Coeffs.size());
        if (rows.isEmpty())
            for (int row = 0; row < count; ++row) rows << row;
        QCOMPARE(lines.size(), rows.size() + 1);
        const int columns = int(header.count(u'\t'));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const int row = rows[i];
            QVERIFY2(lines[i + 1].startsWith(IntToText(row) + u'\t'), qPrintable(lines[i + 1]));
            QVERIFY2(!lines[i + 1].contains(u'.'), qPrintable(lines[i + 1])); // the locale's decimal comma
            QList<Extended> want;
            if (r.Family == SeriesFamily::LeastSquares) {
                want << r.Coeffs[row];
            } else {
                const Harmonic& h = r.Harmonics[row];
                want << h.A << h.B << h.C << h.P;
                want.resize(columns);
            }
            QVERIFY2(SameValues(ReadBack(lines[i + 1]), want), qPrintable(lines[i + 1]));
        }
    }

    // A command of the window that also answers Ctrl+C does not take the key from the views.
    void copyKeyBelongsToTheView()
    {
        Run(4, 3);
        int triggered = 0;
        auto* other = new QAction(form);
        other->setShortcut(QKeySequence::Copy);
        connect(other, &QAction::triggered, this, [&triggered] { ++triggered; });
        form->addAction(other);
        QAbstractItemView* grid = form->tablePage->Control<StringGrid>("CoefficientGrid");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("n\tAn\tBn\tCn\tPn\n0\t")));
        QCOMPARE(triggered, 0);
    }

    // The list's check boxes drive "Выбр. коэфф." as the user ticks them with the keyboard too:
    // Space on the current row ticks it, and again unticks it.
    void ticksByKeyboard()
    {
        Run(4, 3);
        form->Pages->setCurrentWidget(form->harmonicsPage);
        QTreeView* list = form->harmonicsPage->Control<QTreeView>("HarmonicsList");
        list->setFocus();
        list->setCurrentIndex(list->model()->index(2, 0));
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(form->Doc().Ticked, QList<bool>({false, false, true, false}));
        QCOMPARE(list->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(form->Doc().Ticked, QList<bool>(4, false));
    }

private:
    // A run on nine points of a curve whose coefficients need every digit.
    void Run(int method, int n)
    {
        PointTable table;
        for (int i = 1; i <= 9; ++i) {
            const Extended x = i;
            table.append({x, sinl(x) / 3 + 6.94053893357291e-10L / x - 4.41902658355147e-11L * x * x});
        }
        form->Doc().SetPoints(table);
        form->Editor()->TableToGrid();
        form->Editor()->CheckSortOrder();
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(method);
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(method);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QString::number(n));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QVERIFY(form->Doc().Result.IsFitted());
    }
};

QTEST_MAIN(TestResultCopy)
#include "tst_ResultCopy.moc"
