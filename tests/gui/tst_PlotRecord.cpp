// The record of a plot: repainting from it, following the panel's size, zoom and pan, and
// labels that never overlap.
#include "core/AppLocale.h"
#include "plot/PlotCanvas.h"
#include "support/ScriptedModal.h"
#include "PlotFixture.h"

#include <QSet>
#include <QtTest>

#include <cmath>

namespace {

// A curve, numbered marks, a label, a stem and a line: one of every kind the views draw.
void DrawMix(PlotCanvas& g)
{
    // X runs from -3 to 7 and Y stays within -4 and 4. Everything added afterwards lies inside
    // these limits, so the scale set by the curve shows all of it. With no random input, two
    // canvases of equal size must give identical pictures.
    PointTable f;
    for (int i = 0; i <= 40; ++i) f.append({Extended(i) / 4 - 3, std::sin(Extended(i) / 5) * 4});
    g.DrawFunction(f, MakeColor(0, 0, 255));
    PointTable pts;
    // The marks run from X = -3 to 0.8 * 11 - 3 = 5.8, with Y cycling through -2 to 2.
    for (int i = 0; i < 12; ++i) pts.append({Extended(i) * 0.8L - 3, Extended(i % 5) - 2});
    g.DrawPoints(pts, MakeColor(255, 255, 255), 2, MakeColor(0, 64, 0), PointLabels::Number);
    g.SubscriptPointXY(MakeColor(128, 0, 0), u"label", 1, 1);
    g.PaintSegmentXY(MakeColor(0, 128, 0), 5, 0, 5, 3);
    g.DrawLineAtY(MakeColor(255, 0, 0), u"y=2", 2);
}

} // namespace

// Most of these tests compare pictures or label lists of one canvas reached in two ways, for
// instance replayed from the record and drawn afresh. The label tests instead check rules on
// LabelBoxes and DrawnLabels, which describe the labels that were actually placed.
class TestPlotRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Grid labels are compared as text such as 1.5, which needs the decimal point of the C locale.
    void initTestCase() { SetUserLocale(QLocale::c()); }

    void repaintRebuildsThePicture();
    void resizeEqualsFreshDrawing_data();
    void resizeEqualsFreshDrawing();
    void zoomThenHomeGivesFirstView();
    void wheelAndPanKeepDataUnderMouse();
    void showAllFitsEverything();
    void probeAtZoomFindsSamePoint();
    void crowdedSpectrumLabelsNeverOverlap_data();
    void crowdedSpectrumLabelsNeverOverlap();
    void labelsSideBySideKeepAGap_data();
    void labelsSideBySideKeepAGap();
    void denseMarksLeaveCurveVisible_data();
    void denseMarksLeaveCurveVisible();
    void zoomedGridLabelsDiffer();
    void zoomedGridAtRoundValues_data();
    void zoomedGridAtRoundValues();
    void zoomedSpectrumGridOnNumberedStems_data();
    void zoomedSpectrumGridOnNumberedStems();
};

void TestPlotRecord::repaintRebuildsThePicture()
{
    ScriptedModal modal;
    PlotUnderTest p;
    DrawMix(*p.graph);
    const QImage first = p.graph->Picture();
    p.graph->Repaint();
    QVERIFY(p.graph->Picture() == first);
    p.graph->ClearGraph();
    // Clearing must empty the record too, or the next repaint or resize would bring the old
    // drawing back.
    QVERIFY(p.graph->Record().empty());
    QVERIFY(modal.Done());
}

void TestPlotRecord::resizeEqualsFreshDrawing_data()
{
    // The size of the panel, not of the bitmap, which is 20 columns narrower and 44 rows lower:
    // 641 x 433 gives 621 x 389.
    QTest::addColumn<QSize>("to");
    QTest::newRow("larger") << QSize(641, 433);
    QTest::newRow("smaller") << QSize(150, 120);
    QTest::newRow("wide") << QSize(900, 145);
}

void TestPlotRecord::resizeEqualsFreshDrawing()
{
    QFETCH(QSize, to);
    ScriptedModal modal;
    PlotUnderTest p;
    p.panel.show();
    // A hidden widget receives its resize event only when shown, so the panel has to be on screen
    // before it is resized.
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    DrawMix(*p.graph);
    p.panel.resize(to);
    // Waits for the event loop to deliver the resize; an immediate comparison could still see the
    // old bitmap.
    QTRY_COMPARE(p.graph->Picture().size(), QSize(to.width() - 20, to.height() - 44));

    // An exact match with a canvas that had this size from the start rules out a stretched bitmap,
    // and shows that labels and marks were laid out again for the new size.
    PlotUnderTest fresh(to.width(), to.height());
    DrawMix(*fresh.graph);
    QVERIFY(p.graph->Picture() == fresh.graph->Picture());
    QVERIFY(modal.Done());
}

void TestPlotRecord::zoomThenHomeGivesFirstView()
{
    ScriptedModal modal;
    PlotUnderTest p;
    DrawMix(*p.graph);
    const QImage first = p.graph->Picture();
    const PlotCanvas::ViewRanges home = p.graph->View();
    // Two zooms at different places with a pan between them, so the way back is not the reverse of
    // a single step.
    QVERIFY(p.graph->ZoomAt(37, 61, 0.3L));
    QVERIFY(p.graph->PanBy(13, -7));
    QVERIFY(p.graph->ZoomAt(120, 20, 0.5L));
    QVERIFY(p.graph->Picture() != first);
    QVERIFY(!p.graph->IsHome());
    p.graph->Home();
    // The ranges are compared exactly. Undoing the zooms by arithmetic could leave rounding
    // errors, so the first view has to be kept and restored.
    QVERIFY(p.graph->View() == home);
    QVERIFY(p.graph->Picture() == first);

    // The Home key on the image does the same.
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    // Leaves the first view again, since otherwise the key press would have nothing to undo.
    p.graph->ZoomAt(50, 50, 0.5L);
    QTest::keyClick(p.graph->Image, Qt::Key_Home);
    QVERIFY(p.graph->Picture() == first);
    QVERIFY(modal.Done());
}

void TestPlotRecord::wheelAndPanKeepDataUnderMouse()
{
    ScriptedModal modal;
    PlotUnderTest p;
    p.graph->SetRanges(0, 200, 0, 100);
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    // Column 50 and row 30 are where the wheel will turn, and the data under them must stay put.
    const Extended x = p.graph->XOfPixel(50), y = p.graph->YOfPixel(30);
    // An angle of 120 is one notch of an ordinary wheel. The position 50.5, 30.5 is the middle of
    // pixel 50, 30.
    QWheelEvent wheel(QPointF(50.5, 30.5), p.graph->Image->mapToGlobal(QPointF(50.5, 30.5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(p.graph->Image, &wheel);
    // One notch shrinks the range to four fifths: 200 becomes 160.
    QVERIFY(std::fabs(double(p.graph->RangeX) - 160) < 1e-9);
    QVERIFY(std::fabs(double(p.graph->XOfPixel(50) - x)) < 1e-9);
    QVERIFY(std::fabs(double(p.graph->YOfPixel(30) - y)) < 1e-9);

    // A middle-button drag of 10 columns moves the view by 10 pixels' worth of X.
    const Extended before = p.graph->ViewXMin, perPixel = 1 / p.graph->ScaleX;
    QTest::mousePress(p.graph->Image, Qt::MiddleButton, {}, QPoint(100, 50));
    // A move event reports no button as its cause but lists the middle one as held, and the held
    // button is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(110, 50), p.graph->Image->mapToGlobal(QPointF(110, 50)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p.graph->Image, &move);
    QTest::mouseRelease(p.graph->Image, Qt::MiddleButton, {}, QPoint(110, 50));
    // Dragging to the right pulls the data along, so the left edge of the view goes down by ten
    // pixels' worth of X.
    QVERIFY(std::fabs(double(p.graph->ViewXMin - (before - 10 * perPixel))) < 1e-9);
    QVERIFY(modal.Done());
}

void TestPlotRecord::showAllFitsEverything()
{
    ScriptedModal modal;
    PlotUnderTest p;
    p.graph->DrawFunction(Line({{0, 0}, {10, 10}}), MakeColor(0, 0, 255));
    // Drawn later, outside the first scale: clipped until the view is fitted.
    p.graph->DrawPolyline(Line({{-10, 20}, {30, -20}}), MakeColor(255, 0, 0));
    // The fitted view covers both drawings with a margin of 5 percent on each side. X spans -10 to
    // 30, which is 40 wide, so 2 is added at either end, giving -12 and 32; Y gives -22 and 22 in
    // the same way.
    QVERIFY(p.graph->ShowAll());
    QCOMPARE(double(p.graph->ViewXMin), -12.0);
    QCOMPARE(double(p.graph->ViewXMax), 32.0);
    QCOMPARE(double(p.graph->ViewYMin), -22.0);
    QCOMPARE(double(p.graph->ViewYMax), 22.0);
    QVERIFY(modal.Done());
}

void TestPlotRecord::probeAtZoomFindsSamePoint()
{
    ScriptedModal modal;
    PlotUnderTest p;
    PointTable f;
    for (int i = 0; i < 1000; ++i) f.append({Extended(i) / 10, Extended(i % 7)});
    p.graph->DrawFunction(f, MakeColor(0, 0, 255));
    const qsizetype atHome = p.graph->PointIndexAtPixel(100, f);
    const Extended x = p.graph->XOfPixel(100);
    // The zoom keeps this X at column 100, so the pan is needed to move it to another column; a
    // probe that looked only at the column number would now return a different point.
    p.graph->ZoomAt(100, 50, 0.25L);
    p.graph->PanBy(-30, 0);
    // The column now showing the same X gives the same point.
    const Extended column = std::rint((x - p.graph->ViewXMin) * p.graph->ScaleX);
    QCOMPARE(p.graph->PointIndexAtPixel(int32_t(column), f), atHome);
    QVERIFY(modal.Done());
}

void TestPlotRecord::crowdedSpectrumLabelsNeverOverlap_data()
{
    QTest::addColumn<int>("count");
    // The least count of stem numbers that must be drawn. With five stems there is room for all of
    // them.
    QTest::addColumn<int>("fewestNumbers");
    QTest::newRow("5 stems, every one numbered") << 5 << 5;
    QTest::newRow("500 stems") << 500 << 10;
    QTest::newRow("32,767 stems") << 32767 << 10;
}

void TestPlotRecord::crowdedSpectrumLabelsNeverOverlap()
{
    QFETCH(int, count);
    QFETCH(int, fewestNumbers);
    ScriptedModal modal;
    PlotUnderTest p(1020, 500);
    PlotCanvas& g = *p.graph;
    // Amplitudes of every size, many of them close to the axis where the numbers are.
    QList<Extended> a(count);
    // The divisor runs from 1 to 17, so heights range from almost 10 down to below 0.6, which puts
    // many amplitude labels close to the numbers at the axis.
    for (int i = 0; i < a.size(); ++i) a[i] = std::sin(Extended(i)) * 10 / (1 + i % 17) + 1e-9L * i;
    g.SetFormatX(QString()); // as on the spectrum view: the stems' numbers instead of X labels
    // Stems stand at 0 to count - 1, so this range leaves one free place on either side.
    g.SetRanges(-1, count, -12, 12);
    g.DrawStems(a, a.size(), MakeColor(0, 0, 255), true);

    // Compares each pair of boxes once. The list is fetched anew on each call, so the same check
    // serves for the zoomed view below.
    auto noOverlap = [&] {
        const std::vector<QRect>& boxes = g.LabelBoxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].intersects(boxes[j])) return false;
        return true;
    };
    // Without enough labels the overlap check would succeed on an empty list.
    QVERIFY(g.LabelBoxes().size() > size_t(fewestNumbers));
    QVERIFY(noOverlap());

    // The numbers at the feet: round values one step apart, each one that fits is there.
    QList<qsizetype> numbers;
    int amplitudes = 0;
    for (const PlotCanvas::DrawnLabel& l : g.DrawnLabels()) {
        bool isInt = false;
        const qsizetype i = l.Text.toLongLong(&isInt);
        // A number belongs to a stem only if it also sits two pixels right of and below that
        // stem's foot, because an amplitude can be a whole number too.
        if (isInt && l.Column == g.XToPixel(i) + 2 && l.Row == g.YToPixel(0) + 2)
            numbers << i;
        else
            ++amplitudes;
    }
    QVERIFY2(numbers.size() >= fewestNumbers, qPrintable(QString::number(numbers.size())));
    QVERIFY(amplitudes > 0);
    // Reading the second entry relies on the check above, which has ended the test if fewer than
    // five numbers were found.
    const qsizetype step = numbers[1] - numbers[0];
    // Stripping the zeros leaves the leading digit: a step of 500 becomes 50 and then 5, which is
    // allowed, while 30 would leave 3 and fail.
    qsizetype mantissa = step;
    while (mantissa % 10 == 0) mantissa /= 10;
    QVERIFY2(mantissa == 1 || mantissa == 2 || mantissa == 5, qPrintable(QString::number(step)));
    // The numbers must start at 0 and skip none, so a step of 50 has to give 0, 50, 100 and so on.
    for (qsizetype k = 0; k < numbers.size(); ++k) QCOMPARE(numbers[k], k * step);
    const qsizetype next = numbers.size() * step;
    // The row of numbers may stop only for one of two reasons: there is no further stem, or the
    // next number would run past the right edge of the bitmap.
    QVERIFY(next >= count || g.XToPixel(next) + 2 + g.TextWidth(QString::number(next)) > g.Width());

    // The same after a zoom into the crowd.
    g.ZoomAt(500, 240, 0.2L);
    QVERIFY(noOverlap());
    QVERIFY(modal.Done());
}

void TestPlotRecord::labelsSideBySideKeepAGap_data()
{
    QTest::addColumn<int>("apart"); // free columns between the two boxes
    QTest::addColumn<bool>("secondShown");
    QTest::newRow("overlapping") << -1 << false;
    QTest::newRow("touching") << 0 << false;
    QTest::newRow("one free column") << 1 << true;
}

// A label is dropped when it comes too close to one already placed, so the earlier one wins. The
// two texts are distinct runs of digits that would read as the single number 12345 if they
// touched.
void TestPlotRecord::labelsSideBySideKeepAGap()
{
    QFETCH(int, apart);
    QFETCH(bool, secondShown);
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.TextAtPixel(10, 10, 0, u"12");
    // The first box ends at column 10 + width - 1, so with apart at 0 the second would start in
    // the very next column, which is still too close.
    g.TextAtPixel(10 + g.TextWidth(u"12") + apart, 10, 0, u"345");
    QCOMPARE(g.LabelBoxes().size(), secondShown ? size_t(2) : size_t(1));
    // Below the first, a label may touch it: lines of text do not run together.
    g.TextAtPixel(10, 10 + g.TextHeight(), 0, u"6");
    QCOMPARE(g.LabelBoxes().size(), secondShown ? size_t(3) : size_t(2));
    QVERIFY(modal.Done());
}

void TestPlotRecord::denseMarksLeaveCurveVisible_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("curveWhole");
    // The radius MarkRadius is expected to choose when 2 is asked for. It shrinks as the marks get
    // denser.
    QTest::addColumn<int>("radius");
    QTest::newRow("20 points: marks over the curve") << 20 << false << 2;
    QTest::newRow("600 points") << 600 << true << 1;
    QTest::newRow("65,535 points") << 65535 << true << 0;
}

void TestPlotRecord::denseMarksLeaveCurveVisible()
{
    QFETCH(int, points);
    QFETCH(bool, curveWhole);
    QFETCH(int, radius);
    ScriptedModal modal;
    PlotUnderTest p(1020, 744);
    PlotCanvas& g = *p.graph;
    const BgrColor blue = MakeColor(0, 0, 255), white = MakeColor(255, 255, 255);
    g.SetBackColor(MakeColor(200, 200, 200)); // the views' grey, so the white table shows
    // The series first, then the table on it, each point a little off the curve.
    PointTable curve, table;
    for (int i = 0; i <= 300; ++i) curve.append({Extended(i) / 30, std::sin(Extended(i) / 30)});
    for (int i = 0; i < points; ++i) {
        // Spreads the points evenly from 0 to 10 with both ends included, which needs at least two
        // points.
        const Extended x = Extended(i) * 10 / (points - 1);
        // The offset is at most 0.02 up or down, so the marks crowd around the curve and would
        // bury it if they were all painted on top.
        table.append({x, std::sin(x) + 0.02L * std::sin(Extended(i) * 12.9898L)});
    }
    g.DrawFunction(curve, blue);
    // Taken before the table is drawn, this picture records which pixels belong to the curve.
    const QImage curveOnly = g.Picture();
    g.DrawPoints(table, white, 2, 0, PointLabels::None);
    const QImage img = g.Picture();
    QCOMPARE(g.MarkRadius(2, points), radius);

    int curvePixels = 0, kept = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (curveOnly.pixel(x, y) == Rgb(blue)) {
                ++curvePixels;
                // Counts the curve's pixels that are still pure blue at the same place, so kept
                // can never exceed curvePixels.
                kept += img.pixel(x, y) == Rgb(blue);
            }
    // With no blue pixels at all, the comparison of 0 with 0 below would succeed without showing
    // anything.
    QVERIFY(curvePixels > 1000);
    if (curveWhole)
        QCOMPARE(kept, curvePixels);
    else
        QVERIFY(kept < curvePixels);
    // The table is still there to see.
    int whites = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) whites += img.pixel(x, y) == Rgb(white);
    // Marks may overlap or lie behind the curve, so the demand stops growing at 300 pixels however
    // many points there are.
    QVERIFY2(whites > std::min(points, 300), qPrintable(QString::number(whites)));
    // Drawn again from the record, the picture is the same.
    g.Repaint();
    QVERIFY(g.Picture() == img);
    QVERIFY(modal.Done());
}

void TestPlotRecord::zoomedGridLabelsDiffer()
{
    // The precision is only ever raised. A step of 0.5 is served by the two decimals present,
    // 0.004 needs three, and a field width such as the 8 is kept. The %g format has no fixed
    // number of decimals and passes unchanged.
    QCOMPARE(GridFormatForStep(QStringLiteral("%-0.2f"), 0.5L), QStringLiteral("%-0.2f"));
    QCOMPARE(GridFormatForStep(QStringLiteral("%-0.2f"), 0.004L), QStringLiteral("%-0.3f"));
    QCOMPARE(GridFormatForStep(QStringLiteral("x=%8f"), 1e-9L), QStringLiteral("x=%8.9f"));
    QCOMPARE(GridFormatForStep(QStringLiteral("%g"), 1e-9L), QStringLiteral("%g"));
    const QString f = GridFormatForStep(QStringLiteral("%-0.2f"), 0.0003L);
    // With two decimals both values would read 1.00; the step of 0.0003 calls for four.
    QVERIFY(FormatGridValue(f, 1.0003L) != FormatGridValue(f, 1.0006L));
}

// A view the program chooses has its grid at round values, labelled with the decimals the
// step needs; the first view keeps the range in ten equal parts.
void TestPlotRecord::zoomedGridAtRoundValues_data()
{
    QTest::addColumn<QList<double>>("range"); // x0, x1, y0, y1
    QTest::addColumn<QStringList>("labels");  // X then Y
    // Most rows share the Y range 100 to 200. Its grid step is 10, and the two lines on the edges
    // of the view get no label.
    const QStringList y100{"110", "120", "130", "140", "150", "160", "170", "180", "190"};
    // The rows agree with taking the smallest step of 1, 2 or 5 times a power of ten that cuts the
    // range into at most ten parts. Here the range is 4.4, a tenth is 0.44, and the step is 0.5.
    QTest::newRow("halves") << QList<double>{0.8, 5.2, 100, 200}
                            << QStringList{"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"} + y100;
    QTest::newRow("hundredths in Y, as zoomed by a class")
        << QList<double>{0.8, 5.2, 0.245, 0.305}
        << QStringList{"1.0", "1.5",  "2.0",  "2.5",  "3.0",  "3.5",  "4.0", "4.5",
                       "5.0", "0.25", "0.26", "0.27", "0.28", "0.29", "0.30"};
    QTest::newRow("fives across 0, the axis unlabelled")
        << QList<double>{-3, 47, 100, 200} << QStringList{"5", "10", "15", "20", "25", "30", "35", "40", "45"} + y100;
    QTest::newRow("ten-thousandths") << QList<double>{
        1.00005, 1.00085, 100,
        200} << QStringList{"1.0001", "1.0002", "1.0003", "1.0004", "1.0005", "1.0006", "1.0007", "1.0008"} + y100;
    QTest::newRow("large") << QList<double>{0, 2.9e6, 100, 200}
                           << QStringList{"500000", "1000000", "1500000", "2000000", "2500000"} + y100;
    // A tenth of the range is 0.026, so the step is 0.05. The decimals follow the step, which is
    // why -0.30 keeps its zero.
    QTest::newRow("negative") << QList<double>{-0.37, -0.11, 100, 200}
                              << QStringList{"-0.35", "-0.30", "-0.25", "-0.20", "-0.15"} + y100;
    QTest::newRow("twos") << QList<double>{10.3, 27.9, 100, 200}
                          << QStringList{"12", "14", "16", "18", "20", "22", "24", "26"} + y100;
}

void TestPlotRecord::zoomedGridAtRoundValues()
{
    QFETCH(QList<double>, range);
    QFETCH(QStringList, labels);
    ScriptedModal modal;
    PlotUnderTest p(1020, 744);
    PlotCanvas& g = *p.graph;
    g.SetRanges(0, 7, -1, 3);
    // A copy, not a reference, because zooming replaces the canvas's own list.
    const std::vector<PlotCanvas::DrawnLabel> home = g.DrawnLabels();
    QVERIFY(g.ZoomTo(range[0], range[1], range[2], range[3]));
    QStringList drawn;
    for (const PlotCanvas::DrawnLabel& l : g.DrawnLabels()) drawn << l.Text;
    // Sorting both lists makes the order of drawing irrelevant, while a missing, extra or repeated
    // label still fails.
    drawn.sort();
    labels.sort();
    QVERIFY2(drawn == labels, qPrintable(drawn.join(u' ')));
    // The same lines in the vector picture.
    const QByteArray svg = g.SvgPicture();
    // The brackets around the label demand a whole text element, so 1.5 cannot be found inside a
    // longer number.
    for (const QString& l : labels) QVERIFY2(svg.contains(">" + l.toUtf8() + "<"), qPrintable(l));
    // Home gives back the first view's grid, label for label.
    g.Home();
    // Comparing the counts first keeps the index in the loop within both lists.
    QCOMPARE(g.DrawnLabels().size(), home.size());
    for (size_t i = 0; i < home.size(); ++i) QCOMPARE(g.DrawnLabels()[i].Text, home[i].Text);
    QVERIFY(modal.Done());
}

// On a zoomed spectrum the vertical lines stand on numbered stems.
void TestPlotRecord::zoomedSpectrumGridOnNumberedStems_data()
{
    QTest::addColumn<int>("stems");
    QTest::addColumn<QList<double>>("range");
    QTest::newRow("a few stems, zoomed in") << 31 << QList<double>{4.3, 17.6, -0.2, 1.1};
    QTest::newRow("many stems, zoomed in") << 501 << QList<double>{37.5, 311.2, -0.2, 1.1};
    // The view reaches past both ends of the stems, which stand at 0 to 500. A grid line at a
    // negative value or beyond 500 would have no numbered stem beneath it.
    QTest::newRow("many stems, shown whole") << 501 << QList<double>{-20, 520, -0.2, 1.1};
}

void TestPlotRecord::zoomedSpectrumGridOnNumberedStems()
{
    QFETCH(int, stems);
    QFETCH(QList<double>, range);
    ScriptedModal modal;
    PlotUnderTest p(1020, 744);
    PlotCanvas& g = *p.graph;
    // With an empty format the X grid has no labels of its own, so the number under a vertical
    // line has to come from its stem.
    g.SetFormatX(QString());
    QList<Extended> values;
    for (int i = 0; i < stems; ++i) values << 1 / Extended(i + 1);
    g.SetRanges(-1, stems, -0.1L, 1.05L);
    g.DrawStems(values, stems, MakeColor(0, 0, 255), false);
    QVERIFY(g.ZoomTo(range[0], range[1], range[2], range[3]));
    QSet<QString> numbered;
    for (const PlotCanvas::DrawnLabel& l : g.DrawnLabels()) numbered.insert(l.Text);
    const PlotCanvas::GridLines grid = g.GridOfX();
    // Too few lines would make the loop below prove little or nothing.
    QVERIFY(grid.At.size() >= 3);
    for (const Extended x : grid.At) {
        // Stems stand at whole numbers, so a line at 7.5 would fall between two of them. The
        // comparison is exact because small whole numbers have no rounding error.
        QCOMPARE(x, std::round(x));
        QVERIFY2(numbered.contains(QString::number(qint64(x))), qPrintable(QString::number(double(x))));
    }
    QVERIFY(modal.Done());
}

QTEST_MAIN(TestPlotRecord)
#include "tst_PlotRecord.moc"
