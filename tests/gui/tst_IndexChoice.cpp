// The page "Выбор индекса" through the real window: the scan from the button and the menu item,
// its table against the runs it stands for, Enter and a click on the plot running the chosen
// index, keeping it for comparison, Ctrl+C, and the refusal of a table no run could fit.
#include "app/IndexChoicePage.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "model/BackgroundWork.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "editor/TableEditor.h"
#include "plot/PlotCanvas.h"
#include "support/MainWindowFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <cmath>

class TestIndexChoice : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    void scanShowsEveryIndexAndEnterRunsTheChosenOne()
    {
        SetCubic();
        SelectMethod(0);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("ScanButton"), Qt::LeftButton);
        QTRY_VERIFY(!form->Busy());
        QCOMPARE(form->Pages->currentWidget(), static_cast<QWidget*>(form->indexChoicePage));
        QTableWidget* t = form->indexChoicePage->Control<QTableWidget>("ScanTable");
        QCOMPARE(t->rowCount(), 24); // 25 distinct X
        const int recommended = form->indexChoicePage->SelectedIndex();
        QVERIFY2(recommended >= 3 && recommended <= 4, qPrintable(QString::number(recommended)));
        QVERIFY(t->hasFocus());

        // Enter on another row runs that index: the field, the outcome and the row's E agree.
        t->setCurrentCell(5, 1);
        QTest::keyClick(t, Qt::Key_Return);
        QTRY_VERIFY(!form->Busy());
        QCOMPARE(form->tablePage->Control<QLineEdit>("IndexEdit")->text(), QStringLiteral("6"));
        QVERIFY(form->Doc().Outcome().IsFitted());
        QCOMPARE(form->Doc().Outcome().Index, 6);
        QCOMPARE(t->item(5, 1)->text(), FloatToText(form->Doc().Outcome().Statistics.RelativeError));
        const ErrorStatistics& st = form->Doc().Outcome().Statistics;
        QCOMPARE(t->item(5, 3)->text(), FloatToText(std::max(st.MaxAbsError, -st.MinAbsError)));
        // ... and it is kept for comparison as any result.
        form->actionKeepFit->trigger();
        QCOMPARE(form->Kept().Size(), 1);

        // Ctrl+C copies the whole table as TAB text under its header.
        t->setFocus();
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 25);
        QCOMPARE(lines[0], QStringLiteral("n\tE, %\tV, %\tM\tЦифры"));
        QCOMPARE(lines[6].section(u'\t', 0, 1), QStringLiteral("6\t") + t->item(5, 1)->text());
    }

    void theMenuItemScansFourierAndAClickOnThePlotRuns()
    {
        SetCubic();
        SelectMethod(4);
        form->actionScanIndex->trigger();
        QTRY_VERIFY(!form->Busy());
        QTableWidget* t = form->indexChoicePage->Control<QTableWidget>("ScanTable");
        QCOMPARE(t->rowCount(), 25);              // 50 points div 2
        QVERIFY(t->item(0, 4)->text().isEmpty()); // no digits figure for Fourier
        form->Pages->setCurrentWidget(form->indexChoicePage);
        PlotCanvas* g = form->indexChoicePage->ScanGraph();
        QVERIFY(g && g->HasScale());
        QWidget* image = g->Image.data();
        QVERIFY(image);
        const QPoint at(g->XToPixel(2), image->height() / 2);
        QTest::mousePress(image, Qt::LeftButton, {}, at);
        QTest::mouseRelease(image, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!form->Busy());
        QCOMPARE(form->tablePage->Control<QLineEdit>("IndexEdit")->text(), QStringLiteral("2"));
        QCOMPARE(form->Doc().Outcome().Index, 2);
        QCOMPARE(form->Doc().Outcome().Family, SeriesFamily::Fourier);
    }

    // The errors' axis is logarithmic: its grid lines stand at round errors (m × 10^k, m whole),
    // each labelled with the error itself in the program's style, the E curve is drawn at lg E,
    // and the zero line with its label "0" lies below every error, at the bottom edge. A zoom keeps
    // the lines at round errors.
    void theErrorAxisIsLogarithmic()
    {
        SetCubic();
        SelectMethod(0);
        form->actionScanIndex->trigger();
        QTRY_VERIFY(!form->Busy());
        form->Pages->setCurrentWidget(form->indexChoicePage);
        PlotCanvas* g = form->indexChoicePage->ScanGraph();
        QVERIFY(g && g->HasScale());
        const auto checkRound = [&] {
            const PlotCanvas::GridLines grid = g->GridOfY();
            QVERIFY(grid.At.size() >= 2);
            QCOMPARE(grid.Labels.size(), grid.At.size());
            for (size_t i = 0; i < grid.At.size(); ++i) {
                Extended value = 0;
                QVERIFY2(TextToFloat(grid.Labels[i], value), qPrintable(grid.Labels[i]));
                QVERIFY(std::fabs(std::log10(value) - grid.At[i]) < 1e-12L);
                const Extended mantissa = value / std::pow(Extended(10), std::floor(grid.At[i] + 1e-12L));
                QVERIFY2(std::fabs(mantissa - std::round(mantissa)) < 1e-12L, qPrintable(grid.Labels[i]));
            }
        };
        checkRound();
        const auto& labels = g->DrawnLabels();
        QVERIFY(std::any_of(labels.begin(), labels.end(),
                            [](const PlotCanvas::DrawnLabel& l) { return l.Text == QStringLiteral("0"); }));
        Extended e1 = 0;
        QVERIFY(TextToFloat(form->indexChoicePage->Control<QTableWidget>("ScanTable")->item(0, 1)->text(), e1));
        const Extended lgE = std::log10(e1);
        QVERIFY(lgE > g->ViewYMin && lgE < g->ViewYMax);
        QVERIFY(g->ZoomTo(g->ViewXMin, g->ViewXMax, g->ViewYMin, g->ViewYMin + (g->ViewYMax - g->ViewYMin) / 3));
        checkRound();
    }

    // A scan long enough to show the busy state counts its indices in the busy bar: "k из 24",
    // the last report 24 of 24, and the bar back to running to and fro once the scan is over.
    void theBusyBarCountsTheIndices()
    {
        SetCubic();
        SelectMethod(0);
        auto* bar = form->findChild<QProgressBar*>(QStringLiteral("BusyProgress"));
        QVERIFY(bar);
        QList<int> seen;
        bool visible = true;
        connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
            if (bar->maximum() == 0) return;
            seen.append(value);
            visible = visible && bar->isVisible() && bar->isTextVisible() && bar->maximum() == 24;
        });
        SetBusyWorkExtraTime(BusyDelayMs + 100);
        QTest::mouseClick(form->tablePage->Control<QPushButton>("ScanButton"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 20000);
        SetBusyWorkExtraTime(0);
        QCOMPARE(form->indexChoicePage->Control<QTableWidget>("ScanTable")->rowCount(), 24);
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), 24);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY(visible);
        QCOMPARE(bar->text(), QString());
        QVERIFY(!bar->isVisible());
        QCOMPARE(bar->maximum(), 0);
    }

    void noMethodIsRefusedWithTheRunsBox()
    {
        SetCubic();
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(-1);
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(-1);
        modal->AnswerMessage(MessageAnswer::Ok);
        form->actionScanIndex->trigger();
        QTRY_VERIFY(!form->Busy());
        QCOMPARE(modal->Boxes.size(), 1);
        QVERIFY(modal->Boxes[0].Text.contains(QStringLiteral("Метод аппроксимации не выбран")));
        QCOMPARE(form->indexChoicePage->Control<QTableWidget>("ScanTable")->rowCount(), 0);
    }

private:
    // A cubic with a little noise on 50 points, each X twice: 25 distinct X.
    void SetCubic()
    {
        PointTable pts;
        uint32_t state = 12345;
        for (int i = 0; i < 50; ++i) {
            state = state * 1664525u + 1013904223u;
            const Extended noise = (Extended(state >> 8) / Extended(1u << 24) - 0.5L) * 0.1L;
            const Extended x = -1 + Extended(i / 2) / 12;
            pts.append({x, 1 - 2 * x + 3 * x * x * x + noise});
        }
        form->Doc().SetPoints(pts);
        form->Editor()->TableToGrid();
        form->Editor()->CheckSortOrder();
    }
    void SelectMethod(int method)
    {
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(method);
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(method);
    }
};

QTEST_MAIN(TestIndexChoice)
#include "tst_IndexChoice.moc"
