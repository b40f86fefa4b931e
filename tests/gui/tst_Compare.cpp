// The page "Сравнение" through the real window: keeping results with the button, the menu item
// and Ctrl+K from a text field, their survival across a change of method, the old-table mark
// after an edit, the table's figures and its copy, removing, and the legend of the export.
#include "app/ComparisonPage.h"
#include "model/ComparisonTable.h"
#include "app/MainWindow.h"
#include "app/TablePage.h"
#include "model/Document.h"
#include "core/NumberText.h"
#include "editor/TableEditor.h"
#include "plot/PlotCanvas.h"
#include "support/MainWindowFixture.h"
#include "PlotFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <utility>

class TestCompare : public QObject, private MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(StartWindow()); }
    void cleanup()
    {
        const QString failures = FinishWindow();
        QVERIFY2(failures.isEmpty(), qPrintable(failures));
    }

    // The teacher's lesson: n = 3, n = 10 and a Fourier series kept, a change of method between.
    void keptFitsOutliveAChangeOfMethod()
    {
        SetTable();
        QVERIFY(!form->tablePage->Control<QPushButton>("KeepFitButton")->isEnabled()); // nothing to keep yet
        Run(0, 3);
        QVERIFY(form->tablePage->Control<QPushButton>("KeepFitButton")->isEnabled());
        QTest::mouseClick(form->tablePage->Control<QPushButton>("KeepFitButton"), Qt::LeftButton);
        Run(0, 10);
        // Ctrl+K from a text field, as the table's keys work there.
        form->tablePage->Control<QLineEdit>("IndexEdit")->setFocus();
        QTest::keyClick(form->tablePage->Control<QLineEdit>("IndexEdit"), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(form->Kept().Size(), 2);
        // And from the grid, where Ctrl+K is no key of its own.
        form->tablePage->Control<TableGrid>("PointGrid")->setFocus();
        QTest::keyClick(form->tablePage->Control<TableGrid>("PointGrid"), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(form->Kept().Size(), 3);
        form->Kept().Remove(2);
        Run(4, 5);
        QCOMPARE(form->Kept().Size(), 2); // the change of method cleared the series page only
        form->actionKeepFit->trigger();
        QCOMPARE(Headers(), (QStringList{QStringLiteral("Х, n = 3"), QStringLiteral("Х, n = 10"),
                                         QStringLiteral("Фурье, n = 5")}));

        // The method changed with nothing run: nothing to keep, the kept fits stay.
        SelectMethod(1);
        QVERIFY(!form->Doc().Outcome().IsFitted());
        QVERIFY(!form->actionKeepFit->isEnabled());
        QCOMPARE(form->Kept().Size(), 3);

        // A new table takes them away, after the question about unsaved changes.
        form->Editor()->SetModified(true);
        modal->AnswerMessage(MessageAnswer::No);
        form->actionNew->trigger();
        QTRY_VERIFY(form->Kept().IsEmpty());
        QCOMPARE(form->comparisonPage->Control<QTableWidget>("FitsTable")->columnCount(), 0);
    }

    // Every cell is the kept outcome's own figure; Ctrl+C copies the table as TAB text.
    void theTableShowsTheOutcomesFiguresAndCopiesThem()
    {
        SetTable();
        Run(0, 2);
        form->actionKeepFit->trigger();
        Run(4, 3);
        form->actionKeepFit->trigger();
        QTableWidget* t = form->comparisonPage->Control<QTableWidget>("FitsTable");
        QCOMPARE(t->columnCount(), 2);
        const auto row = [t](const QString& title) {
            for (int r = 0; r < t->rowCount(); ++r)
                if (t->verticalHeaderItem(r)->text() == title) return r;
            return -1;
        };
        const QChar sep = DecimalSeparator();
        for (int c = 0; c < 2; ++c) {
            const ApproximationOutcome& o = form->Kept().Fits()[c].Outcome;
            const ErrorStatistics& st = o.Statistics;
            const struct {
                const char16_t* Title;
                Extended Value;
            } figures[] = {{u"Максимум абсолютной ошибки", st.MaxAbsError},
                           {u"Минимум абсолютной ошибки", st.MinAbsError},
                           {u"Площадь под рядом", st.AreaAproxFun},
                           {u"Относительная (по площади) ошибка, %", st.RelativeError}};
            for (const auto& f : figures) {
                const int r = row(QString::fromUtf16(f.Title));
                QVERIFY2(r >= 0, qPrintable(QString::fromUtf16(f.Title)));
                QCOMPARE(t->item(r, c)->text(), FloatToText(f.Value, sep, 21));
            }
            const Extended a1 = c == 0 ? o.Series.Coeffs[1] : o.Series.Harmonics[1].A;
            QCOMPARE(t->item(row(QStringLiteral("A1")), c)->text(), FloatToText(a1, sep, 21));
        }
        // A least-squares fit has no B and no coefficient beyond its index.
        QVERIFY(t->item(row(QStringLiteral("B1")), 0)->text().isEmpty());
        QVERIFY(t->item(row(QStringLiteral("A3")), 0)->text().isEmpty());
        QCOMPARE(t->item(row(QStringLiteral("B1")), 1)->text(),
                 FloatToText(form->Kept().Fits()[1].Outcome.Series.Harmonics[1].B, sep, 21));
        QCOMPARE(t->item(row(QStringLiteral("Метод")), 1)->text(), QStringLiteral("Фурье"));
        QCOMPARE(t->item(row(QStringLiteral("Верных значащих цифр")), 1)->text(), QString());

        QGuiApplication::clipboard()->clear();
        form->Pages->setCurrentWidget(form->comparisonPage);
        t->setFocus();
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("Ряд\tХ, n = 2\tФурье, n = 3"));
        QCOMPARE(lines.size(), t->rowCount() + 2); // the header and the final line break
        for (int r = 0; r < t->rowCount(); ++r)
            QCOMPARE(lines[r + 1], t->verticalHeaderItem(r)->text() + QLatin1Char('\t') + t->item(r, 0)->text()
                                       + QLatin1Char('\t') + t->item(r, 1)->text());
    }

    // An edit of the points marks the kept fits as old; they are not fitted again.
    void anEditMarksThemOldAndRemoveTakesTheSelectedOne()
    {
        SetTable();
        Run(0, 2);
        form->actionKeepFit->trigger();
        Run(0, 4);
        form->actionKeepFit->trigger();
        const QList<Extended> before = form->Kept().Fits()[0].Outcome.Series.Coeffs;
        form->Editor()->EditTable(TableEdit::AddLast, 0);
        QVERIFY(!form->actionKeepFit->isEnabled()); // the shown result is old too
        QCOMPARE(Headers(), (QStringList{QStringLiteral("Х, n = 2, по прежней таблице"),
                                         QStringLiteral("Х, n = 4, по прежней таблице")}));
        QCOMPARE(form->Kept().Fits()[0].Outcome.Series.Coeffs, before);
        // They stand over the table as it is now.
        const auto shownPoints = [this] {
            for (const PlotItem& item : form->comparisonPage->FitsGraph()->Record())
                if (item.Kind == PlotItemKind::Points) return item.Pts.size();
            return qsizetype(-1);
        };
        QTRY_COMPARE(shownPoints(), form->Doc().Table.size());
        form->Editor()->EditTable(TableEdit::AddLast, 0);
        QTRY_COMPARE(shownPoints(), form->Doc().Table.size());

        form->comparisonPage->Control<QTableWidget>("FitsTable")->setCurrentCell(0, 0);
        QTest::mouseClick(form->comparisonPage->Control<QPushButton>("RemoveFitButton"), Qt::LeftButton);
        QCOMPARE(Headers(), QStringList{QStringLiteral("Х, n = 4, по прежней таблице")});
        QTest::mouseClick(form->comparisonPage->Control<QPushButton>("ClearFitsButton"), Qt::LeftButton);
        QVERIFY(form->Kept().IsEmpty());
        QCOMPARE(form->comparisonPage->Control<QTableWidget>("FitsTable")->columnCount(), 0);
    }

    // Both plots draw every fit in its colour; the exported SVG carries the legend's names and
    // the dash patterns.
    void thePlotsAndTheirExportCarryTheLegend()
    {
        SetTable();
        Run(0, 3);
        form->actionKeepFit->trigger();
        Run(4, 4);
        form->actionKeepFit->trigger();
        form->Pages->setCurrentWidget(form->comparisonPage);
        QTest::qWait(50);
        for (PlotCanvas* g : {form->comparisonPage->FitsGraph(), form->comparisonPage->ErrorsGraph()}) {
            QVERIFY(g && g->HasScale());
            const QImage img = g->Picture();
            for (const KeptFit& f : form->Kept().Fits()) {
                const QRgb want = 0xFF000000u | KeptFitColor(f.Slot);
                bool found = false;
                for (int y = 0; y < img.height() && !found; ++y)
                    for (int x = 0; x < img.width() && !found; ++x) found = img.pixel(x, y) == want;
                QVERIFY2(found, qPrintable(f.Name));
            }
        }
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("compare.svg"));
        modal->AnswerSave(target, 2);
        modal->AnswerWindow([](QObject*) { return 1; }); // the picture's options as they start
        QTest::mouseClick(form->comparisonPage->Control<QPushButton>("SaveFitsPlotButton"), Qt::LeftButton);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        // The generator writes a line of mixed scripts as a text per run: the runs of a line join.
        QMap<QString, QString> lines;
        static const QRegularExpression text(QStringLiteral("<text [^>]* y=\"([^\"]+)\"[^>]*>([^<]*)</text>"));
        for (auto m = text.globalMatch(svg); m.hasNext();) {
            const QRegularExpressionMatch hit = m.next();
            lines[hit.captured(1)] += hit.captured(2);
        }
        QVERIFY2(lines.values().contains(QStringLiteral("Х, n = 3")), qPrintable(lines.values().join(u'|')));
        QVERIFY(lines.values().contains(QStringLiteral("Фурье, n = 4")));
        QVERIFY(svg.contains(QStringLiteral("stroke-dasharray")));
    }

    // A curve of many more points than columns is drawn through a few points per column: every
    // column must still cover the rows the whole polyline covers there (the oracle: the same
    // curve in pieces short enough to be drawn point by point), the dashed one within them.
    void aDenseCurveCoversTheRowsOfEveryColumn()
    {
        PointTable f;
        for (int i = 0; i < 20000; ++i)
            f.append({Extended(i) / 100, std::sin(Extended(i) * 0.37L) * 40 + Extended(i) / 1000});
        const BgrColor blue = MakeColor(0, 0, 255);
        const auto draw = [&](PlotUnderTest& p, bool pieces, const QList<double>& dashes) {
            p.graph->SetRanges(0, 200, -50, 50);
            if (!pieces) {
                p.graph->DrawPolyline(f, blue, dashes);
                return;
            }
            for (qsizetype at = 0; at + 1 < f.size(); at += 400) p.graph->DrawPolyline(f.mid(at, 401), blue);
        };
        PlotUnderTest dense, plain, dashed;
        draw(dense, false, {});
        draw(plain, true, {});
        draw(dashed, false, {6, 3});
        const QRgb want = Rgb(blue);
        const auto rows = [want](const QImage& img, int x) {
            int lo = -1, hi = -1;
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) == want) {
                    if (lo < 0) lo = y;
                    hi = y;
                }
            return std::pair(lo, hi);
        };
        const QImage a = dense.graph->Picture(), b = plain.graph->Picture(), c = dashed.graph->Picture();
        int painted = 0;
        for (int x = 0; x < a.width(); ++x) {
            QCOMPARE(rows(a, x), rows(b, x));
            const auto [lo, hi] = rows(c, x);
            QVERIFY(lo < 0 || (lo >= rows(b, x).first && hi <= rows(b, x).second));
            painted += rows(a, x).first >= 0;
        }
        QVERIFY(painted >= a.width() - 1);
    }

private:
    void SetTable()
    {
        PointTable pts;
        for (int i = 0; i < 30; ++i) pts.append({Extended(i) / 4, 1 + Extended(i % 7) / 3 + Extended(i) / 10});
        form->Doc().SetPoints(pts);
        form->Editor()->TableToGrid();
        form->Editor()->CheckSortOrder();
    }
    void SelectMethod(int method)
    {
        form->tablePage->Control<QComboBox>("MethodChoice")->setCurrentIndex(method);
        Q_EMIT form->tablePage->Control<QComboBox>("MethodChoice")->activated(method);
    }
    void Run(int method, int n)
    {
        SelectMethod(method);
        form->tablePage->Control<QLineEdit>("IndexEdit")->setText(QString::number(n));
        QTest::mouseClick(form->tablePage->Control<QPushButton>("RunButton"), Qt::LeftButton);
        QTRY_VERIFY(!form->Busy());
        QVERIFY(form->Doc().Outcome().IsFitted());
    }
    QStringList Headers() const
    {
        QStringList names;
        QTableWidget* t = form->comparisonPage->Control<QTableWidget>("FitsTable");
        for (int c = 0; c < t->columnCount(); ++c) names.append(t->horizontalHeaderItem(c)->text());
        return names;
    }
};

QTEST_MAIN(TestCompare)
#include "tst_Compare.moc"
