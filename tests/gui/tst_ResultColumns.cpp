// The coefficient grid and the harmonics list show every number whole: columns as wide as the
// widest text the number format can write, and no empty columns for a least-squares result. The
// relative error shows the start of its text.
#include "app/HarmonicsPage.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "core/AppLocale.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "editor/TableEditor.h"
#include "widgets/StaticText.h"
#include "widgets/StringGrid.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QtTest>

class TestResultColumns : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void numbersFitTheirColumns_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("leastSquares");
        QTest::newRow("least squares, tiny coefficients") << 0 << QStringLiteral("3") << true;
        QTest::newRow("1/X") << 1 << QStringLiteral("2") << true;
        QTest::newRow("Fourier") << 4 << QStringLiteral("4") << false;
    }
    void numbersFitTheirColumns()
    {
        QFETCH(int, method);
        QFETCH(QString, index);
        QFETCH(bool, leastSquares);
        // Values of order 1e-11 make coefficients such as -4.41902658355147E-11, the longest texts.
        PointTable table;
        for (int i = 1; i <= 9; ++i) {
            const Extended x = i;
            table.append({x, -4.41902658355147e-11L * x * x + 6.94053893357291e-10L / x + 1.18307e-12L * (i % 3)});
        }
        form->Doc().SetPoints(table);
        form->Editor()->TableToGrid();
        form->Editor()->CheckSortOrder();
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(method);
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(method);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(index);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QVERIFY(form->Doc().Result.IsFitted());

        StringGrid* grid = form->tablePage->Control<StringGrid>("CoefficientGrid");
        const QFontMetrics fm = grid->fontMetrics();
        QVERIFY(grid->ColumnWidthFor(WidestGeneralText(DecimalSeparator())) <= grid->columnWidth(0));
        bool sawExponent = false;
        for (int col = 1; col < grid->ColCount(); ++col) {
            // A least-squares result has only An.
            QCOMPARE(grid->isColumnHidden(col - 1), leastSquares && col > 1);
            if (grid->isColumnHidden(col - 1)) continue;
            for (int row = 1; row < grid->RowCount(); ++row) {
                const QString text = grid->Cell(col, row);
                sawExponent = sawExponent || text.contains(QStringLiteral("E-"));
                QVERIFY2(fm.horizontalAdvance(text) < grid->columnWidth(col - 1), qPrintable(text));
            }
        }
        QVERIFY(sawExponent);

        QTreeView* list = form->harmonicsPage->Control<QTreeView>("HarmonicsList");
        QCOMPARE(list->isColumnHidden(2), leastSquares);
        const QFontMetrics lfm = list->fontMetrics();
        const int check = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
        QVERIFY(list->model()->rowCount() > 0);
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            for (int col = 0; col < 3; ++col) {
                if (list->isColumnHidden(col)) continue;
                const QString text = list->model()->index(i, col).data().toString();
                const int need = lfm.horizontalAdvance(text) + (col == 0 ? check : 0);
                QVERIFY2(need < list->columnWidth(col), qPrintable(text));
            }
        }
        // The list is just wide enough for what it shows: no column is cut off at its right edge.
        int shown = 0;
        for (int col = 0; col < 3; ++col)
            if (!list->isColumnHidden(col)) shown += list->columnWidth(col);
        QVERIFY(list->viewport()->width() >= shown);
    }

    // A relative-error text wider than its field shows its start, cut at the end, and leaves the
    // window as wide as it was.
    void relativeErrorShowsItsStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("long number") << QStringLiteral("  -1,23456789012345E-4321") + QString(120, u'7');
        QTest::newRow("NAN first") << QStringLiteral("  NAN") + QString(150, u'8');
    }
    void relativeErrorShowsItsStart()
    {
        QFETCH(QString, text);
        StaticText* field = form->tablePage->Control<StaticText>("RelativeErrorField");
        const int windowWidth = form->width();
        field->setText(text);
        QTest::qWait(100); // the window's layout and a resize, if any, are posted
        QCOMPARE(form->width(), windowWidth);
        QVERIFY(field->fontMetrics().horizontalAdvance(text) > field->contentsRect().width());
        const QImage shown = field->grab().toImage();
        // The same field with only the start of the text, which fits: the pixels up to where that
        // start ends are the same.
        const QString start = text.left(8);
        field->setText(start);
        const QImage alone = field->grab().toImage();
        const int startEnd = field->contentsRect().left() + field->fontMetrics().horizontalAdvance(start);
        QCOMPARE(shown.size(), alone.size());
        QVERIFY(startEnd < shown.width());
        QCOMPARE(shown.copy(0, 0, startEnd, shown.height()), alone.copy(0, 0, startEnd, alone.height()));
    }
};

QTEST_MAIN(TestResultColumns)
#include "tst_ResultColumns.moc"
