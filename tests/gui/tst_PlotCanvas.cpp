// The plot class, checked on the pixels of its bitmap.
#include "core/AppLocale.h"
#include "widgets/Controls.h"
#include "core/NumberText.h"
#include "io/TextFile.h"
#include "plot/PlotCanvas.h"
#include "support/ScriptedModal.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(TGraphPoint)

namespace {

// A panel of 221 x 145 gives a 201 x 101 bitmap: 200 and 100 pixel steps make the mapping
// of round ranges exact, so expected columns and rows are plain numbers.
constexpr int PanelW = 221, PanelH = 145;
constexpr int W = 201, H = 101;

const QRgb Grey = qRgb(128, 128, 128);
const QRgb Black = qRgb(0, 0, 0);

QRgb Rgb(TColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

struct TPlot {
    explicit TPlot(int pw = PanelW, int ph = PanelH)
    {
        panel.resize(pw, ph);
        graph = std::make_unique<TGraphXY>(&panel);
    }
    QWidget panel;
    std::unique_ptr<TGraphXY> graph;
    QRgb Px(int x, int y) const { return graph->Picture().pixel(x, y); }
};

QStringList BoxTexts(const TScriptedModal& m)
{
    QStringList out;
    for (const TRecordedBox& b : m.Boxes) out << b.Text;
    return out;
}

// Pixels darker than the grid inside a rectangle: text, ticks or axes.
int DarkPixels(const QImage& img, const QRect& r)
{
    int n = 0;
    const QRect c = r.intersected(img.rect());
    for (int y = c.top(); y <= c.bottom(); ++y)
        for (int x = c.left(); x <= c.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100) ++n;
    return n;
}

TGraphArr Line(std::initializer_list<TGraphPoint> pts) { return TGraphArr(pts); }

} // namespace

class TestGraphXY : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
    void cursorDrawnTwiceRestores();
    void cursorFollowsMouse();
    void readout_data();
    void readout();
    void eventsDisabled();
    void clearRemovesCursor();
    void gridFormat_data();
    void gridFormat();
    void saveImageNames_data();
    void saveImageNames();
    void saveImageFailureIsReported();
    void jpegFile();
};

void TestGraphXY::controls_data()
{
    QTest::addColumn<int>("pw");
    QTest::addColumn<int>("ph");
    QTest::addColumn<bool>("created");
    QTest::newRow("62 x 67") << 62 << 67 << false;
    QTest::newRow("63 x 66") << 63 << 66 << false;
    QTest::newRow("63 x 67") << 63 << 67 << true;
    QTest::newRow("221 x 145") << PanelW << PanelH << true;
}

void TestGraphXY::controls()
{
    QFETCH(int, pw);
    QFETCH(int, ph);
    QFETCH(bool, created);
    TScriptedModal modal;
    TPlot p(pw, ph);
    auto* bevel = p.panel.findChild<QFrame*>(QStringLiteral("BevelWImgXY"));
    auto* image = p.panel.findChild<TGraphImage*>(QStringLiteral("WImgXY"));
    auto* lamp = p.panel.findChild<TStaticText*>(QStringLiteral("StTxtWImgXY"));
    auto* label = p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"));
    QCOMPARE(bool(image), created);
    QCOMPARE(bool(bevel), created);
    QCOMPARE(bool(lamp), created);
    QCOMPARE(bool(label), created);
    QVERIFY(p.graph->EventsEnabled);
    if (created) {
        QCOMPARE(bevel->geometry(), QRect(6, 30, pw - 12, ph - 36));
        QCOMPARE(image->geometry(), QRect(10, 34, pw - 20, ph - 44));
        QCOMPARE(lamp->geometry(), QRect(6, 7, 12, 12));
        QCOMPARE(label->pos(), QPoint(22, 6));
        QCOMPARE(label->text(), QStringLiteral("Панель GraphXYv1 для отображения табличных функций"));
        QCOMPARE(p.graph->Picture().size(), QSize(pw - 20, ph - 44));
        // The surface starts filled with the window background.
        QCOMPARE(p.Px(0, 0), ColorToQColor(ClWindow).rgb());
        p.graph.reset();
        QVERIFY(p.panel.findChildren<QWidget*>().isEmpty());
    }
    QVERIFY2(modal.Done(), qPrintable(modal.Failures.join('\n')));
}

void TestGraphXY::inertGraphDoesNothing()
{
    TScriptedModal modal;
    TPlot p(62, 200);
    TGraphXY& g = *p.graph;
    g.SetRanges(0, 1, 0, 1);
    g.DrawFunction(TGraphArr(), 0);
    g.DrawFunction(Line({{0, 0}, {1, 1}}), 0);
    g.PaintPointXY(0, 2, 0, 0);
    g.SubscriptPointXY(0, u"x", 0, 0);
    g.ShowCursor(3);
    QVERIFY(!g.HasScale());
    QVERIFY(g.Picture().isNull());
    QVERIFY(!g.SaveImage(QDir::tempPath() + QStringLiteral("/inert.jpg"), QLatin1Char('J')));
    QVERIFY2(modal.Done(), qPrintable(modal.Failures.join('\n')));
}

void TestGraphXY::mapping_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("row");
    // Ranges 0..400 and 0..200 give half a pixel per unit: odd values fall on halves.
    QTest::newRow("low ends") << 0.0 << 0 << 0.0 << H - 1;
    QTest::newRow("high ends") << 400.0 << W - 1 << 200.0 << 0;
    QTest::newRow("half to even down") << 1.0 << 0 << 1.0 << H - 1;
    QTest::newRow("half to even up") << 3.0 << 2 << 3.0 << H - 3;
    QTest::newRow("2.5 goes to 2") << 5.0 << 2 << 5.0 << H - 3;
    QTest::newRow("outside the view") << -40.0 << -20 << 260.0 << -30;
}

void TestGraphXY::mapping()
{
    QFETCH(double, x);
    QFETCH(int, column);
    QFETCH(double, y);
    QFETCH(int, row);
    TScriptedModal modal;
    TPlot p;
    p.graph->SetRanges(0, 400, 0, 200);
    QCOMPARE(p.graph->XToPixel(x), column);
    QCOMPARE(p.graph->YToPixel(y), row);
    QVERIFY(modal.Done());
}

void TestGraphXY::axes_data()
{
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<double>("ymin");
    QTest::addColumn<double>("ymax");
    QTest::addColumn<int>("axisColumn");
    QTest::addColumn<int>("axisRow");
    QTest::newRow("spans zero") << -3.0 << 7.0 << -2.0 << 8.0 << 60 << 80;
    QTest::newRow("touches zero") << 0.0 << 10.0 << 0.0 << 10.0 << 0 << 100;
    QTest::newRow("above zero") << 2.0 << 12.0 << 3.0 << 13.0 << 0 << 100;
    QTest::newRow("below zero") << -12.0 << -2.0 << -13.0 << -3.0 << 200 << 0;
}

void TestGraphXY::axes()
{
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(double, ymin);
    QFETCH(double, ymax);
    QFETCH(int, axisColumn);
    QFETCH(int, axisRow);
    TScriptedModal modal;
    TPlot p;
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
    QVERIFY(black >= H - 10);
    QCOMPARE(double(p.graph->AxisCrossX), double(p.graph->OriginX));
    QCOMPARE(double(p.graph->AxisCrossY), double(p.graph->OriginY));
    QVERIFY(modal.Done());
}

void TestGraphXY::constantFunction_data()
{
    QTest::addColumn<double>("c");
    QTest::addColumn<double>("viewMin");
    QTest::addColumn<double>("viewMax");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<int>("axisRow");
    QTest::newRow("Y = 5") << 5.0 << 0.0 << 5.5 << 5.0 << 5.0 << H - 1;
    QTest::newRow("Y = -2") << -2.0 << -2.2 << 0.0 << -2.0 << -2.0 << 0;
    QTest::newRow("Y = 0") << 0.0 << -1.0 << 1.0 << -1.0 << 1.0 << 50;
    QTest::newRow("Y = 1e-101") << 1e-101 << -1.0 << 1.0 << -1.0 << 1.0 << 50;
}

void TestGraphXY::constantFunction()
{
    QFETCH(double, c);
    QFETCH(double, viewMin);
    QFETCH(double, viewMax);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(int, axisRow);
    TScriptedModal modal;
    TPlot p;
    p.graph->DrawFunction(Line({{0, c}, {10, c}}), MakeColor(0, 0, 255));
    TGraphXY& g = *p.graph;
    QVERIFY(g.HasScale());
    QVERIFY(std::fabs(double(g.ViewYMin) - viewMin) < 1e-15);
    QVERIFY(std::fabs(double(g.ViewYMax) - viewMax) < 1e-15);
    QCOMPARE(double(g.YMin), yMin);
    QCOMPARE(double(g.YMax), yMax);
    QCOMPARE(g.YToPixel(0), axisRow);
    // The X axis row is black but where the curve, drawn later, covers it.
    QCOMPARE(p.Px(W / 2, axisRow) == Black || axisRow == g.YToPixel(c), true);
    QVERIFY(modal.Done());
}

void TestGraphXY::gridColumns_data()
{
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QList<int>>("gridColumns");
    QTest::addColumn<int>("axisColumn");
    // One grid step is 20 pixels; none on the range ends, none on the axis.
    QTest::newRow("-3 .. 7") << -3.0 << 7.0 << QList<int>{20, 40, 80, 100, 120, 140, 160, 180} << 60;
    QTest::newRow("2 .. 12") << 2.0 << 12.0 << QList<int>{20, 40, 60, 80, 100, 120, 140, 160, 180} << 0;
}

void TestGraphXY::gridColumns()
{
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(QList<int>, gridColumns);
    QFETCH(int, axisColumn);
    TScriptedModal modal;
    TPlot p;
    p.graph->SetBackColor(MakeColor(200, 200, 200));
    p.graph->SetRanges(xmin, xmax, -3, 7);
    // Row 5 holds no horizontal grid line and no label.
    const QImage img = p.graph->Picture();
    QList<int> grey;
    for (int x = 0; x < W; ++x) {
        const QRgb px = img.pixel(x, 5);
        if (px == Grey) grey << x;
        else if (x == axisColumn) QCOMPARE(px, Black);
        else QCOMPARE(px, qRgb(200, 200, 200));
    }
    QCOMPARE(grey, gridColumns);
    QVERIFY(modal.Done());
}

void TestGraphXY::labelsAtEdges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("drawn");
    // Ranges -3 .. 7 on both axes: the Y axis is column 60, the X axis row 70.
    QTest::newRow("X 5.00 fits") << "5.00" << true << 5.0 << true;
    QTest::newRow("X 6.00 would cross the right edge") << "6.00" << true << 6.0 << false;
    QTest::newRow("Y -1.00 fits") << "-1.00" << false << -1.0 << true;
    QTest::newRow("Y -2.00 would cross the bottom edge") << "-2.00" << false << -2.0 << false;
}

void TestGraphXY::labelsAtEdges()
{
    QFETCH(QString, text);
    QFETCH(bool, vertical);
    QFETCH(double, value);
    QFETCH(bool, drawn);
    TScriptedModal modal;
    TPlot p;
    TGraphXY& g = *p.graph;
    g.SetBackColor(MakeColor(200, 200, 200));
    if (!vertical) g.SetFormatX(QString());   // keeps X labels out of the Y labels' boxes
    g.SetRanges(-3, 7, -3, 7);
    const int w = g.TextWidth(text), h = g.TextHeight();
    const QImage img = g.Picture();
    QRect labelBox;
    if (vertical) {
        const int px = g.XToPixel(value), py = g.YToPixel(0);
        QVERIFY2((px + w + 2 <= W) == drawn, "the font does not give this case");
        QCOMPARE(img.pixel(px, 5), Grey);                // the grid line
        for (int y = py - 3; y < py + 3; ++y) QCOMPARE(img.pixel(px, y), Black);   // the tick
        // Only the part clear of the left neighbour's label, which may reach into it.
        const int left = std::max(px + 2, g.XToPixel(value - 1) + 2 + g.TextWidth(FormatGridValue(g.FormatX, value - 1)));
        labelBox = QRect(left, py + 6, px + 2 + w - left, h);
        QVERIFY(labelBox.width() > 2);
    } else {
        const int px = g.XToPixel(0), py = g.YToPixel(value);
        QVERIFY2((py + h + 2 <= H) == drawn, "the font does not give this case");
        QCOMPARE(img.pixel(W - 1, py), Grey);
        for (int x = px - 3; x < px + 3; ++x) QCOMPARE(img.pixel(x, py), Black);
        labelBox = QRect(px + 10, py + 2, w, h);
    }
    QCOMPARE(DarkPixels(img, labelBox) > 0, drawn);
    QVERIFY(modal.Done());
}

void TestGraphXY::failures_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("scaledBefore");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("pictureChanges");
    QTest::addColumn<bool>("scaledAfter");
    const QString noArray = QStringLiteral("TGraphXY : Массив функции не задан");
    const QString fewPoints = QStringLiteral("TGraphXY : Чило точек функции меньше двух");
    const QString noScale = QStringLiteral("TGraphXY : По одной из осей нулевой масштаб");
    const QString cannotDraw = QStringLiteral("TGraphXY : не могу прорисовать график");
    QTest::newRow("function with one X") << 0 << false
        << QStringList{QStringLiteral("TGraphXY : Функция с нулевым размером диапазона X"), noScale} << false << false;
    QTest::newRow("one point") << 1 << false << QStringList{fewPoints, noScale} << false << false;
    QTest::newRow("empty function") << 2 << false << QStringList{noArray} << false << false;
    QTest::newRow("polyline without scale") << 3 << false
        << QStringList{QStringLiteral("TGraphXY : Неправильные масштабы по осям")} << false << false;
    QTest::newRow("polyline of one point") << 4 << true << QStringList{fewPoints} << false << true;
    QTest::newRow("ranges with XMin = XMax") << 5 << true
        << QStringList{QStringLiteral("TGraphXY : X-Min должно быть строго меньше X-Max!")} << false << true;
    QTest::newRow("mark without scale") << 6 << false
        << QStringList{QStringLiteral("TGraphXY.PaintPointXY : Вначале следует установить масштаб")} << false << false;
    QTest::newRow("label without scale") << 7 << false
        << QStringList{QStringLiteral("TGraphXY.SubscriptPointXY : Вначале следует установить масштаб")} << false << false;
    QTest::newRow("segment without scale") << 8 << false << QStringList{} << false << false;
    QTest::newRow("infinite Y") << 9 << true << QStringList{cannotDraw} << true << true;
    QTest::newRow("NAN X") << 10 << true << QStringList{cannotDraw} << true << true;
    QTest::newRow("pixel beyond the real range") << 11 << true << QStringList{cannotDraw} << true << true;
    QTest::newRow("far but finite pixel") << 12 << true << QStringList{} << true << true;
    QTest::newRow("fit to an infinite Y") << 13 << false << QStringList{noScale} << false << false;
}

void TestGraphXY::failures()
{
    QFETCH(int, action);
    QFETCH(bool, scaledBefore);
    QFETCH(QStringList, boxes);
    QFETCH(bool, pictureChanges);
    QFETCH(bool, scaledAfter);
    TScriptedModal modal;
    TPlot p;
    TGraphXY& g = *p.graph;
    if (scaledBefore) g.SetRanges(0, 10, 0, 10);
    const QImage before = g.Picture();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    for (int i = 0; i < boxes.size(); ++i) modal.AnswerMessage(TMsgResult::Ok);
    const TColor blue = MakeColor(0, 0, 255);
    switch (action) {
    case 0: g.DrawFunction(Line({{1, 0}, {1, 5}, {1, 2}}), blue); break;
    case 1: g.DrawFunction(Line({{1, 1}}), blue); break;
    case 2: g.DrawFunction(TGraphArr(), blue); break;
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
    for (const TRecordedBox& b : modal.Boxes) QCOMPARE(b.Kind, TMsgKind::Plain);
    QCOMPARE(g.Picture() != before, pictureChanges);
    QCOMPARE(g.HasScale(), scaledAfter);
    if (action == 5) QCOMPARE(double(g.XMax), 10.0);
    QVERIFY2(modal.Done(), qPrintable(modal.Failures.join('\n')));
}

void TestGraphXY::narrowRangeEnds()
{
    // A range of one unit in the last place: the grid step is too small to move a position,
    // which once kept the grid walk going for ever.
    TScriptedModal modal;
    TPlot p;
    const Extended one = 1;
    const Extended next = std::nextafter(one, Extended(2));
    p.graph->DrawFunction(Line({{one, 0}, {next, 1}}), MakeColor(0, 0, 255));
    QVERIFY(p.graph->HasScale());
    QVERIFY(modal.Done());
}

void TestGraphXY::polylineLeavesEndPixel()
{
    TScriptedModal modal;
    TPlot p;
    TGraphXY& g = *p.graph;
    g.SetRanges(0, 200, 0, 100);   // one unit per pixel
    const TColor red = MakeColor(255, 0, 0);
    // Right along row 50, then up column 30 from row 60 to row 40.
    g.DrawPolyline(Line({{10, 50}, {30, 50}, {30, 60}}), red);
    for (int x = 10; x <= 30; ++x) QCOMPARE(p.Px(x, 50), Rgb(red));
    for (int y = 41; y <= 50; ++y) QCOMPARE(p.Px(30, y), Rgb(red));
    QVERIFY(p.Px(30, 40) != Rgb(red));   // the last point is not drawn
    QVERIFY(p.Px(9, 50) != Rgb(red));
    // Leftwards and downwards the start is drawn and the end is not.
    const TColor green = MakeColor(0, 255, 0);
    g.DrawPolyline(Line({{150, 20}, {140, 20}}), green);
    QCOMPARE(p.Px(150, 80), Rgb(green));
    QCOMPARE(p.Px(141, 80), Rgb(green));
    QVERIFY(p.Px(140, 80) != Rgb(green));
    QCOMPARE(p.panel.findChild<TStaticText*>()->Color(), green);
    QCOMPARE(g.PenColor, green);
    QVERIFY(modal.Done());
}

void TestGraphXY::secondFunctionKeepsScale()
{
    TScriptedModal modal;
    TPlot p;
    TGraphXY& g = *p.graph;
    g.DrawFunction(Line({{0, 0}, {10, 5}}), MakeColor(0, 0, 255));
    const Extended sx = g.ScaleX, sy = g.ScaleY;
    const TGraphArr second = Line({{-5, -5}, {20, 20}});
    g.DrawFunction(second, MakeColor(255, 0, 0));
    QCOMPARE(double(g.ScaleX), double(sx));
    QCOMPARE(double(g.ScaleY), double(sy));
    QCOMPARE(double(g.XMax), 10.0);
    QCOMPARE(g.LastFunction.constData(), second.constData());   // shared, not copied
    QVERIFY(modal.Done());
}

void TestGraphXY::clearThenDrawEqualsFreshDraw()
{
    TScriptedModal modal;
    const TGraphArr f = Line({{0, 0}, {3, 9}, {6, -2}});
    const TGraphArr gfun = Line({{-2, 1}, {1, 4}, {5, 3}, {8, -1}});
    TPlot a;
    a.graph->DrawFunction(f, MakeColor(0, 0, 255));
    a.graph->ShowCursor(50);
    a.graph->ClearGraph();
    a.graph->DrawFunction(gfun, MakeColor(0, 128, 0));
    TPlot b;
    b.graph->DrawFunction(gfun, MakeColor(0, 128, 0));
    QVERIFY(a.graph->Picture() == b.graph->Picture());
    QVERIFY(modal.Done());
}

void TestGraphXY::marks()
{
    TScriptedModal modal;
    TPlot p;
    TGraphXY& g = *p.graph;
    g.SetRanges(0, 200, 0, 100);
    const TColor fill = MakeColor(255, 0, 0);
    // Before any polyline the outline is black; afterwards it takes the last curve's colour,
    // and a segment changes it again.
    g.PaintPointXY(fill, 2, 50, 50);
    QCOMPARE(p.Px(50, 50), Rgb(fill));
    QCOMPARE(p.Px(48, 50), Black);
    QCOMPARE(p.Px(52, 50), Black);
    const TColor blue = MakeColor(0, 0, 255);
    g.DrawPolyline(Line({{0, 0}, {1, 0}}), blue);
    g.PaintPointXY(fill, 2, 100, 50);
    QCOMPARE(p.Px(100, 50), Rgb(fill));
    QCOMPARE(p.Px(100, 48), Rgb(blue));
    const TColor olive = MakeColor(128, 128, 0);
    g.PaintSegmentXY(olive, 150, 10, 150, 30);
    for (int y = 68; y <= 90; ++y) QCOMPARE(p.Px(150, y), Rgb(olive));   // stem and end mark
    QVERIFY(p.Px(150, 91) != Rgb(olive));
    QCOMPARE(p.Px(148, 70), Rgb(olive));   // and its outline, now in the segment's colour
    QCOMPARE(g.PenColor, olive);
    QCOMPARE(g.BrushColor, g.BackColor);
    QVERIFY(modal.Done());
}

void TestGraphXY::cursorDrawnTwiceRestores()
{
    TScriptedModal modal;
    TPlot p;
    TGraphXY& g = *p.graph;
    g.SetTitle(QStringLiteral("T"));
    g.SetBackColor(MakeColor(200, 200, 200));
    g.DrawFunction(Line({{-3, -3}, {0, 5}, {7, 7}}), MakeColor(0, 0, 255));
    g.SubscriptPointXY(MakeColor(0, 64, 0), u"12345", 0, 0);
    const QImage before = g.Picture();
    const TColor pen = g.PenColor;
    for (int column : {0, 60, 77, W - 1}) {
        g.ShowCursor(column);
        QVERIFY(g.CursorShown);
        // Each pixel becomes NOT(pixel XOR cursor colour): on the background that is
        // (200, 72, 55) for the orange cursor.
        for (int y = 0; y < H; ++y)
            QCOMPARE(p.Px(column, y), qRgb(~(qRed(before.pixel(column, y)) ^ 255) & 0xFF,
                                           ~(qGreen(before.pixel(column, y)) ^ 127) & 0xFF,
                                           ~(qBlue(before.pixel(column, y)) ^ 0) & 0xFF));
        g.MoveCursor(column + 1);
        g.MoveCursor(column - 1);
        g.HideCursor();
        QVERIFY(g.Picture() == before);
        QCOMPARE(g.PenColor, pen);
        QCOMPARE(g.PenMode, TPenMode::Copy);
        QVERIFY(!g.XorPenActive);
    }
    QCOMPARE(p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"))->text(), QStringLiteral("T"));
    QVERIFY(modal.Done());
}

void TestGraphXY::cursorFollowsMouse()
{
    TScriptedModal modal;
    TPlot p(420, PanelH);   // a 400-pixel wide bitmap
    TGraphXY& g = *p.graph;
    g.SetTitle(QStringLiteral("F"));
    TGraphArr f;
    for (int i = 0; i < 1000; ++i) f.append({Extended(i) / 4, Extended(i % 7)});
    g.DrawFunction(f, MakeColor(0, 0, 255));
    QList<int> ups;
    g.OnMouseUp = [&](QObject* sender, Qt::MouseButton, TShiftState, int x, int) {
        QCOMPARE(sender, static_cast<QObject*>(g.Image.data()));
        ups << x;
    };
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.panel));
    const QImage clean = g.Picture();
    auto* image = g.Image.data();
    auto* label = p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"));
    auto lineAt = [&](int column) { return g.Picture().pixel(column, 3) != clean.pixel(column, 3); };

    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 20));
    QVERIFY(lineAt(100));
    QTest::mouseMove(image, QPoint(200, 20));
    QTest::mouseMove(image, QPoint(300, 20));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(300, 20));
    QVERIFY(lineAt(300));
    QVERIFY(!lineAt(100));
    QVERIFY(!lineAt(200));
    // 1000 points over 400 pixels: column 300 is point 750.
    QCOMPARE(label->text(), QStringLiteral("F  ( X = 187.5; Y = 1 )"));

    // A click elsewhere leaves the line where it is but reads out the clicked column.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(50, 20));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(50, 20));
    QVERIFY(lineAt(300));
    QVERIFY(!lineAt(50));
    QCOMPARE(label->text(), QStringLiteral("F  ( X = 31.25; Y = 6 )"));   // point 125
    QCOMPARE(ups, (QList<int>{300, 50}));

    // Moving without a button held moves nothing.
    QTest::mouseMove(image, QPoint(10, 20));
    QVERIFY(lineAt(300));
    QVERIFY(modal.Done());
}

void TestGraphXY::readout_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("index");
    // 400 pixels wide; the index is the integer part of N / 400 * column, at most N - 1.
    QTest::newRow("first column") << 1000 << 0 << 0;
    QTest::newRow("column 300") << 1000 << 300 << 750;
    QTest::newRow("last column") << 1000 << 399 << 997;
    QTest::newRow("past the right edge") << 1000 << 450 << 999;
    QTest::newRow("past the left edge") << 1000 << -1 << -1;
    QTest::newRow("two points") << 2 << 399 << 1;
    QTest::newRow("one point") << 1 << 5 << -1;
    QTest::newRow("more columns than points") << 3 << 200 << 1;
}

void TestGraphXY::readout()
{
    QFETCH(int, points);
    QFETCH(int, column);
    QFETCH(int, index);
    TScriptedModal modal;
    TPlot p(420, PanelH);
    TGraphXY& g = *p.graph;
    g.SetTitle(QStringLiteral("T"));
    TGraphArr f;
    for (int i = 0; i < points; ++i) f.append({Extended(i), Extended(i) / 2});
    QCOMPARE(g.PointIndexAtPixel(column, f), qsizetype(index));
    g.SetRanges(0, 1000, 0, 1000);
    if (points >= 2) g.DrawPolyline(f, MakeColor(0, 0, 255));
    else g.LastFunction = f;
    auto* label = p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"));
    label->setText(QStringLiteral("before"));
    g.ShowCursorValue(column);
    QString expected;
    if (points < 2) expected = QStringLiteral("before");
    else if (index < 0) expected = QStringLiteral("T");
    else expected = QStringLiteral("T  ( X = %1; Y = %2 )").arg(FloatToText(f[index].X), FloatToText(f[index].Y));
    QCOMPARE(label->text(), expected);
    QVERIFY(modal.Done());
}

void TestGraphXY::eventsDisabled()
{
    TScriptedModal modal;
    TPlot p;
    TGraphXY& g = *p.graph;
    g.DrawFunction(Line({{0, 0}, {1, 1}, {2, 0}}), MakeColor(0, 0, 255));
    int calls = 0;
    g.OnMouseDown = [&](QObject*, Qt::MouseButton, TShiftState, int, int) { ++calls; };
    g.OnMouseUp = g.OnMouseDown;
    g.EventsEnabled = false;
    const QImage before = g.Picture();
    g.ImageMouseDown(g.Image, Qt::LeftButton, {}, 10, 10);
    g.ImageMouseUp(g.Image, Qt::LeftButton, {}, 10, 10);
    QCOMPARE(calls, 0);
    QVERIFY(g.Picture() == before);
    // With the cursor forbidden the owner's handlers still run, but no line appears.
    g.EventsEnabled = true;
    g.SetCursorEnabled(false);
    g.ImageMouseDown(g.Image, Qt::LeftButton, {}, 10, 10);
    g.ImageMouseUp(g.Image, Qt::LeftButton, {}, 10, 10);
    QCOMPARE(calls, 2);
    QVERIFY(g.Picture() == before);
    QVERIFY(modal.Done());
}

void TestGraphXY::clearRemovesCursor()
{
    TScriptedModal modal;
    TPlot p;
    TGraphXY& g = *p.graph;
    g.SetTitle(QStringLiteral("T"));
    g.DrawFunction(Line({{0, 0}, {1, 1}, {2, 0}}), MakeColor(0, 0, 255));
    g.ShowCursor(100);
    auto* label = p.panel.findChild<QLabel*>(QStringLiteral("LabelWImgXY"));
    QVERIFY(label->text() != QStringLiteral("T"));
    g.ClearGraph();
    QVERIFY(!g.CursorShown);
    QCOMPARE(label->text(), QStringLiteral("T"));
    QImage bare(W, H, QImage::Format_RGB32);
    bare.fill(ColorToQColor(g.BackColor));
    QVERIFY(g.Picture() == bare);
    // Redrawing removes it as well.
    g.DrawFunction(Line({{0, 0}, {1, 1}}), MakeColor(0, 0, 255));
    g.ShowCursor(30);
    const QImage withCursor = g.Picture();
    g.DrawPolyline(Line({{0, 1}, {1, 0}}), MakeColor(255, 0, 0));
    QVERIFY(!g.CursorShown);
    QVERIFY(g.Picture().pixel(30, 2) != withCursor.pixel(30, 2));
    QVERIFY(modal.Done());
}

void TestGraphXY::gridFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << "%-0.2f" << 1.5 << "C" << "1.50";
    QTest::newRow("negative") << "%-0.2f" << -2.0 << "C" << "-2.00";
    QTest::newRow("rounded") << "%-0.2f" << 0.125001 << "C" << "0.13";
    QTest::newRow("comma locale") << "%-0.2f" << 1.5 << "ru_RU" << "1,50";
    QTest::newRow("no thousands separator") << "%-0.2f" << 12345.0 << "ru_RU" << "12345,00";
    QTest::newRow("empty format") << "" << 1.5 << "C" << "";
    QTest::newRow("text around") << "x=%0.1f%%" << 2.25 << "C" << "x=2.2%";
    QTest::newRow("other conversions stay text") << "%s%n%d" << 1.0 << "C" << "%s%n%d";
    QTest::newRow("one value only") << "%0.1f %0.1f" << 1.0 << "C" << "1.0 %0.1f";
}

void TestGraphXY::gridFormat()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    SetUserLocale(QLocale(locale));
    const QString got = FormatGridValue(format, value);
    SetUserLocale(QLocale::c());
    QCOMPARE(got, text);
}

void TestGraphXY::saveImageNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("written");
    QTest::newRow("result.jpg") << "result.jpg" << "J" << "result.jpg";
    QTest::newRow("no extension") << "result" << "J" << "result.jpg";
    QTest::newRow("other extension") << "result.png" << "j" << "result.jpg";
    QTest::newRow("dots in the name") << "graph.old.jpg" << "J" << "graph.old.jpg";
    QTest::newRow("dots in the folder") << "dir.v1/name" << "J" << "dir.v1/name.jpg";
    QTest::newRow("extension only") << ".jpg" << "J" << "";
    QTest::newRow("bitmap") << "result.png" << "b" << "result.bmp";
    QTest::newRow("unknown kind") << "result.jpg" << "P" << "";
}

void TestGraphXY::saveImageNames()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, written);
    TScriptedModal modal;
    TPlot p;
    p.graph->DrawFunction(Line({{0, 0}, {1, 1}}), MakeColor(0, 0, 255));
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("dir.v1")));
    QCOMPARE(p.graph->SaveImage(dir.filePath(name), kind.at(0)), !written.isEmpty());
    QStringList files;
    for (const QString& sub : {QString(), QStringLiteral("dir.v1/")})
        for (const QString& f : QDir(dir.filePath(sub)).entryList(QDir::Files)) files << sub + f;
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    if (!written.isEmpty()) {
        const QImage back(dir.filePath(written));
        QCOMPARE(back.size(), QSize(W, H));
        if (kind.toUpper() == QStringLiteral("B"))
            QVERIFY(back.convertToFormat(QImage::Format_RGB32) == p.graph->Picture());
    }
    QVERIFY(modal.Done());
}

void TestGraphXY::saveImageFailureIsReported()
{
    TScriptedModal modal;
    TPlot p;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("missing/graph.jpg"));
    modal.AnswerMessage(TMsgResult::Ok);
    QVERIFY(!p.graph->SaveImage(target, QLatin1Char('J')));
    QCOMPARE(modal.Boxes.size(), 1);
    QCOMPARE(modal.Boxes[0].Kind, TMsgKind::Error);
    QVERIFY(modal.Boxes[0].Text.startsWith(FileErrorText(target, QString(), true)));
    QVERIFY(modal.Done());
}

namespace {

// What a reader finds in a JPEG file: size, components, coding process, luminance table.
struct TJpegInfo {
    int Width = 0, Height = 0, Components = 0;
    bool Progressive = true;
    bool Baseline = false;
    QList<int> Luminance;   // natural order
    QImage Pixels;
};

bool ReadJpeg(const QByteArray& bytes, TJpegInfo& info)
{
    jpeg_decompress_struct ci;
    jpeg_error_mgr err;
    ci.err = jpeg_std_error(&err);
    jpeg_create_decompress(&ci);
    jpeg_mem_src(&ci, reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&ci, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&ci);
        return false;
    }
    info.Width = int(ci.image_width);
    info.Height = int(ci.image_height);
    info.Components = ci.num_components;
    info.Progressive = ci.progressive_mode;
    for (int i = 0; i < DCTSIZE2; ++i) info.Luminance << int(ci.quant_tbl_ptrs[0]->quantval[i]);
    ci.out_color_space = JCS_RGB;
    jpeg_start_decompress(&ci);
    info.Pixels = QImage(info.Width, info.Height, QImage::Format_RGB888);
    while (ci.output_scanline < ci.output_height) {
        JSAMPROW row = info.Pixels.scanLine(int(ci.output_scanline));
        jpeg_read_scanlines(&ci, &row, 1);
    }
    jpeg_finish_decompress(&ci);
    jpeg_destroy_decompress(&ci);
    // Baseline: a start-of-frame marker of kind 0 (FF C0) and no other frame kind.
    info.Baseline = bytes.contains(QByteArray("\xFF\xC0", 2)) && !bytes.contains(QByteArray("\xFF\xC1", 2))
                    && !bytes.contains(QByteArray("\xFF\xC2", 2));
    return true;
}

} // namespace

void TestGraphXY::jpegFile()
{
    TScriptedModal modal;
    TPlot p(1020, 744);   // a 1000 x 700 bitmap
    TGraphXY& g = *p.graph;
    g.SetBackColor(MakeColor(255, 0, 0));   // red, so swapped channels would show
    g.DrawFunction(Line({{0, 0}, {1, 1}, {2, 0}}), MakeColor(0, 0, 255));
    QTemporaryDir dir;
    QVERIFY(g.SaveImage(dir.filePath(QStringLiteral("plot")), QLatin1Char('J')));
    QFile f(dir.filePath(QStringLiteral("plot.jpg")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    TJpegInfo info;
    QVERIFY(ReadJpeg(f.readAll(), info));
    QCOMPARE(info.Width, 1000);
    QCOMPARE(info.Height, 700);
    QCOMPARE(info.Components, 3);
    QVERIFY(!info.Progressive);
    QVERIFY(info.Baseline);
    // The standard luminance table scaled for quality 90: (q * 20 + 50) / 100.
    static const int standard[64] = {16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
                                     14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
                                     18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
                                     49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    QList<int> expected;
    for (int q : standard) expected << std::clamp((q * 20 + 50) / 100, 1, 255);
    QCOMPARE(info.Luminance, expected);
    // A background pixel far from lines and labels comes back red.
    const QColor c = info.Pixels.pixelColor(990, 5);
    QVERIFY2(c.red() > 240 && c.green() < 15 && c.blue() < 15, qPrintable(c.name()));
    QVERIFY(modal.Done());
}

QTEST_MAIN(TestGraphXY)
#include "tst_PlotCanvas.moc"
