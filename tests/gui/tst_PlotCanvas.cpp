// The plot canvas, checked on the pixels of its bitmap: controls, mapping, scales, grid,
// curves and marks.
#include "core/AppLocale.h"
#include "widgets/StaticText.h"
#include "plot/PlotCanvas.h"
#include "support/ScriptedModal.h"
#include "PlotFixture.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Draws on a plot canvas in a test panel and compares its controls, scale fields and bitmap pixels
// with values worked out by hand. Each test builds its own ScriptedModal first and the plot after
// it, so the plot is destroyed while the modal still exists. It then sets ranges or draws a
// function, which fixes the scale, and reads the result back through the picture. Expected message
// boxes are answered from a queue filled beforehand, and their texts are compared in the order
// shown. The default picture is 201 by 101 pixels, so the last column is 200 and the last row 100.
QStringList BoxTexts(const ScriptedModal& m)
{
    QStringList out;
    for (const RecordedBox& b : m.Boxes) out << b.Text;
    return out;
}

// Pixels darker than the grid inside a rectangle: text, ticks or axes.
int DarkPixels(const QImage& img, const QRect& r)
{
    int n = 0;
    // The box of a label that should not be drawn can reach past the picture, so it is clipped
    // before pixels are read. If nothing is left, right is left - 1 and the loops do not run.
    const QRect c = r.intersected(img.rect());
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
}

} // namespace

// The slots with a _data partner run once for each row of it, and every run makes a new plot, so
// no scale, colour or picture carries over from one row to the next.
class TestPlotCanvas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The C locale writes a decimal point, as the expected label texts
    // such as "5.00" do.
    void initTestCase() { SetUserLocale(QLocale::c()); }

    void controls_data();
    void controls();
    void inertGraphDoesNothing();
    void mapping_data();
    void mapping();
    void axes_data();
    void axes();
    void constantFunction_data();
    void constantFunction();
    void gridColumns_data();
    void gridColumns();
    void labelsAtEdges_data();
    void labelsAtEdges();
    void failures_data();
    void failures();
    void narrowRangeEnds();
    void polylineLeavesEndPixel();
    void secondFunctionKeepsScale();
    void clearThenDrawEqualsFreshDraw();
    void marks();
};

void TestPlotCanvas::controls_data()
{
    QTest::addColumn<int>("pw");
    QTest::addColumn<int>("ph");
    QTest::addColumn<bool>("created");
    // The smallest panel that gets controls is 63 by 67, which leaves a 43 by 23 picture. This row
    // is one pixel too narrow and the next one too low.
    QTest::newRow("62 x 67") << 62 << 67 << false;
    QTest::newRow("63 x 66") << 63 << 66 << false;
    QTest::newRow("63 x 67") << 63 << 67 << true;
    QTest::newRow("221 x 145") << PanelW << PanelH << true;
}

void TestPlotCanvas::controls()
{
    QFETCH(int, pw);
    QFETCH(int, ph);
    QFETCH(bool, created);
    ScriptedModal modal;
    PlotUnderTest p(pw, ph);
    auto* bevel = p.panel.findChild<QFrame*>(QStringLiteral("BevelWImgXY"));
    auto* image = p.panel.findChild<PlotImage*>(QStringLiteral("WImgXY"));
    auto* lamp = p.panel.findChild<StaticText*>(QStringLiteral("StTxtWImgXY"));
    auto* label = p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"));
    // The four controls appear together or not at all.
    QCOMPARE(bool(image), created);
    QCOMPARE(bool(bevel), created);
    QCOMPARE(bool(lamp), created);
    QCOMPARE(bool(label), created);
    QVERIFY(p.graph->EventsEnabled);
    if (created) {
        // The bevel surrounds the image with a margin of 4 pixels on all sides: for 63 by 67 it is
        // 51 by 31 around 43 by 23.
        QCOMPARE(bevel->geometry(), QRect(6, 30, pw - 12, ph - 36));
        QCOMPARE(image->geometry(), QRect(10, 34, pw - 20, ph - 44));
        QCOMPARE(lamp->geometry(), QRect(6, 7, 12, 12));
        QCOMPARE(label->pos(), QPoint(22, 6));
        QCOMPARE(label->text(), QStringLiteral("Панель GraphXYv1 для отображения табличных функций"));
        QCOMPARE(p.graph->Picture().size(), QSize(pw - 20, ph - 44));
        // The surface starts filled with the window background.
        QCOMPARE(p.Px(0, 0), ColorToQColor(ClWindow).rgb());
        // Destroying the graph must also remove the widgets it put into the panel, which itself
        // lives on.
        p.graph.reset();
        QVERIFY(p.panel.findChildren<QWidget*>().isEmpty());
    }
    QVERIFY2(modal.Done(), qPrintable(modal.Failures.join('\n')));
}

void TestPlotCanvas::inertGraphDoesNothing()
{
    ScriptedModal modal;
    // The width is one pixel short while the height is ample, so the graph has no controls and no
    // picture.
    PlotUnderTest p(62, 200);
    PlotCanvas& g = *p.graph;
    g.SetRanges(0, 1, 0, 1);
    // On a working canvas an empty table brings up a message box; here no answer is queued for
    // one.
    g.DrawFunction(PointTable(), 0);
    g.DrawFunction(Line({{0, 0}, {1, 1}}), 0);
    g.PaintPointXY(0, 2, 0, 0);
    g.SubscriptPointXY(0, u"x", 0, 0);
    g.ShowCursor(3);
    QVERIFY(!g.HasScale());
    QVERIFY(g.Picture().isNull());
    // Saving reports failure through its result, as there is no picture to write.
    QVERIFY(!g.SaveImage(QDir::tempPath() + QStringLiteral("/inert.jpg"), ImageType::Jpeg));
    QVERIFY2(modal.Done(), qPrintable(modal.Failures.join('\n')));
}

void TestPlotCanvas::mapping_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("row");
    // Ranges 0..400 and 0..200 give half a pixel per unit: odd values fall on halves.
    QTest::newRow("low ends") << 0.0 << 0 << 0.0 << H - 1;
    QTest::newRow("high ends") << 400.0 << W - 1 << 200.0 << 0;
    // 1 * 0.5 = 0.5 rounds to the even 0, while 3 in the next row gives 1.5 and rounds to 2. Rows
    // count from the bottom, so Y = 3 lands on 100 - 2 = 98, which is H - 3.
    QTest::newRow("half to even down") << 1.0 << 0 << 1.0 << H - 1;
    QTest::newRow("half to even up") << 3.0 << 2 << 3.0 << H - 3;
    QTest::newRow("2.5 goes to 2") << 5.0 << 2 << 5.0 << H - 3;
    // Positions are not clamped to the picture: -40 * 0.5 = -20, and for Y 100 - 130 = -30.
    QTest::newRow("outside the view") << -40.0 << -20 << 260.0 << -30;
}

void TestPlotCanvas::mapping()
{
    QFETCH(double, x);
    QFETCH(int, column);
    QFETCH(double, y);
    QFETCH(int, row);
    ScriptedModal modal;
    PlotUnderTest p;
    p.graph->SetRanges(0, 400, 0, 200);
    QCOMPARE(p.graph->XToPixel(x), column);
    QCOMPARE(p.graph->YToPixel(y), row);
    QVERIFY(modal.Done());
}

void TestPlotCanvas::axes_data()
{
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<double>("ymin");
    QTest::addColumn<double>("ymax");
    QTest::addColumn<int>("axisColumn");
    QTest::addColumn<int>("axisRow");
    // Ten units over 200 columns make 20 pixels each, so zero is at column 3 * 20 = 60. Over 100
    // rows they make 10 each, so zero is at row 100 - 2 * 10 = 80.
    QTest::newRow("spans zero") << -3.0 << 7.0 << -2.0 << 8.0 << 60 << 80;
    QTest::newRow("touches zero") << 0.0 << 10.0 << 0.0 << 10.0 << 0 << 100;
    // When zero is outside the range, the axis moves to the edge nearest to it: left and bottom
    // for positive ranges, right and top for negative ones.
    QTest::newRow("above zero") << 2.0 << 12.0 << 3.0 << 13.0 << 0 << 100;
    QTest::newRow("below zero") << -12.0 << -2.0 << -13.0 << -3.0 << 200 << 0;
}

void TestPlotCanvas::axes()
{
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(double, ymin);
    QFETCH(double, ymax);
    QFETCH(int, axisColumn);
    QFETCH(int, axisRow);
    ScriptedModal modal;
    PlotUnderTest p;
    p.graph->SetRanges(xmin, xmax, ymin, ymax);
    const QImage img = p.graph->Picture();
    // The X axis is drawn last: its whole row is black.
    for (int x = 0; x < W; ++x) QCOMPARE(img.pixel(x, axisRow), Black);
    // The Y axis is crossed only by the horizontal grid lines drawn after it.
    int black = 0;
    for (int y = 0; y < H; ++y) {
        const QRgb px = img.pixel(axisColumn, y);
        QVERIFY2(px == Black || px == Grey, qPrintable(QStringLiteral("row %1").arg(y)));
        black += px == Black;
    }
    // Up to ten rows may be grey where grid lines cross; the rest of the column has to be axis.
    QVERIFY(black >= H - 10);
    QCOMPARE(double(p.graph->AxisCrossX), double(p.graph->OriginX));
    QCOMPARE(double(p.graph->AxisCrossY), double(p.graph->OriginY));
    QVERIFY(modal.Done());
}

void TestPlotCanvas::constantFunction_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("viewMin");
    QTest::addColumn<double>("viewMax");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<int>("axisRow");
    // The view is stretched from zero to a tenth beyond the constant, here 5 * 1.1 = 5.5, while
    // YMin and YMax keep the constant itself. Zero is then at the bottom edge for a positive
    // constant and at the top edge for a negative one.
    QTest::newRow("Y = 5") << 5.0 << 0.0 << 5.5 << 5.0 << 5.0 << H - 1;
    QTest::newRow("Y = -2") << -2.0 << -2.2 << 0.0 << -2.0 << -2.0 << 0;
    QTest::newRow("Y = 0") << 0.0 << -1.0 << 1.0 << -1.0 << 1.0 << 50;
    // A value this close to zero is treated as zero and gets the view -1 .. 1, whose middle is row
    // 50.
    QTest::newRow("Y = 1e-101") << 1e-101 << -1.0 << 1.0 << -1.0 << 1.0 << 50;
}

void TestPlotCanvas::constantFunction()
{
    QFETCH(double, c);
    QFETCH(double, viewMin);
    QFETCH(double, viewMax);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(int, axisRow);
    ScriptedModal modal;
    PlotUnderTest p;
    // No ranges are set beforehand, so this first call has to work out the scale from the two
    // points.
    p.graph->DrawFunction(Line({{0, c}, {10, c}}), MakeColor(0, 0, 255));
    PlotCanvas& g = *p.graph;
    QVERIFY(g.HasScale());
    // The tolerance is absolute because some of the expected ends are zero, where QCOMPARE's
    // relative comparison would allow no deviation.
    QVERIFY(std::fabs(double(g.ViewYMin) - viewMin) < 1e-15);
    QVERIFY(std::fabs(double(g.ViewYMax) - viewMax) < 1e-15);
    QCOMPARE(double(g.YMin), yMin);
    QCOMPARE(double(g.YMax), yMax);
    QCOMPARE(g.YToPixel(0), axisRow);
    // The X axis row is black but where the curve, drawn later, covers it.
    QCOMPARE(p.Px(W / 2, axisRow) == Black || axisRow == g.YToPixel(c), true);
    QVERIFY(modal.Done());
}

void TestPlotCanvas::gridColumns_data()
{
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QList<int>>("gridColumns");
    QTest::addColumn<int>("axisColumn");
    // One grid step is 20 pixels; none on the range ends, none on the axis.
    QTest::newRow("-3 .. 7") << -3.0 << 7.0 << QList<int>{20, 40, 80, 100, 120, 140, 160, 180} << 60;
    QTest::newRow("2 .. 12") << 2.0 << 12.0 << QList<int>{20, 40, 60, 80, 100, 120, 140, 160, 180} << 0;
}

void TestPlotCanvas::gridColumns()
{
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(QList<int>, gridColumns);
    QFETCH(int, axisColumn);
    ScriptedModal modal;
    PlotUnderTest p;
    // The background is set before the ranges because SetRanges draws the picture. Its shade
    // differs from both the grid and the axis, so every pixel of the row can be told apart.
    p.graph->SetBackColor(MakeColor(200, 200, 200));
    // Y takes 10 rows per unit here, so the grid lines lie on multiples of 10 and row 5 runs
    // midway between two of them.
    p.graph->SetRanges(xmin, xmax, -3, 7);
    // Row 5 holds no horizontal grid line and no label.
    const QImage img = p.graph->Picture();
    QList<int> grey;
    for (int x = 0; x < W; ++x) {
        const QRgb px = img.pixel(x, 5);
        if (px == Grey)
            grey << x;
        else if (x == axisColumn)
            QCOMPARE(px, Black);
        else
            QCOMPARE(px, qRgb(200, 200, 200));
    }
    QCOMPARE(grey, gridColumns);
    QVERIFY(modal.Done());
}

void TestPlotCanvas::labelsAtEdges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("drawn");
    // Ranges -3 .. 7 on both axes: the Y axis is column 60, the X axis row 70.
    QTest::newRow("X 5.00 fits") << "5.00" << true << 5.0 << true;
    QTest::newRow("X 6.00 would cross the right edge") << "6.00" << true << 6.0 << false;
    // Y = -1 is row 80 and Y = -2 row 90, so a text height from 10 to 19 pixels fits at the first
    // and not at the second.
    QTest::newRow("Y -1.00 fits") << "-1.00" << false << -1.0 << true;
    QTest::newRow("Y -2.00 would cross the bottom edge") << "-2.00" << false << -2.0 << false;
}

void TestPlotCanvas::labelsAtEdges()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(double, value);
    QFETCH(bool, drawn);
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.SetBackColor(MakeColor(200, 200, 200));
    if (!vertical) g.SetFormatX(QString()); // keeps X labels out of the Y labels' boxes
    g.SetRanges(-3, 7, -3, 7);
    // The text is measured with the canvas's own font, since whether a label fits depends on the
    // font of the machine.
    const int w = g.TextWidth(text), h = g.TextHeight();
    const QImage img = g.Picture();
    QRect labelBox;
    if (vertical) {
        const int px = g.XToPixel(value), py = g.YToPixel(0);
        // Checks the premise of the row, not the canvas: if the measured text does not fit or
        // overflow as the row says, the test stops here with its own message.
        QVERIFY2((px + w + 2 <= W) == drawn, "the font does not give this case");
        QCOMPARE(img.pixel(px, 5), Grey);                                        // the grid line
        for (int y = py - 3; y < py + 3; ++y) QCOMPARE(img.pixel(px, y), Black); // the tick
        // Only the part clear of the left neighbour's label, which may reach into it.
        const int left =
            std::max(px + 2, g.XToPixel(value - 1) + 2 + g.TextWidth(FormatGridValue(g.FormatX, value - 1)));
        // Starting 6 rows below the axis keeps the tick, which ends 2 rows below it, from being
        // counted as text.
        labelBox = QRect(left, py + 6, px + 2 + w - left, h);
        QVERIFY(labelBox.width() > 2);
    } else {
        const int px = g.XToPixel(0), py = g.YToPixel(value);
        QVERIFY2((py + h + 2 <= H) == drawn, "the font does not give this case");
        // Horizontal grid lines reach the last column, where no label or axis gets in the way.
        QCOMPARE(img.pixel(W - 1, py), Grey);
        for (int x = px - 3; x < px + 3; ++x) QCOMPARE(img.pixel(x, py), Black);
        // The offsets keep the box clear of the tick across the axis and of the grid line above
        // the text.
        labelBox = QRect(px + 10, py + 2, w, h);
    }
    // The background of 200 is far above the limit of 100 in DarkPixels, so only dark drawing
    // counts. A label that does not fit must be left out whole, with no clipped part in the box.
    QCOMPARE(DarkPixels(img, labelBox) > 0, drawn);
    QVERIFY(modal.Done());
}

void TestPlotCanvas::failures_data()
{
    // The number picks the case of the switch in failures(), so the two lists have to be kept in
    // step.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("scaledBefore");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("pictureChanges");
    QTest::addColumn<bool>("scaledAfter");
    const QString noArray = QStringLiteral("TGraphXY : Массив функции не задан");
    const QString fewPoints = QStringLiteral("TGraphXY : Чило точек функции меньше двух");
    const QString noScale = QStringLiteral("TGraphXY : По одной из осей нулевой масштаб");
    const QString cannotDraw = QStringLiteral("TGraphXY : не могу прорисовать график");
    // Two boxes are expected in this order: first the reason the function was rejected, then the
    // missing scale that follows from it.
    QTest::newRow("function with one X")
        << 0 << false << QStringList{QStringLiteral("TGraphXY : Функция с нулевым размером диапазона X"), noScale}
        << false << false;
    QTest::newRow("one point") << 1 << false << QStringList{fewPoints, noScale} << false << false;
    // An empty table stops at its own message, without the second box that a single point brings.
    QTest::newRow("empty function") << 2 << false << QStringList{noArray} << false << false;
    QTest::newRow("polyline without scale")
        << 3 << false << QStringList{QStringLiteral("TGraphXY : Неправильные масштабы по осям")} << false << false;
    QTest::newRow("polyline of one point") << 4 << true << QStringList{fewPoints} << false << true;
    // Rejected ranges leave the old scale in force, so the canvas still has one afterwards.
    QTest::newRow("ranges with XMin = XMax")
        << 5 << true << QStringList{QStringLiteral("TGraphXY : X-Min должно быть строго меньше X-Max!")} << false
        << true;
    QTest::newRow("mark without scale") << 6 << false
                                        << QStringList{QStringLiteral(
                                               "TGraphXY.PaintPointXY : Вначале следует установить масштаб")}
                                        << false << false;
    QTest::newRow("label without scale") << 7 << false
                                         << QStringList{QStringLiteral(
                                                "TGraphXY.SubscriptPointXY : Вначале следует установить масштаб")}
                                         << false << false;
    // Unlike marks and labels, a segment without a scale is passed over with no box.
    QTest::newRow("segment without scale") << 8 << false << QStringList{} << false << false;
    // The picture changes although a box appears, because the part of the curve before the bad
    // point is already drawn. The scale survives.
    QTest::newRow("infinite Y") << 9 << true << QStringList{cannotDraw} << true << true;
    QTest::newRow("NAN X") << 10 << true << QStringList{cannotDraw} << true << true;
    // At 20 pixels per unit, 1e4932 becomes 2e4933, past the largest Extended value, so the
    // position overflows. In the next row 1e4000 becomes 2e4001, which is still finite and raises
    // no box.
    QTest::newRow("pixel beyond the real range") << 11 << true << QStringList{cannotDraw} << true << true;
    QTest::newRow("far but finite pixel") << 12 << true << QStringList{} << true << true;
    QTest::newRow("fit to an infinite Y") << 13 << false << QStringList{noScale} << false << false;
}

void TestPlotCanvas::failures()
{
    QFETCH(int, action);
    QFETCH(bool, scaledBefore);
    QFETCH(QStringList, boxes);
    QFETCH(bool, pictureChanges);
    QFETCH(bool, scaledAfter);
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    if (scaledBefore) g.SetRanges(0, 10, 0, 10);
    // Taken after the ranges are set, so that later differences come from the tested action alone.
    const QImage before = g.Picture();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    // The boxes appear inside the call below, so their answers must be queued before it, one Ok
    // for each expected text.
    for (int i = 0; i < boxes.size(); ++i) modal.AnswerMessage(MessageAnswer::Ok);
    const BgrColor blue = MakeColor(0, 0, 255);
    switch (action) {
    case 0: g.DrawFunction(Line({{1, 0}, {1, 5}, {1, 2}}), blue); break;
    case 1: g.DrawFunction(Line({{1, 1}}), blue); break;
    case 2: g.DrawFunction(PointTable(), blue); break;
    case 3: g.DrawPolyline(Line({{1, 1}, {2, 2}}), blue); break;
    case 4: g.DrawPolyline(Line({{1, 1}}), blue); break;
    case 5: g.SetRanges(1, 1, 0, 1); break;
    case 6: g.PaintPointXY(blue, 2, 1, 1); break;
    case 7: g.SubscriptPointXY(blue, u"1", 1, 1); break;
    case 8: g.PaintSegmentXY(blue, 1, 1, 2, 2); break;
    case 9: g.DrawPolyline(Line({{1, 1}, {2, 2}, {3, inf}, {4, 4}}), blue); break;
    case 10: g.DrawPolyline(Line({{1, 1}, {2, 2}, {nan, 3}, {4, 4}}), blue); break;
    case 11: g.DrawPolyline(Line({{1, 1}, {2, 2}, {1e4932L, 3}}), blue); break;
    case 12: g.DrawPolyline(Line({{1, 1}, {1e4000L, 2}, {3, 9}}), blue); break;
    case 13: g.DrawFunction(Line({{1, 1}, {2, inf}}), blue); break;
    }
    QCOMPARE(BoxTexts(modal), boxes);
    for (const RecordedBox& b : modal.Boxes) QCOMPARE(b.Kind, MessageKind::Plain);
    QCOMPARE(g.Picture() != before, pictureChanges);
    QCOMPARE(g.HasScale(), scaledAfter);
    // The rejected call asked for an XMax of 1; the 10 from the earlier SetRanges has to stay.
    if (action == 5) QCOMPARE(double(g.XMax), 10.0);
    QVERIFY2(modal.Done(), qPrintable(modal.Failures.join('\n')));
}

void TestPlotCanvas::narrowRangeEnds()
{
    // A range of one unit in the last place: the grid step is too small to move a position,
    // which once kept the grid walk going for ever.
    ScriptedModal modal;
    PlotUnderTest p;
    const Extended one = 1;
    // A step below half the gap between these two neighbours, added to 1, rounds back to 1. The
    // values must stay Extended throughout: in a narrower type both would become 1 and the range
    // would be empty.
    const Extended next = std::nextafter(one, Extended(2));
    p.graph->DrawFunction(Line({{one, 0}, {next, 1}}), MakeColor(0, 0, 255));
    QVERIFY(p.graph->HasScale());
    QVERIFY(modal.Done());
}

void TestPlotCanvas::polylineLeavesEndPixel()
{
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.SetRanges(0, 200, 0, 100); // one unit per pixel
    const BgrColor red = MakeColor(255, 0, 0);
    // Right along row 50, then up column 30 from row 60 to row 40.
    g.DrawPolyline(Line({{10, 50}, {30, 50}, {30, 60}}), red);
    for (int x = 10; x <= 30; ++x) QCOMPARE(p.Px(x, 50), Rgb(red));
    for (int y = 41; y <= 50; ++y) QCOMPARE(p.Px(30, y), Rgb(red));
    QVERIFY(p.Px(30, 40) != Rgb(red)); // the last point is not drawn
    QVERIFY(p.Px(9, 50) != Rgb(red));
    // Leftwards and downwards the start is drawn and the end is not.
    const BgrColor green = MakeColor(0, 255, 0);
    g.DrawPolyline(Line({{150, 20}, {140, 20}}), green);
    QCOMPARE(p.Px(150, 80), Rgb(green));
    QCOMPARE(p.Px(141, 80), Rgb(green));
    QVERIFY(p.Px(140, 80) != Rgb(green));
    // The last polyline's colour stays on in the lamp and in the pen, where marks() relies on it
    // for outlines.
    QCOMPARE(p.panel.findChild<StaticText*>()->Color(), green);
    QCOMPARE(g.PenColor, green);
    QVERIFY(modal.Done());
}

void TestPlotCanvas::secondFunctionKeepsScale()
{
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.DrawFunction(Line({{0, 0}, {10, 5}}), MakeColor(0, 0, 255));
    // Copied before the second call, which could otherwise change the fields they are compared
    // with.
    const Extended sx = g.ScaleX, sy = g.ScaleY;
    // This function goes beyond the first one on both sides of each axis, so a new fit would show
    // at once: XMax would become 20 instead of staying 10.
    const PointTable second = Line({{-5, -5}, {20, 20}});
    g.DrawFunction(second, MakeColor(255, 0, 0));
    QCOMPARE(double(g.ScaleX), double(sx));
    QCOMPARE(double(g.ScaleY), double(sy));
    QCOMPARE(double(g.XMax), 10.0);
    QCOMPARE(g.LastFunction.constData(), second.constData()); // shared, not copied
    QVERIFY(modal.Done());
}

void TestPlotCanvas::clearThenDrawEqualsFreshDraw()
{
    ScriptedModal modal;
    const PointTable f = Line({{0, 0}, {3, 9}, {6, -2}});
    const PointTable gfun = Line({{-2, 1}, {1, 4}, {5, 3}, {8, -1}});
    PlotUnderTest a;
    a.graph->DrawFunction(f, MakeColor(0, 0, 255));
    a.graph->ShowCursor(50);
    // Clearing must drop the scale as well as the curve and cursor, since a function drawn over an
    // existing scale keeps it. The two functions have different X ranges, 0 .. 6 and -2 .. 8, so a
    // leftover scale would alter the picture.
    a.graph->ClearGraph();
    a.graph->DrawFunction(gfun, MakeColor(0, 128, 0));
    PlotUnderTest b;
    b.graph->DrawFunction(gfun, MakeColor(0, 128, 0));
    QVERIFY(a.graph->Picture() == b.graph->Picture());
    QVERIFY(modal.Done());
}

void TestPlotCanvas::marks()
{
    ScriptedModal modal;
    PlotUnderTest p;
    PlotCanvas& g = *p.graph;
    g.SetRanges(0, 200, 0, 100);
    const BgrColor fill = MakeColor(255, 0, 0);
    // Before any polyline the outline is black; afterwards it takes the last curve's colour,
    // and a segment changes it again.
    g.PaintPointXY(fill, 2, 50, 50);
    QCOMPARE(p.Px(50, 50), Rgb(fill));
    QCOMPARE(p.Px(48, 50), Black);
    QCOMPARE(p.Px(52, 50), Black);
    const BgrColor blue = MakeColor(0, 0, 255);
    // A single unit of line in the corner is enough to change the pen colour without touching the
    // marks.
    g.DrawPolyline(Line({{0, 0}, {1, 0}}), blue);
    g.PaintPointXY(fill, 2, 100, 50);
    QCOMPARE(p.Px(100, 50), Rgb(fill));
    QCOMPARE(p.Px(100, 48), Rgb(blue));
    const BgrColor olive = MakeColor(128, 128, 0);
    // Y = 10 is row 90 and Y = 30 row 70. The end mark reaches 2 pixels above its centre, so the
    // olive column runs from 68 to 90, and the start carries no mark that would colour row 91.
    g.PaintSegmentXY(olive, 150, 10, 150, 30);
    for (int y = 68; y <= 90; ++y) QCOMPARE(p.Px(150, y), Rgb(olive)); // stem and end mark
    QVERIFY(p.Px(150, 91) != Rgb(olive));
    QCOMPARE(p.Px(148, 70), Rgb(olive)); // and its outline, now in the segment's colour
    QCOMPARE(g.PenColor, olive);
    // The mark was filled with another brush, so this shows that the brush is back to the
    // background colour afterwards.
    QCOMPARE(g.BrushColor, g.BackColor);
    QVERIFY(modal.Done());
}

QTEST_MAIN(TestPlotCanvas)
#include "tst_PlotCanvas.moc"
